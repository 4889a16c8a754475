// Surface rules: lifetimes, flip and mip-map chains, creation checks, locks,
// depth-buffer attachment and copies.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/d3d7/PixelMemory.h"
#include "tests/platform/d3d7/D3D7TestSupport.h"

namespace {

using namespace D3D7Test;

// Adds no members; set-up and tear-down are RecorderTest's.
class D3D7SurfaceTest : public RecorderTest {};

// If GetSurfaceDesc fails, the expectation fails but the copy is still returned, holding only what
// Sized put in it.
DDSURFACEDESC2 DescOf(IDirectDrawSurface7* surface) {
    auto d = Sized<DDSURFACEDESC2>();
    EXPECT_EQ(surface->GetSurfaceDesc(&d), DD_OK);
    return d;
}

TEST_F(D3D7SurfaceTest, StartUpAndShutDownLeaveNoReference) {
    // Every mix of window or full screen with either device type must release both the device and
    // DirectDraw to a count of 0.
    for (bool fullScreen : {false, true}) {
        for (const GUID* device : {&IID_IDirect3DTnLHalDevice, &IID_IDirect3DRGBDevice}) {
            StartOptions options;
            options.fullScreen = fullScreen;
            options.width = 1024;
            options.height = 768;
            options.bits = 16;
            options.depthBits = 16;
            options.deviceGuid = *device;
            Started s = Start(options);
            DDSURFACEDESC2 back = DescOf(s.backBuffer);
            EXPECT_EQ(back.dwWidth, 1024u);
            // Only full screen takes the 16 bits asked for; a windowed back buffer is 32-bit
            // whatever options.bits says.
            EXPECT_EQ(back.ddpfPixelFormat.dwRGBBitCount, fullScreen ? 16u : 32u);
            EXPECT_TRUE(back.ddsCaps.dwCaps & DDSCAPS_3DDEVICE);
            Started::Counts counts = s.Release();
            EXPECT_EQ(counts.device, 0u) << fullScreen;
            EXPECT_EQ(counts.directDraw, 0u) << fullScreen;
        }
    }
}

TEST_F(D3D7SurfaceTest, TexturesKeepDirectDrawAndBoundTexturesOutliveTheirRelease) {
    Started s = Start({});
    IDirectDrawSurface7* texture = MakeTexture(s.directDraw, 8, 8, ArgbFormat(), 1);
    ASSERT_EQ(s.device->SetTexture(0, texture), D3D_OK);
    // Release returns 1 because the texture is still held while it stays bound to stage 0.
    EXPECT_EQ(texture->Release(), 1u);
    EXPECT_EQ(s.device->SetTexture(0, nullptr), D3D_OK);

    IDirectDrawSurface7* live = MakeTexture(s.directDraw, 8, 8, ArgbFormat(), 1);
    Started::Counts counts = s.Release();
    EXPECT_EQ(counts.device, 0u);
    // The one texture still alive keeps its own reference on DirectDraw, so the count stops at 1
    // until that texture is released below.
    EXPECT_EQ(counts.directDraw, 1u);
    live->Release();
}

TEST_F(D3D7SurfaceTest, MipChainWalksEveryLevelDownToOnePixel) {
    Started s = Start({});
    // A 64 by 16 texture has seven levels: each level halves both sides but no side goes below 1,
    // as the table of sizes lists.
    IDirectDrawSurface7* texture = MakeTexture(s.directDraw, 64, 16, ArgbFormat(), 7);
    EXPECT_EQ(DescOf(texture).dwMipMapCount, 7u);
    const DWORD sizes[][2] = {{64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
    IDirectDrawSurface7* level = texture;
    for (const auto& size : sizes) {
        auto locked = Sized<DDSURFACEDESC2>();
        ASSERT_EQ(level->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
        EXPECT_EQ(locked.dwWidth, size[0]);
        EXPECT_EQ(locked.dwHeight, size[1]);
        // At four bytes a texel with no padding, the pitch is exactly width times 4, for example
        // 256 for the top level.
        EXPECT_EQ(locked.lPitch, static_cast<LONG>(size[0] * 4));
        std::memset(locked.lpSurface, 0xAB, locked.lPitch * locked.dwHeight);
        EXPECT_EQ(level->Unlock(nullptr), DD_OK);
        DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX, 0};
        IDirectDrawSurface7* next = nullptr;
        HRESULT found = level->GetAttachedSurface(&caps, &next);
        // GetAttachedSurface adds a reference to the level it returns, so each level after the top
        // is released once it has been used; the top is released at the end.
        if (level != texture) {
            level->Release();
        }
        // The 1 by 1 level ends the chain: the search finds nothing and leaves next null.
        if (size[0] == 1) {
            EXPECT_EQ(found, DDERR_NOTFOUND);
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_EQ(found, DD_OK);
        }
        level = next;
    }

    DDPIXELFORMAT dxt1{};
    dxt1.dwSize = sizeof dxt1;
    dxt1.dwFlags = DDPF_FOURCC;
    dxt1.dwFourCC = MAKEFOURCC('D', 'X', 'T', '1');
    // DXT1 stores 4 by 4 blocks of 8 bytes. A 10 by 6 surface rounds up to 3 by 2 blocks, so its
    // linear size is 48.
    IDirectDrawSurface7* compressed = MakeTexture(s.directDraw, 10, 6, dxt1, 1);
    auto d = Sized<DDSURFACEDESC2>();
    // The size field, set to 124 by hand, is accepted, and GetSurfaceDesc leaves it unchanged.
    d.dwSize = 124;
    ASSERT_EQ(compressed->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwSize, 124u);
    // A compressed surface reports a linear size instead of a pitch, and with a single level it
    // sets no mip count flag.
    EXPECT_TRUE(d.dwFlags & DDSD_LINEARSIZE);
    EXPECT_FALSE(d.dwFlags & DDSD_MIPMAPCOUNT);
    EXPECT_EQ(d.dwLinearSize, 3u * 2u * 8u);
    compressed->Release();
    texture->Release();
    EXPECT_EQ(s.Release().directDraw, 0u);
}

TEST_F(D3D7SurfaceTest, CreationRefusesWhatTheMachineCannotHold) {
    IDirectDraw7* directDraw = nullptr;
    DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7);
    // Builds the description of a mip-mapped complex texture; most cases below start from it and
    // change one thing.
    auto texture = [](DWORD width, DWORD height, DWORD levels, DDPIXELFORMAT format) {
        auto d = Sized<DDSURFACEDESC2>();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_MIPMAPCOUNT;
        d.dwWidth = width;
        d.dwHeight = height;
        d.dwMipMapCount = levels;
        d.ddpfPixelFormat = format;
        d.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
        return d;
    };
    // 24-bit RGB without alpha, which creation refuses as a format not offered.
    DDPIXELFORMAT rgb24 = ArgbFormat();
    rgb24.dwFlags = DDPF_RGB;
    rgb24.dwRGBBitCount = 24;
    rgb24.dwRGBAlphaBitMask = 0;
    auto primary = Sized<DDSURFACEDESC2>();
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    // A primary with one back buffer; under DDSCL_NORMAL such a chain is refused for lack of
    // exclusive mode.
    auto flipChain = primary;
    flipChain.dwFlags |= DDSD_BACKBUFFERCOUNT;
    flipChain.dwBackBufferCount = 1;
    flipChain.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Starts from the texture description and becomes a 24-bit depth buffer with no stencil, which
    // is also refused as a format not offered.
    auto depth = texture(64, 64, 1, DDPIXELFORMAT{});
    depth.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
    depth.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
    depth.ddpfPixelFormat.dwZBufferBitDepth = 24;
    auto managedInSystem = texture(8, 8, 1, ArgbFormat());
    managedInSystem.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    managedInSystem.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    auto unsized = primary;
    // A size field of 0 alone makes the call fail with DDERR_INVALIDPARAMS.
    unsized.dwSize = 0;

    struct Case {
        const char* what;
        DDSURFACEDESC2 description;
        HRESULT expected;
    };
    // Before SetCooperativeLevel, even a plain primary is refused.
    const Case beforeLevel[] = {{"no cooperative level", primary, DDERR_NOCOOPERATIVELEVELSET}};
    // 8192 is too wide. A 64 by 16 chain holds at most 7 levels, so 8 is too many, and 0 levels is
    // no chain at all.
    const Case cases[] = {
        {"format not offered", texture(8, 8, 1, rgb24), DDERR_INVALIDPIXELFORMAT},
        {"too wide", texture(8192, 8, 1, ArgbFormat()), DDERR_TOOBIGWIDTH},
        {"too many levels", texture(64, 16, 8, ArgbFormat()), DDERR_INVALIDPARAMS},
        {"no level", texture(64, 16, 0, ArgbFormat()), DDERR_INVALIDPARAMS},
        {"depth format not offered", depth, DDERR_INVALIDPIXELFORMAT},
        {"managed in system memory", managedInSystem, DDERR_INVALIDCAPS},
        {"flip chain in a window", flipChain, DDERR_NOEXCLUSIVEMODE},
        {"wrong size field", unsized, DDERR_INVALIDPARAMS},
    };
    IDirectDrawSurface7* made = nullptr;
    // Each case is copied because CreateSurface takes a non-const description pointer.
    for (Case c : beforeLevel) {
        EXPECT_EQ(directDraw->CreateSurface(&c.description, &made), c.expected) << c.what;
    }
    directDraw->SetCooperativeLevel(FakeWindow(), DDSCL_NORMAL);
    for (Case c : cases) {
        EXPECT_EQ(directDraw->CreateSurface(&c.description, &made), c.expected) << c.what;
        // made is never reset in the loop, so a refusal that still wrote a surface would show here
        // and in every later case.
        EXPECT_EQ(made, nullptr) << c.what;
    }
    ASSERT_EQ(directDraw->CreateSurface(&primary, &made), DD_OK);
    IDirectDrawSurface7* second = nullptr;
    // Only one primary may exist at a time, so the second request fails while the first is still
    // held.
    EXPECT_EQ(directDraw->CreateSurface(&primary, &second), DDERR_PRIMARYSURFACEALREADYEXISTS);
    made->Release();
    EXPECT_EQ(directDraw->Release(), 0u);
}

TEST_F(D3D7SurfaceTest, LocksAreExclusiveAndOnlyWhereThereIsMemory) {
    StartOptions options;
    options.fullScreen = true;
    Started s = Start(options);
    IDirectDrawSurface7* texture = MakeTexture(s.directDraw, 4, 4, ArgbFormat(), 1);
    auto d = Sized<DDSURFACEDESC2>();
    ASSERT_EQ(texture->Lock(nullptr, &d, DDLOCK_WAIT), DD_OK);
    // A lock is exclusive: a second lock fails as busy, and a second unlock finds nothing locked.
    EXPECT_EQ(texture->Lock(nullptr, &d, DDLOCK_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(texture->Unlock(nullptr), DD_OK);
    EXPECT_EQ(texture->Unlock(nullptr), DDERR_NOTLOCKED);
    // Neither the primary nor the depth buffer has memory that a lock could hand out.
    EXPECT_EQ(s.primary->Lock(nullptr, &d, DDLOCK_WAIT), DDERR_CANTLOCKSURFACE);
    EXPECT_EQ(s.depth->Lock(nullptr, &d, DDLOCK_WAIT), DDERR_CANTLOCKSURFACE);
    int anything = 0;
    // Locking part of the surface is refused; only a null rectangle, meaning the whole surface,
    // may be locked.
    EXPECT_EQ(texture->Lock(reinterpret_cast<RECT*>(&anything), &d, 0), DDERR_INVALIDPARAMS);
    // Asking for read-only and write-only together is refused.
    EXPECT_EQ(texture->Lock(nullptr, &d, DDLOCK_READONLY | DDLOCK_WRITEONLY), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.primary->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC), DD_OK);
    // Only the primary at the front of the chain flips; the back buffer cannot.
    EXPECT_EQ(s.backBuffer->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
    texture->Release();
    EXPECT_EQ(s.Release().directDraw, 0u);
}

// Pages of [data, data + size) that are in memory now.
std::size_t ResidentPages(const void* data, std::size_t size) {
    // There is one vector entry per page, rounded up: with 4096-byte pages, 4097 bytes need 2
    // entries. mincore fails unless data starts on a page boundary, and the expectation reports
    // that failure.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((size + page - 1) / page);
    EXPECT_EQ(mincore(const_cast<void*>(data), size, pages.data()), 0);
    std::size_t resident = 0;
    for (unsigned char p : pages) {
        // Only the lowest bit of each byte tells whether its page is resident.
        resident += p & 1;
    }
    return resident;
}

// Scans byte by byte; an empty range counts as all zero.
bool AllZero(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(PixelMemoryTest, EverySizeStartsZeroedOnMemoryUsedBefore) {
    using Platform::D3D7Impl::PixelMemory;
    // The sizes lie on both sides of kMappedSize, since Mapped() must be true exactly from
    // kMappedSize upwards.
    const std::size_t sizes[] = {1, 4096, PixelMemory::kMappedSize - 1, PixelMemory::kMappedSize,
                                 4u << 20};
    for (std::size_t size : sizes) {
        // Memory of the same size written and given back first, so the heap
        // may hand it out again.
        void* used = std::malloc(size);
        ASSERT_NE(used, nullptr);
        std::memset(used, 0xAB, size);
        std::free(used);
        // Whichever way Allocate gets its block, mapped or from the heap, all of it must read
        // zero, even if the heap handed back the block filled with 0xAB.
        PixelMemory memory;
        memory.Allocate(size);
        ASSERT_NE(memory.Data(), nullptr) << size;
        EXPECT_EQ(memory.Size(), size);
        EXPECT_EQ(memory.Mapped(), size >= PixelMemory::kMappedSize) << size;
        EXPECT_TRUE(AllZero(memory.Data(), size)) << size;
        // A new block replaces the old one, zeroed again.
        std::memset(memory.Data(), 0xCD, size);
        memory.Allocate(size);
        EXPECT_TRUE(AllZero(memory.Data(), size)) << size;
    }
    PixelMemory none;
    // Asking for 0 bytes leaves nothing allocated.
    none.Allocate(0);
    EXPECT_TRUE(none.Empty());
}

// A large texture's memory costs nothing until it is written: what its
// loader does not write still reads as zeros.
TEST_F(D3D7SurfaceTest, ALargeTextureTakesRoomOnlyWhereItIsWritten) {
    Started s = Start({});
    // 1024 by 1024 texels of 4 bytes make 4 MiB with a pitch of 4096 bytes. Two written rows are
    // 8192 bytes, which is 2 pages of 4096 bytes, and the bound of 4 allows little more than that.
    IDirectDrawSurface7* texture = MakeTexture(s.directDraw, 1024, 1024, ArgbFormat(), 1);
    auto d = Sized<DDSURFACEDESC2>();
    ASSERT_EQ(texture->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
    auto* bytes = static_cast<std::uint8_t*>(d.lpSurface);
    const std::size_t size = static_cast<std::size_t>(d.lPitch) * d.dwHeight;
    // The first rows are written; the rest is never touched.
    std::memset(bytes, 0x5A, static_cast<std::size_t>(d.lPitch) * 2);
    EXPECT_LE(ResidentPages(bytes, size), 4u);
    EXPECT_EQ(texture->Unlock(nullptr), DD_OK);

    // A second, read-only lock must give back the written rows and zeros after them, though those
    // pages were never touched.
    ASSERT_EQ(texture->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    bytes = static_cast<std::uint8_t*>(d.lpSurface);
    EXPECT_EQ(bytes[0], 0x5A);
    // The last byte of the second row, at offset 2 times the pitch minus 1.
    EXPECT_EQ(bytes[d.lPitch * 2 - 1], 0x5A);
    const std::size_t written = static_cast<std::size_t>(d.lPitch) * 2;
    EXPECT_TRUE(AllZero(bytes + written, size - written));
    EXPECT_EQ(texture->Unlock(nullptr), DD_OK);
    texture->Release();
    EXPECT_EQ(s.Release().directDraw, 0u);
}

TEST_F(D3D7SurfaceTest, DepthBufferAttachesOnceAndOnlyAtTheTargetsSize) {
    StartOptions options;
    options.depthBits = 0;
    Started s = Start(options);
    // Started without depth bits there is no depth buffer, so clearing depth fails until one is
    // attached.
    EXPECT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_ZBUFFER_NOTPRESENT);
    // Makes a 32-bit depth buffer with 8 stencil bits, at the given width and 480 rows.
    auto make = [&](DWORD width) {
        auto d = Sized<DDSURFACEDESC2>();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = width;
        d.dwHeight = 480;
        d.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER | DDPF_STENCILBUFFER;
        d.ddpfPixelFormat.dwZBufferBitDepth = 32;
        d.ddpfPixelFormat.dwStencilBitDepth = 8;
        IDirectDrawSurface7* depth = nullptr;
        EXPECT_EQ(s.directDraw->CreateSurface(&d, &depth), DD_OK);
        return depth;
    };
    IDirectDrawSurface7* small = make(320);
    // A width of 320 does not match the 640 by 480 back buffer, so the surface cannot be attached.
    EXPECT_EQ(s.backBuffer->AddAttachedSurface(small), DDERR_CANNOTATTACHSURFACE);
    small->Release();
    s.depth = make(640);
    // At the target's size the attach succeeds, and attaching the same surface again is refused.
    ASSERT_EQ(s.backBuffer->AddAttachedSurface(s.depth), DD_OK);
    EXPECT_EQ(s.backBuffer->AddAttachedSurface(s.depth), DDERR_SURFACEALREADYATTACHED);
    // The back buffer is set as the target again after the attach, and the clear of target, depth
    // and stencil then succeeds.
    ASSERT_EQ(s.device->SetRenderTarget(s.backBuffer, 0), D3D_OK);
    EXPECT_EQ(s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                              0xFF000000, 1.0f, 0),
              D3D_OK);
    EXPECT_EQ(s.Release().directDraw, 0u);
}

TEST_F(D3D7SurfaceTest, BltReadsARenderSurfaceIntoAMemorySurfaceOfItsFormat) {
    Started s = Start({});
    auto back = Sized<DDSURFACEDESC2>();
    ASSERT_EQ(s.backBuffer->Lock(nullptr, &back, DDLOCK_WAIT), DD_OK);
    auto* bytes = static_cast<std::uint8_t*>(back.lpSurface);
    bytes[0] = 11;
    // Byte 2 of the last pixel: row 479 times the pitch, plus 639 times 4 bytes, in the 640 by
    // 480, 32-bit back buffer.
    bytes[back.lPitch * 479 + 4 * 639 + 2] = 22;
    s.backBuffer->Unlock(nullptr);

    // The copy takes the back buffer's size and pixel format; only its caps change, to a plain
    // system-memory surface.
    auto temporary = DescOf(s.backBuffer);
    temporary.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    temporary.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface7* copy = nullptr;
    ASSERT_EQ(s.directDraw->CreateSurface(&temporary, &copy), DD_OK);
    ASSERT_EQ(copy->Blt(nullptr, s.backBuffer, nullptr, DDBLT_WAIT), DD_OK);
    auto read = Sized<DDSURFACEDESC2>();
    ASSERT_EQ(copy->Lock(nullptr, &read, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    auto* copied = static_cast<std::uint8_t*>(read.lpSurface);
    EXPECT_EQ(copied[0], 11);
    EXPECT_EQ(copied[read.lPitch * 479 + 4 * 639 + 2], 22);
    copy->Unlock(nullptr);

    temporary.dwWidth = 320;
    IDirectDrawSurface7* smaller = nullptr;
    ASSERT_EQ(s.directDraw->CreateSurface(&temporary, &smaller), DD_OK);
    // A copy into a memory surface of another width is unsupported.
    EXPECT_EQ(smaller->Blt(nullptr, s.backBuffer, nullptr, DDBLT_WAIT), DDERR_UNSUPPORTED);
    // Four ints in RECT order (left, top, right, bottom) cover the whole 640 by 480 frame. With
    // this rectangle, presenting to the primary works but a copy into memory is refused.
    int clientArea[4] = {0, 0, 640, 480};
    auto* area = reinterpret_cast<RECT*>(clientArea);
    EXPECT_EQ(s.primary->Blt(area, s.backBuffer, nullptr, DDBLT_WAIT), DD_OK);
    EXPECT_EQ(copy->Blt(area, s.backBuffer, nullptr, DDBLT_WAIT), DDERR_INVALIDPARAMS);
    smaller->Release();
    copy->Release();
    EXPECT_EQ(s.Release().directDraw, 0u);
}

}  // namespace
