/*
 * Helpers shared by the DirectDraw 7 and Direct3D 7 tests. Start runs a render system's start-up
 * through the public interfaces, in this order: DirectDraw object, cooperative level, optional
 * display mode, surfaces, Direct3D device, optional depth buffer and render target. Started keeps
 * the interfaces Start obtained, and its Release hands them back in a fixed order. RecorderTest
 * selects and resets the recorder backend before each test, so Start and the enumeration calls
 * must run inside such a test. Each step is checked with EXPECT, so a failed step is recorded and
 * the sequence goes on.
 */
#pragma once
// Shared pieces of the DirectDraw/Direct3D tests: a fake window handle and the
// start-up sequence of a render system (display mode, primary, back buffer,
// depth buffer, device) on whichever backend is chosen.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/d3d7/D3D7Backend.h"

namespace D3D7Test {

// A fixed nonzero handle that is never created as a window. It is only handed to the cooperative
// level and clipper calls.
inline HWND FakeWindow() {
    return reinterpret_cast<HWND>(std::uintptr_t{0x1000});
}

// Zeroes the whole structure, then sets dwSize to the structure's size, which DirectDraw
// structures carry to tell the callee their layout.
template <class Struct>
Struct Sized() {
    Struct value{};
    value.dwSize = sizeof(Struct);
    return value;
}

// Switches to the recorder for one test and back to OpenGL after it.
class RecorderTest : public ::testing::Test {
protected:
    // The backend is switched before Reset, so the reset acts on the recorder this test will use
    // and no calls from an earlier test are left in its log.
    void SetUp() override {
        Platform::SetD3D7Backend(Platform::D3D7Backend::Recorder);
        Platform::D3D7Recorder::Reset();
    }
    // Restores OpenGL so that tests run afterwards get the default backend back.
    void TearDown() override { Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL); }
};

// By default: windowed at 640 x 480, TnL HAL device, 32-bit depth and no stencil. The width and
// height size the off-screen back buffer when windowed and the display mode in full screen; bits
// is used only for the display mode.
struct StartOptions {
    bool fullScreen = false;
    DWORD width = 640;
    DWORD height = 480;
    DWORD bits = 32;
    GUID deviceGuid = IID_IDirect3DTnLHalDevice;
    DWORD depthBits = 32;
    DWORD stencilBits = 0;
    HWND window = FakeWindow();
};

// The objects of a started device; Release gives them back in the order a
// render system does and returns the counts the last two releases give.
struct Started {
    IDirectDraw7* directDraw = nullptr;
    IDirect3D7* direct3D = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
    // Stays null when depthBits is 0; Release checks for that.
    IDirectDrawSurface7* depth = nullptr;
    IDirect3DDevice7* device = nullptr;

    // The values returned by the device's Release and by the final DirectDraw Release.
    struct Counts {
        ULONG device;
        ULONG directDraw;
    };

    // Expects Start to have filled every member except possibly depth. The cooperative level
    // returns to normal first. The device goes before the back buffer it renders to, and the
    // DirectDraw object goes last, so its count is the object's final one; D3D7DeviceTest expects
    // that count to be 0.
    Counts Release() {
        Counts counts{};
        directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        counts.device = device->Release();
        backBuffer->Release();
        if (depth != nullptr) {
            depth->Release();
        }
        primary->Release();
        direct3D->Release();
        counts.directDraw = directDraw->Release();
        return counts;
    }
};

// Callback for EnumZBufferFormats. The context holds only the wanted depth and stencil bit counts.
// The first offered format whose depth matches exactly and whose stencil is at least the wanted
// one overwrites the whole structure, dwSize and flags included, and stops the enumeration. For
// example, wanting 32/0 from offers 16/0, 32/0, 32/8 picks 32/0, while wanting 32/8 picks 32/8.
inline HRESULT FindDepth(DDPIXELFORMAT* offered, void* context) {
    auto* wanted = static_cast<DDPIXELFORMAT*>(context);
    if (offered->dwZBufferBitDepth == wanted->dwZBufferBitDepth &&
        offered->dwStencilBitDepth >= wanted->dwStencilBitDepth) {
        *wanted = *offered;
        return D3DENUMRET_CANCEL;
    }
    return D3DENUMRET_OK;
}

