/*
 * Turns a texture's sources into level-0 pixels and mip levels ready for upload. Prepare takes one
 * of two paths. A DDS colour file is read level by level through FileDDS and kept as stored. Any
 * other source is loaded or handed over, replaced by a placeholder when unreadable, resized to
 * power-of-two sides within the device limits, has its alpha picture matched to that size, and is
 * then box-filtered into a mip chain. ReadInfo fills the same size, bits and format fields without
 * keeping pixels, and ReleaseImages drops what Prepare built so the next Prepare starts afresh.
 */
#include "engine/render/TextureImage.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/FileDDS.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// Null when there is no Config, which turns mip mapping off in both constructors and skips the red
// level in BuildMipChain.
EngineVariables* CurrentSettings() {
    Config* config = Config::GetInstance();
    return config != nullptr ? &config->engineVariables : nullptr;
}

// The formats the device offers, for the DDS reader's choice to keep blocks compressed.
std::uint32_t DeviceFormats() {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    // With no render system the set of formats is empty.
    return renderSystem != nullptr ? renderSystem->GetTextureFormats() : 0;
}

std::uint8_t Average(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    // Adding 2 before the shift rounds the mean to nearest, halves going up: 0,0,1,1 gives
    // (2+2)>>2 = 1, and 1,2,2,2 gives 9>>2 = 2. The sum is at most 1022, so the result always fits
    // a byte.
    return static_cast<std::uint8_t>((a + b + c + d + 2) >> 2);
}

// The alpha of a pixel of an alpha picture: its alpha byte when it has one, else its first byte.
std::uint8_t AlphaOf(const std::uint8_t* pixel, std::uint32_t bytesPerPixel) {
    return bytesPerPixel == 4 ? pixel[3] : pixel[0];
}

}  // namespace

bool IsPowerOfTwo(std::uint32_t n) {
    // 0 passes because 0 & 0xFFFFFFFF is 0, and 131072 fails on the bound alone.
    return n <= 65536 && (n & (n - 1)) == 0;
}

// settings is declared before mipMapping, so it is already set when the mipMapping initializer
// reads it; reordering those fields would break this. ownsImages is false so that ReleaseImages
// keeps the handed-over Images, which nothing could reload.
TextureImage::TextureImage(std::unique_ptr<Image> color, std::unique_ptr<Image> alpha,
                           bool mipMapping)
    : settings(CurrentSettings()),
      ownsImages(false),
      colorImage(std::move(color)),
      alphaImage(std::move(alpha)),
      mipMapping(mipMapping && settings != nullptr && settings->r_use_mip_mapping) {}

TextureImage::TextureImage(const std::string& colorName, const std::string& alphaName,
                           bool mipMapping)
    : settings(CurrentSettings()),
      colorName(colorName),
      alphaName(alphaName),
      ownsImages(true),
      mipMapping(mipMapping && settings != nullptr && settings->r_use_mip_mapping) {}

TextureImage::~TextureImage() = default;

void TextureImage::Prepare() {
    // The DDS path returns without fitting sizes or building a chain, since sizes and levels come
    // from the file as stored. When it fails it leaves a placeholder in colorImage, so the lines
    // below skip LoadPictures and treat the placeholder like any other picture.
    if (!colorImage && HasFileExtension(colorName, "dds") && PrepareDDS()) {
        return;
    }
    if (!colorImage) {
        LoadPictures();
    }
    // This order is needed. The warning concerns the size as read, the alpha picture is matched to
    // the already fitted colour size, the texture info records the fitted size, and ReduceMipLevel
    // throws unless colour and alpha sizes agree.
    CheckPowerOfTwo(*colorImage);
    FitSize();
    FitAlphaSize();
    SetTextureInfo(*colorImage);
    BuildMipChain();
}

bool TextureImage::PrepareDDS() {
    colorImage = std::make_unique<Image>();
    std::unique_ptr<FileDDS> dds;
    bool failed = false;
    try {
        dds = std::make_unique<FileDDS>(colorName, DeviceFormats());
        // A failed level read, or a FileError from opening or reading the file, sets failed and
        // ends the loop. Levels past 0 are read only when mip mapping is on.
        failed = !dds->ReadLevel(0, *colorImage);
        for (std::uint32_t level = 1; !failed && mipMapping && level < dds->GetMipMapCount();
             ++level) {
            auto image = std::make_unique<Image>();
            failed = !dds->ReadLevel(level, *image);
            mipLevels.push_back(std::move(image));
        }
    } catch (const FileError& error) {
        Log::Message(error.GetText());
        failed = true;
    }
    if (!failed) {
        SetTextureInfo(*colorImage);
        // Overrides the A8R8G8B8 or R8G8B8 that SetTextureInfo chose, so the surface takes the
        // file's own format.
        format = dds->GetFormat();
        return true;
    }
    ReleaseImages();
    colorImage = std::make_unique<Image>();
    colorImage->CreatePlaceholder();
    return false;
}

