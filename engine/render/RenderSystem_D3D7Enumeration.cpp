// Listing of adapters, devices and modes, the choice of device and mode, and
// the classification of pixel formats.

#include <algorithm>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Window.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/TextureFormat.h"

namespace QuenzaEngine {

namespace {

// Enumeration also covers secondary and non-display drivers, not only the primary display.
constexpr DWORD kAllDrivers =
    DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES | DDENUM_NONDISPLAYDEVICES;
// EnumModeCallback drops any mode narrower than 640 or shorter than 400.
constexpr DWORD kMinModeWidth = 640;
constexpr DWORD kMinModeHeight = 400;
// The last mode FallBackFromMode tries. When even this is missing, the run ends.
constexpr const char* kSmallestMode = "640x480x16";

// The destination must hold kInfoTextLength + 1 chars. Longer text is cut and always terminated,
// and a null source gives an empty string.
void CopyText(char* destination, const char* source) {
    std::strncpy(destination, source != nullptr ? source : "", kInfoTextLength);
    destination[kInfoTextLength] = '\0';
}

// Only 16, 24 and 32 bits are checked. Any other depth, such as 8, never renders.
bool RendersAt(const D3DDEVICEDESC7& description, DWORD bits) {
    const DWORD depths = description.dwDeviceRenderBitDepth;
    return (bits == 32 && (depths & DDBD_32)) || (bits == 24 && (depths & DDBD_24)) ||
           (bits == 16 && (depths & DDBD_16));
}

// Width and height must divide evenly into 4:3. Example: 800x600 gives 200 and 200, which is true.
// 1280x1024 fails because 1024 % 3 is 1.
bool IsFourThirds(unsigned width, unsigned height) {
    return width % 4 == 0 && height % 3 == 0 && width / 4 == height / 3;
}

// The kinds of device the choice tells apart, in the order of preference.
enum DeviceKind { TnLHalDevice, OtherTnLDevice, OtherDevice, ReferenceDevice, DeviceKindCount };

// T&L devices split into the T&L HAL and all others. The reference rasterizer ranks last among the
// rest.
DeviceKind KindOf(const DeviceInfo_D3D7& device) {
    if (device.hardwareTnL) {
        return device.guid == IID_IDirect3DTnLHalDevice ? TnLHalDevice : OtherTnLDevice;
    }
    return device.guid == IID_IDirect3DRefDevice ? ReferenceDevice : OtherDevice;
}

struct DeviceChoice {
    AdapterInfo_D3D7* adapter = nullptr;
    DeviceInfo_D3D7* device = nullptr;
};

}  // namespace

// Only the first adapter is checked for devices. A machine with no listed adapter ends the run.
void RenderSystem_D3D7::EnumerateAdapters() {
    Log::Message("...Level device list...");
    DirectDrawEnumerateExA(EnumAdapterCallback, this, kAllDrivers);
    if (adapters.empty() || adapters.front()->devices.empty()) {
        Log::Fatal("RenderSystem_D3D7: Failed to find any compatible Direct3D devices");
    }
}

// An adapter whose DirectDraw or Direct3D object cannot be created is skipped, and enumeration
// carries on. The temporary objects are released once the adapter is listed.
BOOL RenderSystem_D3D7::EnumAdapterCallback(GUID* guid, char* description, char* /*name*/,
                                            void* context) {
    auto* self = static_cast<RenderSystem_D3D7*>(context);
    IDirectDraw7* adapterDirectDraw = nullptr;
    if (FAILED(DirectDrawCreateEx(guid, reinterpret_cast<void**>(&adapterDirectDraw),
                                  IID_IDirectDraw7))) {
        return DDENUMRET_OK;
    }
    IDirect3D7* adapterDirect3D = nullptr;
    if (FAILED(adapterDirectDraw->QueryInterface(IID_IDirect3D7,
                                                 reinterpret_cast<void**>(&adapterDirect3D)))) {
        adapterDirectDraw->Release();
        return DDENUMRET_OK;
    }
    self->ListAdapter(guid, description, adapterDirectDraw, adapterDirect3D);
    adapterDirect3D->Release();
    adapterDirectDraw->Release();
    return DDENUMRET_OK;
}

void RenderSystem_D3D7::ListAdapter(GUID* guid, const char* description,
                                    IDirectDraw7* adapterDirectDraw, IDirect3D7* adapterDirect3D) {
    // The adapter is stored before it is filled. The reference stays valid because the unique_ptr
    // owns a fixed heap object.
    auto owned = std::make_unique<AdapterInfo_D3D7>();
    AdapterInfo_D3D7& adapter = *owned;
    adapters.push_back(std::move(owned));
    CopyText(adapter.description, description);
    adapter.driverCaps.dwSize = sizeof(DDCAPS);
    adapter.emulationCaps.dwSize = sizeof(DDCAPS);
    adapterDirectDraw->GetCaps(&adapter.driverCaps, &adapter.emulationCaps);
    // The primary driver arrives with a null GUID and keeps its guidPointer unchanged.
    // EnumDeviceCallback relies on this to tell it apart.
    if (guid != nullptr) {
        adapter.guid = *guid;
        adapter.guidPointer = &adapter.guid;
    }
    // Only the primary driver that can render into a window becomes a candidate for SelectDevice.
    adapter.primaryWindowed =
        guid == nullptr && (adapter.driverCaps.dwCaps2 & DDCAPS2_CANRENDERWINDOWED) != 0;
    adapter.desktopMode.dmSize = sizeof(DEVMODEA);
    EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &adapter.desktopMode);
    adapterDirectDraw->EnumDisplayModes(0, nullptr, &adapter, EnumModeCallback);
    // Modes are sorted before devices are listed. Each ModeInfo_D3D7::description points into
    // displayModes, so that vector must not change afterwards.
    std::stable_sort(adapter.displayModes.begin(), adapter.displayModes.end(), CompareModes);
    adapterDirect3D->EnumDevices(EnumDeviceCallback, &adapter);
}

