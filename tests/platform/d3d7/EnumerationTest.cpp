// What adapter, mode, device and format enumeration report.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace {

using namespace D3D7Test;

class D3D7EnumerationTest : public RecorderTest {};

// hasGuid separates the null GUID given for the primary adapter from a real zero GUID.
struct Adapter {
    bool hasGuid;
    GUID guid;
    std::string description;
    std::string name;
};

BOOL CollectAdapter(GUID* guid, char* description, char* name, void* context) {
    auto* adapters = static_cast<std::vector<Adapter>*>(context);
    // The strings are copied into std::string, so the vector owns its text after the callback
    // returns.
    adapters->push_back({guid != nullptr, guid ? *guid : GUID{}, description, name});
    return DDENUMRET_OK;
}

// Counts calls and cancels at once. The test expects one call, which shows that cancelling ends
// the enumeration.
BOOL StopAtFirst(GUID*, char*, char*, void* context) {
    ++*static_cast<int*>(context);
    return DDENUMRET_CANCEL;
}

HRESULT CollectMode(DDSURFACEDESC2* mode, void* context) {
    static_cast<std::vector<std::tuple<DWORD, DWORD, DWORD>>*>(context)->emplace_back(
        mode->dwWidth, mode->dwHeight, mode->ddpfPixelFormat.dwRGBBitCount);
    return DDENUMRET_OK;
}

HRESULT CollectDevice(char*, char* name, D3DDEVICEDESC7* caps, void* context) {
    static_cast<std::vector<std::pair<std::string, D3DDEVICEDESC7>>*>(context)->emplace_back(name,
                                                                                             *caps);
    return D3DENUMRET_OK;
}

HRESULT CollectFormat(DDPIXELFORMAT* format, void* context) {
    static_cast<std::vector<DDPIXELFORMAT>*>(context)->push_back(*format);
    return D3DENUMRET_OK;
}

// A null GUID asks for the primary adapter.
IDirectDraw7* Create(GUID* guid = nullptr) {
    IDirectDraw7* directDraw = nullptr;
    EXPECT_EQ(DirectDrawCreateEx(guid, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7),
              DD_OK);
    return directDraw;
}

