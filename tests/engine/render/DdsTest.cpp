/*
 * Checks the DXT block routines and FileDDS against bytes built here. ExpandBits and the block
 * decoders and flippers are called directly, while DdsTest serves a header plus data through its
 * ImageFolder and opens the result as a FileDDS. The deviceFormats mask passed on opening decides
 * the path: a DXT file whose own format bit is set stays compressed, and otherwise the reader
 * decodes it to A8R8G8B8. Headers come from Header::Encode, from RenderFixture files or from
 * Tools::EncodeDDS. Damaged input must either throw FileError or make ReadLevel return false and
 * log the format message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/DxtBlocks.h"
#include "engine/render/FileDDS.h"
#include "engine/render/Image.h"
#include "engine/render/ImageTestSupport.h"
#include "tools/common/ImageWriters.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Pixels = std::array<std::uint8_t, 64>;

// Every bit is set, so every format a file can name is one the device takes, and the reader keeps
// DXT blocks compressed instead of decoding them.
constexpr std::uint32_t kAllFormats = 0xFFFFFFFF;

// Writes value little-endian into four existing bytes starting at at, so 0x1007 becomes 07 10 00
// 00; the vector is not grown, so at + 3 must already lie inside it.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
}

// A DDS header written field by field: flags 0x1007 (caps, height, width, pixel format)
// plus the extra flags, and either a four-character code or RGB masks.
struct Header {
    // The defaults describe a 4x4 DXT1 file with no mip count and depth 0, whose single level is
    // one 8-byte block.
    std::uint32_t width = 4;
    std::uint32_t height = 4;
    // ORed into the 0x1007 flags; the tests use 0x20000 to make mipMapCount count and 0x800000 to
    // make depth count.
    std::uint32_t extraFlags = 0;
    std::uint32_t mipMapCount = 0;
    std::uint32_t depth = 0;
    // 0x4 marks the four-character code form; Rgb replaces it with 0x40, or with 0x41 when there
    // is an alpha mask.
    std::uint32_t pixelFlags = 0x4;
    std::string fourCC = "DXT1";
    std::uint32_t bitCount = 0;
    // Red, green, blue and alpha masks, written at offsets 92, 96, 100 and 104.
    std::array<std::uint32_t, 4> masks{};

    // Builds the 128-byte header that precedes the data: the magic, the header size 124, the
    // flags, height before width, depth and mip count, then the 32-byte pixel format block from
    // offset 76 and the caps word 0x1000 at 108; every byte not written stays zero.
    Bytes Encode() const {
        Bytes bytes(128, 0);
        std::copy_n("DDS ", 4, bytes.begin());
        Put32(bytes, 4, 124);
        Put32(bytes, 8, 0x1007 | extraFlags);
        Put32(bytes, 12, height);
        Put32(bytes, 16, width);
        Put32(bytes, 24, depth);
        Put32(bytes, 28, mipMapCount);
        Put32(bytes, 76, 32);
        Put32(bytes, 80, pixelFlags);
        // Copies the code's characters as they are, so the four NUL characters Rgb sets leave the
        // code field zero.
        std::copy(fourCC.begin(), fourCC.end(), bytes.begin() + 84);
        Put32(bytes, 88, bitCount);
        for (int c = 0; c < 4; ++c) {
            Put32(bytes, 92 + 4 * c, masks[c]);
        }
        Put32(bytes, 108, 0x1000);
        return bytes;
    }
};

// Builds a 32-bit uncompressed header with a zero code; the alpha pixel flag is set only when
// masks[3] is nonzero, which separates A8R8G8B8 from R8G8B8 files.
Header Rgb(std::uint32_t width, std::uint32_t height, std::array<std::uint32_t, 4> masks) {
    Header header;
    header.width = width;
    header.height = height;
    header.pixelFlags = masks[3] != 0 ? 0x41 : 0x40;
    header.fourCC = std::string(4, '\0');
    header.bitCount = 32;
    header.masks = masks;
    return header;
}

// The 8 bytes of a colour block: two 5-6-5 colours and four index rows.
Bytes ColorBlock(std::uint16_t c0, std::uint16_t c1, std::array<std::uint8_t, 4> rows) {
    // Each colour is stored low byte first; each row byte holds four 2-bit indices with the
    // leftmost pixel in the lowest bits, so 0xE4 gives pixels 0 to 3 the indices 0, 1, 2 and 3.
    return {static_cast<std::uint8_t>(c0),
            static_cast<std::uint8_t>(c0 >> 8),
            static_cast<std::uint8_t>(c1),
            static_cast<std::uint8_t>(c1 >> 8),
            rows[0],
            rows[1],
            rows[2],
            rows[3]};
}

// The four bytes of pixel p in a decoded 4x4 block, where p counts across each row, so pixel 4
// starts the second row.
Bytes PixelAt(const Pixels& pixels, int p) {
    return Bytes(pixels.begin() + 4 * p, pixels.begin() + 4 * p + 4);
}

class DdsTest : public ::testing::Test {
protected:
    // Clears the log so LogCount sees only messages from this test.
    void SetUp() override { FreshLog(); }

    // Serves the bytes as x.dds and opens them; the default of no device formats makes DXT files
    // decode in software.
    std::unique_ptr<FileDDS> Open(const Bytes& bytes, std::uint32_t deviceFormats = 0) {
        folder.Serve("x.dds", bytes);
        return OpenServed(deviceFormats);
    }

    // Opens the file served last once more.
    std::unique_ptr<FileDDS> OpenServed(std::uint32_t deviceFormats) {
        // The backslash path shows up in error texts as data/x.dds.
        return std::make_unique<FileDDS>("data\\x.dds", deviceFormats);
    }

    // Returns the FileError's text, or "opened" when construction succeeds; exceptions of other
    // types pass through.
    std::string OpenError(const Bytes& bytes) {
        try {
            Open(bytes);
        } catch (const FileError& error) {
            return error.GetText();
        }
        return "opened";
    }

    // Holds the bytes Open serves; each new Serve of x.dds is what the next OpenServed reads.
    ImageFolder folder;
};

// Widening repeats the value's bits from the top: 22 is 10110 in 5 bits, filling 8 bits as
// 10110101 = 181, and 16 gives 10000100 = 132. Narrowing keeps the top bits, so 12-bit 0xABC
// becomes 0xAB, and a 0-bit field gives 0.
TEST(ExpandBitsTest, WidensByRepeatingBitsAndNarrowsToTheTopBits) {
    struct Case {
        std::uint32_t value, bits, toBits, expected;
    } cases[] = {{22, 5, 8, 181}, {31, 5, 8, 255},      {16, 5, 8, 132},
                 {63, 6, 8, 255}, {1, 1, 8, 255},       {0, 5, 8, 0},
                 {5, 0, 8, 0},    {0xABC, 12, 8, 0xAB}, {200, 8, 8, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandBits(c.value, c.bits, c.toBits), c.expected)
            << c.value << " of " << c.bits << " bits";
    }
}

TEST(DxtBlocksTest, ColorBlocksDecodeInFourAndThreeColourModes) {
    Pixels pixels{};
    // Red over blue: the two thirds between them; row 0 uses indices 0, 1, 2, 3.
    DecodeDXTColorBlock(ColorBlock(0xF800, 0x001F, {0xE4, 0, 0, 0}).data(), pixels.data());
    EXPECT_EQ(PixelAt(pixels, 0), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 1), (Bytes{0, 0, 255, 255}));
    // Index 2 is two thirds of c0 plus one third of c1: 255 * 2 / 3 = 170 red and 255 / 3 = 85
    // blue.
    EXPECT_EQ(PixelAt(pixels, 2), (Bytes{170, 0, 85, 255}));
    EXPECT_EQ(PixelAt(pixels, 3), (Bytes{85, 0, 170, 255}));
    // Rows 1 to 3 are all index 0, so pixel 15 takes c0.
    EXPECT_EQ(PixelAt(pixels, 15), (Bytes{255, 0, 0, 255}));

    // Equal colours: three-colour mode, index 3 is transparent black.
    DecodeDXTColorBlock(ColorBlock(0x07E0, 0x07E0, {0, 0, 0, 0xE4}).data(), pixels.data());
    // Row 3 byte 0xE4 puts indices 0 to 3 on pixels 12 to 15; index 2 is the midpoint, which is
    // green again here.
    EXPECT_EQ(PixelAt(pixels, 12), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 14), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 15), (Bytes{0, 0, 0, 0}));

    // Blue below red: the midpoint, then transparent black.
    DecodeDXTColorBlock(ColorBlock(0x001F, 0xF800, {0xE4, 0, 0, 0}).data(), pixels.data());
    // c0 below c1 also selects three-colour mode, and the midpoint rounds down: 255 / 2 = 127 on
    // red and on blue.
    EXPECT_EQ(PixelAt(pixels, 2), (Bytes{127, 0, 127, 255}));
    EXPECT_EQ(PixelAt(pixels, 3), (Bytes{0, 0, 0, 0}));

    // Channel widening: 5-bit red 16 gives 132.
    DecodeDXTColorBlock(ColorBlock(0x8000, 0, {0, 0, 0, 0}).data(), pixels.data());
    EXPECT_EQ(PixelAt(pixels, 0), (Bytes{132, 0, 0, 255}));
}

TEST(DxtBlocksTest, Dxt3AlphaIsFourBitsTimes17AndKeepsTheThreeColourRule) {
    // Alpha nibbles are read low nibble first, so these bytes give pixel p the value p, widened as
    // p * 17 across 0 to 255. Row byte 0xC0 gives pixels 0 to 2 index 0 and pixel 3 index 3.
    Bytes block{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    const Bytes colors = ColorBlock(0xFFFF, 0xFFFF, {0xC0, 0, 0, 0});
    block.insert(block.end(), colors.begin(), colors.end());
    Pixels pixels{};
    DecodeDXT3Block(block.data(), pixels.data());
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(pixels[4 * p + 3], 17 * p) << p;
    }
    // The colour block supplies only colour here: pixel 3 has the transparent-black index, yet its
    // alpha is the nibble 3 * 17 = 51.
    EXPECT_EQ(PixelAt(pixels, 0), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(PixelAt(pixels, 3), (Bytes{0, 0, 0, 51}));  // index 3 of equal colours: black
}

TEST(DxtBlocksTest, Dxt5AlphaInterpolatesBetweenItsEnds) {
    // Pixels 0 to 7 take the indices 0 to 7.
    std::uint64_t indices = 0;
    // Packs 3-bit indices little-endian with pixel p at bit 3p; the six bytes pushed below carry
    // pixels 0 to 15, and pixels 8 to 15 get index 0.
    for (std::uint64_t p = 0; p < 8; ++p) {
        indices |= p << (3 * p);
    }
    // With a0 above a1, indices 2 to 7 step from a0 toward a1 in sevenths, rounded down (255 * 6 /
    // 7 = 218.6 gives 218). With a0 not above a1, indices 2 to 5 step in fifths (51, 102, 153,
    // 204), index 6 is 0 and index 7 is 255.
    struct Case {
        std::uint8_t a0, a1;
        std::array<int, 8> values;
    } cases[] = {{255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
                 {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}}};
    for (const Case& c : cases) {
        Bytes block{c.a0, c.a1};
        for (int k = 0; k < 6; ++k) {
            block.push_back(static_cast<std::uint8_t>(indices >> (8 * k)));
        }
        const Bytes colors = ColorBlock(0xF800, 0, {0, 0, 0, 0});
        block.insert(block.end(), colors.begin(), colors.end());
        Pixels pixels{};
        DecodeDXT5Block(block.data(), pixels.data());
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(pixels[4 * p + 3], c.values[p]) << int(c.a0) << " pixel " << p;
        }
        // The colour block is all index 0, so pixel 0 is pure red with alpha a0.
        EXPECT_EQ(PixelAt(pixels, 0), (Bytes{255, 0, 0, c.a0}));
    }
}

TEST(DxtBlocksTest, FlipsReverseThePixelRowsOfEveryKindOfBlock) {
    // Every byte differs, so any misplaced bit shows in the decoded rows.
    const Bytes alpha{200, 20, 0x1B, 0x6E, 0xC5, 0x3A, 0x97, 0xF1};
    const Bytes colors = ColorBlock(0xF81F, 0x07E0, {0xE4, 0x1B, 0x4E, 0xB1});
    Bytes dxt = alpha;
    dxt.insert(dxt.end(), colors.begin(), colors.end());
    using Decode = void (*)(const std::uint8_t*, std::uint8_t*);
    using Flip = void (*)(std::uint8_t*, std::uint32_t);
    // DXT3 and DXT5 blocks flip their 8 alpha bytes and the colour block after them separately.
    const auto flipDxt3 = [](std::uint8_t* b, std::uint32_t rows) {
        FlipDXT3AlphaBlock(b, rows);
        FlipDXTColorBlock(b + 8, rows);
    };
    const auto flipDxt5 = [](std::uint8_t* b, std::uint32_t rows) {
        FlipDXT5AlphaBlock(b, rows);
        FlipDXTColorBlock(b + 8, rows);
    };
    struct Case {
        const char* name;
        Bytes block;
        Decode decode;
        Flip flip;
    } cases[] = {{"dxt1", colors, DecodeDXTColorBlock, FlipDXTColorBlock},
                 {"dxt3", dxt, DecodeDXT3Block, flipDxt3},
                 {"dxt5", dxt, DecodeDXT5Block, flipDxt5}};
    for (const Case& c : cases) {
        Pixels original{};
        c.decode(c.block.data(), original.data());
        // Flipping n rows reverses rows 0 to n-1 and leaves the rest: with 2 rows, row 0 takes old
        // row 1, row 1 takes old row 0, and rows 2 and 3 stay put.
        for (std::uint32_t rows : {4u, 2u, 1u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << rows << " rows");
            Bytes flipped = c.block;
            c.flip(flipped.data(), rows);
            Pixels pixels{};
            c.decode(flipped.data(), pixels.data());
            for (std::uint32_t m = 0; m < 4; ++m) {
                const std::uint32_t from = m < rows ? rows - 1 - m : m;
                EXPECT_TRUE(std::equal(pixels.begin() + 16 * m, pixels.begin() + 16 * m + 16,
                                       original.begin() + 16 * from))
                    << "row " << m;
            }
            if (c.decode == DecodeDXT5Block) {  // the alpha ends stay first
                EXPECT_TRUE(std::equal(flipped.begin(), flipped.begin() + 2, c.block.begin()));
            }
        }
    }
}

TEST_F(DdsTest, LevelSizesAndOffsetsOfAMipChain) {
    Header header;
    header.width = header.height = 256;
    // 0x20000 makes the stored mip count count.
    header.extraFlags = 0x20000;
    header.mipMapCount = 9;
    auto dds = Open(header.Encode());
    EXPECT_EQ(dds->GetMipMapCount(), 9u);
    // Level 0 is 64 x 64 blocks of 8 bytes = 32768, each level a quarter of the one before, and
    // the 2x2 and 1x1 levels still take a whole 8-byte block.
    const std::uint64_t sizes[] = {32768, 8192, 2048, 512, 128, 32, 8, 8, 8};
    std::uint64_t face = 0;
    for (std::uint32_t level = 0; level < 9; ++level) {
        EXPECT_EQ(dds->GetLevelSize(level), sizes[level]) << level;
        face += sizes[level];
    }
    // Level 3 of face 0 follows the 128-byte header and levels 0 to 2.
    EXPECT_EQ(dds->GetLevelOffset(0, 3), 128u + 32768 + 8192 + 2048);
    EXPECT_EQ(dds->GetFaceSize(), face);
    // Face 1 starts after the header plus one whole face, so the first argument is the face.
    EXPECT_EQ(dds->GetLevelOffset(1, 0), 128 + face);

    // The count is bounded by the chain's length and is at least 1.
    header.mipMapCount = 0xFFFFFFFF;
    // 256 halves down to 1 in 9 levels, so any larger count is cut to 9.
    EXPECT_EQ(Open(header.Encode())->GetMipMapCount(), 9u);
    header.mipMapCount = 0;
    EXPECT_EQ(Open(header.Encode())->GetMipMapCount(), 1u);
    header.extraFlags = 0;
    header.mipMapCount = 5;
    // Without the 0x20000 flag the stored count is ignored.
    EXPECT_EQ(Open(header.Encode())->GetMipMapCount(), 1u);

    // Uncompressed levels: rows of 4-byte pixels, times the depth.
    Header rgb = Rgb(5, 3, {0xFF0000, 0xFF00, 0xFF, 0});
    // 0x800000 makes the depth count as well.
    rgb.extraFlags = 0x820000;
    rgb.depth = 2;
    rgb.mipMapCount = 3;
    auto volume = Open(rgb.Encode());
    EXPECT_EQ(volume->GetDepth(), 2u);
    // Uncompressed files report block size 0.
    EXPECT_EQ(volume->GetBlockSize(), 0u);
    // 5 x 3 pixels of 4 bytes over 2 slices gives 120; level 1 halves to 2 x 1 x 1, giving 8
    // bytes.
    EXPECT_EQ(volume->GetLevelSize(0), 5u * 4 * 3 * 2);
    EXPECT_EQ(volume->GetLevelSize(1), 2u * 4 * 1);
}

TEST_F(DdsTest, FormatCodeFollowsTheDeviceFormats) {
    const char* codes[] = {"DXT1", "DXT2", "DXT3", "DXT4", "DXT5"};
    for (std::uint32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(codes[k]);
        Header header;
        header.fourCC = codes[k];
        // Relies on TextureFormatDXT1 to DXT5 being consecutive values in the order of codes.
        const auto own = static_cast<TextureFormat>(TextureFormatDXT1 + k);
        EXPECT_EQ(Open(header.Encode(), TextureFormatBit(own))->GetFormat(), own);
        // Every bit but the file's own forces a software decode to A8R8G8B8.
        EXPECT_EQ(Open(header.Encode(), kAllFormats & ~TextureFormatBit(own))->GetFormat(),
                  TextureFormatA8R8G8B8);
        // Block size follows the code even when decoding: 8 bytes for DXT1 and 16 for DXT2 to
        // DXT5.
        EXPECT_EQ(Open(header.Encode())->GetBlockSize(), k == 0 ? 8u : 16u);
    }
    EXPECT_EQ(Open(Rgb(1, 1, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Encode())->GetFormat(),
              TextureFormatA8R8G8B8);
    EXPECT_EQ(Open(Rgb(1, 1, {0xFF0000, 0xFF00, 0xFF, 0}).Encode())->GetFormat(),
              TextureFormatR8G8B8);
}

TEST_F(DdsTest, Dxt1FixtureDecodesToItsQuadrants) {
    // Blocks from the top: red, green, then blue, white.
    auto dds = Open(RenderFixture("eight_by_eight_dxt1.dds"));
    Image image;
    ASSERT_TRUE(dds->ReadLevel(0, image));
    ASSERT_EQ(image.GetBits(), 32u);
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            // PixelOf counts y from the bottom row, so the top blocks, red and green, appear at y
            // 4 to 7.
            const Bytes expected =
                y >= 4 ? (x < 4 ? Bytes{255, 0, 0, 255} : Bytes{0, 255, 0, 255})
                       : (x < 4 ? Bytes{0, 0, 255, 255} : Bytes{255, 255, 255, 255});
            ASSERT_EQ(PixelOf(image, x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(DdsTest, Dxt1FixtureKeptCompressedHasItsBlockRowsReversed) {
    const Bytes file = RenderFixture("eight_by_eight_dxt1.dds");
    auto dds = Open(file, TextureFormatBit(TextureFormatDXT1));
    ASSERT_EQ(dds->GetFormat(), TextureFormatDXT1);
    Image image;
    ASSERT_TRUE(dds->ReadLevel(0, image));
    EXPECT_EQ(image.GetByteSize(), 32u);
    // Two block rows of two 8-byte blocks each: the kept level holds the file's second 16 data
    // bytes first, then the first 16.
    Bytes expected(file.begin() + 128 + 16, file.end());
    expected.insert(expected.end(), file.begin() + 128, file.begin() + 128 + 16);
    EXPECT_EQ(ContentsOf(image), expected);
}

TEST_F(DdsTest, KeptBlocksDecodeToTheSamePicturesAsSoftwareDecodingAtEveryLevel) {
    Tools::Picture picture{16, 8, 4, {}};
    for (std::uint32_t i = 0; i < 16 * 8; ++i) {
        // Multiplying by 29, 53 and 2 makes neighbouring pixels differ in every channel, so a
        // block read from the wrong place shows up.
        const auto v = static_cast<std::uint8_t>(i * 29);
        picture.pixels.insert(picture.pixels.end(), {v, static_cast<std::uint8_t>(255 - v),
                                                     static_cast<std::uint8_t>(i * 2),
                                                     static_cast<std::uint8_t>(i * 53)});
    }
    using Tools::DdsFormat;
    struct Case {
        DdsFormat format;
        void (*decode)(const std::uint8_t*, std::uint8_t*);
        std::uint32_t blockSize;
    } cases[] = {{DdsFormat::DXT1, DecodeDXTColorBlock, 8},
                 {DdsFormat::DXT3, DecodeDXT3Block, 16},
                 {DdsFormat::DXT5, DecodeDXT5Block, 16}};
    for (const Case& c : cases) {
        const Bytes file = Tools::EncodeDDS(picture, c.format, true);
        // Both readers open the same served file: one keeps every DXT format, the other decodes in
        // software.
        auto keeping = Open(file, kAllFormats);
        auto decoding = OpenServed(0);
        ASSERT_EQ(keeping->GetMipMapCount(), 5u);  // 16x8 down to 1x1
        for (std::uint32_t level = 0; level < 5; ++level) {
            SCOPED_TRACE(testing::Message() << int(c.format) << " level " << level);
            Image decoded;
            Image kept;
            ASSERT_TRUE(decoding->ReadLevel(level, decoded));
            ASSERT_TRUE(keeping->ReadLevel(level, kept));
            const std::uint32_t w = decoded.GetWidth();
            const std::uint32_t h = decoded.GetHeight();
            // Kept blocks hold the picture bottom row first, like every Image.
            for (std::uint32_t by = 0; by < (h + 3) / 4; ++by) {
                for (std::uint32_t bx = 0; bx < (w + 3) / 4; ++bx) {
                    Pixels pixels{};
                    // Kept blocks are stored row by row, (w + 3) / 4 per row; for the 2x1 and 1x1
                    // levels that is one block whose extra pixels the x < w && y < h test skips.
                    c.decode(kept.GetData() + (by * ((w + 3) / 4) + bx) * c.blockSize,
                             pixels.data());
                    for (std::uint32_t p = 0; p < 16; ++p) {
                        const std::uint32_t x = bx * 4 + p % 4;
                        const std::uint32_t y = by * 4 + p / 4;
                        if (x < w && y < h) {
                            ASSERT_EQ(PixelAt(pixels, static_cast<int>(p)), PixelOf(decoded, x, y))
                                << x << ", " << y;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(DdsTest, SmallLevelTakesTheTopLeftPixelsOfItsBlock) {
    Header header;
    header.width = header.height = 2;
    Bytes file = header.Encode();
    // Row 0 (0x04) gives the two left pixels indices 0 and 1, row 1 (0x0E) gives them 2 and 3;
    // rows 2 and 3 lie outside the 2x2 level.
    const Bytes block = ColorBlock(0xF800, 0x001F, {0x04, 0x0E, 0x55, 0x55});
    file.insert(file.end(), block.begin(), block.end());
    auto dds = Open(file);
    Image image;
    ASSERT_TRUE(dds->ReadLevel(0, image));
    EXPECT_EQ(image.GetWidth(), 2u);
    // The block's first row lands on y = 1, the top row of the bottom-up image.
    EXPECT_EQ(PixelOf(image, 0, 1), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(image, 1, 1), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(image, 0, 0), (Bytes{170, 0, 85, 255}));
    EXPECT_EQ(PixelOf(image, 1, 0), (Bytes{85, 0, 170, 255}));
}

TEST_F(DdsTest, UncompressedPixelsFollowTheirMasks) {
    Bytes file = RenderFixture("two_by_one_argb.dds");
    auto dds = Open(file);
    Image image;
    ASSERT_TRUE(dds->ReadLevel(0, image));
    EXPECT_EQ(ContentsOf(image), (Bytes{1, 2, 3, 4, 250, 251, 252, 253}));

    Put32(file, 80, 0x40);  // no alpha
    // Offset 104 is the alpha mask; clearing it and the 0x1 flag yields 3-byte pixels without the
    // alpha bytes 4 and 253.
    Put32(file, 104, 0);
    dds = Open(file);
    EXPECT_EQ(dds->GetFormat(), TextureFormatR8G8B8);
    ASSERT_TRUE(dds->ReadLevel(0, image));
    EXPECT_EQ(ContentsOf(image), (Bytes{1, 2, 3, 250, 251, 252}));

    // Narrow channels are widened; the first stored row is the top row.
    Bytes narrow = Rgb(1, 2, {0xF800, 0x07E0, 0x001F, 0x10000}).Encode();
    // Pixel words are stored low byte first: 0x0001B7E0 has red 10110 = 22 widening to 181, green
    // 111111 = 63 to 255, blue 0 and the 1-bit alpha set to 255, while 0x0000001F is full blue
    // with alpha 0.
    narrow.insert(narrow.end(), {0xE0, 0xB7, 0x01, 0x00, 0x1F, 0x00, 0x00, 0x00});
    dds = Open(narrow);
    ASSERT_TRUE(dds->ReadLevel(0, image));
    // The first stored row is the top one, which is y = 1 here.
    EXPECT_EQ(PixelOf(image, 0, 1), (Bytes{181, 255, 0, 255}));
    EXPECT_EQ(PixelOf(image, 0, 0), (Bytes{0, 0, 255, 0}));
}

TEST_F(DdsTest, WrittenUncompressedChainReadsBack) {
    Tools::Picture picture{4, 2, 4, {}};
    // Pixel bytes 0, 8, up to 248 across a 4x2 picture of 4-byte pixels.
    for (std::uint8_t i = 0; i < 32; ++i) {
        picture.pixels.push_back(static_cast<std::uint8_t>(i * 8));
    }
    auto dds = Open(Tools::EncodeDDS(picture, Tools::DdsFormat::A8R8G8B8, true));
    // 4x2, 2x1 and 1x1.
    EXPECT_EQ(dds->GetMipMapCount(), 3u);
    Image image;
    ASSERT_TRUE(dds->ReadLevel(0, image));
    // Image rows run bottom-up, so the picture's second 16-byte row comes first.
    Bytes bottomUp(picture.pixels.begin() + 16, picture.pixels.end());
    bottomUp.insert(bottomUp.end(), picture.pixels.begin(), picture.pixels.begin() + 16);
    EXPECT_EQ(ContentsOf(image), bottomUp);
    ASSERT_TRUE(dds->ReadLevel(2, image));
    EXPECT_EQ(image.GetWidth(), 1u);

    dds = Open(Tools::EncodeDDS(picture, Tools::DdsFormat::X8R8G8B8, false));
    ASSERT_TRUE(dds->ReadLevel(0, image));
    // X8R8G8B8 drops each fourth byte, leaving 24-bit pixels; the top-left pixel is the picture's
    // first three bytes, and this file has no mip chain.
    EXPECT_EQ(image.GetBits(), 24u);
    EXPECT_EQ(PixelOf(image, 0, 1), (Bytes{0, 8, 16}));
}

TEST_F(DdsTest, DamagedHeadersAreRefused) {
    const std::string incorrect = "Incorrect \"data/x.dds\" file format";
    const auto changed = [](auto change) {
        Header header;
        change(header);
        return header.Encode();
    };
    // Every damaged header must fail with the same text: fewer bytes than the 128-byte header,
    // width 70000, 65535 x 65535, zero height, the depth flag with depth 0, an unknown code,
    // 24-bit pixels and the 0x20000 pixel flag.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"short", Bytes(100, 0)},
        {"too wide", changed([](Header& h) { h.width = 70000; })},
        {"too large", changed([](Header& h) { h.width = h.height = 65535; })},
        {"zero height", changed([](Header& h) { h.height = 0; })},
        {"zero depth", changed([](Header& h) { h.extraFlags = 0x800000; })},
        {"unknown code", changed([](Header& h) { h.fourCC = "ATI2"; })},
        {"24-bit pixels",
         [] {
             Header header = Rgb(2, 2, {0xFF0000, 0xFF00, 0xFF, 0});
             header.bitCount = 24;
             return header.Encode();
         }()},
        {"luminance", changed([](Header& h) { h.pixelFlags = 0x20000; })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenError(c.bytes), incorrect) << c.name;
    }
    // Neither folder serves none.dds, so opening it throws the "Failed to open" text instead of
    // the format error.
    ImageFolder other;
    other.Serve("present.dds", Bytes{1});
    try {
        FileDDS missing("data\\none.dds", 0);
        ADD_FAILURE() << "opened";
    } catch (const FileError& error) {
        EXPECT_NE(error.GetText().find("Failed to open \""), std::string::npos);
        EXPECT_NE(error.GetText().find("none.dds\" file"), std::string::npos);
    }
}

TEST_F(DdsTest, ReadingBeyondTheDataIsLoggedAndReleasesTheImage) {
    Bytes file = RenderFixture("eight_by_eight_dxt1.dds");
    Put32(file, 8, 0x21007);  // two mip levels, but the second has no data
    Put32(file, 28, 2);
    // Runs both the software decode and the kept-block path; FreshLog resets the count on each
    // pass.
    for (std::uint32_t formats : {0u, kAllFormats}) {
        FreshLog();
        auto dds = Open(file, formats);
        Image image;
        EXPECT_TRUE(dds->ReadLevel(0, image));
        EXPECT_FALSE(dds->ReadLevel(1, image));
        EXPECT_TRUE(image.IsEmpty());
        // A failed read empties the image even when it held pixels, and each of the two failures
        // logs the format message once.
        image.Create(2, 2, 24, true);
        EXPECT_FALSE(dds->ReadLevel(7, image));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(LogCount("Incorrect \"data/x.dds\" file format"), 2u);
    }
    // Dropping the last byte of level 0 makes even the first read fail.
    Bytes cut(file.begin(), file.end() - 1);
    auto dds = Open(cut);
    Image image;
    EXPECT_FALSE(dds->ReadLevel(0, image));
}

}  // namespace
}  // namespace QuenzaEngine
