#include "platform/d3d7/GlRenderer.h"

#include <cstdio>
#include <cstring>

#include "platform/d3d7/SdlWindowLink.h"
#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

GlRenderer::~GlRenderer() {
    if (context != nullptr) {
        context->MakeCurrent();
        pipeline.Release();
    }
}

HRESULT GlRenderer::OpenDevice(HWND window, bool software) {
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
    return Finish("device creation");
}

void GlRenderer::ForgetSurface(const Surface7& surface) {
    if (context != nullptr) {
        context->MakeCurrent();
        surfaces.Forget(surface.Id());
    }
}

bool GlRenderer::HoldsPixels(const Surface7& surface) const {
    return context != nullptr && (surface.Caps() & DDSCAPS_3DDEVICE) &&
           !(surface.Caps() & DDSCAPS_PRIMARYSURFACE);
}

HRESULT GlRenderer::BindTarget(const DeviceState& state) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    return surfaces.BindTarget(*state.renderTarget, state.depth) ? D3D_OK : DDERR_GENERIC;
}

void GlRenderer::SetScissor(const DeviceState& state) {
    const D3DVIEWPORT7& v = state.viewport;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(v.dwX),
              static_cast<GLint>(state.renderTarget->Height() - v.dwY - v.dwHeight),
              static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
}

HRESULT GlRenderer::Clear(const DeviceState& state, DWORD flags, D3DCOLOR color, D3DVALUE z,
                          DWORD stencil) {
    HRESULT bound = BindTarget(state);
    if (FAILED(bound)) {
        return bound;
    }
    SetScissor(state);
    GLbitfield buffers = 0;
    if (flags & D3DCLEAR_TARGET) {
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f,
                     static_cast<float>(color >> 24) / 255.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // Direct3D clears whatever the write states say; OpenGL's clear obeys its masks.
    if (flags & D3DCLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
    pipeline.Invalidate();
    return Finish("Clear");
}

HRESULT GlRenderer::Draw(const DeviceState& state, const DrawCall& call) {
    HRESULT bound = BindTarget(state);
    if (FAILED(bound)) {
        return bound;
    }
    StageTextures textures{};
    for (DWORD stage = 0; stage < state.stageCount; ++stage) {
        if (state.textures[stage] != nullptr) {
            textures[stage] = surfaces.Texture(*state.textures[stage]);
            if (textures[stage] == 0) {
                return Finish("texture upload");
            }
        }
    }
    bool colored = (call.vertexFormat & D3DFVF_DIFFUSE) != 0;
    pipeline.Apply(state, textures, colored, state.renderTarget->Height());
    pipeline.SetArrays(call);
    GLenum mode = call.type == D3DPT_TRIANGLESTRIP ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    glDrawRangeElements(mode, 0, call.vertexCount - 1, static_cast<GLsizei>(call.indexCount),
                        call.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, call.indices);
    return Finish("DrawIndexedPrimitive");
}

HRESULT GlRenderer::Present(Surface7& backBuffer, HWND window, bool waitForVerticalBlank) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    SDL_Window* target = GetD3D7Window(window);
    if (target == nullptr) {
        target = context->Window();
    }
    GLuint framebuffer = surfaces.Framebuffer(backBuffer);
    if (target != context->Window() && !context->MakeCurrentOn(target)) {
        return DDERR_NOHWND;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(target, &width, &height);
    GLint sourceWidth = static_cast<GLint>(backBuffer.Width());
    GLint sourceHeight = static_cast<GLint>(backBuffer.Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The back buffer has the mode's size; it is stretched over the window, unflipped.
    bool same = sourceWidth == width && sourceHeight == height;
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    int interval = waitForVerticalBlank ? 1 : 0;
    if (interval != swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval = interval;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
        // This driver's swap does not wait for the frame to be drawn.
        glFinish();
    }
    SDL_GL_SwapWindow(target);
    if (target != context->Window()) {
        context->MakeCurrent();
    }
    return Finish("present");
}

HRESULT GlRenderer::ReadBack(Surface7& surface) {
    if (context == nullptr) {
        return D3DERR_INITFAILED;
    }
    context->MakeCurrent();
    HRESULT result = surfaces.ReadBack(surface);
    return FAILED(result) ? result : Finish("read-back");
}

HRESULT GlRenderer::Finish(const char* what) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return D3D_OK;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!errorReported) {
        std::fprintf(stderr, "Direct3D stand-in: OpenGL error 0x%X in %s\n", error, what);
        errorReported = true;
    }
    return error == GL_OUT_OF_MEMORY ? DDERR_OUTOFVIDEOMEMORY : DDERR_GENERIC;
}

}  // namespace Platform::D3D7Impl
