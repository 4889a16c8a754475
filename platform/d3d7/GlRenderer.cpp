/*
 * Carries Direct3D 7 device work over to an OpenGL context: opening it, binding render targets,
 * clearing, drawing, presenting and reading pixels back. Consecutive draws that share state are
 * held in a batch, and Flush sends the batch as one indexed triangle draw. Clear, Present,
 * ReadBack, ForgetSurface and any draw that cannot join the batch flush it first. A render target
 * whose size and depth/stencil bits match the window can live on the default framebuffer
 * (windowSurface); otherwise it is a framebuffer object that Show blits to the window. Adopt and
 * targetBound track which device state was last sent, and Finish turns pending OpenGL errors into
 * HRESULTs.
 */
#include "platform/d3d7/GlRenderer.h"

#include <cstdio>
#include <cstring>
#include <tuple>

#include <EGL/egl.h>

#include "platform/SdlWindowSize.h"
#include "platform/WindowTrace.h"
#include "platform/d3d7/DrawObserver.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/OpaqueDraw.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "platform/d3d7/Surface7.h"
#include "platform/d3d7/TexelScale.h"

namespace Platform::D3D7Impl {

// When set, it is told of each accepted draw, each batch sent and each present.
DrawObserver* drawObserver = nullptr;

namespace {

// The size of the current drawing surface of a window. An EGL surface keeps
// the size it was made with (SDL's offscreen driver does not resize it with
// its window), so EGL is asked first; else the window system, since SDL's own
// size may be one the window never got.
void WindowSize(SDL_Window* window, int& width, int& height) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint eglWidth = 0;
    EGLint eglHeight = 0;
    // Both size queries must succeed before the EGL size is used; otherwise the window system's
    // size is taken for both.
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
        eglQuerySurface(display, surface, EGL_WIDTH, &eglWidth) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &eglHeight)) {
        width = eglWidth;
        height = eglHeight;
        return;
    }
    std::tie(width, height) = RealDrawableSize(window);
}

// The refresh rate of the display the window is on; 0 when unknown.
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not tell which display holds the window.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

}  // namespace

// The repainter is removed first so the window cannot call back into a destroyed renderer; the
// context is made current because deleting samplers is an OpenGL call.
GlRenderer::~GlRenderer() {
    ForgetRepaint();
    if (context != nullptr) {
        context->MakeCurrent();
        pipeline.Release();
    }
}

HRESULT GlRenderer::OpenDevice(HWND window, bool software) {
    // A second call returns D3D_OK without looking at `window` again.
    if (context != nullptr) {
        return D3D_OK;
    }
    SDL_Window* sdlWindow = GetD3D7Window(window);
    if (sdlWindow == nullptr) {
        return DDERR_NOHWND;
    }
    std::string error;
    context = GlContext::Create(sdlWindow, software, error);
    if (context == nullptr) {
        std::fprintf(stderr, "Direct3D stand-in: no OpenGL context: %s\n", error.c_str());
        return D3DERR_INITFAILED;
    }
    pipeline.Initialize(context->Limits());
    surfaces.SetCache(pipeline.Cache());
    // The default framebuffer's depth and stencil bits are read once here, and FitsWindow compares
    // against them later.
    glGetIntegerv(GL_DEPTH_BITS, &windowDepthBits);
    glGetIntegerv(GL_STENCIL_BITS, &windowStencilBits);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only on the offscreen driver is keepsFrame false, and only then can FitsWindow let a target
    // sit directly on the default framebuffer.
    offscreenDriver = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    // A window on a display can be covered and uncovered at any time, also
    // while no frames come: its picture is kept in a framebuffer object, from
    // which it is shown again.
    keepsFrame = !offscreenDriver;
    return Finish("device creation");
}

void GlRenderer::ForgetSurface(const Surface7& surface) {
    if (context == nullptr) {
        return;
    }
    context->MakeCurrent();
    // A batch may draw into the surface or with it.
    Flush();
    // Clearing windowSurface frees the window for another target.
    if (surface.Id() == windowSurface) {
        windowSurface = 0;
    }
    if (&surface == presentedSurface) {
        presentedSurface = nullptr;
    }
    // When objects were deleted, their names may be handed out again, so cached bindings and the
    // bound target can no longer be trusted.
    if (surfaces.Forget(surface.Id())) {
        // OpenGL reuses the names of deleted objects: what was bound is unknown.
        pipeline.Invalidate();
        targetBound = false;
    }
}

