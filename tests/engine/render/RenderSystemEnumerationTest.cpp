// Listing of adapters, devices and modes, and the choice of device and mode.

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "engine/render/TextureFormat.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Opens the choices and the listed records to the tests.
class ProbedRenderSystem : public RenderSystem_D3D7 {
public:
    using RenderSystem_D3D7::RenderSystem_D3D7;
    using RenderSystem_D3D7::SelectDevice;

    // The modes of the current device as "WxHxB".
    std::vector<std::string> Modes() const {
        // Builds strings such as "1024x768x32" from the current device's listed modes, in list
        // order.
        std::vector<std::string> modes;
        for (const auto& mode : CurrentDevice()->modes) {
            modes.push_back(UnsignedToString(mode->width) + "x" + UnsignedToString(mode->height) +
                            "x" + UnsignedToString(mode->bitsPerPixel));
        }
        return modes;
    }
    // Reads back the chosen device and the adapters and devices kept at start.
    std::string CurrentDeviceName() const { return GetCurrentDeviceInfo()->name; }
    std::size_t AdapterCount() const { return adapters.size(); }
    std::size_t DeviceCount(std::size_t adapter) const { return adapters[adapter]->devices.size(); }
};

// Starts from the second device of the standard machine's primary adapter, so every other
// capability matches it, and overrides only the name, GUID and hardware T&L flag.
Platform::D3D7DeviceSetup Device(const std::string& name, const GUID& guid, bool tnl) {
    Platform::D3D7DeviceSetup device =
        Platform::MakeStandardD3D7Machine({1024, 768, 32}, {}).adapters[0].devices[1];
    device.name = name;
    device.caps.deviceGUID = guid;
    device.caps.dwDevCaps = tnl ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    return device;
}

class RenderSystemEnumerationTest : public RenderFixture {
protected:
    // Replaces the primary adapter's modes (each at the bits given).
    void SetModes(std::vector<Platform::D3D7DisplayMode> modes, DWORD renderDepths = 0) {
        // Reads the recorder's machine, changes it and writes it back; each test here does this
        // before Start.
        Platform::D3D7MachineSetup machine = Recorder::GetMachine();
        machine.adapters[0].modes = modes;
        for (auto& device : machine.adapters[0].devices) {
            // OR-ing a depth such as DDBD_24 into each device's render depths lets modes of that
            // depth be kept.
            device.caps.dwDeviceRenderBitDepth |= renderDepths;
        }
        Recorder::SetMachine(machine);
    }
    void RemoveModes(DWORD width, DWORD height) {
        Platform::D3D7MachineSetup machine = Recorder::GetMachine();
        // Drops every listed depth of that size from the primary adapter.
        std::erase_if(machine.adapters[0].modes, [&](const Platform::D3D7DisplayMode& mode) {
            return mode.width == width && mode.height == height;
        });
        Recorder::SetMachine(machine);
    }
};

TEST_F(RenderSystemEnumerationTest, ModesFromSixFortyByFourHundredAreListedLargestFirst) {
    // 600 x 400 is narrower than 640 and 640 x 350 lower than 400, so neither is listed; the
    // 24-bit mode appears as 32 bits; the rest are ordered by width, height, then depth, largest
    // first.
    SetModes({{600, 400, 32},
              {640, 350, 32},
              {640, 400, 32},
              {800, 600, 16},
              {1024, 768, 32},
              {1024, 768, 16},
              {640, 480, 32},
              {1152, 864, 24}},
             DDBD_24);
    config->engineVariables.v_mode = "800x600x16";
    auto& rs = Start<ProbedRenderSystem>();
    EXPECT_EQ(rs.Modes(), (std::vector<std::string>{"1152x864x32", "1024x768x32", "1024x768x16",
                                                    "800x600x16", "640x480x32", "640x400x32"}));
}

