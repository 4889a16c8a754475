/*
 * Reads a DDS header, rejects anything other than DXT1 to DXT5 or 32-bit masked pixels, and then
 * reads one mip level at a time on demand. The constructor fixes the format: 24- or 32-bit pixels
 * for masked files, DXT blocks kept as they are when the device takes them, or blocks decoded to
 * 32-bit pixels otherwise. Each size and offset call recomputes its result by walking the levels
 * before the one asked for. Every read path stores the picture upside down: compressed levels are
 * reordered by whole blocks and by the rows within each block.
 */
#include "engine/render/FileDDS.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/render/DxtBlocks.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"

namespace QuenzaEngine {

namespace {

// The 4-byte signature plus the 124-byte header; the level data start right after it.
constexpr std::uint32_t kHeaderSize = 128;

constexpr std::uint32_t kHeightPresent = 0x2;
constexpr std::uint32_t kWidthPresent = 0x4;
constexpr std::uint32_t kMipMapCountPresent = 0x20000;
constexpr std::uint32_t kDepthPresent = 0x800000;

constexpr std::uint32_t kFourCCPixels = 0x4;
constexpr std::uint32_t kRGBPixels = 0x40;

// Built with the same little-endian load as the header read, so these codes compare directly with
// the value at offset 84.
constexpr std::uint32_t MakeFourCC(const char (&text)[5]) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1]),
        static_cast<std::uint8_t>(text[2]), static_cast<std::uint8_t>(text[3])};
    return LoadLE<std::uint32_t>(bytes);
}

constexpr std::uint32_t kDXT1 = MakeFourCC("DXT1");
constexpr std::uint32_t kDXT2 = MakeFourCC("DXT2");
constexpr std::uint32_t kDXT3 = MakeFourCC("DXT3");
constexpr std::uint32_t kDXT4 = MakeFourCC("DXT4");
constexpr std::uint32_t kDXT5 = MakeFourCC("DXT5");

// The position and length of a channel mask's lowest run of set bits.
struct MaskRun {
    std::uint32_t shift = 0;
    std::uint32_t width = 0;

    // A mask of 0x00FF0000 gives shift 16 and width 8, and 0xF800 gives shift 11 and width 5; set
    // bits above the lowest run are ignored.
    explicit MaskRun(std::uint32_t mask) {
        if (mask != 0) {
            shift = static_cast<std::uint32_t>(std::countr_zero(mask));
            width = static_cast<std::uint32_t>(std::countr_one(mask >> shift));
        }
    }

    std::uint8_t Channel(std::uint32_t value) const {
        if (width == 0) {
            return 0;
        }
        // The 64-bit mask lets a run 32 bits wide be masked without a 32-bit shift; ExpandBits
        // then brings the run to 8 bits, so a 5-bit 22 reads as 181.
        const std::uint64_t bits = (value >> shift) & ((std::uint64_t{1} << width) - 1);
        return static_cast<std::uint8_t>(ExpandBits(static_cast<std::uint32_t>(bits), width, 8));
    }
};

std::uint32_t Halve(std::uint32_t size, std::uint32_t level) {
    // Levels of 32 or more return before the shift, which would be undefined, and the size never
    // drops below 1: 100 at level 7 gives 1.
    return level >= 32 ? 1 : std::max(size >> level, 1u);
}

// Levels of a full mip chain: one more than log2 of the larger side.
std::uint32_t FullChainLength(std::uint32_t width, std::uint32_t height) {
    // A 100 x 60 picture gives 7 levels: 100, 50, 25, 12, 6, 3 and 1.
    return static_cast<std::uint32_t>(std::bit_width(std::max(width, height)));
}

}  // namespace

FileDDS::FileDDS(const std::string& name, std::uint32_t deviceFormats)
    : name(name), file(OpenImageFile(name)) {
    // ReadHeader must come first, because ChooseFormat depends on the masks and the code that it
    // sets.
    ReadHeader();
    ChooseFormat(deviceFormats);
}

FileDDS::~FileDDS() = default;

void FileDDS::ReadHeader() {
    RequireBytes(name, *file, kHeaderSize);
    std::uint8_t bytes[kHeaderSize];
    file->Read(bytes, kHeaderSize);
    flags = LoadLE<std::uint32_t>(bytes + 8);
    // A side whose flag is absent counts as 1.
    height = (flags & kHeightPresent) ? LoadLE<std::uint32_t>(bytes + 12) : 1;
    width = (flags & kWidthPresent) ? LoadLE<std::uint32_t>(bytes + 16) : 1;
    depth = (flags & kDepthPresent) ? LoadLE<std::uint32_t>(bytes + 24) : 1;
    mipMapCount = (flags & kMipMapCountPresent) ? LoadLE<std::uint32_t>(bytes + 28) : 1;
    pixelFlags = LoadLE<std::uint32_t>(bytes + 80);
    fourCC = LoadLE<std::uint32_t>(bytes + 84);
    bitCount = LoadLE<std::uint32_t>(bytes + 88);
    for (std::uint32_t c = 0; c < 4; ++c) {
        masks[c] = LoadLE<std::uint32_t>(bytes + 92 + 4 * c);
    }
    CheckImageSize(name, width, height, 32);
    if (depth == 0 || depth > Image::kMaxSide) {
        ThrowFormatError(name);
    }
    // Compressed files need a known block format; uncompressed ones 32-bit pixels.
    if ((pixelFlags & kFourCCPixels) ? GetBlockSize() == 0
                                     : !(pixelFlags & kRGBPixels) || bitCount != 32) {
        ThrowFormatError(name);
    }
    // A stored count of 0 becomes 1, and a count longer than the full chain is cut: 64 x 16 with
    // 10 levels keeps 7.
    mipMapCount = std::clamp(mipMapCount, 1u, FullChainLength(width, height));
}

