/*
 * Reads a BMP file into an Image. ReadHeader checks the two headers against the file size and the
 * image limits, ReadBMP Creates the image, and ReadPixels fills it row by row. Palette files
 * become 24-bit RGB images. 24- and 32-bit rows are copied as stored, in blue-first order, and
 * reordered by one SwapRedBlue at the end. Every failure throws, and LoadImageFile turns that into
 * a logged false.
 */
#include <climits>
#include <cstring>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
constexpr std::uint32_t kPaletteEntries = 256;

struct BmpHeader {
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool bottomRowFirst = true;
    std::uint32_t bitCount = 0;
    std::uint32_t paletteEntries = 0;

    // An 8-bit file expands through its palette to a 24-bit image.
    std::uint32_t ImageBits() const { return bitCount == 32 ? 32 : 24; }
    std::uint32_t StoredBytesPerPixel() const { return bitCount / 8; }
    // Stored rows are padded to a multiple of 4 bytes.
    std::uint64_t Stride() const {
        // For example, width 5 at 24 bits stores 15 bytes, padded to 16.
        return (std::uint64_t{width} * StoredBytesPerPixel() + 3) / 4 * 4;
    }
    // The palette follows the info header, whose stored size may exceed 40.
    std::uint64_t PaletteOffset() const { return std::uint64_t{kFileHeaderSize} + infoSize; }
};

[[noreturn]] void ThrowUnsupported(const std::string& name) {
    throw FileError("Unsupported " + QuotePath(name) + " file format");
}

BmpHeader ReadHeader(FileBinary& file, const std::string& name) {
    RequireBytes(name, file, kHeadersSize);
    std::uint8_t bytes[kHeadersSize];
    file.Read(bytes, kHeadersSize);
    if (LoadLE<std::uint16_t>(bytes) != kSignature) {
        ThrowFormatError(name);
    }
    BmpHeader header;
    header.dataOffset = LoadLE<std::uint32_t>(bytes + 10);
    header.infoSize = LoadLE<std::uint32_t>(bytes + 14);
    const auto width = static_cast<std::int32_t>(LoadLE<std::uint32_t>(bytes + 18));
    const auto height =
        static_cast<std::int64_t>(static_cast<std::int32_t>(LoadLE<std::uint32_t>(bytes + 22)));
    header.bitCount = LoadLE<std::uint16_t>(bytes + 28);
    const std::uint32_t compression = LoadLE<std::uint32_t>(bytes + 30) & 0xFFFF;
    const std::uint32_t colorsUsed = LoadLE<std::uint32_t>(bytes + 46);
    if (header.infoSize < kInfoHeaderSize || width <= 0 || height == 0 ||
        (header.bitCount != 8 && header.bitCount != 24 && header.bitCount != 32)) {
        ThrowFormatError(name);
    }
    header.width = static_cast<std::uint32_t>(width);
    header.bottomRowFirst = height > 0;
    // The height is negated in 64 bits, so a height of INT32_MIN does not overflow.
    const std::uint64_t rows = height > 0 ? height : -height;
    CheckImageSize(name, header.width, rows, header.ImageBits());
    header.height = static_cast<std::uint32_t>(rows);
    if (header.bitCount == 8) {
        if (compression != 0) {
            ThrowUnsupported(name);
        }
        // A count of 0 means the full 256 entries.
        header.paletteEntries = colorsUsed == 0 ? kPaletteEntries : colorsUsed;
        if (header.paletteEntries > kPaletteEntries) {
            ThrowFormatError(name);
        }
    }
    // The palette ends before the pixels, and the pixels end within the file.
    const std::uint64_t paletteEnd = header.PaletteOffset() + header.paletteEntries * 4u;
    // Offsets are cast to int for Seek, hence the INT_MAX limit. For example, a 40-byte info
    // header with 256 entries puts the palette end at 14 + 40 + 1024 = 1078.
    if (header.dataOffset < paletteEnd || header.dataOffset > INT_MAX ||
        header.dataOffset + header.Stride() * header.height > file.GetSize()) {
        ThrowFormatError(name);
    }
    return header;
}

// The palette's entries as red, green, blue; entries the file leaves out are black.
std::vector<std::uint8_t> ReadPalette(FileBinary& file, const BmpHeader& header) {
    std::vector<std::uint8_t> stored(header.paletteEntries * 4);
    file.Seek(0, static_cast<int>(header.PaletteOffset()));
    file.Read(stored.data(), static_cast<std::uint32_t>(stored.size()));
    std::vector<std::uint8_t> palette(kPaletteEntries * 3, 0);
    for (std::uint32_t i = 0; i < header.paletteEntries; ++i) {
        // Entries are stored blue, green, red, then an unused byte.
        palette[i * 3] = stored[i * 4 + 2];
        palette[i * 3 + 1] = stored[i * 4 + 1];
        palette[i * 3 + 2] = stored[i * 4];
    }
    return palette;
}

void ReadPixels(FileBinary& file, const BmpHeader& header, Image& image) {
    std::vector<std::uint8_t> palette;
    if (header.bitCount == 8) {
        palette = ReadPalette(file, header);
    }
    file.Seek(0, static_cast<int>(header.dataOffset));
    // Each read takes the full padded stride, so padding never shifts the next row.
    std::vector<std::uint8_t> stored(header.Stride());
    const std::size_t rowBytes = std::size_t{header.width} * header.StoredBytesPerPixel();
    for (std::uint32_t k = 0; k < header.height; ++k) {
        file.Read(stored.data(), static_cast<std::uint32_t>(stored.size()));
        // Image row 0 is the bottom, so top-first files fill from the last row.
        const std::uint32_t row = header.bottomRowFirst ? k : header.height - 1 - k;
        std::uint8_t* out = image.GetPixel(0, row);
        if (header.bitCount == 8) {
            for (std::uint32_t x = 0; x < header.width; ++x) {
                // A byte index is at most 255 and the palette always holds 256 entries, so indices
                // past the file's count read black.
                std::memcpy(out + std::size_t{x} * 3, &palette[stored[x] * 3u], 3);
            }
        } else {
            std::memcpy(out, stored.data(), rowBytes);
        }
    }
    if (header.bitCount != 8) {
        image.SwapRedBlue();
    }
}

void ReadBMP(Image& image, FileBinary& file, const std::string& name, bool readPixels) {
    const BmpHeader header = ReadHeader(file, name);
    // With readPixels false only the shape is set, without a buffer.
    image.Create(header.width, header.height, header.ImageBits(), readPixels);
    if (readPixels) {
        ReadPixels(file, header, image);
    }
}

}  // namespace

bool Image::LoadBMP(const std::string& name, bool readPixels) {
    return LoadImageFile(*this, name,
                         [&](FileBinary& file) { ReadBMP(*this, file, name, readPixels); });
}

}  // namespace QuenzaEngine
