/*
 * Reads a TGA file into an Image. The 18-byte header gives size, depth and flags, and a load
 * without pixels stops there, making the image bare. Otherwise the pixel bytes after the ID field
 * and colour map are taken in place from a memory file or read into a buffer. Run-length packets
 * are expanded into a second buffer. Each pixel is then converted to grey, RGB or RGBA and stored
 * so that image row 0 holds the picture's bottom row.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kHeaderSize = 18;
// Set in the image type of the run-length kinds.
constexpr std::uint8_t kRunLengthBit = 0x08;
// Descriptor bit meaning the file lists the top row first; when clear, the bottom row comes first.
constexpr std::uint8_t kTopRowFirstBit = 0x20;
// The most pixels one run-length packet gives.
constexpr std::uint64_t kPacketPixels = 128;

// Header fields widened from their byte and 16-bit forms, so that later sums cannot overflow.
struct TgaHeader {
    std::uint32_t idLength = 0;
    std::uint8_t imageType = 0;
    std::uint32_t mapLength = 0;
    std::uint32_t mapEntryBits = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 0;
    std::uint8_t descriptor = 0;

    // One to four, since ReadHeader accepts only depths 8, 16, 24 and 32.
    std::uint32_t BytesPerPixel() const { return depth / 8; }
    // 16-bit pixels are widened to 32-bit RGBA by ConvertPixel.
    std::uint32_t ImageBits() const { return depth == 16 ? 32 : depth; }
    // Bytes of the ID field and the colour map, which lie between header and pixels.
    std::uint64_t SkippedBytes() const {
        // Worked in 64 bits: an ID length of 10 and 256 map entries of 24 bits give 10 + 768 = 778
        // bytes.
        return idLength + std::uint64_t{mapLength} * mapEntryBits / 8;
    }
};

TgaHeader ReadHeader(FileBinary& file, const std::string& name) {
    RequireBytes(name, file, kHeaderSize);
    std::uint8_t bytes[kHeaderSize];
    file.Read(bytes, kHeaderSize);
    TgaHeader header;
    header.idLength = bytes[0];
    header.imageType = bytes[2];
    header.mapLength = LoadLE<std::uint16_t>(bytes + 5);
    header.mapEntryBits = bytes[7];
    header.width = LoadLE<std::uint16_t>(bytes + 12);
    header.height = LoadLE<std::uint16_t>(bytes + 14);
    header.depth = bytes[16];
    header.descriptor = bytes[17];
    // The depth check keeps BytesPerPixel from being 0, which the run-length bound and decoder
    // rely on.
    if (header.depth != 8 && header.depth != 16 && header.depth != 24 && header.depth != 32) {
        ThrowFormatError(name);
    }
    CheckImageSize(name, header.width, header.height, header.ImageBits());
    return header;
}

// Expands run-length packets until out is full; a packet reaching past the end of out
// is cut there. Input that ends before out is full is a format error.
void DecodeRunLength(const std::uint8_t* in, std::uint64_t inSize, std::uint8_t* out,
                     std::uint64_t outSize, std::uint32_t bpp, const std::string& name) {
    // Each packet starts with one byte whose low 7 bits plus 1 give 1 to 128 pixels. With the high
    // bit set, one pixel follows and is repeated; otherwise that many pixels follow. For example,
    // 0x83 with 3 bytes per pixel repeats the next 3 bytes 4 times, and the input moves on by 4
    // bytes.
    std::uint64_t i = 0;
    std::uint64_t o = 0;
    while (o < outSize) {
        if (i >= inSize) {
            ThrowFormatError(name);
        }
        const std::uint8_t head = in[i++];
        const std::uint64_t count = (head & 0x7Fu) + 1;
        // o stays a multiple of bpp, since outSize is one, so a cut packet still ends on a pixel
        // boundary.
        const std::uint64_t bytes = std::min(count * bpp, outSize - o);
        if (head & 0x80) {
            if (inSize - i < bpp) {
                ThrowFormatError(name);
            }
            for (std::uint64_t k = 0; k < bytes; k += bpp) {
                std::memcpy(out + o + k, in + i, bpp);
            }
            i += bpp;
        } else {
            if (inSize - i < bytes) {
                ThrowFormatError(name);
            }
            std::memcpy(out + o, in + i, bytes);
            // i can pass inSize only on a packet cut by the end of out, and the loop then ends.
            i += count * bpp;
        }
        o += bytes;
    }
}

// Writes one pixel of the given file depth into q. 8-bit is copied as grey. 16-bit is
// little-endian with 5 bits each of red, green and blue and a top alpha bit; each channel is
// shifted left 3, so 0x7C00 gives 248, 0, 0 with alpha 0. 24- and 32-bit files store blue first
// and are swapped to red first.
void ConvertPixel(const std::uint8_t* p, std::uint32_t depth, std::uint8_t* q) {
    switch (depth) {
        case 8:
            q[0] = p[0];
            break;
        case 16: {
            const std::uint32_t v = LoadLE<std::uint16_t>(p);
            q[0] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3);
            q[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3);
            q[2] = static_cast<std::uint8_t>((v & 31) << 3);
            q[3] = (v & 0x8000) ? 255 : 0;
            break;
        }
        default:
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            if (depth == 32) {
                q[3] = p[3];
            }
            break;
    }
}

void StorePixels(const TgaHeader& header, const std::uint8_t* pixels, Image& image) {
    const bool topRowFirst = (header.descriptor & kTopRowFirstBit) != 0;
    const std::uint32_t bpp = header.BytesPerPixel();
    for (std::uint32_t k = 0; k < header.height; ++k) {
        // With a height of 4 and the top row first, file row 0 goes to image row 3.
        const std::uint32_t row = topRowFirst ? header.height - 1 - k : k;
        const std::uint8_t* p = pixels + std::uint64_t{k} * header.width * bpp;
        for (std::uint32_t x = 0; x < header.width; ++x) {
            ConvertPixel(p + std::uint64_t{x} * bpp, header.depth, image.GetPixel(x, row));
        }
    }
}

void ReadTGA(Image& image, FileBinary& file, const std::string& name, bool readPixels) {
    const TgaHeader header = ReadHeader(file, name);
    // Only the header is checked here; the file's remaining bytes are not.
    if (!readPixels) {
        image.Create(header.width, header.height, header.ImageBits(), false);
        return;
    }
    // The pixel data begin after the header, the ID field and the colour map.
    const std::uint64_t start = kHeaderSize + header.SkippedBytes();
    if (start > file.GetSize()) {
        ThrowFormatError(name);
    }
    const std::uint64_t rest = file.GetSize() - start;
    const std::uint64_t needed =
        std::uint64_t{header.width} * header.height * header.BytesPerPixel();
    const bool runLength = (header.imageType & kRunLengthBit) != 0;
    // Uncompressed pixels need all width × height × bytes-per-pixel bytes.
    if (!runLength && rest < needed) {
        ThrowFormatError(name);
    }
    // A run-length packet takes at least one byte and a pixel, and gives at
    // most 128 pixels: a picture the bytes left cannot give is refused before
    // room is made for it.
    if (runLength && std::uint64_t{header.width} * header.height >
                         rest / (1 + header.BytesPerPixel()) * kPacketPixels) {
        // For example, 40 bytes left at 3 bytes per pixel allow at most 40 / 4 = 10 packets, or
        // 1280 pixels, so a 64 × 64 picture is refused.
        ThrowFormatError(name);
    }

    // A file held in memory is read in place; a disk file is read into a buffer.
    std::vector<std::uint8_t> buffer;
    const std::uint8_t* data = nullptr;
    if (file.GetMemory() != nullptr) {
        data = file.GetMemory() + start;
    } else {
        // Run-length data of unknown length take every byte left; uncompressed data take exactly
        // what the picture needs.
        buffer.resize(runLength ? rest : needed);
        if (!buffer.empty()) {
            file.Seek(0, static_cast<int>(start));
            file.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        }
        data = buffer.data();
    }
    std::vector<std::uint8_t> decoded;
    if (runLength) {
        // DecodeRunLength is given all bytes after start as input, from memory or from the buffer
        // alike.
        decoded.resize(needed);
        DecodeRunLength(data, rest, decoded.data(), needed, header.BytesPerPixel(), name);
        data = decoded.data();
    }
    // The image is made only after every check and the decoding have passed, so a format error
    // leaves no half-filled pixels.
    image.Create(header.width, header.height, header.ImageBits(), true);
    StorePixels(header, data, image);
}

}  // namespace

bool Image::LoadTGA(const std::string& name, bool readPixels) {
    return LoadImageFile(*this, name,
                         [&](FileBinary& file) { ReadTGA(*this, file, name, readPixels); });
}

}  // namespace QuenzaEngine
