// The frame, device loss and re-creation, drawing and capture on the recorder.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexBuffer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Collects the name of every recorded call, in the order the calls were made, so a test can
// compare a whole call sequence at once.
std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const Recorder::Call& call : Recorder::GetCalls()) {
        names.push_back(call.name);
    }
    return names;
}

// Counts exact matches of a whole line, for checking how often a log line appears rather than
// where it appears.
std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

class RenderSystemFrameTest : public RenderFixture {
protected:
    // A present is either a Blt or a Flip. The video-mode test below shows a window using Blt and
    // full screen using Flip, so the sum counts the frames shown in either mode.
    std::size_t Presents() {
        return Recorder::GetCalls("IDirectDrawSurface7::Blt").size() +
               Recorder::GetCalls("IDirectDrawSurface7::Flip").size();
    }
};

// Traces recovery after a loss reported as DDERR_NOEXCLUSIVEMODE. The first Refresh leaves the
// device not ready but asks for no reset, so SwapBuffers presents nothing. The second Refresh
// calls RestoreAllSurfaces exactly once and makes the device ready, after which one present goes
// out. None of this writes to the log.
TEST_F(RenderSystemFrameTest, ALostDeviceStopsPresentingUntilItsSurfacesAreRestored) {
    RenderSystem_D3D7& rs = Start();
    FreshLog();
    Platform::LoseD3D7Device(DDERR_NOEXCLUSIVEMODE, 1);
    // The calls are cleared after the loss is arranged, so the present counts start from zero.
    Recorder::ClearCalls();
    rs.Refresh();
    EXPECT_FALSE(rs.IsDeviceReady());
    EXPECT_FALSE(rs.IsResetNeeded());
    rs.SwapBuffers();
    EXPECT_EQ(Presents(), 0u);

    rs.Refresh();
    EXPECT_TRUE(rs.IsDeviceReady());
    EXPECT_EQ(Recorder::GetCalls("IDirectDraw7::RestoreAllSurfaces").size(), 1u);
    rs.SwapBuffers();
    EXPECT_EQ(Presents(), 1u);
    EXPECT_EQ(LogLines().size(), 0u);
}

// The restore on the second Refresh fails with DDERR_WRONGMODE. That failure turns into a reset
// request, marks the textures lost and leaves one error line naming Refresh and the result's text.
TEST_F(RenderSystemFrameTest, AFailedRestoreAsksForAResetAndIsLogged) {
    RenderSystem_D3D7& rs = Start();
    FreshLog();
    Platform::LoseD3D7Device(DDERR_NOEXCLUSIVEMODE, 1);
    rs.Refresh();
    Recorder::FailCall("IDirectDraw7::RestoreAllSurfaces", DDERR_WRONGMODE);
    rs.Refresh();
    EXPECT_FALSE(rs.IsDeviceReady());
    EXPECT_TRUE(rs.IsResetNeeded());
    EXPECT_TRUE(rs.AreTexturesLost());
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "\nError: Direct3D Subsystem (RenderSystem_D3D7::Refresh): This "
                              "surface cannot be restored because it was created in a different "
                              "mode.!\n\n"});
}

// Re-creation in a window. Reset(ResetDevice) releases each registered texture once, deferred or
// not, and makes the device ready while the textures stay lost. Only Reset(ResetTextureSurfaces)
// builds them again, and a deferred texture is built only when it is first bound.
TEST_F(RenderSystemFrameTest, AWrongModeInAWindowRecreatesTheDeviceAndItsTextures) {
    RenderSystem_D3D7& rs = Start();
    CountingTexture& kept = AddTexture("kept", false);
    CountingTexture& deferred = AddTexture("deferred", true);
    rs.SetTexture(0, &kept);
    Platform::LoseD3D7Device(DDERR_WRONGMODE, 1);
    rs.Refresh();
    ASSERT_TRUE(rs.IsResetNeeded());
    ASSERT_TRUE(rs.AreTexturesLost());

    FreshLog();
    // The reset log starts with its header, a separator and the device release, and it ends on a
    // separator; three separators appear in all.
    rs.Reset(ResetDevice);
    EXPECT_TRUE(rs.IsDeviceReady());
    EXPECT_FALSE(rs.IsResetNeeded());
    EXPECT_TRUE(rs.AreTexturesLost());
    EXPECT_EQ(kept.releases, 1);
    EXPECT_EQ(deferred.releases, 1);
    // The texture surfaces went first, so DirectDraw was free when released.
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\nReseting Direct3D device:\n");
    EXPECT_EQ(lines[1], "........................................................\n");
    EXPECT_EQ(lines[2], "...Releasing device...\n");
    // Unlike start-up, a reset writes no capability header.
    EXPECT_EQ(Count(lines, "......Capabilities:\n"), 0u);
    EXPECT_EQ(Count(lines, "........................................................\n"), 3u);
    EXPECT_EQ(lines.back(), "........................................................\n");
    // The defaults are applied again: the bound texture is gone from the cache.
    Recorder::ClearCalls();
    rs.SetTexture(0, &kept);
    EXPECT_EQ(Recorder::GetCalls("IDirect3DDevice7::SetTexture").size(), 1u);

    rs.Reset(ResetTextureSurfaces);
    EXPECT_FALSE(rs.AreTexturesLost());
    // kept was built once before the loss, so a count of 2 shows that ResetTextureSurfaces built
    // it again. The deferred texture stays at 0 until SetTexture binds it.
    EXPECT_EQ(kept.creations, 2);
    EXPECT_EQ(deferred.creations, 0);
    rs.SetTexture(1, &deferred);
    EXPECT_EQ(deferred.creations, 1);
}

