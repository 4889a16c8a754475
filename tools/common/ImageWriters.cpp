/*
 * Encodes a Picture as BMP, TGA (raw or run-length), DDS or PNG. PixelAt reads any pixel as red,
 * green, blue, alpha, expanding grey and opaque pictures, and PutStoredPixel writes it back in the
 * blue-first order BMP and TGA store. For DDS, MakeLevels turns the picture into RGBA levels, with
 * Reduce halving each one into a mip-map chain. PutDdsHeader writes the header, and PutDdsLevel
 * writes each level raw or as 4 × 4 blocks. GatherBlock collects each block's pixels, and the
 * public DXT1, DXT3 and DXT5 block encoders share EncodeColors for the colour half.
 */
#include "tools/common/ImageWriters.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/LittleEndian.h"
#include "engine/render/PngEncoder.h"

namespace Tools {

namespace {

using QuenzaEngine::ByteWriter;
using Rgba = std::array<std::uint8_t, 4>;

// The pixel at column x, row y (counted from the top) as red, green, blue, alpha.
Rgba PixelAt(const Picture& picture, std::uint32_t x, std::uint32_t y) {
    // Callers keep x and y inside the picture; the offset is computed in std::size_t.
    const std::uint8_t* p =
        &picture.pixels[(std::size_t{y} * picture.width + x) * picture.channels];
    if (picture.channels == 1) {
        // Grey becomes equal red, green and blue, and a picture without alpha reads as opaque,
        // 255.
        return {p[0], p[0], p[0], 255};
    }
    return {p[0], p[1], p[2], picture.channels == 4 ? p[3] : std::uint8_t{255}};
}

// The stored bytes of a pixel: grey, or blue, green, red (and alpha).
void PutStoredPixel(ByteWriter& out, const Picture& picture, std::uint32_t x, std::uint32_t y) {
    // The stored bytes follow the picture's channels: pure red (255, 0, 0) in a three-channel
    // picture is stored as 0, 0, 255.
    const Rgba p = PixelAt(picture, x, y);
    if (picture.channels == 1) {
        out.WriteUInt8(p[0]);
        return;
    }
    out.WriteUInt8(p[2]);
    out.WriteUInt8(p[1]);
    out.WriteUInt8(p[0]);
    if (picture.channels == 4) {
        out.WriteUInt8(p[3]);
    }
}

// ---- TGA ----

bool SamePixel(const Picture& picture, std::uint32_t y, std::uint32_t a, std::uint32_t b) {
    return PixelAt(picture, a, y) == PixelAt(picture, b, y);
}

// One row as run packets (repeated pixels) and raw packets, each of at most 128 pixels.
void PutRunLengthRow(ByteWriter& out, const Picture& picture, std::uint32_t y) {
    // A packet header's high bit marks a run, and its low seven bits hold the count less one, so
    // five equal pixels become 0x84 and one pixel. Each row is coded on its own, so no packet
    // crosses into the next row.
    std::uint32_t x = 0;
    while (x < picture.width) {
        std::uint32_t run = 1;
        while (x + run < picture.width && run < 128 && SamePixel(picture, y, x, x + run)) {
            ++run;
        }
        if (run > 1) {
            out.WriteUInt8(0x80 | (run - 1));
            PutStoredPixel(out, picture, x, y);
            x += run;
            continue;
        }
        // A raw packet stops before a pair of equal pixels so that the pair can start a run. For A
        // B C C it takes A and B (header 0x01), then C C becomes 0x81 and one C.
        std::uint32_t raw = 1;
        while (x + raw < picture.width && raw < 128 &&
               !(x + raw + 1 < picture.width && SamePixel(picture, y, x + raw, x + raw + 1))) {
            ++raw;
        }
        out.WriteUInt8(raw - 1);
        for (std::uint32_t k = 0; k < raw; ++k) {
            PutStoredPixel(out, picture, x + k, y);
        }
        x += raw;
    }
}

// ---- DXT ----

std::uint32_t Pack565(const Rgba& c) {
    // Each channel is scaled to 5 or 6 bits with rounding: red 128 gives (128 × 31 + 127) / 255 =
    // 16.
    const std::uint32_t r = (c[0] * 31u + 127) / 255;
    const std::uint32_t g = (c[1] * 63u + 127) / 255;
    const std::uint32_t b = (c[2] * 31u + 127) / 255;
    return (r << 11) | (g << 5) | b;
}

Rgba Unpack565(std::uint32_t packed) {
    // The top bits are copied into the low bits so that the ends map to 0 and 255: red 16 becomes
    // 128 | 4 = 132, and 31 becomes 255.
    const std::uint32_t r = (packed >> 11) & 31;
    const std::uint32_t g = (packed >> 5) & 63;
    const std::uint32_t b = packed & 31;
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)),
            static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2)), 255};
}

