#pragma once
// The OpenGL backend's renderer: one context per DirectDraw object, made on
// the window when the first device is created. On SDL's offscreen driver a
// render surface of the window's size is drawn straight into the window; any
// other render surface, and every one shown on a display, is a framebuffer
// object of its own size, stretched onto the window when shown and shown
// again when the window is uncovered.
// Consecutive draws with one state are sent as one draw call: a draw is held
// in a batch until a draw with another state, a clear, the end of the scene,
// a present, a read-back or a surface's end sends it.

#include <memory>

#include "platform/d3d7/GlBatch.h"
#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlPipeline.h"
#include "platform/d3d7/GlSurfaces.h"
#include "platform/d3d7/PresentPacer.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

class GlRenderer final : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    HRESULT OpenDevice(HWND window, bool software) override;
    void ForgetSurface(const Surface7& surface) override;
    void BeginScene() override;
    HRESULT Clear(DeviceState& state, DWORD flags, D3DCOLOR color, D3DVALUE z,
                  DWORD stencil) override;
    HRESULT Draw(DeviceState& state, const DrawCall& call) override;
    HRESULT EndScene() override;
    HRESULT Present(Surface7& backBuffer, HWND window, bool waitForVerticalBlank) override;
    bool HoldsPixels(const Surface7& surface) const override;
    HRESULT ReadBack(Surface7& surface) override;

private:
    // Takes up the state of a device; false without a context.
    bool Adopt(DeviceState& state);
    HRESULT BindTarget(DeviceState& state);
    // Whether `target` with `depth` is drawn in the window; moves its pixels
    // between the window and a framebuffer object when that changes.
    bool OnWindow(Surface7& target, Surface7* depth);
    // Whether the surface may live in the window: a render surface that is no
    // texture, of the window's size, whose depth buffer the window can hold.
    bool FitsWindow(const Surface7& target, const Surface7* depth) const;
    void MoveOntoWindow(Surface7& target);
    void MoveOffWindow(Surface7& target);
    HRESULT Finish(const char* what);
    // Whether the draw can join the batch: the same device, nothing but
    // (for a batch in world space) the world matrix set since the batch's
    // last draw, the same vertex format and no texture to upload again.
    bool Joins(const DeviceState& state, const DrawCall& call) const;
    // Whether the draw asks for blending that cannot change it: it is drawn
    // without (its first stage's texture uploaded as it is now).
    bool Unblended(const DeviceState& state, const DrawCall& call) const;
    // Sends the batch as one draw call (the context is current).
    HRESULT Flush();
    // Shows the back buffer in the window, paced when it is to wait for the refresh.
    HRESULT Show(Surface7& backBuffer, SDL_Window* target, bool waitForVerticalBlank);
    // Shows the last presented frame again (the window was uncovered).
    void Repaint();
    void ForgetRepaint();

    std::unique_ptr<GlContext> context;
    GlSurfaces surfaces;
    GlPipeline pipeline;
    int swapInterval = -1;
    // Whether the driver took the last swap interval asked for.
    bool intervalTaken = false;
    PresentPacer pacer;
    // Whether frames stay in framebuffer objects, to be shown again on an expose.
    bool keepsFrame = false;
    // The surface last presented and the window it went to.
    Surface7* presentedSurface = nullptr;
    SDL_Window* presentedWindow = nullptr;
    bool errorReported = false;
    bool offscreenDriver = false;
    // The window's own depth and stencil bits.
    int windowDepthBits = 0;
    int windowStencilBits = 0;
    // The surface drawn in the window (0: none).
    unsigned windowSurface = 0;
    // The state last drawn with and whether its target is bound.
    const DeviceState* lastState = nullptr;
    bool targetBound = false;
    // The draws held back, drawn with the state last applied.
    GlBatch batch;
    // The stages the held draws only magnify (see MagnifiedStages).
    unsigned batchMagnified = 0;
    // Whether the held draws are drawn without the blending they ask for,
    // which cannot change them (see BlendKeepsSource).
    bool batchUnblended = false;
};

}  // namespace Platform::D3D7Impl