// In full screen the same DDERR_WRONGMODE only leaves the device not ready, with no reset asked,
// unlike the window case above.
TEST_F(RenderSystemFrameTest, AWrongModeInFullScreenOnlyWaitsForTheDevice) {
    config->engineVariables.v_fullscreen = true;
    RenderSystem_D3D7& rs = Start();
    Platform::LoseD3D7Device(DDERR_WRONGMODE, 1);
    rs.Refresh();
    EXPECT_FALSE(rs.IsDeviceReady());
    EXPECT_FALSE(rs.IsResetNeeded());
}

// UpdateVideoMode with an unchanged mode asks for no reset but still flags the textures lost.
// Switching to full screen asks for a reset, and that reset calls SetDisplayMode once.
TEST_F(RenderSystemFrameTest, AVideoModeChangeSwitchesBetweenWindowAndFullScreen) {
    RenderSystem_D3D7& rs = Start();
    rs.UpdateVideoMode();
    EXPECT_FALSE(rs.IsResetNeeded());
    EXPECT_TRUE(rs.AreTexturesLost());

    config->engineVariables.v_fullscreen = true;
    rs.UpdateVideoMode();
    ASSERT_TRUE(rs.IsResetNeeded());
    rs.Reset(ResetDevice);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(Recorder::GetCalls("IDirectDraw7::SetDisplayMode").size(), 1u);

    struct Case {
        bool fullScreen;
        bool vsync;
        std::vector<std::string> calls;
    };
    // In full screen a present is one Flip whatever vsync says; only the Flip flags differ. In a
    // window a present is a Blt, preceded by WaitForVerticalBlank only when vsync is on.
    const Case cases[] = {
        {true, true, {"IDirectDrawSurface7::Flip"}},
        {true, false, {"IDirectDrawSurface7::Flip"}},
        {false, true, {"IDirectDraw7::WaitForVerticalBlank", "IDirectDrawSurface7::Blt"}},
        {false, false, {"IDirectDrawSurface7::Blt"}},
    };
    // The mode is switched, together with its reset, only when a case's fullScreen differs from
    // the window's. With this order of cases that happens once, between the second and the third
    // case.
    for (const Case& c : cases) {
        if (c.fullScreen != window->IsFullScreen()) {
            config->engineVariables.v_fullscreen = c.fullScreen;
            rs.UpdateVideoMode();
            rs.Reset(ResetDevice);
        }
        config->engineVariables.v_vsync = c.vsync;
        Recorder::ClearCalls();
        rs.SwapBuffers();
        // The streamed flags label a failing case.
        EXPECT_EQ(CallNames(), c.calls) << c.fullScreen << c.vsync;
        if (c.fullScreen) {
            EXPECT_EQ(CallArgs("IDirectDrawSurface7::Flip").at(0),
                      c.vsync ? "null, flags=0x00000001" : "null, flags=0x00000009");
        }
    }
}