bool GlRenderer::HoldsPixels(const Surface7& surface) const {
    // Only 3D-device surfaces that are not the primary keep their pixels in OpenGL, and only while
    // a context exists.
    return context != nullptr && (surface.Caps() & DDSCAPS_3DDEVICE) &&
           !(surface.Caps() & DDSCAPS_PRIMARYSURFACE);
}

void GlRenderer::BeginScene() {
    if (context != nullptr) {
        // Someone else may have made another context current between frames.
        context->MakeCurrent();
    }
}

bool GlRenderer::Adopt(DeviceState& state) {
    if (context == nullptr) {
        return false;
    }
    if (GlContext::Current() != context.get()) {
        context->MakeCurrent();
    }
    // The pointer identifies the device; a new one gets every change group marked and the target
    // rebound.
    if (&state != lastState) {
        // Another device drew since: compare everything with what was sent.
        lastState = &state;
        state.changes = kChangedEverything;
        targetBound = false;
    }
    return true;
}

bool GlRenderer::FitsWindow(const Surface7& target, const Surface7* depth) const {
    // Textures and the primary never go onto the window, and nothing does while the window's
    // picture is kept in a framebuffer object.
    if (keepsFrame || !(target.Caps() & DDSCAPS_3DDEVICE) ||
        (target.Caps() & (DDSCAPS_TEXTURE | DDSCAPS_PRIMARYSURFACE))) {
        return false;
    }
    int width = 0;
    int height = 0;
    // Compares with the context's own window, not with any window the target might later be shown
    // on.
    WindowSize(context->Window(), width, height);
    if (static_cast<DWORD>(width) != target.Width() ||
        static_cast<DWORD>(height) != target.Height()) {
        return false;
    }
    if (depth == nullptr) {
        return true;
    }
    const DDPIXELFORMAT& format = depth->Format();
    // A framebuffer object keeps more than 16 depth bits as 24, and a stencil as 8 bits.
    int depthBits = format.dwZBufferBitDepth <= 16 ? 16 : 24;
    int stencilBits = (format.dwFlags & DDPF_STENCILBUFFER) ? 8 : 0;
    return windowDepthBits >= depthBits && windowStencilBits >= stencilBits;
}

void GlRenderer::MoveOntoWindow(Surface7& target) {
    // A target that already has a framebuffer object keeps its pixels: they are copied to the
    // window at the same size, unflipped, before the object is dropped.
    if (surfaces.HasFramebuffer(target)) {
        GlStateCache& cache = pipeline.Cache();
        GLint width = static_cast<GLint>(target.Width());
        GLint height = static_cast<GLint>(target.Height());
        cache.ReadFramebuffer(surfaces.Framebuffer(target));
        cache.DrawFramebuffer(0);
        // The scissor test is turned off because a blit obeys it.
        cache.Enable(GlCap::ScissorTest, false);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        surfaces.DropFramebuffer(target);
    }
    windowSurface = target.Id();
    // The draw framebuffer is now the window's, so the next draw must rebind.
    targetBound = false;
}

void GlRenderer::MoveOffWindow(Surface7& target) {
    GlStateCache& cache = pipeline.Cache();
    GLint width = static_cast<GLint>(target.Width());
    GLint height = static_cast<GLint>(target.Height());
    // The reverse of MoveOntoWindow: the window's pixels are copied into the target's framebuffer
    // object so that drawing can continue there.
    GLuint framebuffer = surfaces.Framebuffer(target);
    cache.ReadFramebuffer(0);
    cache.DrawFramebuffer(framebuffer);
    cache.Enable(GlCap::ScissorTest, false);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    windowSurface = 0;
    targetBound = false;
}

bool GlRenderer::OnWindow(Surface7& target, Surface7* depth) {
    // Four cases: on the window and still fitting stays (true); on the window but no longer
    // fitting moves off (false); elsewhere, fitting, with the window free moves on (true);
    // anything else stays in its framebuffer object (false).
    bool fits = FitsWindow(target, depth);
    if (target.Id() == windowSurface) {
        if (!fits) {
            MoveOffWindow(target);
        }
        return fits;
    }
    if (fits && windowSurface == 0) {
        MoveOntoWindow(target);
        return true;
    }
    return false;
}

