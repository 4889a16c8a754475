// Start-up of the Direct3D 7 render system on the recorder: the log, the
// calls, the software fallback and the depth-buffer search.

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// The log lines of one device creation, in order. The Z buffer line comes last, which the
// software-fallback test relies on when it drops that line.
const std::vector<std::string> kCreationLines = {
    "...Creating DirectDraw...\n",        "......Setting cooperative level...\n",
    "......Creating screen buffers...\n", "...Creating Direct3D...\n",
    "...Creating Direct3D device...\n",   "......Setting viewport...\n",
    "......Creating Z Buffer...\n",
};

// The capability block written after creation; its figures match what the recorder's machine
// reports here.
const std::vector<std::string> kCapabilityLines = {
    "........................................................\n",
    "......Capabilities:\n",
    ".........Maximal texture units: 8\n",
    ".........Maximal texture size: 4096x4096\n",
    ".........Maximal texture anisotropy: 16\n",
};

// The full log of a successful start: the header, the device-list line, the creation lines, the
// capability block and a closing " \n".
std::vector<std::string> StartupLines() {
    std::vector<std::string> lines = {"\nInitialization of Direct3D subsystem...\n",
                                      "...Level device list...\n"};
    lines.insert(lines.end(), kCreationLines.begin(), kCreationLines.end());
    lines.insert(lines.end(), kCapabilityLines.begin(), kCapabilityLines.end());
    lines.push_back(" \n");
    return lines;
}

// The release order on teardown: device, surfaces, Direct3D, then DirectDraw.
std::vector<std::string> ReleaseLines() {
    return {"...Releasing device...\n", "...Releasing surfaces...\n", "...Releasing Direct3D...\n",
            "...Releasing DirectDraw...\n"};
}

class RenderSystemStartupTest : public RenderFixture {};

// A window start uses cooperative flags 0x00000808, compared from "flags" onward so the earlier
// arguments do not matter. It also leaves the display mode unchanged, makes one clipper, and sets
// a viewport over the whole 1024 x 768 mode with depth 0 to 1.
TEST_F(RenderSystemStartupTest, WindowedStartLogsEachStepAndRendersIntoAnOffscreenBackBuffer) {
    RenderSystem_D3D7& rs = Start();
    EXPECT_EQ(LogLines(), StartupLines());
    EXPECT_EQ(CallArgs("IDirectDraw7::SetCooperativeLevel")
                  .front()
                  .substr(CallArgs("IDirectDraw7::SetCooperativeLevel").front().find("flags")),
              "flags=0x00000808");
    EXPECT_TRUE(Recorder::GetCalls("IDirectDraw7::SetDisplayMode").empty());
    EXPECT_EQ(Recorder::GetCalls("IDirectDraw7::CreateClipper").size(), 1u);
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetViewport"),
              std::vector<std::string>{"0, 0, 1024, 768, 0, 1"});
    EXPECT_EQ(rs.GetModeWidth(), 1024u);
    EXPECT_EQ(rs.GetModeHeight(), 768u);
    EXPECT_EQ(rs.GetModeBitsPerPixel(), 32u);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(window->GetWidth(), 1024u);
    EXPECT_EQ(rs.GetTextureStageCount(), 8u);
    EXPECT_EQ(rs.GetMaxAnisotropy(), 16);
    EXPECT_FALSE(rs.HasStencil());
    EXPECT_TRUE(rs.IsDeviceReady());
    // A8R8G8B8, A4R4G4B4, R5G6B5, DXT1 to DXT5, and X8R8G8B8 as "none of the kinds".
    EXPECT_EQ(rs.GetTextureFormats(), 0x7F9u);

    FreshLog();
    // Destroying the render system logs a header, then the four release lines. The last DirectDraw
    // Release returns 0, meaning no reference to DirectDraw remains.
    renderSystem.Reset();
    std::vector<std::string> destroying = {"\nDirect3D Subsystem destroying:\n"};
    for (const std::string& line : ReleaseLines()) {
        destroying.push_back(line);
    }
    EXPECT_EQ(LogLines(), destroying);
    EXPECT_EQ(Recorder::GetCalls("IDirectDraw7::Release").back().result, 0);
}