void FileDDS::ChooseFormat(std::uint32_t deviceFormats) {
    if (!IsCompressed()) {
        // A nonzero alpha mask picks the 32-bit format, which matches the four channels that
        // ReadMaskedPixels then writes.
        format = masks[3] != 0 ? TextureFormatA8R8G8B8 : TextureFormatR8G8B8;
        return;
    }
    static constexpr std::uint32_t kCodes[] = {kDXT1, kDXT2, kDXT3, kDXT4, kDXT5};
    // ReadHeader has already rejected any code outside this list, so code is 0 to 4 and counts on
    // from TextureFormatDXT1.
    const auto code = std::find(std::begin(kCodes), std::end(kCodes), fourCC) - std::begin(kCodes);
    const auto compressed = static_cast<TextureFormat>(TextureFormatDXT1 + code);
    // When the device lacks the block format, the file is decoded to A8R8G8B8, and ReadLevelData
    // takes that format as the sign to decode.
    format = (deviceFormats & TextureFormatBit(compressed)) ? compressed : TextureFormatA8R8G8B8;
}

bool FileDDS::IsCompressed() const {
    return (pixelFlags & kFourCCPixels) != 0;
}

std::uint32_t FileDDS::GetBlockSize() const {
    if (fourCC == kDXT1) {
        return 8;
    }
    if (fourCC == kDXT2 || fourCC == kDXT3 || fourCC == kDXT4 || fourCC == kDXT5) {
        return 16;
    }
    return 0;
}

std::uint32_t FileDDS::LevelWidth(std::uint32_t level) const {
    return Halve(width, level);
}

std::uint32_t FileDDS::LevelHeight(std::uint32_t level) const {
    return Halve(height, level);
}

std::uint64_t FileDDS::GetLevelSize(std::uint32_t level) const {
    const std::uint64_t w = LevelWidth(level);
    const std::uint64_t h = LevelHeight(level);
    if (IsCompressed()) {
        // Block counts round up on each side and depth is left out: a 10 x 6 DXT1 level is 3 x 2
        // blocks of 8 bytes, or 48 bytes.
        return (w + 3) / 4 * GetBlockSize() * ((h + 3) / 4);
    }
    // Row bytes round up to a multiple of 4; at the 32 bits the header requires, that is exactly 4
    // bytes per pixel.
    const std::uint64_t row = (w * ((bitCount + 7) / 8) + 3) / 4 * 4;
    return row * h * Halve(depth, level);
}

std::uint64_t FileDDS::GetFaceSize() const {
    return GetLevelOffset(0, mipMapCount) - kHeaderSize;
}

std::uint64_t FileDDS::GetLevelOffset(std::uint32_t face, std::uint32_t level) const {
    std::uint64_t offset = kHeaderSize;
    for (std::uint32_t l = 0; l < level; ++l) {
        offset += GetLevelSize(l);
    }
    // Each face holds a whole chain, so face k starts k face sizes after the first.
    return face == 0 ? offset : offset + face * GetFaceSize();
}

bool FileDDS::ReadLevel(std::uint32_t level, Image& image) {
    try {
        ReadLevelData(level, image);
        return true;
    } catch (const Error& error) {
        // Only Error is caught, and the image is released so that no partial level is left behind.
        Log::Error(error.GetText());
        image.Release();
        return false;
    }
}

void FileDDS::ReadLevelData(std::uint32_t level, Image& image) {
    if (level >= mipMapCount) {
        ThrowFormatError(name);
    }
    const std::uint32_t w = LevelWidth(level);
    const std::uint32_t h = LevelHeight(level);
    const std::uint64_t offset = GetLevelOffset(0, level);
    const std::uint64_t needed = IsCompressed() ? GetLevelSize(level) : std::uint64_t{w} * h * 4;
    // The offset must fit the int that Seek takes, and the whole level must lie within the file.
    if (offset > INT_MAX || offset + needed > file->GetSize()) {
        ThrowFormatError(name);
    }
    file->Seek(0, static_cast<int>(offset));
    if (!IsCompressed()) {
        ReadMaskedPixels(w, h, image);
    } else if (format == TextureFormatA8R8G8B8) {
        DecodeBlocks(w, h, image);
    } else {
        ReadBlocks(w, h, image);
    }
}

