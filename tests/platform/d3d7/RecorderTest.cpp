// The recorder's call log, failure injection and device loss.

#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace {

using namespace D3D7Test;
using Platform::D3D7Recorder::GetCalls;

// Adds no members, so every case here runs with RecorderTest's own set-up and tear-down.
class D3D7RecorderTest : public RecorderTest {};

// CreateSurface's result is ignored, so callers test the pointer instead: it starts null, and a
// refused creation leaves it null.
IDirectDrawSurface7* MakePlain(IDirectDraw7* directDraw) {
    auto d = Sized<DDSURFACEDESC2>();
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = 8;
    d.dwHeight = 4;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface7* surface = nullptr;
    directDraw->CreateSurface(&d, &surface);
    return surface;
}

TEST_F(D3D7RecorderTest, LogsEachCallWithItsObjectArgumentsAndResult) {
    IDirectDraw7* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7),
              DD_OK);
    directDraw->SetCooperativeLevel(FakeWindow(), DDSCL_NORMAL | DDSCL_FPUSETUP);
    IDirectDrawSurface7* surface = MakePlain(directDraw);
    ASSERT_NE(surface, nullptr);
    surface->Release();
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 32, 0, 0), DDERR_NOEXCLUSIVEMODE);
    directDraw->Release();

    const auto& calls = GetCalls();
    // There is one entry per API call above, in call order. MakePlain adds only its CreateSurface,
    // and the failed SetDisplayMode is logged with its error as the result.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].ToString(),
              "DirectDrawCreateEx(null, {15E65EC0-3B9C-11D2-B92F-00609797EA5B}, -> ddraw#1) = "
              "0x00000000");
    EXPECT_EQ(calls[1].ToString(),
              "ddraw#1->IDirectDraw7::SetCooperativeLevel(0x1000, flags=0x00000808) = 0x00000000");
    // Only the method name and the output argument, the new surface's tag, are compared; the
    // description argument is not.
    EXPECT_EQ(calls[2].name, "IDirectDraw7::CreateSurface");
    EXPECT_EQ(calls[2].args.back(), "-> surface#1");
    // Release logs the count it returned in decimal, while HRESULT results are logged as eight hex
    // digits.
    EXPECT_EQ(calls[3].ToString(), "surface#1->IDirectDrawSurface7::Release() = 0");
    EXPECT_EQ(calls[4].ToString(),
              "ddraw#1->IDirectDraw7::SetDisplayMode(800, 600, 32, 0, flags=0x00000000) = "
              "0x887600E1");
    EXPECT_EQ(calls[5].ToString(), "ddraw#1->IDirectDraw7::Release() = 0");
}

TEST_F(D3D7RecorderTest, InjectedFailuresSkipThenFailThenStop) {
    IDirectDraw7* directDraw = nullptr;
    DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7);
    directDraw->SetCooperativeLevel(FakeWindow(), DDSCL_NORMAL);
    // With the arguments 2 and 1, the first CreateSurface passes, the second and third fail with
    // the error given, and the fourth passes again, as the four pointers below show.
    Platform::D3D7Recorder::FailCall("IDirectDraw7::CreateSurface", DDERR_OUTOFVIDEOMEMORY, 2, 1);

    IDirectDrawSurface7* first = MakePlain(directDraw);
    IDirectDrawSurface7* second = MakePlain(directDraw);
    IDirectDrawSurface7* third = MakePlain(directDraw);
    IDirectDrawSurface7* fourth = MakePlain(directDraw);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(fourth, nullptr);
    // Filtering by name keeps the refused creations, so all four are listed, and a refused one
    // logs its output as null.
    auto creations = GetCalls("IDirectDraw7::CreateSurface");
    ASSERT_EQ(creations.size(), 4u);
    EXPECT_EQ(creations[1].result, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(creations[1].args.back(), "-> null");

    // Given -1 and no fourth argument, the failure repeats on every call (three in a row here)
    // until ClearFailures drops it and the real DD_OK comes back.
    Platform::D3D7Recorder::FailCall("IDirectDraw7::TestCooperativeLevel", DDERR_GENERIC, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(directDraw->TestCooperativeLevel(), DDERR_GENERIC);
    }
    Platform::D3D7Recorder::ClearFailures();
    EXPECT_EQ(directDraw->TestCooperativeLevel(), DD_OK);

    first->Release();
    fourth->Release();
    EXPECT_EQ(directDraw->Release(), 0u);
}

TEST_F(D3D7RecorderTest, ResetEmptiesTheLogAndForgetsFailuresAndLoss) {
    IDirectDraw7* directDraw = nullptr;
    DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7);
    Platform::D3D7Recorder::FailCall("IDirectDraw7::SetCooperativeLevel", DDERR_GENERIC);
    // A pending loss and an injected failure are both in place when Reset runs; the calls after it
    // show neither.
    Platform::LoseD3D7Device(DDERR_WRONGMODE, 3);

    Platform::D3D7Recorder::Reset();
    EXPECT_TRUE(GetCalls().empty());
    EXPECT_EQ(directDraw->SetCooperativeLevel(FakeWindow(), DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(directDraw->TestCooperativeLevel(), DD_OK);
    IDirectDrawSurface7* surface = MakePlain(directDraw);
    // The first surface made after Reset is logged as surface#1.
    EXPECT_EQ(GetCalls("IDirectDraw7::CreateSurface").at(0).args.back(), "-> surface#1");
    surface->Release();
    directDraw->Release();
}

TEST_F(D3D7RecorderTest, DeviceLossLosesVideoMemoryUntilRestored) {
    Started s = Start({});
    IDirectDrawSurface7* managed = MakeTexture(s.directDraw, 4, 4, ArgbFormat(), 1);
    IDirectDrawSurface7* video = MakeTexture(s.directDraw, 4, 4, ArgbFormat(), 1, 0);

    // With a count of 1, drawing and blits report DDERR_SURFACELOST, and RestoreAllSurfaces
    // answers with the loss's own error until TestCooperativeLevel has reported it.
    Platform::LoseD3D7Device(DDERR_WRONGMODE, 1);
    EXPECT_EQ(s.device->BeginScene(), DDERR_SURFACELOST);
    EXPECT_EQ(s.primary->Blt(nullptr, s.backBuffer, nullptr, DDBLT_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(s.directDraw->RestoreAllSurfaces(), DDERR_WRONGMODE);
    // Only the texture made with the extra 0 argument is lost; the managed one is not.
    EXPECT_EQ(managed->IsLost(), DD_OK);
    EXPECT_EQ(video->IsLost(), DDERR_SURFACELOST);

    // The first check reports the loss once, as the count of 1 allows. The second finds the device
    // back, after which restoring succeeds and the video texture is no longer lost.
    EXPECT_EQ(s.directDraw->TestCooperativeLevel(), DDERR_WRONGMODE);
    EXPECT_EQ(s.directDraw->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(s.directDraw->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(video->IsLost(), DD_OK);
    EXPECT_EQ(s.device->BeginScene(), D3D_OK);
    EXPECT_EQ(s.device->EndScene(), D3D_OK);

    managed->Release();
    video->Release();
    Started::Counts counts = s.Release();
    EXPECT_EQ(counts.device, 0u);
    EXPECT_EQ(counts.directDraw, 0u);
}

}  // namespace