// BeginScene clears before it starts the scene. When BeginScene reports DDERR_SURFACELOST, it
// restores all surfaces and tries BeginScene once more; because the retry succeeds, nothing is
// logged.
TEST_F(RenderSystemFrameTest, BeginSceneClearsAndRestoresLostSurfacesOnce) {
    RenderSystem_D3D7& rs = Start();
    FreshLog();
    Recorder::ClearCalls();
    Recorder::FailCall("IDirect3DDevice7::BeginScene", DDERR_SURFACELOST);
    rs.BeginScene();
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"IDirect3DDevice7::Clear", "IDirect3DDevice7::BeginScene",
                                        "IDirectDraw7::RestoreAllSurfaces",
                                        "IDirect3DDevice7::BeginScene"}));
    EXPECT_EQ(CallArgs("IDirect3DDevice7::Clear").at(0),
              "0, null, flags=0x00000003, color=0xFF000000, z=1, stencil=0");
    EXPECT_TRUE(LogLines().empty());

    // Here EndScene loses its surfaces and the restore itself fails with DDERR_GENERIC. The logged
    // text is the restore's result, under EndScene's name.
    Recorder::FailCall("IDirect3DDevice7::EndScene", DDERR_SURFACELOST);
    Recorder::FailCall("IDirectDraw7::RestoreAllSurfaces", DDERR_GENERIC);
    rs.EndScene();
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "\nError: Direct3D Subsystem (RenderSystem_D3D7::EndScene): There "
                              "is an undefined error condition.!\n\n"});
}

// The first draw flag changes the primitive value from 4 to 5, and the vertex buffer's colour
// choice changes the fvf. The vertex count is the highest index plus one: 7 + 1 = 8 for the quad
// and 11 + 1 = 12 for the strip.
TEST_F(RenderSystemFrameTest, DrawingPassesTheIndexWidthRangeAndCount) {
    RenderSystem_D3D7& rs = Start();
    FreshLog();
    std::unique_ptr<VertexBuffer> colored = rs.CreateVertexBuffer(0, true, 12);
    std::unique_ptr<VertexBuffer> plain = rs.CreateVertexBuffer(0, false, 12);
    std::unique_ptr<IndexBuffer> shorts = rs.CreateIndexBuffer(0, 6);
    const std::uint32_t quad[] = {4, 5, 6, 6, 5, 7};
    shorts->SetIndices(0, 6, quad);
    // A 16-bit index holds at most 65536 values, fewer than 70000. This buffer is drawn with
    // 32-bit indices, while the 6-index buffer uses 16-bit ones.
    std::unique_ptr<IndexBuffer> longs = rs.CreateIndexBuffer(0, 70000);
    // Only four indices are set and drawn, so indexcount is 4 rather than the capacity.
    longs->SetIndexCount(4);
    const std::uint32_t strip[] = {8, 9, 10, 11};
    longs->SetIndices(0, 4, strip);

    rs.BeginScene();
    Recorder::ClearCalls();
    rs.DrawIndexedPrimitive(false, *shorts, *colored, 2);
    rs.DrawIndexedPrimitive(true, *longs, *plain, 2);
    rs.EndScene();
    EXPECT_EQ(CallArgs("IDirect3DDevice7::DrawIndexedPrimitive"),
              (std::vector<std::string>{
                  "4, fvf=0x00000152, vertices=8, indices16, indexcount=6, flags=0x00000000",
                  "5, fvf=0x00000112, vertices=12, indices32, indexcount=4, flags=0x00000000"}));
    EXPECT_TRUE(LogLines().empty());
}

// The capture takes the mode's 1024 x 768 size at 32 bits. When the frame can be read, pixel (5,
// 5) holds 0 in its first channel and the surface is unlocked once. When Lock fails with
// DDERR_SURFACEBUSY, every channel of the last pixel is 255.
TEST_F(RenderSystemFrameTest, CaptureHasTheModesSizeAndIsWhiteWhenTheFrameCannotBeRead) {
    RenderSystem_D3D7& rs = Start();
    Image image;
    rs.CaptureScreen(image);
    EXPECT_EQ(image.GetWidth(), 1024u);
    EXPECT_EQ(image.GetHeight(), 768u);
    EXPECT_EQ(image.GetBits(), 32u);
    EXPECT_EQ(image.GetPixel(5, 5)[0], 0);
    EXPECT_EQ(Recorder::GetCalls("IDirectDrawSurface7::Unlock").size(), 1u);

    Recorder::FailCall("IDirectDrawSurface7::Lock", DDERR_SURFACEBUSY);
    rs.CaptureScreen(image);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(image.GetPixel(1023, 767)[channel], 255);
    }
    // The temporary surface was given back in both cases.
    EXPECT_EQ(Recorder::GetCalls("IDirectDrawSurface7::Release").size(), 2u);
}