// Full screen takes its mode from v_mode: "800x600x16" becomes SetDisplayMode(800, 600, 16) with
// flags 0x00000813. No clipper is made, and the back buffer comes from one GetAttachedSurface
// call.
TEST_F(RenderSystemStartupTest, FullScreenStartSetsTheModeAndFlipsAChain) {
    config->engineVariables.v_fullscreen = true;
    config->engineVariables.v_mode = "800x600x16";
    RenderSystem_D3D7& rs = Start();
    EXPECT_EQ(LogLines(), StartupLines());
    const std::string level = CallArgs("IDirectDraw7::SetCooperativeLevel").front();
    EXPECT_EQ(level.substr(level.find("flags")), "flags=0x00000813");
    EXPECT_EQ(CallArgs("IDirectDraw7::SetDisplayMode"),
              std::vector<std::string>{"800, 600, 16, 0, flags=0x00000000"});
    EXPECT_TRUE(Recorder::GetCalls("IDirectDraw7::CreateClipper").empty());
    EXPECT_EQ(Recorder::GetCalls("IDirectDrawSurface7::GetAttachedSurface").size(), 1u);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(rs.GetModeBitsPerPixel(), 16u);
    // The 16-bit back buffer takes the 16-bit depth format.
    const std::string depth = CallArgs("IDirectDraw7::CreateSurface").back();
    EXPECT_NE(depth.find("bits=16"), std::string::npos) << depth;
}

// The hardware attempt fails at SetViewport after writing its viewport line. The log therefore
// holds every creation line but the last, then the release lines, the error and the warning, and
// finally a full second creation with capabilities on the RGB device.
TEST_F(RenderSystemStartupTest, HardwareFailureRetriesOnTheSoftwareRasterizer) {
    Recorder::FailCall("IDirect3DDevice7::SetViewport", DDERR_INVALIDPARAMS);
    RenderSystem_D3D7& rs = Start();
    std::vector<std::string> expected = {"\nInitialization of Direct3D subsystem...\n",
                                         "...Level device list...\n"};
    expected.insert(expected.end(), kCreationLines.begin(), kCreationLines.end() - 1);
    const std::vector<std::string> releases = ReleaseLines();
    expected.insert(expected.end(), releases.begin(), releases.end());
    expected.push_back("\nError: RenderSystem_D3D7: Failed to set viewport!\n\n");
    expected.push_back(
        "\nWarning: ......RenderSystem_D3D7: Switching to the software rasterizer!\n\n");
    expected.insert(expected.end(), kCreationLines.begin(), kCreationLines.end());
    expected.insert(expected.end(), kCapabilityLines.begin(), kCapabilityLines.end());
    expected.push_back(" \n");
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(rs.GetCurrentDeviceInfo()->guid, IID_IDirect3DRGBDevice);
    // The software device keeps its depth buffer in system memory.
    const std::string depth = CallArgs("IDirectDraw7::CreateSurface").back();
    EXPECT_NE(depth.find("caps=0x00020800"), std::string::npos) << depth;
}

// CreateDevice fails on the hardware attempt and again on the software retry, so its error appears
// twice. The start then throws FatalError, and the abort line is the last line logged.
TEST_F(RenderSystemStartupTest, SoftwareFailureIsFatal) {
    Recorder::FailCall("IDirect3D7::CreateDevice", DDERR_OUTOFMEMORY, 2);
    EXPECT_THROW(Start(), FatalError);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(lines.back(),
              "PROGRAM ABORTING: RenderSystem_D3D7: Failed to create Direct3D device\n");
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "\nError: RenderSystem_D3D7: Failed to create Direct3D device!\n\n"),
              2);
    // Everything made before the failure was given back.
    EXPECT_EQ(Recorder::GetCalls("IDirectDraw7::Release").back().result, 0);
}

// Each listed step fails once. The start does not throw; it logs that step's own error exactly
// once and ends on the RGB software device. fullScreen is set for the steps that only run in full
// screen.
TEST_F(RenderSystemStartupTest, EachFailingStepNamesItself) {
    struct Case {
        const char* call;
        bool fullScreen;
        const char* text;
    };
    const Case cases[] = {
        {"DirectDrawCreateEx", false, "Failed to create DirectDraw"},
        {"IDirectDraw7::SetCooperativeLevel", false, "Failed to set DirectDraw cooperative level"},
        {"IDirectDraw7::SetDisplayMode", true, "Failed to set display mode"},
        {"IDirectDraw7::CreateClipper", false, "Failed to create clipper"},
        {"IDirectDrawSurface7::GetAttachedSurface", true, "Failed to create back buffer"},
        {"IDirectDraw7::QueryInterface", false, "Failed to create Direct3D"},
        {"IDirectDrawSurface7::AddAttachedSurface", false, "Failed to create Z Buffer"},
        {"IDirect3DDevice7::SetRenderTarget", false, "Failed to set render target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The recorder and the desktop are reset for each case, so one case's failure does not
        // carry into the next.
        Recorder::Reset();
        SetDesktop(1600, 1200, 32);
        config->engineVariables.v_fullscreen = c.fullScreen;
        // The failure comes after enumeration's own creations, on the device's first.
        const int skip = std::string(c.call) == "DirectDrawCreateEx"             ? 1
                         : std::string(c.call) == "IDirectDraw7::QueryInterface" ? 1
                                                                                 : 0;
        Recorder::FailCall(c.call, DDERR_GENERIC, 1, skip);
        Start();
        const std::vector<std::string> lines = LogLines();
        const std::string error = std::string("\nError: RenderSystem_D3D7: ") + c.text + "!\n\n";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), error), 1);
        EXPECT_EQ(renderSystem->GetCurrentDeviceInfo()->guid, IID_IDirect3DRGBDevice);
        renderSystem.Reset();
    }
}

