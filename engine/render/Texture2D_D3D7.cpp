/*
 * Builds and fills Direct3D 7 texture surfaces from a texture's TextureImage. CreateSurface
 * prepares the image and describes a surface with one level for the colour image and one per mip
 * level. It picks a pixel format through ChoosePixelFormat, which uses fixed masks for supported
 * formats and otherwise searches the device's formats through FindFormat. It then creates the
 * surface and hands it to FillLevels, which walks the attached mip chain and converts each level
 * in FillLevel, using SourceRow to read source pixels and ChannelMask to pack them. Deferred or
 * failed surfaces are made later through GetSurface, and ReleaseSurface drops a surface so that
 * its next use makes it again.
 */
#include "engine/render/Texture2D_D3D7.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/LittleEndian.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/render/TextureImage.h"

namespace QuenzaEngine {

namespace {

// Labels passed to CheckResult so that a failing DirectDraw call can be told apart in its report.
constexpr const char* kCreateSurfaceCall = "Texture2D_D3D7::CreateSurface (CreateSurface) (1)";
constexpr const char* kLockCall = "Texture2D_D3D7::CreateSurface (Lock)";
constexpr const char* kUnlockCall = "Texture2D_D3D7::CreateSurface (Unlock)";

// Treats the codes from DXT1 to DXT5 as one adjacent range; ChoosePixelFormat builds the FourCC
// from the same offset.
bool IsCompressed(TextureFormat code) {
    return code >= TextureFormatDXT1 && code <= TextureFormatDXT5;
}

void SetRGB(DDPIXELFORMAT& format, DWORD flags, DWORD bits, DWORD alpha, DWORD red, DWORD green,
            DWORD blue) {
    // Clearing the whole structure first leaves every flag, mask and FourCC that is not set here
    // at zero.
    format = DDPIXELFORMAT{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = flags;
    format.dwRGBBitCount = bits;
    format.dwRGBAlphaBitMask = alpha;
    format.dwRBitMask = red;
    format.dwGBitMask = green;
    format.dwBBitMask = blue;
}

// Places an 8-bit channel value under a mask: its top bits, as many as the mask is wide.
struct ChannelMask {
    // For mask 0xF800, shift is 11 (its trailing zeros) and loss is 3 (8 minus its 5 bits); a mask
    // of 8 or more bits keeps all 8 bits of the value.
    explicit ChannelMask(DWORD mask)
        : mask(mask),
          shift(mask != 0 ? std::countr_zero(mask) : 0),
          loss(std::max(0, 8 - std::popcount(mask))) {}
    DWORD Place(std::uint8_t value) const {
        // With 0xF800, the value 200 becomes 200 >> 3 = 25, and 25 << 11 = 0xC800; a zero mask,
        // such as a missing alpha channel, adds nothing.
        return mask != 0 ? ((static_cast<DWORD>(value) >> loss) << shift) & mask : 0;
    }
    DWORD mask;
    int shift;
    int loss;
};

// Red, green, blue and alpha of a pixel of the colour source and the optional alpha source.
struct SourcePixel {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    // The 255 stands when neither an alpha source nor a 4-byte colour pixel supplies alpha.
    std::uint8_t alpha = 255;
};

// Reads the pixels of one row of the colour source and the optional alpha
// source, walking both rows by their pixel sizes.
class SourceRow {
public:
    // Pixel sizes come from the images' bit depths; a 32-bit alpha image gives its alpha from the
    // fourth byte, and any other alpha image from the first.
    SourceRow(const Image& color, const Image* alpha, std::uint32_t y)
        : colorBytes(color.GetBits() / 8),
          alphaBytes(alpha != nullptr ? alpha->GetBits() / 8 : 0),
          alphaOffset(alpha != nullptr && alpha->GetBits() == 32 ? 3 : 0),
          c(color.GetPixel(0, y)),
          a(alpha != nullptr ? alpha->GetPixel(0, y) : nullptr) {}

    SourcePixel Next() {
        SourcePixel pixel;
        if (colorBytes == 1) {
            // A 1-byte colour source is grey, so its value goes to all three channels.
            pixel.red = pixel.green = pixel.blue = c[0];
        } else {
            pixel.red = c[0];
            pixel.green = c[1];
            pixel.blue = c[2];
        }
        // A separate alpha source takes precedence over a 4-byte colour pixel's own fourth byte.
        if (a != nullptr) {
            pixel.alpha = a[alphaOffset];
            a += alphaBytes;
        } else if (colorBytes == 4) {
            pixel.alpha = c[3];
        }
        c += colorBytes;
        return pixel;
    }

private:
    std::uint32_t colorBytes;
    std::uint32_t alphaBytes;
    std::uint32_t alphaOffset;
    const std::uint8_t* c;
    const std::uint8_t* a;
};

// Whether the image holds every pixel of its size (a compressed level holds fewer bytes).
bool HoldsPixels(const Image& image) {
    // The 64-bit product keeps width times height times bytes from wrapping; for example, 64 by 64
    // at 24 bits needs 12288 bytes.
    return image.HasData() &&
           std::uint64_t{image.GetByteSize()} >=
               std::uint64_t{image.GetWidth()} * image.GetHeight() * (image.GetBits() / 8);
}

std::uint32_t AddBytes(std::uint32_t total, std::uint64_t more) {
    // The sum is taken in 64 bits and clamped, so the total stops at UINT32_MAX instead of
    // wrapping.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total + more, UINT32_MAX));
}

}  // namespace

// The two links are addresses of the render system's own pointers, so the texture always sees the
// DirectDraw object and device that the system holds at that moment.
Texture2D_D3D7::Texture2D_D3D7(RenderSystem_D3D7& system, const std::string& key,
                               std::unique_ptr<Image> color, std::unique_ptr<Image> alpha,
                               bool mipMapping, bool deferred)
    : Texture2D(key, std::move(color), std::move(alpha), mipMapping, deferred),
      renderSystem(&system),
      directDrawLink(system.GetDirectDrawLink()),
      deviceLink(system.GetDeviceLink()) {
    // A deferred texture only records the colour image's size, so GetWidth and GetHeight can
    // answer before any surface exists.
    if (deferred) {
        if (const Image* source = image->GetColorImage()) {
            width = static_cast<std::int32_t>(source->GetWidth());
            height = static_cast<std::int32_t>(source->GetHeight());
        }
    } else {
        CreateSurface();
    }
    // Registration happens whether or not the surface could be made, so a device reset still
    // reaches the texture.
    Register(system);
}

Texture2D_D3D7::Texture2D_D3D7(RenderSystem_D3D7& system, const std::string& key,
                               const std::string& colorName, const std::string& alphaName,
                               bool mipMapping, bool deferred)
    : Texture2D(key, colorName, alphaName, mipMapping, deferred),
      renderSystem(&system),
      directDrawLink(system.GetDirectDrawLink()),
      deviceLink(system.GetDeviceLink()) {
    if (deferred) {
        image->ReadInfo();
        width = image->GetTextureWidth();
        height = image->GetTextureHeight();
    } else {
        CreateSurface();
    }
    Register(system);
}

Texture2D_D3D7::Texture2D_D3D7(const std::string& key, bool deferred) : Texture2D(key, deferred) {}

Texture2D_D3D7::~Texture2D_D3D7() {
    // Inside a destructor the virtual call would resolve to this class anyway; the qualification
    // makes that explicit.
    Texture2D_D3D7::ReleaseSurface();
    // The protected sourceless constructor never registers, so only textures from the public
    // constructors unregister.
    if (registered) {
        renderSystem->UnregisterTexture(this);
    }
}

void Texture2D_D3D7::Register(RenderSystem_D3D7& system) {
    system.RegisterTexture(this);
    registered = true;
}

IDirectDrawSurface7* Texture2D_D3D7::GetSurface() {
    // This does nothing when a surface exists; otherwise a deferred or previously failed texture
    // is built here, and null is returned if that fails.
    CreateSurface();
    return surface;
}

void Texture2D_D3D7::ReleaseSurface() {
    if (surface != nullptr) {
        surface->Release();
        surface = nullptr;
    }
    surfaceBytes = 0;
}

void Texture2D_D3D7::CreateSurface() {
    // The method returns early when there is a surface already, no source image, or no current
    // DirectDraw object.
    if (surface != nullptr || image == nullptr || directDrawLink == nullptr ||
        *directDrawLink == nullptr) {
        return;
    }
    surfaceBytes = 0;
    image->Prepare();
    width = image->GetTextureWidth();
    height = image->GetTextureHeight();
    const std::int32_t bytesPerPixel = image->GetTextureBits() / 8;
    // The count is one level for the colour image plus one per mip level; for example, a colour
    // image and 3 mip levels give 4, and without a colour image only the mip levels count.
    const auto levelCount =
        static_cast<DWORD>(image->GetMipLevels().size() + (image->GetColorImage() ? 1 : 0));

    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    description.dwWidth = static_cast<DWORD>(width);
    description.dwHeight = static_cast<DWORD>(height);
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    // More than one level needs the mip-map count and the complex caps, so that DirectDraw builds
    // the attached chain that FillLevels walks.
    if (levelCount > 1) {
        description.dwFlags |= DDSD_MIPMAPCOUNT;
        description.dwMipMapCount = levelCount;
        description.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
    }
    const DeviceInfo_D3D7* device = renderSystem->GetCurrentDeviceInfo();
    // Hardware devices get a texture managed by Direct3D; any other device, or no device, gets a
    // surface in system memory.
    if (device != nullptr &&
        (device->guid == IID_IDirect3DHALDevice || device->guid == IID_IDirect3DTnLHalDevice)) {
        description.ddsCaps.dwCaps2 |= DDSCAPS2_TEXTUREMANAGE;
    } else {
        description.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    }
    // This must run before CreateSurface because it writes the pixel format into the description;
    // the returned code also decides how the levels are written.
    const TextureFormat code = ChoosePixelFormat(description.ddpfPixelFormat, bytesPerPixel);

    const HRESULT result = (*directDrawLink)->CreateSurface(&description, &surface);
    RenderSystem_D3D7::CheckResult(kCreateSurfaceCall, result);
    if (FAILED(result)) {
        // Without a surface the texture tries again when it is next used.
        surface = nullptr;
    } else if (!FillLevels(levelCount, code)) {
        ReleaseSurface();
    }
    // The source images are freed after every attempt, whether it succeeded or not.
    image->ReleaseImages();
}

bool Texture2D_D3D7::Supports(TextureFormat code) const {
    // Tests the format's bit against the set of formats that the render system reports for the
    // device.
    return (renderSystem->GetTextureFormats() & TextureFormatBit(code)) != 0;
}

TextureFormat Texture2D_D3D7::ChoosePixelFormat(DDPIXELFORMAT& format,
                                                std::int32_t bytesPerPixel) const {
    TextureFormat code = TextureFormatA8R8G8B8;
    // In a 16-bit display mode, 3-byte sources prefer R5G6B5 and 4-byte sources prefer A4R4G4B4,
    // each only when supported; every other case starts from A8R8G8B8.
    if (renderSystem->GetModeBitsPerPixel() == 16) {
        if (bytesPerPixel == 3 && Supports(TextureFormatR5G6B5)) {
            code = TextureFormatR5G6B5;
        } else if (bytesPerPixel == 4 && Supports(TextureFormatA4R4G4B4)) {
            code = TextureFormatA4R4G4B4;
        }
    }
    const TextureFormat imageCode = image->GetFormat();
    if (IsCompressed(imageCode)) {
        // For example, DXT3 is two past DXT1, so the last character is '1' + 2 = '3'.
        const DWORD fourCC =
            MAKEFOURCC('D', 'X', 'T', static_cast<char>('1' + (imageCode - TextureFormatDXT1)));
        if (FindFormat(0, false, fourCC, format)) {
            return imageCode;
        }
        // When the device lacks the compressed format, the texture falls back to A8R8G8B8, even in
        // a 16-bit mode.
        code = TextureFormatA8R8G8B8;
    }
    // A supported code gets its standard masks written directly; the default case can only be
    // R5G6B5, the one other code that reaches here.
    if (Supports(code)) {
        switch (code) {
            case TextureFormatA8R8G8B8:
                SetRGB(format, DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF000000, 0x00FF0000, 0x0000FF00,
                       0x000000FF);
                return code;
            case TextureFormatA4R4G4B4:
                SetRGB(format, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF000, 0x0F00, 0x00F0, 0x000F);
                return code;
            default:
                SetRGB(format, DDPF_RGB, 16, 0, 0xF800, 0x07E0, 0x001F);
                return code;
        }
    }
    const bool alpha = bytesPerPixel == 4;
    // Otherwise the first device format with matching alpha is taken, trying 32-bit before 16-bit,
    // and its masks are classified into a format code.
    if (FindFormat(32, alpha, 0, format) || FindFormat(16, alpha, 0, format)) {
        return static_cast<TextureFormat>(RenderSystem_D3D7::ClassifyPixelFormat(format));
    }
    Log::Fatal("Direct3D Subsystem (Texture2D_D3D7::CreateSurface): Failed to find texture format");
}

bool Texture2D_D3D7::FindFormat(std::int32_t bitCount, bool alpha, DWORD fourCC,
                                DDPIXELFORMAT& format) const {
    // Without a current device there is nothing to enumerate, so the search reports no match.
    if (deviceLink == nullptr || *deviceLink == nullptr) {
        return false;
    }
    FormatSearch search;
    search.bitCount = bitCount;
    search.alpha = alpha;
    search.fourCC = fourCC;
    search.match = &format;
    (*deviceLink)->EnumTextureFormats(EnumTextureFormatCallback, &search);
    return search.found;
}

HRESULT Texture2D_D3D7::EnumTextureFormatCallback(DDPIXELFORMAT* format, void* context) {
    auto* search = static_cast<FormatSearch*>(context);
    if ((format->dwFlags & (DDPF_LUMINANCE | DDPF_BUMPLUMINANCE | DDPF_BUMPDUDV)) ||
        format->dwRGBAlphaBitMask == 0xF000) {
        return D3DENUMRET_OK;
    }
    const bool hasFourCC = (format->dwFlags & DDPF_FOURCC) != 0;
    // A FourCC search accepts only that FourCC; any other search skips FourCC formats and needs
    // both the bit count and the presence of alpha bits to match.
    const bool fits = search->fourCC != 0
                          ? hasFourCC && format->dwFourCC == search->fourCC
                          : !hasFourCC &&
                                format->dwRGBBitCount == static_cast<DWORD>(search->bitCount) &&
                                ((format->dwFlags & DDPF_ALPHAPIXELS) != 0) == search->alpha;
    if (!fits) {
        return D3DENUMRET_OK;
    }
    *search->match = *format;
    search->found = true;
    // Cancelling ends the enumeration, so the first format that fits is kept.
    return D3DENUMRET_CANCEL;
}

bool Texture2D_D3D7::FillLevels(DWORD levelCount, TextureFormat code) {
    const Image* color = image->GetColorImage();
    const auto& mipLevels = image->GetMipLevels();
    IDirectDrawSurface7* level = surface;
    bool filled = true;
    for (DWORD i = 0; i < levelCount && filled; ++i) {
        // Without a colour image the mip levels start at level 0; with one, the colour image fills
        // level 0 and mip level i-1 fills level i.
        const Image& source = color == nullptr ? *mipLevels[i]
                              : i == 0         ? *color
                                               : *mipLevels[i - 1];
        // Only the top level takes the separate alpha source.
        filled = FillLevel(level, source, i == 0 ? image->GetAlphaImage() : nullptr, code);
        // Stopping after the last level avoids asking for an attachment that does not exist.
        if (!filled || i + 1 == levelCount) {
            break;
        }
        DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX, 0};
        IDirectDrawSurface7* next = nullptr;
        // GetAttachedSurface adds a reference to the level it returns, so each level below the top
        // is released once the next has been fetched; the top level stays owned by surface.
        const HRESULT found = level->GetAttachedSurface(&caps, &next);
        if (level != surface) {
            level->Release();
        }
        level = SUCCEEDED(found) ? next : nullptr;
        // A missing level ends the walk, and the levels filled so far still count as success.
        if (level == nullptr) {
            break;
        }
    }
    // Releases the last level reached, unless it is the top surface.
    if (level != nullptr && level != surface) {
        level->Release();
    }
    return filled;
}

bool Texture2D_D3D7::FillLevel(IDirectDrawSurface7* level, const Image& source, const Image* alpha,
                               TextureFormat code) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    // Reads the level's size and format into d; Lock then adds the pointer and the pitch.
    level->GetSurfaceDesc(&d);
    HRESULT result;
    // Keeps retrying for as long as Lock reports that the surface is still being drawn from.
    do {
        result = level->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY);
    } while (result == DDERR_WASSTILLDRAWING);
    if (FAILED(result)) {
        RenderSystem_D3D7::CheckResult(kLockCall, result);
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(d.lpSurface);
    // An alpha source that is smaller than the level or short of bytes is ignored, which leaves
    // alpha to the colour source or to 255.
    if (alpha != nullptr && (alpha->GetWidth() < source.GetWidth() ||
                             alpha->GetHeight() < source.GetHeight() || !HoldsPixels(*alpha))) {
        alpha = nullptr;
    }
    if (IsCompressed(code)) {
        // Compressed data is copied unchanged, limited to the smaller of the level's linear size
        // and the source's byte count.
        const std::uint32_t count = std::min<std::uint32_t>(d.dwLinearSize, source.GetByteSize());
        if (source.HasData()) {
            std::memcpy(bytes, source.GetData(), count);
            surfaceBytes = AddBytes(surfaceBytes, count);
        }
    } else if (HoldsPixels(source)) {
        // Only the area that both the source and the level cover is written.
        const std::uint32_t w = std::min<std::uint32_t>(source.GetWidth(), d.dwWidth);
        const std::uint32_t h = std::min<std::uint32_t>(source.GetHeight(), d.dwHeight);
        const unsigned pixelBytes = code == TextureFormatA8R8G8B8           ? 4
                                    : d.ddpfPixelFormat.dwRGBBitCount == 32 ? 4
                                                                            : 2;
        const ChannelMask masks[4] = {ChannelMask(d.ddpfPixelFormat.dwRBitMask),
                                      ChannelMask(d.ddpfPixelFormat.dwGBitMask),
                                      ChannelMask(d.ddpfPixelFormat.dwBBitMask),
                                      ChannelMask(d.ddpfPixelFormat.dwRGBAlphaBitMask)};
        for (std::uint32_t y = 0; y < h; ++y) {
            // Each row starts at the surface pitch, which can be wider than a row of pixels.
            std::uint8_t* out = bytes + static_cast<std::ptrdiff_t>(y) * d.lPitch;
            SourceRow row(source, alpha, y);
            if (code == TextureFormatA8R8G8B8) {
                for (std::uint32_t x = 0; x < w; ++x, out += 4) {
                    const SourcePixel p = row.Next();
                    // The bytes go in blue, green, red, alpha order, which is the value 0xAARRGGBB
                    // stored little-endian.
                    out[0] = p.blue;
                    out[1] = p.green;
                    out[2] = p.red;
                    out[3] = p.alpha;
                }
                continue;
            }
            for (std::uint32_t x = 0; x < w; ++x, out += pixelBytes) {
                const SourcePixel p = row.Next();
                // In R5G6B5, red 200, green 100 and blue 50 give 0xC800 + 0x0320 + 0x0006 =
                // 0xCB26, stored as its low pixelBytes bytes in little-endian order.
                StoreLowBytesLE(masks[0].Place(p.red) + masks[1].Place(p.green) +
                                    masks[2].Place(p.blue) + masks[3].Place(p.alpha),
                                out, pixelBytes);
            }
        }
        // The count covers the source's full size, not only the area that was copied.
        surfaceBytes = AddBytes(surfaceBytes,
                                std::uint64_t{source.GetWidth()} * source.GetHeight() * pixelBytes);
    }
    RenderSystem_D3D7::CheckResult(kUnlockCall, level->Unlock(nullptr));
    return true;
}

}  // namespace QuenzaEngine
