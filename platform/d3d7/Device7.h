/*
 * Declares the device object that Direct3D7::CreateDevice builds for a DirectDraw7 owner and a
 * Surface7 render target, implementing IDirect3DDevice7. Each device keeps its own reference
 * count, a scene flag, a label for logging and one DeviceState that holds what the setter calls
 * establish. Most public calls have a private Do-prefixed counterpart of the same name. The two
 * DrawIndexedPrimitive overloads, which take 16-bit or 32-bit indices, both lead to the private
 * Draw and DoDraw methods, which take a DrawCall.
 */
#pragma once
// An immediate-mode Direct3D device: checks every call, keeps the states and
// hands clears and draws to the backend's renderer.

#include <string>

#include "platform/d3d7/D3D7Backend.h"
#include "platform/d3d7/DeviceState.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

class DirectDraw7;
class Surface7;

class Device7 final : public IDirect3DDevice7 {
public:
    // A device of kind `setup` on `owner`, rendering into `target`.
    Device7(DirectDraw7& owner, const D3D7DeviceSetup& setup, Surface7& target);
    ~Device7();
    // Copying is forbidden because the object is handed out by pointer and its lifetime follows
    // refs, so a copy would carry a second, independent count.
    Device7(const Device7&) = delete;
    Device7& operator=(const Device7&) = delete;

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCaps(D3DDEVICEDESC7* description) override;
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD rectCount, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                  DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT SetMaterial(D3DMATERIAL7* material) override;
    HRESULT SetLight(DWORD index, D3DLIGHT7* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
    HRESULT SetRenderTarget(IDirectDrawSurface7* target, DWORD flags) override;
    // This overload takes 16-bit indices and the next takes 32-bit ones; otherwise the two
    // signatures are identical.
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                 DWORD vertexCount, WORD* indices, DWORD indexCount,
                                 DWORD flags) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                 DWORD vertexCount, DWORD* indices, DWORD indexCount,
                                 DWORD flags) override;

    // Direct3D7::CreateDevice reads this to name the new device in its log line.
    const std::string& Label() const { return label; }

private:
    HRESULT DoClear(DWORD rectCount, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                    DWORD stencil);
    HRESULT DoSetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT DoSetViewport(const D3DVIEWPORT7* viewport);
    HRESULT DoSetLight(DWORD index, const D3DLIGHT7* light);
    HRESULT DoLightEnable(DWORD index, BOOL enable);
    HRESULT DoSetTexture(DWORD stage, IDirectDrawSurface7* texture);
    HRESULT DoSetRenderTarget(IDirectDrawSurface7* target, DWORD flags);
    HRESULT Draw(const char* name, const DrawCall& call, DWORD flags);
    HRESULT DoDraw(const DrawCall& call, DWORD flags);
    bool RendersInto(const Surface7& target) const;

    // Held by reference, so the DirectDraw7 object must outlive every device made on it.
    DirectDraw7& owner;
    // A copy of the chosen device kind, so the device does not depend on the adapter's device list
    // staying in place.
    D3D7DeviceSetup setup;
    std::string label;
    // Starts at one for the pointer that CreateDevice hands back, which is returned without a
    // further AddRef.
    ULONG refs = 1;
    bool inScene = false;
    // Holds everything the setters change; its changes bits tell the renderer what it must apply
    // again before it next draws.
    DeviceState state;
};

}  // namespace Platform::D3D7Impl