TEST_F(D3D7EnumerationTest, StandardMachineHasOnePrimaryAdapterWithTnLAndSoftwareDevices) {
    std::vector<Adapter> adapters;
    ASSERT_EQ(DirectDrawEnumerateExA(CollectAdapter, &adapters, 7), DD_OK);
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_FALSE(adapters[0].hasGuid);

    IDirectDraw7* directDraw = Create();
    auto driver = Sized<DDCAPS>();
    auto emulation = Sized<DDCAPS>();
    // The emulation caps are given a different dwSize from the driver caps and both are expected
    // to be accepted, while a dwSize of 0 is refused.
    emulation.dwSize = 380;
    ASSERT_EQ(directDraw->GetCaps(&driver, &emulation), DD_OK);
    EXPECT_TRUE(driver.dwCaps2 & DDCAPS2_CANRENDERWINDOWED);
    EXPECT_TRUE(emulation.dwCaps2 & DDCAPS2_CANRENDERWINDOWED);
    auto wrong = Sized<DDCAPS>();
    wrong.dwSize = 0;
    EXPECT_EQ(directDraw->GetCaps(&wrong, nullptr), DDERR_INVALIDPARAMS);

    IDirect3D7* direct3D = nullptr;
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D)),
              DD_OK);
    std::vector<std::pair<std::string, D3DDEVICEDESC7>> devices;
    ASSERT_EQ(direct3D->EnumDevices(CollectDevice, &devices), D3D_OK);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_TRUE(devices[0].second.deviceGUID == IID_IDirect3DTnLHalDevice);
    EXPECT_TRUE(devices[0].second.dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_TRUE(devices[1].second.deviceGUID == IID_IDirect3DRGBDevice);
    EXPECT_FALSE(devices[1].second.dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    for (const auto& device : devices) {
        EXPECT_EQ(device.second.dwDeviceRenderBitDepth, DDBD_16 | DDBD_32) << device.first;
        EXPECT_EQ(device.second.wMaxSimultaneousTextures, 8);
        EXPECT_EQ(device.second.dwMaxTextureWidth, 4096u);
        EXPECT_EQ(device.second.dwMaxAnisotropy, 16u);
    }
    // Expected counts: 1 is left after Direct3D is released, and 0 once the DirectDraw object is
    // released too.
    EXPECT_EQ(direct3D->Release(), 1u);
    EXPECT_EQ(directDraw->Release(), 0u);
}

TEST_F(D3D7EnumerationTest, ModesAreTheStandardSizesAndTheDesktopsAtSixteenAndThirtyTwoBits) {
    struct Case {
        DWORD desktopWidth, desktopHeight;
        std::size_t count;
    };
    // Each size below appears once per depth even when the desktop matches a standard size. 14
    // modes means 7 sizes at each of the two depths; a 1920 x 1080 desktop adds one size, 8 x 2 =
    // 16. So the 1024 x 768 desktop adds no size of its own.
    for (Case c : {Case{1024, 768, 14}, Case{1920, 1080, 16}}) {
        // The machine is replaced on each pass, and a new DirectDraw object is created against it.
        Platform::D3D7Recorder::SetMachine(Platform::MakeStandardD3D7Machine(
            {c.desktopWidth, c.desktopHeight, 32}, Platform::D3D7RasterizerLimits{}));
        IDirectDraw7* directDraw = Create();
        std::vector<std::tuple<DWORD, DWORD, DWORD>> modes;
        ASSERT_EQ(directDraw->EnumDisplayModes(0, nullptr, &modes, CollectMode), DD_OK);
        EXPECT_EQ(modes.size(), c.count);
        for (auto size : {std::pair<DWORD, DWORD>{640, 480},
                          {1600, 1200},
                          {1152, 864},
                          {c.desktopWidth, c.desktopHeight}}) {
            for (DWORD bits : {16u, 32u}) {
                EXPECT_EQ(std::count(modes.begin(), modes.end(),
                                     std::make_tuple(size.first, size.second, bits)),
                          1)
                    << size.first << "x" << size.second << "x" << bits;
            }
        }
        directDraw->Release();
    }
}

TEST_F(D3D7EnumerationTest, DevicesOfferTheirTextureAndDepthFormats) {
    Platform::D3D7RasterizerLimits limits;
    // With compressed textures off, only the four uncompressed formats are offered and none has a
    // FOURCC.
    limits.compressedTextures = false;
    Platform::D3D7Recorder::SetMachine(Platform::MakeStandardD3D7Machine({800, 600, 16}, limits));
    Started s = Start({});

    std::vector<DDPIXELFORMAT> textures;
    ASSERT_EQ(s.device->EnumTextureFormats(CollectFormat, &textures), D3D_OK);
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(textures[0].dwFlags, DDPF_RGB | DDPF_ALPHAPIXELS);
    EXPECT_EQ(textures[0].dwRGBAlphaBitMask, 0xFF000000u);
    // Entry 2 has a 5-6-5 red mask and entry 3 a 4-bit alpha mask in the top nibble.
    EXPECT_EQ(textures[2].dwRBitMask, 0xF800u);
    EXPECT_EQ(textures[3].dwRGBAlphaBitMask, 0xF000u);
    for (const DDPIXELFORMAT& format : textures) {
        EXPECT_FALSE(format.dwFlags & DDPF_FOURCC);
    }

    std::vector<DDPIXELFORMAT> depths;
    ASSERT_EQ(s.direct3D->EnumZBufferFormats(IID_IDirect3DRGBDevice, CollectFormat, &depths),
              D3D_OK);
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_EQ(std::make_pair(depths[0].dwZBufferBitDepth, depths[0].dwStencilBitDepth),
              std::make_pair(16u, 0u));
    EXPECT_EQ(std::make_pair(depths[1].dwZBufferBitDepth, depths[1].dwStencilBitDepth),
              std::make_pair(32u, 0u));
    EXPECT_EQ(std::make_pair(depths[2].dwZBufferBitDepth, depths[2].dwStencilBitDepth),
              std::make_pair(32u, 8u));
    EXPECT_TRUE(depths[2].dwFlags & DDPF_STENCILBUFFER);
    // Only the TnL HAL and RGB devices exist, so the reference device's GUID is refused.
    EXPECT_EQ(s.direct3D->EnumZBufferFormats(IID_IDirect3DRefDevice, CollectFormat, &depths),
              DDERR_INVALIDPARAMS);
    s.Release();
}

TEST_F(D3D7EnumerationTest, ConfiguredMachineDrivesEnumerationAndCreation) {
    // An 8-bit desktop, and a primary adapter with Direct3D turned off. The second adapter copies
    // it and then changes its GUID, description and Direct3D flag.
    Platform::D3D7MachineSetup machine =
        Platform::MakeStandardD3D7Machine({1024, 768, 8}, Platform::D3D7RasterizerLimits{});
    machine.adapters[0].direct3D = false;
    Platform::D3D7AdapterSetup secondary = machine.adapters[0];
    secondary.primary = false;
    secondary.guid = GUID{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    secondary.description = "Second card";
    secondary.direct3D = true;
    machine.adapters.push_back(secondary);
    Platform::D3D7Recorder::SetMachine(machine);

    std::vector<Adapter> adapters;
    DirectDrawEnumerateExA(CollectAdapter, &adapters, 7);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_FALSE(adapters[0].hasGuid);
    EXPECT_TRUE(adapters[1].hasGuid && adapters[1].guid == secondary.guid);
    EXPECT_EQ(adapters[1].description, "Second card");
    int calls = 0;
    DirectDrawEnumerateExA(StopAtFirst, &calls, 7);
    EXPECT_EQ(calls, 1);

    IDirectDraw7* primary = Create();
    void* direct3D = nullptr;
    // Without Direct3D the query fails with DDERR_NO3D and leaves the out pointer null.
    EXPECT_EQ(primary->QueryInterface(IID_IDirect3D7, &direct3D), DDERR_NO3D);
    EXPECT_EQ(direct3D, nullptr);
    auto mode = Sized<DDSURFACEDESC2>();
    ASSERT_EQ(primary->GetDisplayMode(&mode), DD_OK);
    EXPECT_EQ(mode.ddpfPixelFormat.dwRGBBitCount, 8u);
    EXPECT_EQ(primary->Release(), 0u);

    // Passing the second adapter's GUID picks that adapter, which does offer Direct3D.
    IDirectDraw7* second = Create(&secondary.guid);
    EXPECT_EQ(second->QueryInterface(IID_IDirect3D7, &direct3D), DD_OK);
    static_cast<IDirect3D7*>(direct3D)->Release();
    second->Release();

    // A GUID that no configured adapter has.
    GUID unknown{0xDEAD, 0, 0, {}};
    void* none = nullptr;
    EXPECT_EQ(DirectDrawCreateEx(&unknown, &none, IID_IDirectDraw7), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