HRESULT GlRenderer::BindTarget(DeviceState& state) {
    bool bound = true;
    if (OnWindow(*state.renderTarget, state.depth)) {
        pipeline.Cache().DrawFramebuffer(0);
    } else {
        // The framebuffer is checked when it is bound, not on every draw.
        bound = surfaces.BindTarget(*state.renderTarget, state.depth);
    }
    // On failure targetBound stays false, so the next Clear or Draw tries to bind again, even
    // though kChangedTarget is cleared either way.
    targetBound = bound;
    state.changes &= ~kChangedTarget;
    return bound ? D3D_OK : DDERR_GENERIC;
}

HRESULT GlRenderer::Clear(DeviceState& state, DWORD flags, D3DCOLOR color, D3DVALUE z,
                          DWORD stencil) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    // The held batch draws into the current target with the old state, so it is sent before the
    // target or state changes.
    const HRESULT sent = Flush();
    Adopt(state);
    if (!targetBound || (state.changes & kChangedTarget)) {
        HRESULT bound = BindTarget(state);
        if (FAILED(bound)) {
            return bound;
        }
    }
    GlStateCache& cache = pipeline.Cache();
    const D3DVIEWPORT7& v = state.viewport;
    const Surface7& target = *state.renderTarget;
    // Only a viewport that covers the whole target is cleared without the scissor.
    bool whole =
        v.dwX == 0 && v.dwY == 0 && v.dwWidth == target.Width() && v.dwHeight == target.Height();
    if (!whole) {
        cache.Enable(GlCap::ScissorTest, true);
        // OpenGL counts rows from the bottom: with a 480-row target and a viewport at y 100 with
        // height 200, the scissor starts at row 480 - 100 - 200 = 180.
        cache.Scissor(static_cast<GLint>(v.dwX),
                      static_cast<GLint>(target.Height() - v.dwY - v.dwHeight),
                      static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
    }
    GLbitfield buffers = 0;
    if (flags & D3DCLEAR_TARGET) {
        // D3DCOLOR is packed as ARGB: red in bits 16-23, green in 8-15, blue in 0-7 and alpha in
        // the top byte.
        cache.ClearColor({static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                          static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                          static_cast<float>(color & 0xFF) / 255.0f,
                          static_cast<float>(color >> 24) / 255.0f});
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // Direct3D clears whatever the write states say; OpenGL's clear obeys its masks.
    if (flags & D3DCLEAR_ZBUFFER) {
        cache.DepthMask(true);
        cache.ClearDepth(z);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        cache.StencilMask(0xFF);
        cache.ClearStencil(static_cast<GLint>(stencil));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);
    if (!whole) {
        cache.Enable(GlCap::ScissorTest, false);
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        // The depth mask forced on for the clear goes back to what the device's z-write state asks
        // for.
        cache.DepthMask(state.Render(D3DRENDERSTATE_ZWRITEENABLE) != FALSE);
    }
    const HRESULT cleared = Finish("Clear");
    // An error from the earlier flush is reported ahead of the clear's own result.
    return FAILED(sent) ? sent : cleared;
}

bool GlRenderer::Joins(const DeviceState& state, const DrawCall& call) const {
    // A draw can join only the same device's batch, on a bound target, with the same vertex
    // format.
    if (batch.Empty() || &state != lastState || !targetBound ||
        call.vertexFormat != batch.VertexFormat()) {
        return false;
    }
    // A world-space batch carries each draw's world matrix, so a world change alone is allowed,
    // but only while the matrix stays affine; any other change needs Apply.
    const DWORD allowed = batch.InWorldSpace() ? DWORD{kChangedWorld} : 0;
    if ((state.changes & ~allowed) != 0 ||
        ((state.changes & kChangedWorld) && !IsAffine(state.world))) {
        return false;
    }
    for (DWORD stage = 0; stage < state.stageCount; ++stage) {
        // The batch's textures are already bound, so a texture that changed since its upload
        // forces a new batch.
        if (state.textures[stage] != nullptr && !surfaces.IsCurrent(*state.textures[stage])) {
            return false;
        }
    }
    return true;
}

bool GlRenderer::Unblended(const DeviceState& state, const DrawCall& call) const {
    const bool textureOpaque =
        state.textures[0] != nullptr && surfaces.IsOpaque(*state.textures[0]);
    return BlendKeepsSource(state, call, textureOpaque);
}

HRESULT GlRenderer::Draw(DeviceState& state, const DrawCall& call) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    // Draws that magnify their textures and draws that shrink them sample
    // apart, so they go in batches of their own.
    const unsigned magnified = MagnifiedStages(state, call);
    // A draw joins only held draws whose textures are current, so whether
    // its texture is opaque is known there.
    if (magnified == batchMagnified && Joins(state, call) &&
        Unblended(state, call) == batchUnblended) {
        // A joining draw touches no OpenGL state; its vertices are only added to the batch.
        batch.Add(call, batch.InWorldSpace() ? &state.world : nullptr);
        if (drawObserver != nullptr) {
            drawObserver->Drawn(state, call);
        }
        return D3D_OK;
    }
    if (GlContext::Current() != context.get()) {
        context->MakeCurrent();
    }
    const HRESULT sent = Flush();
    Adopt(state);
    if (!targetBound || (state.changes & kChangedTarget)) {
        HRESULT bound = BindTarget(state);
        if (FAILED(bound)) {
            return bound;
        }
    }
    // Texture names are looked up, uploading if needed, only after the earlier batch has been
    // flushed and the target bound.
    StageTextures textures{};
    for (DWORD stage = 0; stage < state.stageCount; ++stage) {
        if (state.textures[stage] != nullptr) {
            textures[stage] = surfaces.Texture(*state.textures[stage]);
            // A name of 0 means the texture could not be made; the draw is dropped, and Finish
            // reports whatever OpenGL error it left.
            if (textures[stage] == 0) {
                return Finish("texture upload");
            }
        }
    }
    bool colored = (call.vertexFormat & D3DFVF_DIFFUSE) != 0;
    // Without lighting the world matrix only moves positions: moved here,
    // draws that differ only in it can share a batch.
    bool worldSpace = state.Render(D3DRENDERSTATE_LIGHTING) == FALSE && IsAffine(state.world);
    const bool unblended = Unblended(state, call);
    // The target height lets the pipeline flip the viewport into OpenGL's bottom-up rows.
    pipeline.Apply(state, textures, colored, state.renderTarget->Height(), worldSpace, magnified,
                   unblended);
    batchMagnified = magnified;
    batchUnblended = unblended;
    // Apply has used up every change, so later Joins checks see only changes made after this draw.
    state.changes = 0;
    batch.Start(call, worldSpace ? &state.world : nullptr);
    if (drawObserver != nullptr) {
        drawObserver->Drawn(state, call);
    }
    // Returns the result of the batch flushed above, so an error from an earlier batch shows up at
    // this draw.
    return sent;
}

