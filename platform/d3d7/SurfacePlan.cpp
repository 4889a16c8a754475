/*
 * Turns a CreateSurface description into a SurfacePlan: the shape of the surface to make and the
 * shapes it carries, one back buffer or the lower mip levels. PlanSurface checks the memory caps
 * and picks at most one kind (primary, texture or depth, else plain offscreen). A planner for that
 * kind then checks the request against the display mode and the formats and limits of the
 * adapter's devices. Nothing is created here; failures return a DirectDraw error. DescribeRequest
 * turns a description into text for the call log.
 */
#include "platform/d3d7/SurfacePlan.h"

#include <algorithm>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/PixelFormat.h"

namespace Platform::D3D7Impl {

namespace {

// This caps every width and height, textures included.
constexpr DWORD kMaxSurfaceSize = 16384;
constexpr DWORD kFlipCaps = DDSCAPS_FLIP | DDSCAPS_COMPLEX;
constexpr DWORD kMipCaps = DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;

// Counts the halvings of the larger side down to 1, plus one. Example: 256x64 gives 256, 128, 64,
// 32, 16, 8, 4, 2, 1, which is 9 levels; a side of 100 gives 7.
DWORD LevelCountFor(DWORD width, DWORD height) {
    DWORD levels = 1;
    for (DWORD size = std::max(width, height); size > 1; size >>= 1) {
        ++levels;
    }
    return levels;
}

// System memory is used only when asked for; otherwise a surface is placed in local video memory,
// which CanBeLost treats as losable.
DWORD MemoryCaps(DWORD requested) {
    return (requested & DDSCAPS_SYSTEMMEMORY) ? DDSCAPS_SYSTEMMEMORY
                                              : DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
}

// Both size flags must be set with nonzero values, and width is checked before height.
HRESULT CheckSize(const DDSURFACEDESC2& d, DWORD limit) {
    if ((d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || d.dwWidth == 0 ||
        d.dwHeight == 0) {
        return DDERR_INVALIDPARAMS;
    }
    if (d.dwWidth > limit) {
        return DDERR_TOOBIGWIDTH;
    }
    return d.dwHeight > limit ? DDERR_TOOBIGHEIGHT : DD_OK;
}

// The result is the largest square side any device takes, capped at kMaxSurfaceSize. With no
// devices it is 0, and every texture then fails with TOOBIGWIDTH.
DWORD MaxTextureSize(const D3D7AdapterSetup& adapter) {
    DWORD size = 0;
    for (const D3D7DeviceSetup& device : adapter.devices) {
        size =
            std::max(size, std::min(device.caps.dwMaxTextureWidth, device.caps.dwMaxTextureHeight));
    }
    return std::min(size, kMaxSurfaceSize);
}

// Only size and format are copied, with the format's dwSize set to this build's size; caps are
// left for the caller.
SurfaceShape Sized(const DDSURFACEDESC2& d, const DDPIXELFORMAT& format) {
    SurfaceShape shape;
    shape.width = d.dwWidth;
    shape.height = d.dwHeight;
    shape.format = format;
    shape.format.dwSize = sizeof(DDPIXELFORMAT);
    return shape;
}

// A primary takes its size and format from the display mode, so giving them is an error. A flip
// chain needs exactly one back buffer, FLIP and COMPLEX caps, and exclusive mode; the back buffer
// copies the primary's size and format.
HRESULT PlanPrimary(const DDSURFACEDESC2& d, const SurfaceContext& context, SurfacePlan& plan) {
    if (context.primaryExists) {
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    }
    if (d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) {
        return DDERR_INVALIDPARAMS;
    }
    DWORD caps = d.ddsCaps.dwCaps;
    bool chain = (d.dwFlags & DDSD_BACKBUFFERCOUNT) || (caps & DDSCAPS_FLIP);
    if (chain) {
        if (!(d.dwFlags & DDSD_BACKBUFFERCOUNT) || d.dwBackBufferCount != 1) {
            return DDERR_INVALIDPARAMS;
        }
        if ((caps & kFlipCaps) != kFlipCaps) {
            return DDERR_INVALIDCAPS;
        }
        if (!context.exclusive) {
            return DDERR_NOEXCLUSIVEMODE;
        }
    }
    const DWORD video = DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    SurfaceShape& shape = plan.surface;
    shape.width = context.mode.width;
    shape.height = context.mode.height;
    shape.format = DisplayFormat(context.mode.bitsPerPixel);
    shape.caps = DDSCAPS_PRIMARYSURFACE | video | (caps & DDSCAPS_3DDEVICE) |
                 (chain ? kFlipCaps | DDSCAPS_FRONTBUFFER : 0);
    if (chain) {
        SurfaceShape back = shape;
        back.caps = DDSCAPS_BACKBUFFER | kFlipCaps | video | (caps & DDSCAPS_3DDEVICE);
        plan.carried.push_back(back);
    }
    plan.primary = true;
    return DD_OK;
}

// A format is offered when any device lists a texture format with the same colour layout.
bool Offered(const D3D7AdapterSetup& adapter, const DDPIXELFORMAT& format) {
    for (const D3D7DeviceSetup& device : adapter.devices) {
        for (const DDPIXELFORMAT& offered : device.textureFormats) {
            if (SameColorFormat(offered, format)) {
                return true;
            }
        }
    }
    return false;
}

// The level count is the given count, else a full chain for MIPMAP caps, else 1. Example: 64x64
// allows 7, so a count of 8 fails. Managed textures get no memory caps. Each lower level halves
// with a floor of 1: 64x16 at level 5 is 2x1. Its mipLevels counts itself and the levels below.
HRESULT PlanTexture(const DDSURFACEDESC2& d, const SurfaceContext& context, SurfacePlan& plan) {
    if (!(d.dwFlags & DDSD_PIXELFORMAT)) {
        return DDERR_INVALIDPARAMS;
    }
    HRESULT sizeResult = CheckSize(d, MaxTextureSize(context.adapter));
    if (FAILED(sizeResult)) {
        return sizeResult;
    }
    if (!Offered(context.adapter, d.ddpfPixelFormat)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    DWORD caps = d.ddsCaps.dwCaps;
    DWORD possible = LevelCountFor(d.dwWidth, d.dwHeight);
    DWORD levels = (d.dwFlags & DDSD_MIPMAPCOUNT) ? d.dwMipMapCount
                   : (caps & DDSCAPS_MIPMAP)      ? possible
                                                  : 1;
    if (levels == 0 || levels > possible) {
        return DDERR_INVALIDPARAMS;
    }
    if (levels > 1 && (caps & kMipCaps) != kMipCaps) {
        return DDERR_INVALIDCAPS;
    }
    SurfaceShape& shape = plan.surface;
    shape = Sized(d, d.ddpfPixelFormat);
    shape.caps2 = d.ddsCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE;
    shape.caps = DDSCAPS_TEXTURE | (caps & kMipCaps) | (shape.caps2 ? 0 : MemoryCaps(caps));
    shape.mipLevels = levels;
    for (DWORD level = 1; level < levels; ++level) {
        SurfaceShape lower = shape;
        lower.width = std::max<DWORD>(1, shape.width >> level);
        lower.height = std::max<DWORD>(1, shape.height >> level);
        lower.caps2 |= DDSCAPS2_MIPMAPSUBLEVEL;
        lower.mipLevels = levels - level;
        plan.carried.push_back(lower);
    }
    return DD_OK;
}

// Depth formats match on z bits and on stencil bits, counted as 0 without the stencil flag. The
// first match across devices wins, and its format is used rather than the caller's.
HRESULT PlanDepth(const DDSURFACEDESC2& d, const SurfaceContext& context, SurfacePlan& plan) {
    if (!(d.dwFlags & DDSD_PIXELFORMAT) || !IsDepth(d.ddpfPixelFormat)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    HRESULT sizeResult = CheckSize(d, kMaxSurfaceSize);
    if (FAILED(sizeResult)) {
        return sizeResult;
    }
    const DDPIXELFORMAT& wanted = d.ddpfPixelFormat;
    DWORD wantedStencil = (wanted.dwFlags & DDPF_STENCILBUFFER) ? wanted.dwStencilBitDepth : 0;
    for (const D3D7DeviceSetup& device : context.adapter.devices) {
        for (const DDPIXELFORMAT& format : device.zBufferFormats) {
            DWORD stencil = (format.dwFlags & DDPF_STENCILBUFFER) ? format.dwStencilBitDepth : 0;
            if (format.dwZBufferBitDepth == wanted.dwZBufferBitDepth && stencil == wantedStencil) {
                plan.surface = Sized(d, format);
                plan.surface.caps = DDSCAPS_ZBUFFER | MemoryCaps(d.ddsCaps.dwCaps);
                return DD_OK;
            }
        }
    }
    return DDERR_INVALIDPIXELFORMAT;
}

// A missing format means the display's. Only RGB at 16, 24 or 32 bits without FourCC, depth or
// palette flags is accepted.
HRESULT PlanPlain(const DDSURFACEDESC2& d, const SurfaceContext& context, SurfacePlan& plan) {
    HRESULT sizeResult = CheckSize(d, kMaxSurfaceSize);
    if (FAILED(sizeResult)) {
        return sizeResult;
    }
    DDPIXELFORMAT format = (d.dwFlags & DDSD_PIXELFORMAT)
                               ? d.ddpfPixelFormat
                               : DisplayFormat(context.mode.bitsPerPixel);
    DWORD bits = format.dwRGBBitCount;
    if (!(format.dwFlags & DDPF_RGB) ||
        (format.dwFlags & (DDPF_FOURCC | DDPF_ZBUFFER | DDPF_PALETTEINDEXED8)) ||
        (bits != 16 && bits != 24 && bits != 32)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    plan.surface = Sized(d, format);
    plan.surface.caps = DDSCAPS_OFFSCREENPLAIN | (d.ddsCaps.dwCaps & DDSCAPS_3DDEVICE) |
                        MemoryCaps(d.ddsCaps.dwCaps);
    return DD_OK;
}

}  // namespace

// System and video memory together are rejected, and managed surfaces must be textures with no
// memory caps given. kind & (kind - 1) is nonzero when two kinds are set, such as primary and
// texture; no kind means plain.
HRESULT PlanSurface(const DDSURFACEDESC2& d, const SurfaceContext& context, SurfacePlan& plan) {
    DWORD caps = d.ddsCaps.dwCaps;
    bool managed = (d.ddsCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE) != 0;
    DWORD memory = caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY);
    if (memory == (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY) ||
        (managed && (memory != 0 || !(caps & DDSCAPS_TEXTURE)))) {
        return DDERR_INVALIDCAPS;
    }
    DWORD kind = caps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_TEXTURE | DDSCAPS_ZBUFFER);
    if ((kind & (kind - 1)) != 0) {
        return DDERR_INVALIDCAPS;
    }
    switch (kind) {
        case DDSCAPS_PRIMARYSURFACE:
            return PlanPrimary(d, context, plan);
        case DDSCAPS_TEXTURE:
            return PlanTexture(d, context, plan);
        case DDSCAPS_ZBUFFER:
            return PlanDepth(d, context, plan);
        default:
            return PlanPlain(d, context, plan);
    }
}

// Size, back buffer, mip count and format appear only when their flags are set.
std::string DescribeRequest(const DDSURFACEDESC2* d) {
    if (d == nullptr) {
        return "null";
    }
    std::string text = Flag("flags", d->dwFlags);
    text += " " + Flag("caps", d->ddsCaps.dwCaps) + " " + Flag("caps2", d->ddsCaps.dwCaps2);
    if (d->dwFlags & DDSD_WIDTH) {
        text += " " + Field("width", d->dwWidth);
    }
    if (d->dwFlags & DDSD_HEIGHT) {
        text += " " + Field("height", d->dwHeight);
    }
    if (d->dwFlags & DDSD_BACKBUFFERCOUNT) {
        text += " " + Field("backbuffers", d->dwBackBufferCount);
    }
    if (d->dwFlags & DDSD_MIPMAPCOUNT) {
        text += " " + Field("mipmaps", d->dwMipMapCount);
    }
    if (d->dwFlags & DDSD_PIXELFORMAT) {
        text += " format=" + FormatOf(d->ddpfPixelFormat);
    }
    return text;
}

}  // namespace Platform::D3D7Impl