// Runs the start-up sequence; every step must succeed.
inline Started Start(StartOptions options) {
    Started s;
    EXPECT_EQ(
        DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&s.directDraw), IID_IDirectDraw7),
        DD_OK);
    DWORD level =
        options.fullScreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT : DDSCL_NORMAL;
    EXPECT_EQ(s.directDraw->SetCooperativeLevel(options.window, level | DDSCL_FPUSETUP), DD_OK);
    auto primary = Sized<DDSURFACEDESC2>();
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    // Full screen sets the display mode before the primary exists. The primary then becomes a flip
    // chain with one back buffer that can be a 3D target.
    if (options.fullScreen) {
        EXPECT_EQ(s.directDraw->SetDisplayMode(options.width, options.height, options.bits, 0, 0),
                  DD_OK);
        primary.dwFlags |= DDSD_BACKBUFFERCOUNT;
        primary.dwBackBufferCount = 1;
        primary.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    }
    EXPECT_EQ(s.directDraw->CreateSurface(&primary, &s.primary), DD_OK);
    if (options.fullScreen) {
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0};
        EXPECT_EQ(s.primary->GetAttachedSurface(&caps, &s.backBuffer), DD_OK);
        // The back buffer comes from the flip chain rather than from CreateSurface. This AddRef is
        // matched by backBuffer->Release in Started::Release.
        s.backBuffer->AddRef();
    } else {
        IDirectDrawClipper* clipper = nullptr;
        EXPECT_EQ(s.directDraw->CreateClipper(0, &clipper), DD_OK);
        EXPECT_EQ(clipper->SetHWnd(0, options.window), DD_OK);
        EXPECT_EQ(s.primary->SetClipper(clipper), DD_OK);
        // The local clipper reference is given up once SetClipper has attached the clipper to the
        // primary.
        clipper->Release();
        auto back = Sized<DDSURFACEDESC2>();
        back.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        back.dwWidth = options.width;
        back.dwHeight = options.height;
        back.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
        EXPECT_EQ(s.directDraw->CreateSurface(&back, &s.backBuffer), DD_OK);
    }
    EXPECT_EQ(s.directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&s.direct3D)),
              DD_OK);
    // The device is created on the back buffer before any depth surface is attached to it.
    EXPECT_EQ(s.direct3D->CreateDevice(options.deviceGuid, s.backBuffer, &s.device), D3D_OK);
    if (options.depthBits != 0) {
        auto depth = Sized<DDSURFACEDESC2>();
        // Starting from the back buffer's description makes the depth surface the same width and
        // height. The flags are then reset so only caps, size and pixel format count.
        EXPECT_EQ(s.backBuffer->GetSurfaceDesc(&depth), DD_OK);
        depth.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        depth.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
        depth.ddpfPixelFormat = DDPIXELFORMAT{};
        depth.ddpfPixelFormat.dwZBufferBitDepth = options.depthBits;
        depth.ddpfPixelFormat.dwStencilBitDepth = options.stencilBits;
        EXPECT_EQ(
            s.direct3D->EnumZBufferFormats(options.deviceGuid, FindDepth, &depth.ddpfPixelFormat),
            D3D_OK);
        // dwSize is nonzero only if FindDepth copied an offered format over the zeroed one, so 0
        // here means no offered format matched.
        EXPECT_NE(depth.ddpfPixelFormat.dwSize, 0u);
        EXPECT_EQ(s.directDraw->CreateSurface(&depth, &s.depth), DD_OK);
        EXPECT_EQ(s.backBuffer->AddAttachedSurface(s.depth), DD_OK);
    }
    // Set once more after the depth surface is attached to the back buffer.
    EXPECT_EQ(s.device->SetRenderTarget(s.backBuffer, 0), D3D_OK);
    return s;
}

// A texture surface of the given format with `levels` levels.
inline IDirectDrawSurface7* MakeTexture(IDirectDraw7* directDraw, DWORD width, DWORD height,
                                        const DDPIXELFORMAT& format, DWORD levels,
                                        DWORD caps2 = DDSCAPS2_TEXTUREMANAGE) {
    auto d = Sized<DDSURFACEDESC2>();
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = width;
    d.dwHeight = height;
    d.ddpfPixelFormat = format;
    d.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    d.ddsCaps.dwCaps2 = caps2;
    // With levels 0 or 1 the texture has a single level and no mipmap caps.
    if (levels > 1) {
        d.dwFlags |= DDSD_MIPMAPCOUNT;
        d.dwMipMapCount = levels;
        d.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
    }
    IDirectDrawSurface7* texture = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&d, &texture), DD_OK);
    return texture;
}

// 32 bits per texel, with alpha in the top byte and then red, green and blue.
inline DDPIXELFORMAT ArgbFormat() {
    DDPIXELFORMAT f{};
    f.dwSize = sizeof f;
    f.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
    f.dwRGBBitCount = 32;
    f.dwRGBAlphaBitMask = 0xFF000000;
    f.dwRBitMask = 0x00FF0000;
    f.dwGBitMask = 0x0000FF00;
    f.dwBBitMask = 0x000000FF;
    return f;
}

}  // namespace D3D7Test