HRESULT RenderSystem_D3D7::EnumModeCallback(DDSURFACEDESC2* mode, void* context) {
    auto* adapter = static_cast<AdapterInfo_D3D7*>(context);
    if (mode->dwWidth >= kMinModeWidth && mode->dwHeight >= kMinModeHeight) {
        adapter->displayModes.push_back(*mode);
    }
    return DDENUMRET_OK;
}

// Descending width, then height, then depth. Example: 1024x768x32, then 1024x768x16, then
// 800x600x32. Equal entries keep their enumeration order under stable_sort.
bool RenderSystem_D3D7::CompareModes(const DDSURFACEDESC2& a, const DDSURFACEDESC2& b) {
    if (a.dwWidth != b.dwWidth) {
        return a.dwWidth > b.dwWidth;
    }
    if (a.dwHeight != b.dwHeight) {
        return a.dwHeight > b.dwHeight;
    }
    return a.ddpfPixelFormat.dwRGBBitCount > b.ddpfPixelFormat.dwRGBBitCount;
}

HRESULT RenderSystem_D3D7::EnumDeviceCallback(char* description, char* name, D3DDEVICEDESC7* desc,
                                              void* context) {
    auto* adapter = static_cast<AdapterInfo_D3D7*>(context);
    auto device = std::make_unique<DeviceInfo_D3D7>();
    device->deviceDescription = *desc;
    device->guid = desc->deviceGUID;
    device->guidPointer = &device->guid;
    CopyText(device->description, description);
    CopyText(device->name, name);
    device->hardwareTnL = (desc->dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    // On a secondary adapter only T&L devices are kept. Returning here discards the device.
    if (adapter->guidPointer != nullptr && !device->hardwareTnL) {
        return D3DENUMRET_OK;
    }
    for (const DDSURFACEDESC2& mode : adapter->displayModes) {
        const DWORD bits = mode.ddpfPixelFormat.dwRGBBitCount;
        if (!RendersAt(*desc, bits)) {
            continue;
        }
        auto listed = std::make_unique<ModeInfo_D3D7>();
        listed->width = mode.dwWidth;
        listed->height = mode.dwHeight;
        // Any depth that is not 16 is listed as 32. A 24-bit mode therefore appears as 32 bits per
        // pixel.
        listed->bitsPerPixel = bits == 16 ? 16 : 32;
        listed->description = &mode;
        device->modes.push_back(std::move(listed));
    }
    // A device with no usable mode is dropped. Every listed device therefore has at least one
    // mode, which FitModeToWorkArea relies on.
    if (!device->modes.empty()) {
        adapter->devices.push_back(std::move(device));
    }
    return D3DENUMRET_OK;
}

// Adapters that are not primaryWindowed are skipped entirely.
void RenderSystem_D3D7::SelectDevice(bool excludeTnL) {
    // A later device of a kind replaces an earlier one.
    DeviceChoice choices[DeviceKindCount];
    for (const auto& listed : adapters) {
        auto* adapter = static_cast<AdapterInfo_D3D7*>(listed.get());
        if (!adapter->primaryWindowed) {
            continue;
        }
        for (const auto& entry : adapter->devices) {
            auto* device = static_cast<DeviceInfo_D3D7*>(entry.get());
            choices[KindOf(*device)] = DeviceChoice{adapter, device};
        }
    }
    // Excluding T&L starts the scan at OtherDevice, which passes over both T&L kinds.
    for (int kind = excludeTnL ? OtherDevice : TnLHalDevice; kind < DeviceKindCount; ++kind) {
        if (choices[kind].device != nullptr) {
            currentAdapter = choices[kind].adapter;
            currentAdapter->currentDevice = choices[kind].device;
            return;
        }
    }
    Log::Fatal("RenderSystem_D3D7: Failed to find any compatible Direct3D devices");
}

void RenderSystem_D3D7::SelectMode() {
    AdapterInfo_D3D7& adapter = *CurrentAdapterD3D7();
    DeviceInfo& device = *adapter.currentDevice;
    const Window* window = Window::GetInstance();
    // Each pass either picks a mode or rewrites v_mode through FallBackFromMode. FallBackFromMode
    // ends the run when even the smallest mode is missing.
    for (;;) {
        unsigned width = 0;
        unsigned height = 0;
        unsigned bits = 0;
        if (ToLower(settings->v_mode) == "desktop") {
            width = adapter.desktopMode.dmPelsWidth;
            height = adapter.desktopMode.dmPelsHeight;
            bits = adapter.desktopMode.dmBitsPerPel;
            settings->v_fullscreen = true;
        } else {
            ParseVideoMode(settings->v_mode, &width, &height, &bits);
        }
        const Window::Rectangle workArea =
            window != nullptr ? window->GetWorkArea() : Window::Rectangle{};
        // The mode must be strictly smaller than the work area. A negative work-area size is
        // clamped to 0, so nothing fits.
        const bool fits = width < static_cast<unsigned>(std::max(workArea.width, 0)) &&
                          height < static_cast<unsigned>(std::max(workArea.height, 0));
        // This applies only to a window: a full-screen request never goes through
        // FitModeToWorkArea.
        if (!settings->v_fullscreen && !allowLargeWindow && !fits) {
            FitModeToWorkArea(device, bits, adapter.desktopMode.dmPelsWidth,
                              adapter.desktopMode.dmPelsHeight);
            break;
        }
        // Listed depths are only 16 or 32, so a parsed 24-bit mode never matches exactly.
        auto exact = std::find_if(device.modes.begin(), device.modes.end(), [&](const auto& mode) {
            return mode->width == width && mode->height == height && mode->bitsPerPixel == bits;
        });
        if (exact != device.modes.end()) {
            device.currentMode = exact->get();
            break;
        }
        FallBackFromMode();
    }
    // A window that has a parent never goes full screen, even when v_fullscreen is set.
    const bool embedded = window != nullptr && GetParent(window->GetHandle()) != nullptr;
    device.fullScreen = settings->v_fullscreen && !embedded;
}

// A window as large as the work area does not fit: a smaller 4:3 mode (or
// the desktop's own size) of the wanted depth is taken instead.
void RenderSystem_D3D7::FitModeToWorkArea(DeviceInfo& device, unsigned bits, unsigned desktopWidth,
                                          unsigned desktopHeight) {
    const Window* window = Window::GetInstance();
    const Window::Rectangle workArea =
        window != nullptr ? window->GetWorkArea() : Window::Rectangle{};
    ModeInfo* desktopSize = nullptr;
    ModeInfo* small = nullptr;
    ModeInfo* medium = nullptr;
    ModeInfo* large = nullptr;
    // A candidate has the wanted depth and is either 4:3 and strictly smaller than the work area,
    // or desktop-sized. A desktop-sized 1024x768 also counts as large.
    for (const auto& listed : device.modes) {
        ModeInfo* mode = listed.get();
        const bool smaller = static_cast<std::int64_t>(mode->width) < workArea.width &&
                             static_cast<std::int64_t>(mode->height) < workArea.height;
        const bool isDesktopSize = mode->width == desktopWidth && mode->height == desktopHeight;
        if (mode->bitsPerPixel != bits ||
            !((IsFourThirds(mode->width, mode->height) && smaller) || isDesktopSize)) {
            continue;
        }
        if (isDesktopSize) {
            desktopSize = mode;
        }
        if (mode->width == 640 && mode->height == 480) {
            small = mode;
        } else if (mode->width == 800 && mode->height == 600) {
            medium = mode;
        } else if (mode->width == 1024 && mode->height == 768) {
            large = mode;
        }
    }
    // Example: with a 1280x984 work area and 32 bits wanted, 1024x768x32 qualifies and wins over
    // 800x600x32. With no candidate, the first listed mode is taken, which is the largest after
    // sorting.
    ModeInfo* chosen = large != nullptr    ? large
                       : medium != nullptr ? medium
                       : small != nullptr  ? small
                                           : desktopSize;
    device.currentMode = chosen != nullptr ? chosen : device.modes.front().get();
}

// The wanted mode is not listed: the variable's default, then the smallest
// mode, then the end of the run.
void RenderSystem_D3D7::FallBackFromMode() {
    // Example: "1600x1200x32" is missing, so v_mode becomes the default. If the default is missing
    // too, it becomes 640x480x16. If that is missing, the run ends.
    const std::string wanted = ToLower(settings->v_mode);
    std::string defaultMode;
    if (const Config* config = Config::GetInstance()) {
        defaultMode = config->GetDefaultValue("v_mode");
    }
    if (wanted == kSmallestMode) {
        Log::Fatal("RenderSystem_D3D7: Failed to find compatible video mode");
    }
    if (wanted == ToLower(defaultMode)) {
        settings->v_mode = kSmallestMode;
    } else {
        settings->v_mode = defaultMode;
    }
}

unsigned RenderSystem_D3D7::ClassifyPixelFormat(const DDPIXELFORMAT& f) {
    // The flags must equal the wanted set exactly, so extra flag bits rule a format out.
    const DWORD rgbAlpha = DDPF_RGB | DDPF_ALPHAPIXELS;
    if (f.dwFlags == rgbAlpha && f.dwRGBBitCount == 32 && f.dwRGBAlphaBitMask == 0xFF000000 &&
        f.dwRBitMask == 0x00FF0000 && f.dwGBitMask == 0x0000FF00 && f.dwBBitMask == 0x000000FF) {
        return TextureFormatA8R8G8B8;
    }
    if (f.dwFlags == rgbAlpha && f.dwRGBBitCount == 16 && f.dwRGBAlphaBitMask == 0xF000 &&
        f.dwRBitMask == 0x0F00 && f.dwGBitMask == 0x00F0 && f.dwBBitMask == 0x000F) {
        return TextureFormatA4R4G4B4;
    }
    if (f.dwFlags == DDPF_RGB && f.dwRGBBitCount == 16 && f.dwRGBAlphaBitMask == 0 &&
        f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07E0 && f.dwBBitMask == 0x001F) {
        return TextureFormatR5G6B5;
    }
    const DWORD compressed[] = {MAKEFOURCC('D', 'X', 'T', '1'), MAKEFOURCC('D', 'X', 'T', '2'),
                                MAKEFOURCC('D', 'X', 'T', '3'), MAKEFOURCC('D', 'X', 'T', '4'),
                                MAKEFOURCC('D', 'X', 'T', '5')};
    // TextureFormatDXT1 + i gives DXT1 through DXT5, so those codes must be consecutive.
    for (unsigned i = 0; i < 5; ++i) {
        if (f.dwFourCC == compressed[i]) {
            return TextureFormatDXT1 + i;
        }
    }
    return TextureFormatNone;
}

HRESULT RenderSystem_D3D7::EnumTextureFormatCallback(DDPIXELFORMAT* format, void* context) {
    // The format code picks a bit, taken modulo 32 to keep the shift in range. An unrecognised
    // format sets the bit of TextureFormatNone.
    auto* mask = static_cast<unsigned*>(context);
    *mask |= 1u << (ClassifyPixelFormat(*format) % 32);
    return D3DENUMRET_OK;
}

// The depth must match exactly, while the stencil may be larger than asked. Cancelling after the
// copy keeps the first match.
HRESULT RenderSystem_D3D7::EnumZBufferCallback(DDPIXELFORMAT* offered, void* context) {
    auto* wanted = static_cast<DDPIXELFORMAT*>(context);
    if (offered->dwZBufferBitDepth == wanted->dwZBufferBitDepth &&
        offered->dwStencilBitDepth >= wanted->dwStencilBitDepth) {
        *wanted = *offered;
        return D3DENUMRET_CANCEL;
    }
    return D3DENUMRET_OK;
}

}  // namespace QuenzaEngine
