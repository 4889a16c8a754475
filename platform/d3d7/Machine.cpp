/*
 * Builds machine descriptions and looks things up in them. The standard machine has one adapter
 * with the usual display modes and two devices, a hardware transform-and-lighting one and a
 * software one, whose caps come from the given rasterizer limits. The recorder keeps one machine,
 * made from the default on first use and replaced by SetMachine. FindAdapter and FindDevice walk a
 * machine's adapters and devices by GUID.
 */
#include "platform/d3d7/Machine.h"

#include "platform/d3d7/PixelFormat.h"

namespace Platform {

namespace {

using D3D7Impl::DepthFormat;
using D3D7Impl::FourCcFormat;

// Each of the seven sizes is listed in 16 and 32 bits, 14 modes. The desktop size is added in both
// depths only when it is not among them and is nonzero, so a 1366x768 desktop gives 16 modes.
std::vector<D3D7DisplayMode> StandardModes(const D3D7DisplayMode& desktop) {
    static const DWORD sizes[][2] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                     {1280, 960}, {1280, 1024}, {1600, 1200}};
    std::vector<D3D7DisplayMode> modes;
    bool desktopListed = false;
    for (const auto& size : sizes) {
        desktopListed = desktopListed || (size[0] == desktop.width && size[1] == desktop.height);
        for (DWORD bits : {16u, 32u}) {
            modes.push_back({size[0], size[1], bits});
        }
    }
    if (!desktopListed && desktop.width > 0 && desktop.height > 0) {
        for (DWORD bits : {16u, 32u}) {
            modes.push_back({desktop.width, desktop.height, bits});
        }
    }
    return modes;
}

D3D7DeviceSetup StandardDevice(const D3D7RasterizerLimits& limits, bool hardware) {
    D3D7DeviceSetup device;
    device.description =
        hardware ? "Hardware rasterizer with transform and lighting" : "Software rasterizer";
    device.name = hardware ? "Direct3D T&L HAL" : "RGB Emulation";
    device.caps.dwDevCaps = hardware ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    device.caps.dpcTriCaps.dwSize = sizeof(D3DPRIMCAPS);
    device.caps.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
    device.caps.dwMaxTextureWidth = limits.maxTextureSize;
    device.caps.dwMaxTextureHeight = limits.maxTextureSize;
    device.caps.dwMaxAnisotropy = limits.maxAnisotropy;
    device.caps.wMaxSimultaneousTextures = limits.textureUnits;
    device.caps.dwMaxActiveLights = limits.maxLights;
    device.caps.deviceGUID = hardware ? IID_IDirect3DTnLHalDevice : IID_IDirect3DRGBDevice;
    device.textureFormats = {D3D7Impl::FormatA8R8G8B8(), D3D7Impl::FormatX8R8G8B8(),
                             D3D7Impl::FormatR5G6B5(), D3D7Impl::FormatA4R4G4B4()};
    // DXT1 to DXT5 are offered only when the limits report compressed textures.
    if (limits.compressedTextures) {
        for (char digit : {'1', '2', '3', '4', '5'}) {
            device.textureFormats.push_back(FourCcFormat(MAKEFOURCC('D', 'X', 'T', digit)));
        }
    }
    // A 16-bit depth format, then 24 bits of depth in a 32-bit word, without and with 8 stencil
    // bits.
    device.zBufferFormats = {DepthFormat(16, 0xFFFF, 0), DepthFormat(32, 0xFFFFFF00, 0),
                             DepthFormat(32, 0xFFFFFF00, 8)};
    return device;
}

// A function-local static, made from DefaultRecorderMachine on first use; SetMachine overwrites it
// and GetMachine returns it.
D3D7MachineSetup& RecorderMachine() {
    static D3D7MachineSetup machine = D3D7Impl::DefaultRecorderMachine();
    return machine;
}

}  // namespace

D3D7MachineSetup MakeStandardD3D7Machine(const D3D7DisplayMode& desktop,
                                         const D3D7RasterizerLimits& limits) {
    D3D7AdapterSetup adapter;
    adapter.description = "Primary Display Driver";
    adapter.name = "display";
    adapter.modes = StandardModes(desktop);
    adapter.devices = {StandardDevice(limits, true), StandardDevice(limits, false)};
    D3D7MachineSetup machine;
    machine.desktop = desktop;
    machine.adapters.push_back(adapter);
    return machine;
}

namespace D3D7Recorder {

void SetMachine(const D3D7MachineSetup& machine) {
    RecorderMachine() = machine;
}

const D3D7MachineSetup& GetMachine() {
    return RecorderMachine();
}

}  // namespace D3D7Recorder

namespace D3D7Impl {

D3D7MachineSetup DefaultRecorderMachine() {
    return MakeStandardD3D7Machine({1024, 768, 32}, D3D7RasterizerLimits{});
}

const D3D7AdapterSetup* FindAdapter(const D3D7MachineSetup& machine, const GUID* guid) {
    for (const D3D7AdapterSetup& adapter : machine.adapters) {
        // A null GUID takes the first adapter marked primary; a given GUID never matches a primary
        // adapter, only a non-primary one with the same GUID.
        if (guid == nullptr ? adapter.primary : (!adapter.primary && adapter.guid == *guid)) {
            return &adapter;
        }
    }
    return nullptr;
}

const D3D7DeviceSetup* FindDevice(const D3D7AdapterSetup& adapter, const GUID& guid) {
    for (const D3D7DeviceSetup& device : adapter.devices) {
        // The first device on the adapter whose caps carry that GUID wins.
        if (device.caps.deviceGUID == guid) {
            return &device;
        }
    }
    return nullptr;
}

}  // namespace D3D7Impl

}  // namespace Platform