HRESULT GlRenderer::EndScene() {
    if (context == nullptr || batch.Empty()) {
        return D3D_OK;
    }
    context->MakeCurrent();
    return Flush();
}

HRESULT GlRenderer::Flush() {
    if (batch.Empty()) {
        return D3D_OK;
    }
    const DrawCall call = batch.Call();
    pipeline.SetArrays(call);
    // Indices are 32-bit and read from client memory; the range 0 to vertexCount - 1 tells OpenGL
    // which vertices they can reach.
    glDrawRangeElements(GL_TRIANGLES, 0, call.vertexCount - 1,
                        static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT, call.indices);
    // Afterwards the pipeline forgets state this draw leaves undefined.
    pipeline.Drawn(call);
    if (drawObserver != nullptr) {
        drawObserver->Sent(batch.Draws());
    }
    // The batch is cleared only after the observer has been given its draws.
    batch.Clear();
    return Finish("DrawIndexedPrimitive");
}

HRESULT GlRenderer::Present(Surface7& backBuffer, HWND window, bool waitForVerticalBlank) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    const HRESULT sent = Flush();
    SDL_Window* target = GetD3D7Window(window);
    if (target == nullptr) {
        // An unknown window falls back to the context's own window.
        target = context->Window();
    }
    HRESULT shown = Show(backBuffer, target, waitForVerticalBlank);
    if (FAILED(shown)) {
        return shown;
    }
    // One repainter is kept: a new window first drops the one set on the previous window.
    if (target != presentedWindow) {
        ForgetRepaint();
        presentedWindow = target;
        SetD3D7Repainter(target, [this] { Repaint(); });
    }
    // Kept so that Repaint can show the picture again while no frames come.
    presentedSurface = &backBuffer;
    if (drawObserver != nullptr) {
        drawObserver->Presented();
    }
    const HRESULT finished = Finish("present");
    return FAILED(sent) ? sent : finished;
}

