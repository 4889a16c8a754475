#pragma once
// The DirectDraw object of one adapter: cooperative level, display mode,
// surface creation and device loss.

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d7/D3D7Backend.h"
#include "platform/d3d7/Direct3D7.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

class Surface7;
struct SurfaceShape;

class DirectDraw7 final : public IDirectDraw7 {
public:
    // The object of `adapter` on `machine`; draws through `renderer` (null: nothing is drawn).
    DirectDraw7(const D3D7MachineSetup& machine, const D3D7AdapterSetup& adapter,
                std::unique_ptr<Renderer> renderer);
    ~DirectDraw7();
    DirectDraw7(const DirectDraw7&) = delete;
    DirectDraw7& operator=(const DirectDraw7&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) override;
    HRESULT EnumDisplayModes(DWORD flags, DDSURFACEDESC2* filter, void* context,
                             LPDDENUMMODESCALLBACK2 callback) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT GetDisplayMode(DDSURFACEDESC2* description) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                           DWORD flags) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface) override;
    HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT RestoreAllSurfaces() override;
    HRESULT WaitForVerticalBlank(DWORD flags) override;

    // A reference held by a surface or a device of this object.
    void Hold() { ++refs; }
    // The reference count.
    ULONG RefCount() const { return refs; }
    // Ends a Hold; the object goes when nothing refers to it any more.
    void Unhold();
    const std::string& Label() const { return label; }
    const D3D7AdapterSetup& Adapter() const { return adapter; }
    Renderer* GetRenderer() const { return renderer.get(); }
    // The window of the cooperative level.
    HWND Window() const { return window; }
    // Surfaces call these as they come and go.
    void AddSurface(Surface7* surface);
    void RemoveSurface(Surface7* surface);
    // Loses the video-memory surfaces; the next `tests` level tests fail with `reason`.
    void Lose(HRESULT reason, int tests);
    // Forgets a pending loss (surfaces stay as they are).
    void ClearLoss() {
        lossReason = DD_OK;
        lossTests = 0;
    }
    // Why restores fail now (DD_OK when they work).
    HRESULT PendingLoss() const { return lossTests > 0 ? lossReason : DD_OK; }
    // Whether the next present waits for the vertical blank; clears the request.
    bool TakeVerticalBlankWait();

    // Every live DirectDraw object.
    static const std::vector<DirectDraw7*>& All();

private:
    HRESULT DoQueryInterface(const GUID& iid, void** object);
    HRESULT DoGetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps);
    HRESULT DoEnumDisplayModes(DWORD flags, DDSURFACEDESC2* filter, void* context,
                               LPDDENUMMODESCALLBACK2 callback);
    HRESULT DoSetCooperativeLevel(HWND window, DWORD flags);
    HRESULT DoSetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                             DWORD flags);
    HRESULT DoCreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface);
    DDSURFACEDESC2 ModeDescription(const D3D7DisplayMode& mode) const;

    std::string label;
    D3D7MachineSetup machine;
    D3D7AdapterSetup adapter;
    std::unique_ptr<Renderer> renderer;
    Direct3D7 direct3D;
    ULONG refs = 1;
    HWND window = nullptr;
    DWORD level = 0;
    D3D7DisplayMode mode;
    Surface7* primary = nullptr;
    std::vector<Surface7*> surfaces;
    HRESULT lossReason = DD_OK;
    int lossTests = 0;
    bool verticalBlankWait = false;
};

}  // namespace Platform::D3D7Impl