TEST_F(RenderSystemEnumerationTest, ATwentyFourBitModeIsAskedForWithThirtyTwoBits) {
    // DDBD_24 lets the 24-bit mode be listed, and v_mode asks for it with 32 bits.
    SetModes({{1152, 864, 24}, {640, 480, 16}}, DDBD_24);
    config->engineVariables.v_fullscreen = true;
    config->engineVariables.v_mode = "1152x864x32";
    RenderSystem_D3D7& rs = Start();
    EXPECT_EQ(rs.GetModeBitsPerPixel(), 32u);
    // The display mode is set with the real 24 bits while the render system reports 32.
    EXPECT_EQ(CallArgs("IDirectDraw7::SetDisplayMode"),
              std::vector<std::string>{"1152, 864, 24, 0, flags=0x00000000"});
}

TEST_F(RenderSystemEnumerationTest, AWindowAsLargeAsTheWorkAreaTakesASmaller43Mode) {
    SetDesktop(1280, 1024, 32);
    // The work area is 30 pixels lower than the desktop, so a 1280 x 1024 window does not fit and
    // 1024 x 768 is used; v_mode keeps what was asked for.
    Platform::TestWindowing::SetWorkArea(RECT{0, 0, 1280, 994});
    config->engineVariables.v_mode = "1280x1024x32";
    RenderSystem_D3D7& fitted = Start();
    EXPECT_EQ(fitted.GetModeWidth(), 1024u);
    EXPECT_EQ(fitted.GetModeHeight(), 768u);
    EXPECT_EQ(config->engineVariables.v_mode, "1280x1024x32");
    renderSystem.Reset();

    // Without 1024 x 768 and 800 x 600 at that depth: 640 x 480.
    RemoveModes(1024, 768);
    RemoveModes(800, 600);
    EXPECT_EQ(Start().GetModeWidth(), 640u);
    renderSystem.Reset();

    // With these Start arguments the wanted 1280 x 1024 is taken as it is.
    RenderSystem_D3D7& large = Start(false, true);
    EXPECT_EQ(large.GetModeWidth(), 1280u);
    EXPECT_EQ(large.GetModeHeight(), 1024u);
}

