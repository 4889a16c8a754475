#pragma once
// What a backend does with the device's work: the recorder has none, the
// OpenGL backend draws.

#include <cstddef>
#include <cstdint>

#include "platform/d3d7/DeviceState.h"

namespace Platform::D3D7Impl {

class Surface7;

// The device's two vertex layouts, in bytes: position, normal, the diffuse
// colour when the format has one, then one pair of texture coordinates.
inline std::size_t VertexStride(DWORD vertexFormat) {
    return (vertexFormat & D3DFVF_DIFFUSE) ? 36 : 32;
}
inline std::size_t TexCoordOffset(DWORD vertexFormat) {
    return (vertexFormat & D3DFVF_DIFFUSE) ? 28 : 24;
}

// One DrawIndexedPrimitive, checked.
struct DrawCall {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    DWORD vertexFormat = 0;
    const std::uint8_t* vertices = nullptr;
    DWORD vertexCount = 0;
    const void* indices = nullptr;
    bool wideIndices = false;
    DWORD indexCount = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Readies drawing for a device on the window (software: the software rasterizer).
    virtual HRESULT OpenDevice(HWND window, bool software) = 0;
    // Drops what it keeps for a surface that is going away.
    virtual void ForgetSurface(const Surface7& surface) = 0;
    // A scene begins: drawing may follow.
    virtual void BeginScene() {}
    // Clears the viewport of the state's target. Clears and draws take the
    // state's change flags that they apply.
    virtual HRESULT Clear(DeviceState& state, DWORD flags, D3DCOLOR color, D3DVALUE z,
                          DWORD stencil) = 0;
    // Draws with the state. The draw may be held back until the next call
    // that needs its pixels or changes what it drew with; the call's memory is
    // not read after it returns.
    virtual HRESULT Draw(DeviceState& state, const DrawCall& call) = 0;
    // The scene ends: what was held back is drawn.
    virtual HRESULT EndScene() { return D3D_OK; }
    // Shows a back buffer stretched over the window.
    virtual HRESULT Present(Surface7& backBuffer, HWND window, bool waitForVerticalBlank) = 0;
    // Whether the surface's pixels live with the renderer rather than in its memory.
    virtual bool HoldsPixels(const Surface7& surface) const = 0;
    // Copies those pixels into the surface's memory, rows top first.
    virtual HRESULT ReadBack(Surface7& surface) = 0;
};

}  // namespace Platform::D3D7Impl