HRESULT GlRenderer::Show(Surface7& backBuffer, SDL_Window* target, bool waitForVerticalBlank) {
    bool own = target == context->Window();
    int width = 0;
    int height = 0;
    WindowSize(target, width, height);
    GLint sourceWidth = static_cast<GLint>(backBuffer.Width());
    GLint sourceHeight = static_cast<GLint>(backBuffer.Height());
    bool same = sourceWidth == width && sourceHeight == height;
    // A picture on the window that must be stretched or shown in another window leaves it; a
    // fitting picture moves onto a free window of its own, and then the swap shows it with no
    // blit.
    if (backBuffer.Id() == windowSurface && !(own && same)) {
        // The picture must be stretched or shown elsewhere: it leaves the window.
        MoveOffWindow(backBuffer);
    } else if (own && windowSurface == 0 && FitsWindow(backBuffer, backBuffer.AttachedDepth())) {
        MoveOntoWindow(backBuffer);
    }
    // Another window needs the context made current on it before it can be blitted to and swapped.
    if (!own && !context->MakeCurrentOn(target)) {
        return DDERR_NOHWND;
    }
    if (backBuffer.Id() != windowSurface) {
        GlStateCache& cache = pipeline.Cache();
        cache.ReadFramebuffer(surfaces.Framebuffer(backBuffer));
        cache.DrawFramebuffer(0);
        cache.Enable(GlCap::ScissorTest, false);
        // The back buffer has the mode's size; it is stretched over the window, unflipped.
        glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        targetBound = false;
    }
    int interval = waitForVerticalBlank ? 1 : 0;
    // The swap interval is set only when it changes; intervalTaken records whether the driver
    // accepted it, and the pacer is told this.
    if (interval != swapInterval) {
        intervalTaken = SDL_GL_SetSwapInterval(interval) == 0;
        swapInterval = interval;
    }
    if (offscreenDriver) {
        // This driver's swap does not wait for the frame to be drawn.
        glFinish();
    }
    const bool paced = waitForVerticalBlank && PacesPresents(!offscreenDriver);
    if (paced) {
        pacer.SetRefreshRate(RefreshRate(target));
        pacer.BeforeSwap(intervalTaken);
    } else {
        pacer.Unpaced();
    }
    SDL_GL_SwapWindow(target);
    Platform::WindowTrace::Presented();
    if (paced) {
        pacer.AfterSwap();
    }
    // The context returns to its own window, where later draws expect it.
    if (!own) {
        context->MakeCurrent();
    }
    return D3D_OK;
}

void GlRenderer::Repaint() {
    if (context == nullptr || presentedSurface == nullptr || presentedWindow == nullptr ||
        presentedSurface->Id() == windowSurface) {
        return;
    }
    context->MakeCurrent();
    Flush();
    Show(*presentedSurface, presentedWindow, false);
    Finish("repaint");
}

void GlRenderer::ForgetRepaint() {
    if (presentedWindow != nullptr) {
        SetD3D7Repainter(presentedWindow, nullptr);
    }
    presentedWindow = nullptr;
    presentedSurface = nullptr;
}

HRESULT GlRenderer::ReadBack(Surface7& surface) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    const HRESULT sent = Flush();
    if (FAILED(sent)) {
        return sent;
    }
    // A surface on the window is read from the default framebuffer, which is 0.
    GLuint framebuffer = surface.Id() == windowSurface ? 0 : surfaces.Framebuffer(surface);
    HRESULT result = surfaces.ReadBack(surface, framebuffer);
    return FAILED(result) ? result : Finish("read-back");
}

HRESULT GlRenderer::Finish(const char* what) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return D3D_OK;
    }
    // OpenGL can hold several error flags; all are drained so the next Finish sees only new
    // errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Only the first error is printed for each renderer; later ones still set the HRESULT.
    if (!errorReported) {
        std::fprintf(stderr, "Direct3D stand-in: OpenGL error 0x%X in %s\n", error, what);
        errorReported = true;
    }
    // Out of memory becomes DDERR_OUTOFVIDEOMEMORY; any other error becomes DDERR_GENERIC.
    return error == GL_OUT_OF_MEMORY ? DDERR_OUTOFVIDEOMEMORY : DDERR_GENERIC;
}

}  // namespace Platform::D3D7Impl