void TextureImage::LoadPictures() {
    colorImage = std::make_unique<Image>();
    colorImage->Load(colorName, true);
    if (colorImage->IsEmpty()) {
        colorImage->CreatePlaceholder();
    }
    if (alphaName.empty()) {
        return;
    }
    alphaImage = std::make_unique<Image>();
    // With equal names the alpha copies the colour picture, which is the placeholder when the
    // colour file could not be read.
    if (alphaName == colorName) {
        alphaImage->Copy(*colorImage);
    } else {
        alphaImage->Load(alphaName, true);
    }
    // An unreadable alpha file leaves the texture without alpha rather than with a placeholder, so
    // it stays 24-bit unless the colour picture is 32-bit.
    if (alphaImage->IsEmpty()) {
        alphaImage.reset();
    }
}

void TextureImage::CheckPowerOfTwo(const Image& image) const {
    if (!IsPowerOfTwo(image.GetWidth()) || !IsPowerOfTwo(image.GetHeight())) {
        Log::Warning("Texture Image: " + QuotePath(colorName) +
                     " image size should be power of two");
    }
}

std::uint32_t TextureImage::TargetSide(std::uint32_t side, std::uint32_t limit) {
    std::uint64_t p = 1;
    while (p < side) {
        p <<= 1;
    }
    // Picks the nearer power of two, with ties going up. For 300, p is 512 and 44 < 212 halves it
    // to 256; 400 stays at 512 because 144 < 112 fails; 3 stays at 4 on the tie 1 < 1. A side of 0
    // gives p = 1, then 0 after halving, and the max below makes it 1.
    if (side - p / 2 < p - side) {
        p /= 2;
    }
    // Without a device limit, the largest power of two an Image can hold.
    p = std::min<std::uint64_t>(p, limit != 0 ? limit : (Image::kMaxSide + 1ull) / 2);
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(p, 1));
}

void TextureImage::FitSize() {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    // A missing render system gives limits of 0, which TargetSide reads as no device limit.
    const std::uint32_t maxWidth = renderSystem != nullptr ? renderSystem->GetMaxTextureWidth() : 0;
    const std::uint32_t maxHeight =
        renderSystem != nullptr ? renderSystem->GetMaxTextureHeight() : 0;
    const std::uint32_t width = TargetSide(colorImage->GetWidth(), maxWidth);
    const std::uint32_t height = TargetSide(colorImage->GetHeight(), maxHeight);
    if (width != colorImage->GetWidth() || height != colorImage->GetHeight()) {
        colorImage->Resize(width, height, 1);
    }
}

void TextureImage::FitAlphaSize() {
    // Must run before BuildMipChain, whose first reduction throws when the two sizes differ.
    if (!alphaImage || (alphaImage->GetWidth() == colorImage->GetWidth() &&
                        alphaImage->GetHeight() == colorImage->GetHeight())) {
        return;
    }
    Log::Warning("Texture Image: " + QuotePath(alphaName) + " image size should be the same as " +
                 QuotePath(colorName));
    alphaImage->Resize(colorImage->GetWidth(), colorImage->GetHeight(), 1);
}

void TextureImage::SetTextureInfo(const Image& image) {
    textureWidth = static_cast<std::int32_t>(image.GetWidth());
    textureHeight = static_cast<std::int32_t>(image.GetHeight());
    // An alpha picture forces 32 bits even over a 24-bit colour picture, since its values need a
    // fourth byte per pixel.
    textureBits = (alphaImage || image.GetBits() == 32) ? 32 : 24;
    format = textureBits == 32 ? TextureFormatA8R8G8B8 : TextureFormatR8G8B8;
}

void TextureImage::BuildMipChain() {
    if (!mipMapping) {
        return;
    }
    const Image* previous = colorImage.get();
    // One level per halving of the longer side. For 256 x 64, n runs from 128 down to 1, giving
    // eight levels: 128x32, 64x16, 32x8, 16x4, 8x2, 4x1, 2x1 and 1x1. The shorter side stays at 1
    // once it reaches 1.
    std::uint32_t n = std::max(colorImage->GetWidth(), colorImage->GetHeight()) / 2;
    for (bool first = true; n >= 1; n /= 2, first = false) {
        auto level = std::make_unique<Image>();
        // Only the first reduction merges the alpha picture. It writes 32-bit levels with alpha in
        // byte 3, so every later level averages all four bytes of the level before and carries the
        // alpha on.
        ReduceMipLevel(*previous, first ? alphaImage.get() : nullptr, *level);
        previous = level.get();
        mipLevels.push_back(std::move(level));
    }
    // Painted once the chain is built, so that the smaller levels keep their colours.
    if (!mipLevels.empty() && settings != nullptr && settings->r_show_mip_maps) {
        PaintRed(*mipLevels.front());
    }
}