void FileDDS::ReadMaskedPixels(std::uint32_t w, std::uint32_t h, Image& image) {
    const std::uint32_t channels = masks[3] != 0 ? 4 : 3;
    const MaskRun runs[4] = {MaskRun(masks[0]), MaskRun(masks[1]), MaskRun(masks[2]),
                             MaskRun(masks[3])};
    image.Create(w, h, channels * 8, true);
    std::vector<std::uint8_t> row(std::size_t{w} * 4);
    for (std::uint32_t k = 0; k < h; ++k) {
        file->Read(row.data(), static_cast<std::uint32_t>(row.size()));
        // File rows come top first and fill the image from the bottom: with h 4, file row 0 fills
        // image row 3.
        std::uint8_t* out = image.GetPixel(0, h - 1 - k);
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t value = LoadLE<std::uint32_t>(&row[std::size_t{x} * 4]);
            for (std::uint32_t c = 0; c < channels; ++c) {
                out[std::size_t{x} * channels + c] = runs[c].Channel(value);
            }
        }
    }
}

// Keeps the blocks for a compressed surface, turned upside down: block rows in
// reverse order and the pixel rows within each block reversed. A level less than 4
// rows high uses only the first rows of its blocks, so only those are reversed.
void FileDDS::ReadBlocks(std::uint32_t w, std::uint32_t h, Image& image) {
    const std::uint32_t blockSize = GetBlockSize();
    const std::uint32_t blocksPerRow = (w + 3) / 4;
    const std::uint32_t blockRows = (h + 3) / 4;
    const std::uint32_t rowBytes = blocksPerRow * blockSize;
    // For a 10 x 6 DXT1 level this is 3 blocks per row, 24 bytes per row and 2 block rows, so 48
    // bytes.
    image.Create(w, h, 32, true, std::max(rowBytes * blockRows, rowBytes));
    const std::uint32_t flipRows = std::min(h, 4u);
    for (std::uint32_t r = 0; r < blockRows; ++r) {
        // The first block row in the file goes to the last block row of the image.
        std::uint8_t* row = image.GetData() + std::size_t{blockRows - 1 - r} * rowBytes;
        file->Read(row, rowBytes);
        for (std::uint32_t c = 0; c < blocksPerRow; ++c) {
            std::uint8_t* block = row + std::size_t{c} * blockSize;
            // A DXT1 block is only a colour block; the other codes keep their alpha half first and
            // their colour half at byte 8.
            if (fourCC == kDXT1) {
                FlipDXTColorBlock(block, flipRows);
                continue;
            }
            if (fourCC == kDXT2 || fourCC == kDXT3) {
                FlipDXT3AlphaBlock(block, flipRows);
            } else {
                FlipDXT5AlphaBlock(block, flipRows);
            }
            FlipDXTColorBlock(block + 8, flipRows);
        }
    }
}

void FileDDS::DecodeBlocks(std::uint32_t w, std::uint32_t h, Image& image) {
    const std::uint32_t blockSize = GetBlockSize();
    const std::uint32_t blocksPerRow = (w + 3) / 4;
    const std::uint32_t blockRows = (h + 3) / 4;
    image.Create(w, h, 32, true,
                 static_cast<std::uint32_t>(std::max<std::uint64_t>(std::uint64_t{w} * h * 4, 64)));
    std::vector<std::uint8_t> row(std::size_t{blocksPerRow} * blockSize);
    std::uint8_t pixels[64];
    for (std::uint32_t r = 0; r < blockRows; ++r) {
        file->Read(row.data(), static_cast<std::uint32_t>(row.size()));
        for (std::uint32_t c = 0; c < blocksPerRow; ++c) {
            const std::uint8_t* block = &row[std::size_t{c} * blockSize];
            if (fourCC == kDXT1) {
                DecodeDXTColorBlock(block, pixels);
            } else if (fourCC == kDXT2 || fourCC == kDXT3) {
                DecodeDXT3Block(block, pixels);
            } else {
                DecodeDXT5Block(block, pixels);
            }
            const std::uint32_t x = 4 * c;
            // Clipped at the right edge: with w 6, the second block column starts at x 4 and
            // copies 2 pixels.
            const std::uint32_t count = std::min(4u, w - x);
            // Block row r's pixel row m goes to image row h - 1 - 4r - m; with h 6 and r 1, pixel
            // rows 4 and 5 go to image rows 1 and 0, and the loop stops there.
            for (std::uint32_t m = 0; m < 4 && 4 * r + m < h; ++m) {
                std::memcpy(image.GetPixel(x, h - 1 - 4 * r - m), pixels + 16 * m, count * 4u);
            }
        }
    }
}

}  // namespace QuenzaEngine
