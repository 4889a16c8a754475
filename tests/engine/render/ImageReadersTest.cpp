/*
 * Tests for the engine's image loading: the file extension picks a TGA, BMP, JPEG or PNG reader,
 * each reader must give pixels with the bottom row first, a header-only load gives size and depth
 * without pixels, and damaged or missing files log one message and leave the Image empty. Each
 * ImageReadersTest case runs twice, once per Storage value, because the fixture's ImageFolder
 * serves the bytes either from disk or from a pack before Image::Load reads them back under
 * "data\\". Inputs are fixture files, the tools' encoders, or PNGs built with MakePng and
 * EncodePng. Expected pixels are written top row first and flipped with BottomUp before comparing.
 * JpegSourceTest drives the JPEG source manager's libjpeg callbacks directly, without decoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FileBinary.h"
#include "engine/render/CodecTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/ImageTestSupport.h"
#include "engine/render/JpegSource.h"
#include "tools/common/ImageWriters.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Tools::Picture;

// A picture whose every byte differs from its neighbours, so that swapped channels,
// rows or columns show.
Picture Varied(std::uint32_t width, std::uint32_t height, std::uint32_t channels) {
    Picture picture{width, height, channels, {}};
    // Byte i is (i * 37 + 11) mod 256, giving 11, 48, 85 and so on. Because 37 is odd, any 256
    // consecutive bytes are all different.
    for (std::uint32_t i = 0; i < width * height * channels; ++i) {
        picture.pixels.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    return picture;
}

// The picture's rows in the Image layout: bottom row first.
Bytes BottomUp(const Bytes& topDown, std::uint32_t rowBytes) {
    Bytes out;
    // The input must hold whole rows of rowBytes each. Copying starts from the last row, so
    // {a,b,c,d,e,f} with rowBytes 3 becomes {d,e,f,a,b,c}.
    for (std::size_t end = topDown.size(); end > 0; end -= rowBytes) {
        out.insert(out.end(), topDown.begin() + static_cast<long>(end - rowBytes),
                   topDown.begin() + static_cast<long>(end));
    }
    return out;
}

Bytes Expected(const Picture& picture) {
    // One row is width * channels bytes; for example 15 for a 5-wide, 3-channel picture.
    return BottomUp(picture.pixels, picture.width * picture.channels);
}

void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // Little-endian, low byte first, and the casts keep only 16 bits. Put16(b, 12, 128) sets b[12]
    // = 0x80 and b[13] = 0.
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // Written as two little-endian halves, the low half first.
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

Bytes Cut(Bytes bytes, std::size_t removed) {
    // The bytes are taken by value, so the caller's copy keeps its tail.
    bytes.resize(bytes.size() - removed);
    return bytes;
}

// An 8-bit run-length picture of 128 by 1 pixels given by one run packet.
Bytes FullRunTga() {
    // The 18-byte TGA header: type 11 at byte 2, width at 12, height at 14, depth at 16. The
    // packet 0xFF has its high bit set, so it is a run of 0x7F + 1 = 128 copies of the one byte
    // 0x42 that follows.
    Bytes b(18, 0);
    b[2] = 11;
    Put16(b, 12, 128);
    Put16(b, 14, 1);
    b[16] = 8;
    b.push_back(0xFF);
    b.push_back(0x42);
    return b;
}

class ImageReadersTest : public ::testing::TestWithParam<Storage> {
protected:
    // Each test starts with an empty log, so LogCount sees only its own messages.
    void SetUp() override { FreshLog(); }

    // The file is served first and then loaded by its backslashed path. Log messages name it with
    // a forward slash, as "data/...".
    bool Load(const std::string& file, const Bytes& bytes, Image& image, bool readPixels = true) {
        folder.Serve(file, bytes);
        return image.Load("data\\" + file, readPixels);
    }

    // Built from the test parameter, so the same test reads through disk and through a pack.
    ImageFolder folder{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Storages, ImageReadersTest,
                         ::testing::Values(Storage::Disk, Storage::Pack), StorageName);

TEST_P(ImageReadersTest, ExtensionChoosesTheReaderInAnyCase) {
    const Bytes tga = RenderFixture("two_by_two.tga");
    const Bytes jpeg = Tools::EncodeJPEG(Varied(8, 8, 3), Tools::JpegSpace::RGB);
    struct Case {
        std::string file;
        const Bytes* bytes;
    } cases[] = {{"p.TGA", &tga}, {"p.JPEG", &jpeg}, {"p.Jpg", &jpeg}, {"p.jpeg", &jpeg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        EXPECT_TRUE(Load(c.file, *c.bytes, image));
        // The TGA fixture is 2 wide and the JPEG is 8 wide, so the width shows which reader ran.
        EXPECT_EQ(image.GetWidth(), c.bytes == &tga ? 2u : 8u);
    }
    // The whole name is reported, whatever the file holds.
    for (const std::string file : {"p.gif", "noextension"}) {
        // Reset for each name, so each message is counted exactly once.
        FreshLog();
        Image image;
        // The image is made non-empty first, so IsEmpty afterwards proves that the failed Load
        // cleared it.
        image.Create(2, 2, 24, true);
        EXPECT_FALSE(Load(file, tga, image));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(LogCount("Unknown \"data/" + file + "\" image file type"), 1u);
    }
}

TEST_P(ImageReadersTest, TgaFixturesDecodeToKnownPixels) {
    const Bytes blue{0, 0, 255}, green{0, 255, 0}, red{255, 0, 0}, white{255, 255, 255};
    Image image;
    // Stored bottom row first: blue, green; then red, white.
    Bytes file = RenderFixture("two_by_two.tga");
    ASSERT_TRUE(Load("a.tga", file, image));
    EXPECT_EQ(image.GetBits(), 24u);
    // The file's default order is bottom row first, which matches the Image layout, so the
    // contents come out in stored order.
    EXPECT_EQ(ContentsOf(image), (Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}));

    // Byte 17 is the image descriptor, and bit 5 (0x20) marks the top-left origin. The first
    // stored row, blue and green, therefore lands on y = 1, the top row in a bottom-up Image.
    file[17] = 0x20;  // the first stored row is now the top row
    ASSERT_TRUE(Load("b.tga", file, image));
    EXPECT_EQ(PixelOf(image, 0, 1), blue);
    EXPECT_EQ(PixelOf(image, 1, 1), green);
    EXPECT_EQ(PixelOf(image, 0, 0), red);
    EXPECT_EQ(PixelOf(image, 1, 0), white);

    // A 3-byte ID field, a run packet 0x83 of one pixel and a raw packet 0x03 of four.
    ASSERT_TRUE(Load("c.tga", RenderFixture("run_length.tga"), image));
    // Width 4 means the run packet 0x83 repeats its one pixel 3 + 1 = 4 times, filling the bottom
    // row. The raw packet carries four distinct pixels for the row above.
    ASSERT_EQ(image.GetWidth(), 4u);
    EXPECT_EQ(ContentsOf(image), (Bytes{30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10,  //
                                        3,  2,  1,  6,  5,  4,  9,  8,  7,  13, 12, 11}));

    ASSERT_TRUE(Load("d.tga", RenderFixture("sixteen_bit.tga"), image));
    EXPECT_EQ(image.GetBits(), 32u);
    // A 2 x 1 picture of 16-bit pixels loads as 32 bits. A 5-bit channel at its maximum of 31
    // becomes 31 << 3 = 248, and the attribute bit gives an alpha of 255 or 0.
    EXPECT_EQ(ContentsOf(image), (Bytes{248, 248, 248, 255, 248, 0, 0, 0}));
}

TEST_P(ImageReadersTest, RunLengthPictureAsLargeAsItsPacketsGiveLoads) {
    Image image;
    // The single packet ends exactly at the last pixel. The damaged case with width 129 shows that
    // one pixel more is refused.
    ASSERT_TRUE(Load("full_run.tga", FullRunTga(), image));
    EXPECT_EQ(image.GetWidth(), 128u);
    EXPECT_EQ(ContentsOf(image), Bytes(128, 0x42));
}

TEST_P(ImageReadersTest, TgaWrittenAtEveryDepthAndOrderReadsBack) {
    // This gives 3 x 2 x 2 = 12 encodings of one 5 x 3 picture.
    for (std::uint32_t channels : {1u, 3u, 4u}) {
        for (bool runLength : {false, true}) {
            for (bool topRowFirst : {false, true}) {
                SCOPED_TRACE(testing::Message() << channels << " channels, rle " << runLength
                                                << ", top first " << topRowFirst);
                Picture picture = Varied(5, 3, channels);
                // A run that crosses the raw pixels exercises both packet kinds.
                std::fill_n(picture.pixels.begin(), 3 * channels, std::uint8_t{7});
                Image image;
                ASSERT_TRUE(
                    Load("x.tga", Tools::EncodeTGA(picture, runLength, topRowFirst), image));
                // Depth follows the channels: 1 gives 8 bits, 3 gives 24 and 4 gives 32.
                EXPECT_EQ(image.GetBits(), channels * 8);
                EXPECT_EQ(ContentsOf(image), Expected(picture));
            }
        }
    }
}

TEST_P(ImageReadersTest, BmpFixturesDecodeToKnownPixels) {
    // Bottom row red, green, blue; top row white, black, grey; rows padded by 3 bytes.
    const Bytes expected{255, 0,   0,   0, 255, 0, 0,   0,   255,  //
                         255, 255, 255, 0, 0,   0, 128, 128, 128};
    Image image;
    ASSERT_TRUE(Load("a.bmp", RenderFixture("three_by_two.bmp"), image));
    EXPECT_EQ(image.GetBits(), 24u);
    EXPECT_EQ(ContentsOf(image), expected);

    // The same picture through a palette.
    ASSERT_TRUE(Load("b.bmp", RenderFixture("three_by_two_8bit.bmp"), image));
    EXPECT_EQ(image.GetBits(), 24u);
    EXPECT_EQ(ContentsOf(image), expected);
}

TEST_P(ImageReadersTest, BmpWrittenAtEveryDepthReadsBack) {
    for (std::uint32_t channels : {1u, 3u, 4u}) {
        SCOPED_TRACE(channels);
        const Picture picture = Varied(3, 4, channels);
        Image image;
        ASSERT_TRUE(Load("x.bmp", Tools::EncodeBMP(picture), image));
        // The grey bytes are expanded through the engine's own 8-to-24-bit conversion. A hand-made
        // palette expansion is not needed as the expected value.
        if (channels == 1) {  // grey through the palette comes out as 24 bits
            Image grey;
            grey.Create(3, 4, 8, true);
            const Bytes rows = Expected(picture);
            std::copy(rows.begin(), rows.end(), grey.GetData());
            grey.ConvertBits(24);
            EXPECT_EQ(ContentsOf(image), ContentsOf(grey));
        } else {
            EXPECT_EQ(ContentsOf(image), Expected(picture));
        }
    }
}

TEST_P(ImageReadersTest, BmpHonoursDataOffsetLongerInfoHeaderAndTopDownRows) {
    const Bytes plain = RenderFixture("three_by_two.bmp");
    Image expected;
    ASSERT_TRUE(Load("plain.bmp", plain, expected));

    // A 124-byte information header and a 6-byte gap before the pixels.
    // Made at its final size: see "GCC 12's false warnings" in README.md.
    Bytes longer(14 + 124 + 6 + (plain.size() - 54), 0xEE);
    // This copies the 14-byte file header and the 40-byte information header. Bytes 54 to 143 keep
    // 0xEE.
    std::copy(plain.begin(), plain.begin() + 54, longer.begin());
    std::copy(plain.begin() + 54, plain.end(), longer.begin() + 14 + 124 + 6);
    // Offset 10 holds the pixel data offset: 14 + 124 + 6 = 144.
    Put32(longer, 10, 14 + 124 + 6);
    // Offset 14 holds the information header's own size.
    Put32(longer, 14, 124);
    Image image;
    ASSERT_TRUE(Load("v5.bmp", longer, image));
    EXPECT_EQ(ContentsOf(image), ContentsOf(expected));

    // A negative height stores the top row first.
    Bytes topDown(plain.begin(), plain.begin() + 54);
    // Each stored row is 12 bytes: 3 pixels of 3 bytes plus 3 padding bytes. These two inserts
    // swap the two rows.
    topDown.insert(topDown.end(), plain.begin() + 54 + 12, plain.end());
    topDown.insert(topDown.end(), plain.begin() + 54, plain.begin() + 54 + 12);
    // Offset 22 holds the height; -2 is stored as 0xFFFFFFFE.
    Put32(topDown, 22, static_cast<std::uint32_t>(-2));
    ASSERT_TRUE(Load("topdown.bmp", topDown, image));
    EXPECT_EQ(ContentsOf(image), ContentsOf(expected));

    // An 8-bit file with a 3-entry palette: indices beyond it are black.
    Bytes small = RenderFixture("three_by_two_8bit.bmp");
    // Offset 46 holds the number of palette entries used. Blue, in the bottom row, keeps its
    // colour, while white on the top row has an index past the three entries and reads as black.
    Put32(small, 46, 3);
    ASSERT_TRUE(Load("small.bmp", small, image));
    EXPECT_EQ(PixelOf(image, 2, 0), (Bytes{0, 0, 255}));
    EXPECT_EQ(PixelOf(image, 0, 1), (Bytes{0, 0, 0}));
}

TEST_P(ImageReadersTest, JpegDecodesComponentsWithRowsBottomUp) {
    // Top half red, bottom half blue (whole 8 x 8 blocks, so the colours stay clean).
    Picture colour{16, 16, 3, {}};
    for (std::uint32_t y = 0; y < 16; ++y) {
        for (std::uint32_t x = 0; x < 16; ++x) {
            // Rows 0 to 7 are the top half, so the red and blue edge falls on a block border.
            const Bytes p = y < 8 ? Bytes{255, 0, 0} : Bytes{0, 0, 255};
            colour.pixels.insert(colour.pixels.end(), p.begin(), p.end());
        }
    }
    Picture grey{16, 16, 1, Bytes(256, 200)};
    // The first 128 bytes are the top 8 rows of 16.
    std::fill_n(grey.pixels.begin(), 128, std::uint8_t{40});
    Picture cmyk{16, 16, 4, {}};
    for (std::uint32_t i = 0; i < 256; ++i) {
        const Bytes p = i < 128 ? Bytes{10, 100, 200, 250} : Bytes{250, 200, 100, 10};
        cmyk.pixels.insert(cmyk.pixels.end(), p.begin(), p.end());
    }
    struct Case {
        const Picture* picture;
        Tools::JpegSpace space;
    } cases[] = {{&colour, Tools::JpegSpace::RGB},
                 {&grey, Tools::JpegSpace::Grey},
                 {&cmyk, Tools::JpegSpace::CMYK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture->channels);
        Image image;
        ASSERT_TRUE(Load("x.jpg", Tools::EncodeJPEG(*c.picture, c.space), image));
        // A CMYK file loads as 32 bits and a grey file as 8, one byte per coded component.
        ASSERT_EQ(image.GetBits(), c.picture->channels * 8);
        const Bytes expected = Expected(*c.picture);
        const Bytes decoded = ContentsOf(image);
        ASSERT_EQ(decoded.size(), expected.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            // Lossy coding may move a byte by up to 4 levels.
            ASSERT_NEAR(decoded[i], expected[i], 4) << "byte " << i;
        }
    }
}

// A flat picture codes each 8x8 block in a few bits, fewer than a byte: a file
// is refused as too small for its size only below one bit a block.
TEST_P(ImageReadersTest, FlatJpegOfFewBitsPerBlockLoads) {
    // That is 1024 / 8 = 128 blocks a side, so 16384 blocks in all.
    Tools::Picture flat{1024, 1024, 1, Bytes(1024 * 1024, 0x80)};
    const Bytes jpeg = Tools::EncodeJPEG(flat, Tools::JpegSpace::Grey);
    ASSERT_LT(jpeg.size(), 128u * 128u);  // under a byte a block
    Image image;
    ASSERT_TRUE(Load("flat.jpg", jpeg, image));
    EXPECT_EQ(image.GetWidth(), 1024u);
    EXPECT_EQ(ContentsOf(image), Bytes(1024 * 1024, 0x80));
}

TEST_P(ImageReadersTest, JpegOfManyPiecesMatchesLibjpegExactly) {
    const Bytes jpeg = Tools::EncodeJPEG(Varied(96, 64, 3), Tools::JpegSpace::RGB);
    // More than 3 * 4096 bytes, so the source manager must refill at least four times from a disk
    // file.
    ASSERT_GT(jpeg.size(), 3 * 4096u);
    Image image;
    ASSERT_TRUE(Load("x.jpg", jpeg, image));
    // The reference decoder gives rows top first, 96 * 3 bytes each.
    EXPECT_EQ(ContentsOf(image), BottomUp(DecodeJpegReference(jpeg), 96 * 3));
    // Without its end marker the file still gives the whole picture.
    Image unended;
    // Cutting 2 bytes removes the final FF D9 marker. The source manager then supplies its own end
    // marker, as JpegSourceTest shows, so the decode still completes.
    ASSERT_TRUE(Load("y.jpg", Cut(jpeg, 2), unended));
    EXPECT_EQ(ContentsOf(unended), ContentsOf(image));
    EXPECT_EQ(LogCount("Error"), 0u);
}

// A PNG file and the Image it must give: bits and rows top row first.
struct PngCase {
    const char* name;
    PngSource source;
    std::uint32_t bits;
    std::vector<Bytes> rows;
};

std::vector<PngCase> PngCases() {
    // Palette entries 0, 1 and 2 are red, green and blue.
    const std::vector<png_color> palette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    std::vector<PngCase> cases;
    const auto add = [&cases](const char* name, PngSource source, std::uint32_t bits,
                              std::vector<Bytes> rows) {
        cases.push_back({name, std::move(source), bits, std::move(rows)});
    };
    const std::vector<Bytes> rgb{{255, 0, 0, 0, 255, 0, 0, 0, 255},
                                 {10, 20, 30, 40, 50, 60, 70, 80, 90}};
    add("rgb", MakePng(3, 2, PNG_COLOR_TYPE_RGB, 8, rgb), 24, rgb);
    const std::vector<Bytes> rgba{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}};
    add("rgba", MakePng(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba), 32, rgba);
    const std::vector<Bytes> grey{{0, 128, 255}, {1, 2, 3}};
    add("grey", MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 8, grey), 8, grey);
    // Four 2-bit samples per byte, high bits first. 0x18 is 00 01 10 00, giving 0, 1, 2 times 85 =
    // 0, 85, 170. 0xF0 gives 3, 3, 0, which is 255, 255, 0; the last sample of each byte is
    // padding.
    add("grey 2-bit", MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 2, {{0x18}, {0xF0}}), 8,
        {{0, 85, 170}, {255, 255, 0}});
    // Grey with alpha becomes 32 bits: the grey is copied into three channels and the alpha is
    // kept.
    add("grey with alpha", MakePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{10, 200, 20, 0}}), 32,
        {{10, 10, 10, 200, 20, 20, 20, 0}});

    PngSource keyedGrey = MakePng(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{10, 20, 30}});
    // Only the pixel equal to the transparent grey 20 gets alpha 0. The others get 255, and the
    // picture loads as 32 bits.
    keyedGrey.transparentGrey = 20;
    add("grey with transparency", keyedGrey, 32,
        {{10, 10, 10, 255, 20, 20, 20, 0, 30, 30, 30, 255}});

    PngSource indexed = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1, 2}, {2, 1, 0}});
    indexed.palette = palette;
    add("palette", indexed, 24,
        {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 0, 255, 0, 255, 0, 255, 0, 0}});
    // Two 4-bit indices per byte, high nibble first: 0x21 gives 2 then 1, and 0x00 gives 0 plus a
    // padding nibble. The result is blue, green, red.
    PngSource packed = MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x21, 0x00}});
    packed.palette = palette;
    add("palette 4-bit", packed, 24, {{0, 0, 255, 0, 255, 0, 255, 0, 0}});
    PngSource keyed = MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1, 2}});
    keyed.palette = palette;
    // Entries 0 and 1 get alpha 255 and 128. Entry 2 has no alpha listed and comes out 255.
    keyed.paletteAlpha = {255, 128};
    add("palette with transparency", keyed, 32, {{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255}});

    // Each 16-bit sample keeps its high byte: 0x12AB becomes 0x12 and 0x80 0x00 becomes 0x80.
    add("rgb 16-bit",
        MakePng(2, 1, PNG_COLOR_TYPE_RGB, 16,
                {{0x12, 0xAB, 0x34, 0xCD, 0x56, 0xEF, 0xFF, 0xFF, 0x00, 0xFF, 0x80, 0x00}}),
        24, {{0x12, 0x34, 0x56, 0xFF, 0x00, 0x80}});

    // Interlaced pictures large enough for every pass to hold pixels.
    const Picture varied = Varied(9, 9, 3);
    std::vector<Bytes> variedRows;
    for (std::uint32_t y = 0; y < 9; ++y) {
        // Row y starts at y * 27 bytes, which is 9 pixels of 3 bytes.
        const auto first = varied.pixels.begin() + y * 27;
        variedRows.emplace_back(first, first + 27);
    }
    add("interlaced rgb", MakePng(9, 9, PNG_COLOR_TYPE_RGB, 8, variedRows, true), 24, variedRows);
    std::vector<Bytes> greyAlpha16;
    std::vector<Bytes> greyAlphaImage;
    for (std::uint8_t y = 0; y < 3; ++y) {
        Bytes row;
        Bytes image;
        for (std::uint8_t x = 0; x < 3; ++x) {
            // The value runs from 0 to 40 * 2 + 10 * 2 = 100, so alpha = 255 - value stays in
            // range.
            const auto value = static_cast<std::uint8_t>(40 * y + 10 * x);
            const auto alpha = static_cast<std::uint8_t>(255 - value);
            // High bytes first: the low bytes 0x77 and 0x11 are the ones the 8-bit image drops.
            row.insert(row.end(), {value, 0x77, alpha, 0x11});
            image.insert(image.end(), {value, value, value, alpha});
        }
        greyAlpha16.push_back(row);
        greyAlphaImage.push_back(image);
    }
    add("interlaced grey with alpha 16-bit",
        MakePng(3, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 16, greyAlpha16, true), 32, greyAlphaImage);
    return cases;
}

TEST_P(ImageReadersTest, PngDecodesEveryColourTypeToItsPixels) {
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(Load("x.png", EncodePng(c.source), image));
        EXPECT_EQ(image.GetWidth(), c.source.width);
        EXPECT_EQ(image.GetHeight(), c.source.height);
        ASSERT_EQ(image.GetBits(), c.bits);
        Bytes topDown;
        for (const Bytes& row : c.rows) {
            topDown.insert(topDown.end(), row.begin(), row.end());
        }
        // One row is width * bits / 8 bytes; for example 3 * 24 / 8 = 9 for "rgb".
        EXPECT_EQ(ContentsOf(image), BottomUp(topDown, c.source.width * c.bits / 8));
    }
    EXPECT_EQ(LogCount("Error"), 0u);
}

// The engine's own PNG encoder (screenshots, data tools) against its reader.
TEST_P(ImageReadersTest, EncodedPngReadsBackToItsPixels) {
    for (const std::uint32_t channels : {1u, 3u, 4u}) {
        SCOPED_TRACE(channels);
        const Picture picture = Varied(5, 3, channels);
        Image image;
        ASSERT_TRUE(Load("x.png", Tools::EncodePNG(picture), image));
        EXPECT_EQ(image.GetWidth(), 5u);
        EXPECT_EQ(image.GetHeight(), 3u);
        ASSERT_EQ(image.GetBits(), channels * 8);
        EXPECT_EQ(ContentsOf(image), Expected(picture));
    }
    // A 2 x 2 picture of 3 channels needs 12 bytes, so 11 makes the encoder throw.
    EXPECT_THROW(Tools::EncodePNG(Picture{2, 2, 3, Bytes(11, 0)}), std::runtime_error);
    EXPECT_EQ(LogCount("Error"), 0u);
}

TEST_P(ImageReadersTest, HeaderOnlyGivesSizeAndDepthWithoutPixels) {
    // 3 rows of 5 RGBA pixels, 20 bytes each.
    const PngSource png =
        MakePng(5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, std::vector<Bytes>(3, Bytes(20, 9)));
    struct Case {
        std::string file;
        Bytes bytes;
        std::uint32_t width, height, bits;
    } cases[] = {
        {"a.tga", RenderFixture("two_by_two.tga"), 2, 2, 24},
        {"b.tga", RenderFixture("sixteen_bit.tga"), 2, 1, 32},
        {"c.bmp", RenderFixture("three_by_two_8bit.bmp"), 3, 2, 24},
        {"d.bmp", Tools::EncodeBMP(Varied(4, 5, 4)), 4, 5, 32},
        {"e.jpg", Tools::EncodeJPEG(Varied(7, 6, 1), Tools::JpegSpace::Grey), 7, 6, 8},
        {"f.jpg", Tools::EncodeJPEG(Varied(9, 2, 3), Tools::JpegSpace::RGB), 9, 2, 24},
        {"g.png", EncodePng(png), 5, 3, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(Load(c.file, c.bytes, image, false));
        EXPECT_FALSE(image.IsEmpty());
        // The size and depth are set without a pixel buffer, so the image is neither empty nor
        // holding data.
        EXPECT_FALSE(image.HasData());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetBits(), c.bits);
    }
}

// Damaged files: each gives its error in the log and leaves the image empty, which
// is what makes a texture use the placeholder picture.
struct DamagedCase {
    std::string file;
    // A maker rather than bytes, so each of the two loads in the test gets a fresh copy.
    std::function<Bytes()> bytes;
    // An empty string means the "Incorrect ... file format" message is expected.
    std::string error;     // empty: the format error
    bool inHeader = true;  // also refused when only the header is read
};

std::vector<DamagedCase> DamagedCases() {
    const auto tga = [] { return RenderFixture("two_by_two.tga"); };
    const auto bmp = [] { return RenderFixture("three_by_two.bmp"); };
    const auto jpeg = [] { return Tools::EncodeJPEG(Varied(16, 16, 3), Tools::JpegSpace::RGB); };
    const auto png = [] {
        // Large enough that cutting it in half cuts the pixel data, not the header.
        const Picture varied = Varied(32, 32, 3);
        std::vector<Bytes> rows;
        for (std::uint32_t y = 0; y < 32; ++y) {
            const auto first = varied.pixels.begin() + y * 96;
            rows.emplace_back(first, first + 96);
        }
        return EncodePng(MakePng(32, 32, PNG_COLOR_TYPE_RGB, 8, rows));
    };
    // Wraps a maker and an edit into a new maker. Both are captured by value, so the result
    // outlives this call.
    const auto with = [](std::function<Bytes()> make, std::function<void(Bytes&)> change) {
        return [make, change] {
            Bytes bytes = make();
            change(bytes);
            return bytes;
        };
    };
    // Cases marked false keep an intact header, so a header-only load of them succeeds; the others
    // fail even then. For example, cutting 20 bytes from the 30-byte two_by_two.tga leaves less
    // than its 18-byte header.
    return {
        {"short_header.tga", [] { return Cut(RenderFixture("two_by_two.tga"), 20); }, ""},
        {"cut_pixels.tga", [] { return Cut(RenderFixture("two_by_two.tga"), 3); }, "", false},
        {"cut_raw_packet.tga", [] { return Cut(RenderFixture("run_length.tga"), 2); }, "", false},
        {"missing_packets.tga", [] { return Cut(RenderFixture("run_length.tga"), 13); }, "", false},
        {"cut_run_packet.tga", [] { return Cut(RenderFixture("run_length.tga"), 15); }, "", false},
        {"depth_15.tga", with(tga, [](Bytes& b) { b[16] = 15; }), ""},
        // Found by fuzzing: a run-length header alone declaring about 1 GB.
        {"header_alone.tga",
         [] { return ReadNative(fs::path(QUENZA_TEST_DIR) / "fuzz/findings/tga/tga-1.bin"); }, "",
         false},
        // Found by fuzzing: 42 bytes declaring a grey picture of 10504 x 34816.
        {"larger_than_its_bytes_can_code.jpg",
         [] { return ReadNative(fs::path(QUENZA_TEST_DIR) / "fuzz/findings/jpeg/jpeg-1.bin"); }, "",
         false},
        {"one_pixel_more_than_the_packets_give.tga",
         [] {
             Bytes b = FullRunTga();
             // A width of 129 against a run of 128 leaves one pixel uncoded. The header itself
             // stays valid, which is why this case is marked false.
             Put16(b, 12, 129);
             return b;
         },
         "", false},
        {"zero_width.tga", with(tga, [](Bytes& b) { Put16(b, 12, 0); }), ""},
        {"id_past_end.tga", with(tga, [](Bytes& b) { b[0] = 200; }), "", false},
        {"huge.tga",
         with(tga,
              [](Bytes& b) {
                  // 65535 x 65535 at 3 bytes a pixel is about 12.9 GB. This is refused from the
                  // header alone.
                  Put16(b, 12, 65535);
                  Put16(b, 14, 65535);
              }),
         ""},
        {"signature.bmp",
         with(bmp,
              [](Bytes& b) {
                  // The first two bytes no longer hold the "BM" signature.
                  b[0] = 'X';
                  b[1] = 'X';
              }),
         ""},
        {"rle8.bmp",
         [] {
             Bytes b = RenderFixture("three_by_two_8bit.bmp");
             // Offset 30 holds the compression field, and 1 is 8-bit run-length. This gives the
             // "Unsupported" message instead of "Incorrect".
             Put32(b, 30, 1);
             return b;
         },
         "Unsupported \"data/rle8.bmp\" file format"},
        {"huge_width.bmp", with(bmp, [](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); }), ""},
        {"negative_width.bmp", with(bmp, [](Bytes& b) { Put32(b, 18, 0xFFFFFFFD); }), ""},
        {"zero_height.bmp", with(bmp, [](Bytes& b) { Put32(b, 22, 0); }), ""},
        {"cut_pixels.bmp", [] { return Cut(RenderFixture("three_by_two.bmp"), 4); }, ""},
        {"short_header.bmp", [] { return Cut(RenderFixture("three_by_two.bmp"), 30); }, ""},
        {"sixteen_bits.bmp", with(bmp, [](Bytes& b) { Put16(b, 28, 16); }), ""},
        {"four_bits.bmp", with(bmp, [](Bytes& b) { Put16(b, 28, 4); }), ""},
        {"core_header.bmp", with(bmp, [](Bytes& b) { Put32(b, 14, 12); }), ""},
        {"offset_past_end.bmp", with(bmp, [](Bytes& b) { Put32(b, 10, 5000); }), ""},
        {"offset_in_header.bmp", with(bmp, [](Bytes& b) { Put32(b, 10, 20); }), ""},
        {"garbage.jpg", [] { return Bytes(300, 0x5A); }, ""},
        {"empty.jpg", [] { return Bytes(); }, ""},
        {"cut_header.jpg", [jpeg] { return Cut(jpeg(), jpeg().size() - 30); }, ""},
        {"cut_pixels.jpg", [jpeg] { return Cut(jpeg(), jpeg().size() / 3); }, "", false},
        {"garbage.png", [] { return Bytes(300, 0x5A); }, ""},
        {"cut.png", [png] { return Cut(png(), png().size() / 2); }, "", false},
        {"no_end.png", [png] { return Cut(png(), 12); }, "", false},
    };
}

TEST_P(ImageReadersTest, DamagedFilesGiveTheirErrorAndLeaveTheImageEmpty) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.file);
        FreshLog();
        Image image;
        // The image is made non-empty first, so IsEmpty below shows that the failed Load emptied
        // it.
        image.Create(2, 2, 24, true);
        EXPECT_FALSE(Load(c.file, c.bytes(), image));
        EXPECT_TRUE(image.IsEmpty());
        const std::string error =
            c.error.empty() ? "Incorrect \"data/" + c.file + "\" file format" : c.error;
        // The damage must be reported exactly once, and the whole log is printed if not.
        EXPECT_EQ(LogCount(error), 1u) << LogText();
        Image header;
        // A header-only load succeeds exactly when the damage lies past the header.
        EXPECT_EQ(Load(c.file, c.bytes(), header, false), !c.inHeader);
    }
}

TEST_P(ImageReadersTest, MissingFileIsLoggedForEveryReader) {
    folder.Serve("present.png", Bytes{1});
    for (const std::string file : {"none.bmp", "none.tga", "none.jpg", "none.png"}) {
        FreshLog();
        Image image;
        // Nothing was served under these names, so the open itself fails.
        EXPECT_FALSE(image.Load("data\\" + file, true));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(LogCount("Failed to open \""), 1u);
        // Checked apart from "Failed to open" because the message is "Failed to open \"<path>\"
        // file".
        EXPECT_EQ(LogCount(file + "\" file"), 1u);
    }
}

// The JPEG source manager alone, on a decompressor that reads nothing itself.
class JpegSourceTest : public ::testing::Test {
protected:
    JpegSourceTest() {
        // The error manager is attached before jpeg_create_decompress, which libjpeg requires.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
    }
    ~JpegSourceTest() override { jpeg_destroy_decompress(&info); }

    // The bytes handed out by the next refill.
    Bytes Fill() {
        // The refill moves the window; these are the bytes it now exposes.
        EXPECT_TRUE(info.src->fill_input_buffer(&info));
        return Bytes(info.src->next_input_byte,
                     info.src->next_input_byte + info.src->bytes_in_buffer);
    }

    static Bytes Numbered(std::size_t size) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // Byte i is (i * 7) mod 256.
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        }
        return bytes;
    }

    jpeg_error_mgr errors{};
    jpeg_decompress_struct info{};
    // FF D9 is the JPEG end-of-image marker.
    const Bytes endMarker{0xFF, 0xD9};
};

TEST_F(JpegSourceTest, MemoryBlockIsHandedOverInPlaceThenTheEndMarker) {
    Bytes block = Numbered(1000);
    FileBinary file("block", 0, 0, static_cast<std::uint32_t>(block.size()), block.data(), false);
    JpegSetSource(&info, &file);
    // Setting the source reads nothing; the first refill does.
    EXPECT_EQ(info.src->bytes_in_buffer, 0u);
    info.src->init_source(&info);
    ASSERT_TRUE(info.src->fill_input_buffer(&info));
    // The same pointer shows that a block of this size is exposed in place, not copied.
    EXPECT_EQ(info.src->next_input_byte, block.data());
    EXPECT_EQ(info.src->bytes_in_buffer, 1000u);
    // Once the data is used up, each refill supplies the end marker again.
    EXPECT_EQ(Fill(), endMarker);
    EXPECT_EQ(Fill(), endMarker);
}

TEST_F(JpegSourceTest, DiskFileComesInPiecesOf4096) {
    TempFolder temp;
    const Bytes bytes = Numbered(5000);
    WriteNative(temp.Native("x.jpg"), bytes);
    FileBinary file(temp.Path("x.jpg"), 0, 0);
    // No memory block, so the source reads the file itself.
    ASSERT_EQ(file.GetMemory(), nullptr);
    JpegSetSource(&info, &file);
    EXPECT_EQ(Fill(), Bytes(bytes.begin(), bytes.begin() + 4096));
    // 5000 = 4096 + 904: the second piece is the 904-byte remainder.
    EXPECT_EQ(Fill(), Bytes(bytes.begin() + 4096, bytes.end()));
    EXPECT_EQ(Fill(), endMarker);
}

TEST_F(JpegSourceTest, SkippingCrossesPieces) {
    Bytes block = Numbered(10000);
    FileBinary file("block", 0, 0, static_cast<std::uint32_t>(block.size()), block.data(), false);
    JpegSetSource(&info, &file);
    info.src->fill_input_buffer(&info);
    info.src->skip_input_data(&info, 5000);
    EXPECT_EQ(*info.src->next_input_byte, block[5000]);
    // Memory blocks are also exposed in 4096-byte pieces. Skipping 5000 uses up the first piece,
    // refills with bytes 4096 to 8191 and skips 904 more, leaving 8192 - 5000 = 3192.
    EXPECT_EQ(info.src->bytes_in_buffer, 8192u - 5000u);
    info.src->skip_input_data(&info, 0);
    EXPECT_EQ(*info.src->next_input_byte, block[5000]);
    // Skipping past the end goes on into the inserted end marker.
    info.src->skip_input_data(&info, 5001);
    EXPECT_EQ(info.src->bytes_in_buffer, 1u);
    EXPECT_EQ(*info.src->next_input_byte, 0xD9);
}

}  // namespace
}  // namespace QuenzaEngine