// A 64 x 48 picture whose red channel is four times the column, green four times the row.
void FillRamp(Image& image) {
    image.Create(64, 48, 24, true);
    for (std::uint32_t y = 0; y < 48; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            std::uint8_t* pixel = image.GetPixel(x, y);
            // 4 * 63 = 252 and 4 * 47 = 188, so neither channel wraps when cast to a byte.
            pixel[0] = static_cast<std::uint8_t>(4 * x);
            pixel[1] = static_cast<std::uint8_t>(4 * y);
            pixel[2] = 0;
        }
    }
}

// Cropping keeps the 64 x 48 size, so the part that is kept is stretched back over the whole
// image.
TEST_F(RenderSystemFrameTest, CroppingKeepsWhatA43ScreenShowsOnlyInFullScreen) {
    struct Case {
        DWORD desktopWidth;
        DWORD desktopHeight;
        bool fullScreen;
        int firstRed;  // red of the first column after cropping
        int lastRed;
        int firstGreen;  // green of the first row
    };
    const Case cases[] = {
        {1920, 1080, true, 44, 4 * 52, 0},  // wide: 11 columns cut on each side
        {1280, 1024, true, 0, 252, 12},     // narrow: 3 rows cut at the top and bottom
        {1920, 1080, false, 0, 252, 0},     // in a window: unchanged
        {1600, 1200, true, 0, 252, 0},      // a 4:3 desktop: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + (c.fullScreen ? " full screen" : ""));
        // The services and the window are torn down, so Start builds them again on this case's
        // desktop. The work area is set 30 pixels shorter than the desktop.
        DestroyServices();
        window.Reset();
        SetDesktop(c.desktopWidth, c.desktopHeight, 32);
        Platform::TestWindowing::SetWorkArea(
            RECT{0, 0, static_cast<LONG>(c.desktopWidth), static_cast<LONG>(c.desktopHeight) - 30});
        config->engineVariables.v_fullscreen = c.fullScreen;
        RenderSystem_D3D7& rs = Start();
        Image image;
        FillRamp(image);
        rs.CropToAspect(image);
        ASSERT_EQ(image.GetWidth(), 64u);
        ASSERT_EQ(image.GetHeight(), 48u);
        // Red is 4 times the source column. In the wide case, red 44 at column 0 and red 208 at
        // column 63 mean source columns 11 to 52 were kept. In the narrow case, green 12 in row 0
        // means source row 3 is now the top.
        EXPECT_EQ(image.GetPixel(0, 20)[0], c.firstRed);
        EXPECT_EQ(image.GetPixel(63, 20)[0], c.lastRed);
        EXPECT_EQ(image.GetPixel(10, 0)[1], c.firstGreen);
    }
}

// The first UnregisterTexture removes the texture. The second finds nothing, logs an abort line
// naming the texture and throws FatalError. Registering the texture again puts the list back as
// AddTexture left it.
TEST_F(RenderSystemFrameTest, RemovingAnUnknownTextureIsFatal) {
    RenderSystem_D3D7& rs = Start();
    CountingTexture& texture = AddTexture("wood.png", false);
    rs.UnregisterTexture(&texture);
    EXPECT_THROW(rs.UnregisterTexture(&texture), FatalError);
    EXPECT_EQ(LogLines().back(),
              "PROGRAM ABORTING: RenderSystem_D3D7: Failed to remove texture \"wood.png\"\n");
    rs.RegisterTexture(&texture);
}

// Reset(ResetDevice) throws FatalError while a texture whose surfaces are not lost is still
// registered. The fixture's textures are cleared afterwards.
TEST_F(RenderSystemFrameTest, AnObjectStillHoldingDirectDrawIsFatalWhenTheDeviceIsMadeAgain) {
    RenderSystem_D3D7& rs = Start();
    AddTexture("held", false);
    // The surfaces are not lost, so Reset leaves them and DirectDraw stays referenced.
    EXPECT_THROW(rs.Reset(ResetDevice), FatalError);
    EXPECT_EQ(LogLines().back(),
              "PROGRAM ABORTING: RenderSystem_D3D7: DirectDraw object is still referenced\n");
    textures.clear();
}

}  // namespace
}  // namespace QuenzaEngine