// Start(true) ends with a stencil and a depth surface made with flags 0x00004400. The second start
// runs on a machine with the last depth format removed from every device of adapter 0. Over both
// starts, EnumZBufferFormats is recorded three times and the new depth surface has 16 bits.
TEST_F(RenderSystemStartupTest, AStencilIsUsedOnlyWhenADepthFormatHasOne) {
    RenderSystem_D3D7& withStencil = Start(true);
    EXPECT_TRUE(withStencil.HasStencil());
    const std::string depth = CallArgs("IDirectDraw7::CreateSurface").back();
    EXPECT_NE(depth.find("flags=0x00004400"), std::string::npos) << depth;
    renderSystem.Reset();

    // Without stencil formats the search ends at 16 bits without stencil.
    Platform::D3D7MachineSetup machine = Recorder::GetMachine();
    for (auto& device : machine.adapters[0].devices) {
        device.zBufferFormats.pop_back();
    }
    Recorder::SetMachine(machine);
    RenderSystem_D3D7& without = Start(true);
    EXPECT_FALSE(without.HasStencil());
    EXPECT_EQ(CallArgs("IDirect3D7::EnumZBufferFormats").size(), 3u);
    const std::string sixteen = CallArgs("IDirectDraw7::CreateSurface").back();
    EXPECT_NE(sixteen.find("bits=16"), std::string::npos) << sixteen;
    // Without a stencil buffer a clear never names it.
    without.BeginScene();
    without.EndScene();
    const std::string clear = CallArgs("IDirect3DDevice7::Clear").back();
    EXPECT_NE(clear.find("flags=0x00000003"), std::string::npos) << clear;
}

// With the first depth format erased from every device, the Z buffer for the 16-bit mode fails on
// the hardware attempt and again on the software retry. The error is logged twice and the start
// throws.
TEST_F(RenderSystemStartupTest, A16BitBackBufferWithoutA16BitDepthFormatFails) {
    Platform::D3D7MachineSetup machine = Recorder::GetMachine();
    for (auto& device : machine.adapters[0].devices) {
        device.zBufferFormats.erase(device.zBufferFormats.begin());
    }
    Recorder::SetMachine(machine);
    // In a window the back buffer has the desktop's depth; in full screen the mode's.
    config->engineVariables.v_fullscreen = true;
    config->engineVariables.v_mode = "800x600x16";
    EXPECT_THROW(Start(), FatalError);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "\nError: RenderSystem_D3D7: Failed to create Z Buffer!\n\n"),
              2);
}

// An 8-bit desktop is refused on both attempts with the invalid-mode error, and then the start
// throws.
TEST_F(RenderSystemStartupTest, ADesktopIn256ColoursIsRefused) {
    SetDesktop(1600, 1200, 8);
    EXPECT_THROW(Start(), FatalError);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "\nError: RenderSystem_D3D7: Invalid DirectDraw display mode!\n\n"),
              2);
}

// The raster caps of adapter 0's first device are replaced by D3DPRASTERCAPS_ZBUFFERLESSHSR alone.
// With them, the start enumerates no depth formats, never calls SetRenderTarget, and has no
// stencil even though Start(true) was used.
TEST_F(RenderSystemStartupTest, ADeviceWithoutDepthBufferNeedsNone) {
    Platform::D3D7MachineSetup machine = Recorder::GetMachine();
    machine.adapters[0].devices[0].caps.dpcTriCaps.dwRasterCaps = D3DPRASTERCAPS_ZBUFFERLESSHSR;
    Recorder::SetMachine(machine);
    Start(true);
    EXPECT_TRUE(Recorder::GetCalls("IDirect3D7::EnumZBufferFormats").empty());
    EXPECT_TRUE(Recorder::GetCalls("IDirect3DDevice7::SetRenderTarget").empty());
    EXPECT_FALSE(renderSystem->HasStencil());
}

}  // namespace
}  // namespace QuenzaEngine