void TextureImage::PaintRed(Image& level) {
    // A grey level can only show full intensity.
    static constexpr std::uint8_t kRed[3] = {255, 0, 0};
    // Only the first min(bytes, 3) bytes of each pixel are written, so the fourth byte of a 32-bit
    // level keeps its value.
    const std::uint32_t bytes = level.GetBits() / 8;
    const std::uint64_t count = std::uint64_t{level.GetWidth()} * level.GetHeight();
    std::uint8_t* pixel = level.GetData();
    for (std::uint64_t i = 0; i < count; ++i, pixel += bytes) {
        std::copy(kRed, kRed + std::min(bytes, 3u), pixel);
    }
}

void TextureImage::ReduceMipLevel(const Image& color, const Image* alpha, Image& out) {
    const std::uint32_t w = color.GetWidth();
    const std::uint32_t h = color.GetHeight();
    // Checked up front because the loops below read the alpha picture at colour coordinates.
    if (!color.HasData() || (alpha != nullptr && (!alpha->HasData() || alpha->GetWidth() != w ||
                                                  alpha->GetHeight() != h))) {
        throw Error("Texture Image: mip level sources must hold pixels of the same size");
    }
    const std::uint32_t bytes = color.GetBits() / 8;
    const std::uint32_t alphaBytes = alpha != nullptr ? alpha->GetBits() / 8 : 0;
    // The output is 32-bit when alpha is merged, otherwise it keeps the colour source's depth.
    // Each side halves with a floor of 1.
    out.Create(std::max(w / 2, 1u), std::max(h / 2, 1u), alpha != nullptr ? 32 : color.GetBits(),
               true);
    // On a side of 1 the offset is 0, so the same pixel is read twice instead of one past the
    // edge: a 4 x 1 source becomes 2 x 1 with rows sy and sy + dy both 0. An odd side drops its
    // last column or row, so a source 5 wide reads only columns 0 to 3.
    const std::uint32_t dx = w >= 2 ? 1 : 0;
    const std::uint32_t dy = h >= 2 ? 1 : 0;
    for (std::uint32_t y = 0; y < out.GetHeight(); ++y) {
        for (std::uint32_t x = 0; x < out.GetWidth(); ++x) {
            const std::uint32_t sx = 2 * x;
            const std::uint32_t sy = 2 * y;
            const std::uint8_t* c[4] = {color.GetPixel(sx, sy), color.GetPixel(sx + dx, sy),
                                        color.GetPixel(sx, sy + dy),
                                        color.GetPixel(sx + dx, sy + dy)};
            std::uint8_t* target = out.GetPixel(x, y);
            if (alpha == nullptr) {
                for (std::uint32_t b = 0; b < bytes; ++b) {
                    target[b] = Average(c[0][b], c[1][b], c[2][b], c[3][b]);
                }
                continue;
            }
            for (std::uint32_t b = 0; b < 3; ++b) {
                // A one-byte grey colour source has its single byte copied into all three colour
                // channels.
                const std::uint32_t at = bytes == 1 ? 0 : b;
                target[b] = Average(c[0][at], c[1][at], c[2][at], c[3][at]);
            }
            target[3] = Average(AlphaOf(alpha->GetPixel(sx, sy), alphaBytes),
                                AlphaOf(alpha->GetPixel(sx + dx, sy), alphaBytes),
                                AlphaOf(alpha->GetPixel(sx, sy + dy), alphaBytes),
                                AlphaOf(alpha->GetPixel(sx + dx, sy + dy), alphaBytes));
        }
    }
}

void TextureImage::ReadInfo() {
    // A DDS file gives its size and format from its header and always counts as 32 bits. On a
    // FileError the error is logged and the file is tried as a plain picture below.
    if (!colorImage && HasFileExtension(colorName, "dds")) {
        try {
            FileDDS dds(colorName, DeviceFormats());
            textureWidth = static_cast<std::int32_t>(dds.GetWidth());
            textureHeight = static_cast<std::int32_t>(dds.GetHeight());
            textureBits = 32;
            format = dds.GetFormat();
            return;
        } catch (const FileError& error) {
            Log::Message(error.GetText());
        }
    }
    Image image;
    // The alpha picture is not read here, so bits are 32 only when the colour picture is 32-bit or
    // an alpha Image is already held.
    image.Load(colorName, false);
    if (image.IsEmpty()) {
        image.CreatePlaceholder();
    }
    CheckPowerOfTwo(image);
    SetTextureInfo(image);
}

void TextureImage::ReleaseImages() {
    // Handed-over Images are kept because they are the texture's only source. Mip levels are
    // cleared in every case, since Prepare appends to the vector and would otherwise stack a
    // second chain.
    if (ownsImages) {
        colorImage.reset();
        alphaImage.reset();
    }
    mipLevels.clear();
}

}  // namespace QuenzaEngine