int Luminance(const std::uint8_t* p) {
    // Weights 3, 6 and 1 on red, green and blue; the value only ranks pixels from dark to bright.
    return p[0] * 3 + p[1] * 6 + p[2];
}

int Distance(const std::uint8_t* p, const Rgba& c) {
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
        sum += (p[k] - c[k]) * (p[k] - c[k]);
    }
    return sum;
}

// The colours a decoder derives from the two end points.
std::array<Rgba, 4> ColorPalette(std::uint32_t c0, std::uint32_t c1) {
    // With c0 > c1, the extra colours lie a third and two thirds of the way, so ends of 255 and 0
    // give 170 and 85. Otherwise index 2 is the midpoint (127) and index 3 is black.
    std::array<Rgba, 4> colors{Unpack565(c0), Unpack565(c1), Rgba{}, Rgba{}};
    for (int k = 0; k < 3; ++k) {
        const int a = colors[0][k];
        const int b = colors[1][k];
        colors[2][k] = static_cast<std::uint8_t>(c0 > c1 ? (2 * a + b) / 3 : (a + b) / 2);
        colors[3][k] = static_cast<std::uint8_t>(c0 > c1 ? (a + 2 * b) / 3 : 0);
    }
    return colors;
}

// The colour half of a block: end points are the darkest and brightest pixels; with
// transparency, pixels whose alpha is below 128 take the transparent index 3.
void EncodeColors(const std::uint8_t* pixels, bool transparency, std::uint8_t* block) {
    int darkest = -1;
    int brightest = -1;
    bool transparent = false;
    for (int p = 0; p < 16; ++p) {
        const std::uint8_t* px = pixels + 4 * p;
        if (transparency && px[3] < 128) {
            transparent = true;
            continue;
        }
        if (darkest < 0 || Luminance(px) < Luminance(pixels + 4 * darkest)) {
            darkest = p;
        }
        if (brightest < 0 || Luminance(px) > Luminance(pixels + 4 * brightest)) {
            brightest = p;
        }
    }
    std::uint32_t c0 = 0;
    std::uint32_t c1 = 0;
    // If every pixel is transparent, no end points are found and both stay 0.
    if (darkest >= 0) {
        const std::uint8_t* hi = pixels + 4 * brightest;
        const std::uint8_t* lo = pixels + 4 * darkest;
        c0 = Pack565({hi[0], hi[1], hi[2], 255});
        c1 = Pack565({lo[0], lo[1], lo[2], 255});
    }
    // Four colours need c0 > c1; transparency needs the three-colour order.
    if ((c0 < c1) != transparent) {
        // With no transparent pixel, a brightest of 0xFFFF and a darkest of 0x0000 stay as they
        // are. One transparent pixel swaps them to c0 = 0 and c1 = 0xFFFF. Equal ends are never
        // swapped and give the three-colour order.
        std::swap(c0, c1);
    }
    const std::array<Rgba, 4> colors = ColorPalette(c0, c1);
    // In three-colour order index 3 is black or transparent, so opaque pixels choose only among 0
    // to 2. This also covers equal ends without transparency.
    const int choices = c0 > c1 ? 4 : 3;
    QuenzaEngine::StoreLE(static_cast<std::uint16_t>(c0), block);
    QuenzaEngine::StoreLE(static_cast<std::uint16_t>(c1), block + 2);
    for (int p = 0; p < 16; ++p) {
        const std::uint8_t* px = pixels + 4 * p;
        int best = 0;
        if (transparency && px[3] < 128) {
            best = 3;
        } else {
            for (int k = 1; k < choices; ++k) {
                if (Distance(px, colors[k]) < Distance(px, colors[best])) {
                    best = k;
                }
            }
        }
        // Byte 4 + row holds the row's four 2-bit indices, with pixel p at bits 2 × (p % 4). The
        // row's first pixel clears the byte before the others are OR-ed in.
        if (p % 4 == 0) {
            block[4 + p / 4] = 0;
        }
        block[4 + p / 4] |= static_cast<std::uint8_t>(best << (2 * (p % 4)));
    }
}