TEST_F(RenderSystemEnumerationTest, WindowFitPrefersTheLargestListedSizeThenTheDesktopSize) {
    struct Case {
        const char* what;
        DWORD desktopWidth, desktopHeight;
        LONG workWidth, workHeight;
        std::vector<Platform::D3D7DisplayMode> modes;  // empty: the standard modes
        const char* wanted;
        const char* chosen;
    };
    // Each case gives a desktop, a work area, optionally a replaced mode list, the wanted mode and
    // the expected choice; a mode as wide or as high as the work area counts as not fitting, and a
    // listed mode of the desktop's size, then the largest mode, are the fallbacks.
    const Case cases[] = {
        {"1024 x 768 as the desktop's own size",
         1024,
         768,
         1024,
         738,
         {},
         "1024x768x32",
         "1024x768x32"},
        {"800 x 600 desktop", 800, 600, 800, 570, {}, "1024x768x32", "800x600x32"},
        {"as high as the work area is too high",
         1280,
         800,
         1100,
         768,
         {},
         "1280x800x32",
         "800x600x32"},
        {"as wide as the work area is too wide",
         1280,
         1024,
         1024,
         994,
         {},
         "1280x1024x32",
         "800x600x32"},
        {"at the wanted depth", 1280, 1024, 1280, 994, {}, "1280x1024x16", "1024x768x16"},
        {"no 4:3 mode fits: the desktop's size",
         1280,
         720,
         1280,
         690,
         {{1600, 1200, 32}, {1280, 720, 32}, {1024, 768, 32}, {1280, 720, 16}},
         "1280x720x32",
         "1280x720x32"},
        {"nothing fits: the largest mode",
         1280,
         720,
         1280,
         690,
         {{1600, 1200, 32}, {1024, 768, 32}, {1280, 720, 16}},
         "1280x720x32",
         "1600x1200x32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The render system and window are rebuilt per case so the new desktop and work area
        // apply.
        renderSystem.Reset();
        window.Reset();
        SetDesktop(c.desktopWidth, c.desktopHeight, 32);
        Platform::TestWindowing::SetWorkArea(RECT{0, 0, c.workWidth, c.workHeight});
        if (!c.modes.empty()) {
            SetModes(c.modes);
        }
        config->engineVariables.v_mode = c.wanted;
        RenderSystem_D3D7& rs = Start();
        EXPECT_EQ(UnsignedToString(rs.GetModeWidth()) + "x" + UnsignedToString(rs.GetModeHeight()) +
                      "x" + UnsignedToString(rs.GetModeBitsPerPixel()),
                  c.chosen);
        // Fitting the window never rewrites v_mode.
        EXPECT_EQ(config->engineVariables.v_mode, c.wanted);
    }
}

TEST_F(RenderSystemEnumerationTest, AnUnlistedModeFallsBackToTheDefaultThenTheSmallest) {
    config->engineVariables.v_fullscreen = true;
    // An unlisted mode is replaced in v_mode by 1024 x 768 x 32 while that mode is listed.
    config->engineVariables.v_mode = "999x999x32";
    RenderSystem_D3D7& byDefault = Start();
    EXPECT_EQ(config->engineVariables.v_mode, "1024x768x32");
    EXPECT_EQ(byDefault.GetModeWidth(), 1024u);
    renderSystem.Reset();

    RemoveModes(1024, 768);
    config->engineVariables.v_mode = "999x999x32";
    RenderSystem_D3D7& smallest = Start();
    // Without 1024 x 768 the smallest listed mode, 640 x 480 at 16 bits, is taken and written
    // back.
    EXPECT_EQ(config->engineVariables.v_mode, "640x480x16");
    EXPECT_EQ(smallest.GetModeWidth(), 640u);
    EXPECT_EQ(smallest.GetModeBitsPerPixel(), 16u);
    renderSystem.Reset();

    RemoveModes(640, 480);
    config->engineVariables.v_mode = "999x999x32";
    // With no 640 x 480 either, start-up throws FatalError and logs why.
    EXPECT_THROW(Start(), FatalError);
    EXPECT_EQ(LogLines().back(),
              "PROGRAM ABORTING: RenderSystem_D3D7: Failed to find compatible video mode\n");
}

TEST_F(RenderSystemEnumerationTest, DesktopInAnyCaseTakesTheDesktopModeInFullScreen) {
    // The keyword matches in any letter case, forces full screen and takes the desktop's 1600 x
    // 1200.
    config->engineVariables.v_mode = "DeskTop";
    RenderSystem_D3D7& rs = Start();
    EXPECT_TRUE(config->engineVariables.v_fullscreen);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(rs.GetModeWidth(), 1600u);
    EXPECT_EQ(rs.GetModeHeight(), 1200u);
}

TEST_F(RenderSystemEnumerationTest, DeviceChoicePrefersTnLHalAndExcludesTnLOnRequest) {
    Platform::D3D7MachineSetup machine = Recorder::GetMachine();
    Platform::D3D7AdapterSetup& primary = machine.adapters[0];
    primary.devices = {Device("first other", IID_IDirect3DRGBDevice, false),
                       Device("reference", IID_IDirect3DRefDevice, false),
                       Device("hal", IID_IDirect3DTnLHalDevice, true),
                       Device("other tnl", IID_IDirect3DHALDevice, true),
                       Device("last other", GUID{1, 2, 3, {4}}, false)};
    // This device renders only at 24 bits, so no mode is left for it and it is dropped: 5 of the 6
    // devices remain.
    primary.devices.push_back(Device("no modes", GUID{9, 9, 9, {9}}, false));
    primary.devices.back().caps.dwDeviceRenderBitDepth = DDBD_24;
    // A secondary adapter keeps only its hardware T&L devices and never takes part.
    Platform::D3D7AdapterSetup secondary = primary;
    secondary.primary = false;
    secondary.guid = GUID{7, 7, 7, {7}};
    machine.adapters.push_back(secondary);
    Recorder::SetMachine(machine);

    auto& rs = Start<ProbedRenderSystem>();
    EXPECT_EQ(rs.AdapterCount(), 2u);
    EXPECT_EQ(rs.DeviceCount(0), 5u);
    // The secondary adapter keeps only "hal" and "other tnl".
    EXPECT_EQ(rs.DeviceCount(1), 2u);
    // The device with the TnL HAL GUID wins over the other hardware T&L device.
    EXPECT_EQ(rs.CurrentDeviceName(), "hal");
    rs.SelectDevice(true);
    // Excluding T&L leaves the plain devices, and "last other" is chosen over the reference device
    // and "first other".
    EXPECT_EQ(rs.CurrentDeviceName(), "last other");
}

TEST_F(RenderSystemEnumerationTest, NoDeviceAtAllIsFatal) {
    Platform::D3D7MachineSetup machine = Recorder::GetMachine();
    // An adapter without Direct3D offers no devices, so start-up is fatal.
    machine.adapters[0].direct3D = false;
    Recorder::SetMachine(machine);
    EXPECT_THROW(Start(), FatalError);
    EXPECT_EQ(
        LogLines().back(),
        "PROGRAM ABORTING: RenderSystem_D3D7: Failed to find any compatible Direct3D devices\n");
}

TEST_F(RenderSystemEnumerationTest, PixelFormatsAreClassifiedByFlagsMasksOrFourCharacterCode) {
    auto rgb = [](DWORD flags, DWORD bits, DWORD a, DWORD r, DWORD g, DWORD b) {
        DDPIXELFORMAT f{};
        f.dwSize = sizeof f;
        f.dwFlags = flags;
        f.dwRGBBitCount = bits;
        f.dwRGBAlphaBitMask = a;
        f.dwRBitMask = r;
        f.dwGBitMask = g;
        f.dwBBitMask = b;
        return f;
    };
    auto fourCC = [](DWORD flags, char digit) {
        DDPIXELFORMAT f{};
        f.dwFlags = flags;
        f.dwFourCC = MAKEFOURCC('D', 'X', 'T', digit);
        return f;
    };
    const DWORD rgbAlpha = DDPF_RGB | DDPF_ALPHAPIXELS;
    struct Case {
        DDPIXELFORMAT format;
        unsigned code;
    };
    // Alpha masks give A8R8G8B8 or A4R4G4B4 only with DDPF_ALPHAPIXELS; 32 bits without alpha,
    // 16-bit 5-5-5 and an RGB format also flagged FOURCC give none; DXT5 is recognised from
    // dwFourCC even with dwFlags 0, and DXT6 is not.
    const Case cases[] = {
        {rgb(rgbAlpha, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF), TextureFormatA8R8G8B8},
        {rgb(DDPF_RGB, 32, 0, 0xFF0000, 0xFF00, 0xFF), TextureFormatNone},
        {rgb(rgbAlpha, 16, 0xF000, 0x0F00, 0x00F0, 0x000F), TextureFormatA4R4G4B4},
        {rgb(rgbAlpha | DDPF_FOURCC, 16, 0xF000, 0x0F00, 0x00F0, 0x000F), TextureFormatNone},
        {rgb(DDPF_RGB, 16, 0, 0xF800, 0x07E0, 0x001F), TextureFormatR5G6B5},
        {rgb(DDPF_RGB, 16, 0, 0x7C00, 0x03E0, 0x001F), TextureFormatNone},
        {fourCC(DDPF_FOURCC, '1'), TextureFormatDXT1},
        {fourCC(DDPF_FOURCC, '3'), TextureFormatDXT3},
        {fourCC(0, '5'), TextureFormatDXT5},
        {fourCC(DDPF_FOURCC, '6'), TextureFormatNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenderSystem_D3D7::ClassifyPixelFormat(c.format), c.code)
            << std::hex << c.format.dwFlags << " " << c.format.dwFourCC;
    }
}

}  // namespace
}  // namespace QuenzaEngine
