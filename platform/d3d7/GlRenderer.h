#pragma once
// The OpenGL backend's renderer: one context per DirectDraw object, made on
// the window when the first device is created. Render surfaces are
// framebuffer objects of their own size, stretched onto the window when shown.

#include <memory>

#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlPipeline.h"
#include "platform/d3d7/GlSurfaces.h"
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
    HRESULT Clear(const DeviceState& state, DWORD flags, D3DCOLOR color, D3DVALUE z,
                  DWORD stencil) override;
    HRESULT Draw(const DeviceState& state, const DrawCall& call) override;
    HRESULT Present(Surface7& backBuffer, HWND window, bool waitForVerticalBlank) override;
    bool HoldsPixels(const Surface7& surface) const override;
    HRESULT ReadBack(Surface7& surface) override;

private:
    HRESULT BindTarget(const DeviceState& state);
    void SetScissor(const DeviceState& state);
    HRESULT Finish(const char* what);

    std::unique_ptr<GlContext> context;
    GlSurfaces surfaces;
    GlPipeline pipeline;
    int swapInterval = -1;
    bool errorReported = false;
};

}  // namespace Platform::D3D7Impl