// The 16 pixels of the block at block column bx, block row by (from the top); pixels
// beyond the level's edges repeat the edge.
std::array<std::uint8_t, 64> GatherBlock(const std::vector<Rgba>& level, std::uint32_t width,
                                         std::uint32_t height, std::uint32_t bx, std::uint32_t by) {
    std::array<std::uint8_t, 64> pixels{};
    for (std::uint32_t p = 0; p < 16; ++p) {
        // Clamping repeats the last column and row: in a 6-wide level, block column 1 reads x = 4,
        // 5, 5, 5. width and height must be at least 1.
        const std::uint32_t x = std::min(bx * 4 + p % 4, width - 1);
        const std::uint32_t y = std::min(by * 4 + p / 4, height - 1);
        std::copy_n(level[std::size_t{y} * width + x].begin(), 4, &pixels[4 * p]);
    }
    return pixels;
}

// ---- DDS ----

struct DdsLevel {
    std::uint32_t width;
    std::uint32_t height;
    std::vector<Rgba> pixels;  // top row first
};

DdsLevel Reduce(const DdsLevel& from) {
    // Each side is halved, rounding down, but never below 1, and each output pixel averages a 2 ×
    // 2 square with rounding, (sum + 2) / 4. The clamps matter when a side is 1: a 1 × 4 level
    // becomes 1 × 2, each column averaged with itself.
    DdsLevel to{std::max(from.width / 2, 1u), std::max(from.height / 2, 1u), {}};
    to.pixels.resize(std::size_t{to.width} * to.height);
    for (std::uint32_t y = 0; y < to.height; ++y) {
        for (std::uint32_t x = 0; x < to.width; ++x) {
            const std::uint32_t x0 = std::min(2 * x, from.width - 1);
            const std::uint32_t x1 = std::min(2 * x + 1, from.width - 1);
            const std::uint32_t y0 = std::min(2 * y, from.height - 1);
            const std::uint32_t y1 = std::min(2 * y + 1, from.height - 1);
            for (int k = 0; k < 4; ++k) {
                const int sum = from.pixels[std::size_t{y0} * from.width + x0][k] +
                                from.pixels[std::size_t{y0} * from.width + x1][k] +
                                from.pixels[std::size_t{y1} * from.width + x0][k] +
                                from.pixels[std::size_t{y1} * from.width + x1][k];
                to.pixels[std::size_t{y} * to.width + x][k] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return to;
}

std::vector<DdsLevel> MakeLevels(const Picture& picture, bool mipMaps) {
    std::vector<DdsLevel> levels(1);
    levels[0] = {picture.width, picture.height, {}};
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            levels[0].pixels.push_back(PixelAt(picture, x, y));
        }
    }
    // Levels are added until 1 × 1: an 8 × 2 picture gives 8 × 2, 4 × 1, 2 × 1 and 1 × 1, four
    // levels.
    while (mipMaps && (levels.back().width > 1 || levels.back().height > 1)) {
        levels.push_back(Reduce(levels.back()));
    }
    return levels;
}

bool IsCompressed(DdsFormat format) {
    return format == DdsFormat::DXT1 || format == DdsFormat::DXT3 || format == DdsFormat::DXT5;
}

std::uint32_t LevelBytes(const DdsLevel& level, DdsFormat format) {
    if (!IsCompressed(format)) {
        return level.width * level.height * 4;
    }
    const std::uint32_t blockSize = format == DdsFormat::DXT1 ? 8 : 16;
    // 4 × 4 blocks also cover partial edges, at 8 bytes each for DXT1 and 16 otherwise: a 5 × 3
    // level in DXT5 takes 2 × 1 × 16 = 32 bytes.
    return (level.width + 3) / 4 * ((level.height + 3) / 4) * blockSize;
}

void PutDdsHeader(ByteWriter& out, const Picture& picture, DdsFormat format, std::uint32_t levels,
                  bool mipMaps, std::uint32_t firstLevelBytes) {
    const bool compressed = IsCompressed(format);
    for (const char c : {'D', 'D', 'S', ' '}) {
        out.WriteUInt8(static_cast<std::uint8_t>(c));
    }
    // The header proper is 124 bytes after the 4-byte magic: seven words, 11 reserved words, a
    // 32-byte pixel format, a caps word and four zeros. Level data therefore starts at byte 128.
    out.WriteUInt32(124);
    out.WriteUInt32(0x1 | 0x2 | 0x4 | 0x1000 | (mipMaps ? 0x20000 : 0) |
                    (compressed ? 0x80000 : 0x8));
    out.WriteUInt32(picture.height);
    out.WriteUInt32(picture.width);
    // For compressed formats this word holds the first level's byte count; otherwise it holds one
    // row's bytes, 4 per pixel.
    out.WriteUInt32(compressed ? firstLevelBytes : picture.width * 4);
    out.WriteUInt32(0);  // depth
    out.WriteUInt32(levels);
    for (int k = 0; k < 11; ++k) {
        out.WriteUInt32(0);
    }
    out.WriteUInt32(32);  // pixel format size
    if (compressed) {
        static const char* const kCodes[] = {"DXT1", "DXT3", "DXT5"};
        // The format's value indexes the table, so DXT1, DXT3 and DXT5 must be 0, 1 and 2.
        const char* code = kCodes[static_cast<int>(format)];
        out.WriteUInt32(0x4);
        out.Write(code, 4);
        for (int k = 0; k < 5; ++k) {
            out.WriteUInt32(0);
        }
    } else {
        const bool alpha = format == DdsFormat::A8R8G8B8;
        out.WriteUInt32(alpha ? 0x41 : 0x40);
        out.WriteUInt32(0);
        out.WriteUInt32(32);
        // These masks match PutDdsLevel's packing of alpha, red, green and blue from the high byte
        // down; only A8R8G8B8 declares the alpha mask.
        out.WriteUInt32(0x00FF0000);
        out.WriteUInt32(0x0000FF00);
        out.WriteUInt32(0x000000FF);
        out.WriteUInt32(alpha ? 0xFF000000 : 0);
    }
    out.WriteUInt32(0x1000 | (mipMaps ? 0x400008 : 0));
    for (int k = 0; k < 4; ++k) {
        out.WriteUInt32(0);
    }
}

void PutDdsLevel(ByteWriter& out, const DdsLevel& level, DdsFormat format) {
    if (!IsCompressed(format)) {
        for (const Rgba& p : level.pixels) {
            out.WriteUInt32((std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                            (std::uint32_t{p[1]} << 8) | p[2]);
        }
        return;
    }
    // Blocks go by rows from the top, left to right, with partial blocks rounded up. DXT1 uses
    // only the first 8 bytes of the buffer.
    for (std::uint32_t by = 0; by < (level.height + 3) / 4; ++by) {
        for (std::uint32_t bx = 0; bx < (level.width + 3) / 4; ++bx) {
            const auto pixels = GatherBlock(level.pixels, level.width, level.height, bx, by);
            std::uint8_t block[16];
            if (format == DdsFormat::DXT1) {
                EncodeDXT1Block(pixels.data(), block);
                out.Write(block, 8);
                continue;
            }
            if (format == DdsFormat::DXT3) {
                EncodeDXT3Block(pixels.data(), block);
            } else {
                EncodeDXT5Block(pixels.data(), block);
            }
            out.Write(block, 16);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeBMP(const Picture& picture) {
    const std::uint32_t bytesPerPixel = picture.channels;
    // Rows are padded to a multiple of 4 bytes: a 3-pixel RGB row of 9 bytes takes 12.
    const std::uint32_t stride = (picture.width * bytesPerPixel + 3) / 4 * 4;
    const std::uint32_t paletteBytes = picture.channels == 1 ? 1024 : 0;
    // 54 bytes of file and info headers (14 + 40), plus a 1024-byte palette of 256 entries for
    // grey, so a grey picture's data starts at 1078.
    const std::uint32_t dataOffset = 54 + paletteBytes;
    ByteWriter out;
    out.WriteUInt16(0x4D42);
    out.WriteUInt32(dataOffset + stride * picture.height);
    out.WriteUInt32(0);
    out.WriteUInt32(dataOffset);
    out.WriteUInt32(40);
    out.WriteUInt32(picture.width);
    // A positive height means rows are stored bottom first, as the loop below writes them.
    out.WriteUInt32(picture.height);
    out.WriteUInt16(1);
    out.WriteUInt16(bytesPerPixel * 8);
    out.WriteUInt32(0);
    out.WriteUInt32(stride * picture.height);
    out.WriteUInt32(2835);
    out.WriteUInt32(2835);
    out.WriteUInt32(picture.channels == 1 ? 256 : 0);
    out.WriteUInt32(0);
    for (std::uint32_t i = 0; i < paletteBytes / 4; ++i) {
        // Entry i repeats i in blue, green and red with a zero fourth byte, so 128 gives
        // 0x00808080, a grey ramp.
        out.WriteUInt32(i * 0x010101u);
    }
    for (std::uint32_t k = 0; k < picture.height; ++k) {
        const std::uint32_t y = picture.height - 1 - k;
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            PutStoredPixel(out, picture, x, y);
        }
        out.WriteZeros(stride - picture.width * bytesPerPixel);
    }
    return out.TakeBytes();
}

std::vector<std::uint8_t> EncodeTGA(const Picture& picture, bool runLength, bool topRowFirst) {
    ByteWriter out;
    out.WriteUInt8(0);  // no ID field
    out.WriteUInt8(0);  // no colour map
    // Type 2 is true colour and type 3 grey; run-length coding adds 8, so a run-length RGBA
    // picture is type 10.
    out.WriteUInt8((picture.channels == 1 ? 3 : 2) | (runLength ? 8 : 0));
    out.WriteZeros(9);  // colour map description and origin
    out.WriteUInt16(picture.width);
    out.WriteUInt16(picture.height);
    out.WriteUInt8(picture.channels * 8);
    // The low bits declare 8 alpha bits for four channels; 0x20 marks the top row first.
    out.WriteUInt8((picture.channels == 4 ? 8 : 0) | (topRowFirst ? 0x20 : 0));
    for (std::uint32_t k = 0; k < picture.height; ++k) {
        const std::uint32_t y = topRowFirst ? k : picture.height - 1 - k;
        if (runLength) {
            PutRunLengthRow(out, picture, y);
            continue;
        }
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            PutStoredPixel(out, picture, x, y);
        }
    }
    return out.TakeBytes();
}

std::vector<std::uint8_t> EncodeDDS(const Picture& picture, DdsFormat format, bool mipMaps) {
    // Levels are made first so that the header can give their count and the first level's size.
    const std::vector<DdsLevel> levels = MakeLevels(picture, mipMaps);
    ByteWriter out;
    PutDdsHeader(out, picture, format, static_cast<std::uint32_t>(levels.size()), mipMaps,
                 LevelBytes(levels[0], format));
    for (const DdsLevel& level : levels) {
        PutDdsLevel(out, level, format);
    }
    return out.TakeBytes();
}

void EncodeDXT1Block(const std::uint8_t* pixels, std::uint8_t* block) {
    // DXT1 treats alpha below 128 as transparent. DXT3 and DXT5 code alpha separately and call
    // EncodeColors without transparency.
    EncodeColors(pixels, true, block);
}

void EncodeDXT3Block(const std::uint8_t* pixels, std::uint8_t* block) {
    for (int p = 0; p < 16; ++p) {
        // Alpha is scaled to 4 bits with rounding, two pixels per byte with the even one in the
        // low nibble: alpha 128 gives (1920 + 127) / 255 = 8.
        const std::uint32_t nibble = (pixels[4 * p + 3] * 15u + 127) / 255;
        if (p % 2 == 0) {
            block[p / 2] = static_cast<std::uint8_t>(nibble);
        } else {
            block[p / 2] |= static_cast<std::uint8_t>(nibble << 4);
        }
    }
    EncodeColors(pixels, false, block + 8);
}

void EncodeDXT5Block(const std::uint8_t* pixels, std::uint8_t* block) {
    // a0 starts low and a1 high so that the first pixel sets both; they end as the block's largest
    // and smallest alpha.
    int a0 = 0;
    int a1 = 255;
    for (int p = 0; p < 16; ++p) {
        a0 = std::max<int>(a0, pixels[4 * p + 3]);
        a1 = std::min<int>(a1, pixels[4 * p + 3]);
    }
    // With a0 > a1 the eight values run from a0 down to a1; equal ends need index 0 only.
    int values[8] = {a0, a1};
    for (int k = 1; k <= 6; ++k) {
        // Indices 2 to 7 step from a0 toward a1 in sevenths: for 255 and 0, index 2 is 6 × 255 / 7
        // = 218.
        values[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    }
    std::uint64_t bits = std::uint64_t(a0) | (std::uint64_t(a1) << 8);
    // Each pixel's 3-bit index sits at bit 16 + 3p, after the two end bytes. When all alphas are
    // equal the loop is skipped and every index stays 0, meaning a0.
    for (int p = 0; p < 16 && a0 > a1; ++p) {
        const int alpha = pixels[4 * p + 3];
        int best = 0;
        for (int k = 1; k < 8; ++k) {
            if (std::abs(alpha - values[k]) < std::abs(alpha - values[best])) {
                best = k;
            }
        }
        bits |= std::uint64_t(best) << (16 + 3 * p);
    }
    QuenzaEngine::StoreLE(bits, block);
    EncodeColors(pixels, false, block + 8);
}

std::vector<std::uint8_t> EncodePNG(const Picture& picture, int compressionLevel) {
    std::vector<std::uint8_t> bytes = QuenzaEngine::EncodePng(
        picture.width, picture.height, picture.channels, picture.pixels, compressionLevel);
    // An empty result from the engine's encoder means it could not write the picture.
    if (bytes.empty()) {
        throw std::runtime_error("a picture of " + std::to_string(picture.width) + " x " +
                                 std::to_string(picture.height) + " cannot be written as PNG");
    }
    return bytes;
}

}  // namespace Tools
