/*
 * Checks the Image pixel buffer by building tiny images from known byte lists, running one
 * operation and comparing the exact bytes that result. Make, Contents and Pixel are the only
 * bridges to the buffer: Make creates the shape and copies the bytes in, and the other two copy a
 * whole buffer or a single pixel out. Operations that take an optional out image are tested both
 * ways, showing the source left as it was when out is given and rewritten in place otherwise. The
 * resampling tests trace the positions and weights that kernels 0, 1 and 2 (nearest, bilinear,
 * bicubic) produce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/Image.h"

namespace {

using QuenzaEngine::Color;
using QuenzaEngine::Error;
using QuenzaEngine::Image;
using Bytes = std::vector<std::uint8_t>;

// An image of the given size and depth holding the bytes, row 0 first.
void Make(Image& image, std::uint32_t width, std::uint32_t height, std::uint32_t bits,
          const Bytes& bytes) {
    // Passing true allocates pixels; the assert returns from the helper before the copy when the
    // list's length differs from width x height x bits / 8 bytes.
    image.Create(width, height, bits, true);
    ASSERT_EQ(bytes.size(), image.GetByteSize());
    std::copy(bytes.begin(), bytes.end(), image.GetData());
}

Bytes Contents(const Image& image) {
    return Bytes(image.GetData(), image.GetData() + image.GetByteSize());
}

// Takes bits / 8 bytes from the pixel's address: 1 for grey, 3 for 24-bit, 4 for 32-bit.
Bytes Pixel(const Image& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = image.GetPixel(x, y);
    return Bytes(p, p + image.GetBits() / 8);
}

TEST(ImageTest, CreateSizesTheBufferAndKeepsPixelsForTheSameShape) {
    Image image;
    EXPECT_TRUE(image.IsEmpty());
    image.Create(3, 2, 24, true);
    EXPECT_FALSE(image.IsEmpty());
    // 3 x 2 pixels x 3 bytes = 18, so byte 17 is the last one.
    EXPECT_EQ(image.GetByteSize(), 18u);
    image.GetData()[17] = 42;

    // The same width, height and depth keep the buffer, so the 42 written above survives.
    image.Create(3, 2, 24, true);
    EXPECT_EQ(image.GetData()[17], 42);

    // 2 x 3 x 3 is also 18 bytes, yet the byte is cleared: the shape, not the byte count, decides
    // whether pixels are kept.
    image.Create(2, 3, 24, true);  // another shape starts over
    EXPECT_EQ(image.GetData()[17], 0);

    Image header;
    // Without pixels only the shape is kept: the size still counts 5 x 5 x 4 = 100 bytes and the
    // image is not empty, though HasData is false.
    header.Create(5, 5, 32, false);
    EXPECT_FALSE(header.IsEmpty());
    EXPECT_FALSE(header.HasData());
    EXPECT_EQ(header.GetByteSize(), 100u);

    Image blocks;  // a compressed level stores its own size
    // The fifth argument replaces the 4 x 4 x 4 = 64 bytes the shape alone would give.
    blocks.Create(4, 4, 32, true, 8);
    EXPECT_EQ(blocks.GetByteSize(), 8u);

    // Release drops shape and buffer alike, leaving width 0.
    image.Release();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(image.HasData());
    EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(ImageTest, CreateRefusesSizesThatCannotBeHeld) {
    struct Case {
        std::uint32_t width, height, bits;
    };
    // Refused: a zero side, a side of 65536, depths other than 8, 24 and 32, 65535 x 65535 x 4 =
    // 17,179,344,900 bytes, and 32769 x 32768 = 1,073,774,592 bytes, just over 2^30.
    for (Case c : {Case{0, 4, 24}, Case{4, 0, 24}, Case{65536, 1, 8}, Case{1, 65536, 8},
                   Case{4, 4, 16}, Case{4, 4, 0}, Case{65535, 65535, 32}, Case{32769, 32768, 8}}) {
        Image image;
        EXPECT_THROW(image.Create(c.width, c.height, c.bits, true), Error)
            << c.width << " x " << c.height << " x " << c.bits;
        // A refused Create leaves the image empty rather than half shaped.
        EXPECT_TRUE(image.IsEmpty());
    }
    Image image;
    // A side of 65535 is accepted, here as 262,140 bytes of shape without pixels.
    EXPECT_NO_THROW(image.Create(65535, 1, 32, false));
}

TEST(ImageTest, OperationsOnPixelsNeedAPixelBuffer) {
    Image empty;
    Image header;
    header.Create(4, 4, 24, false);
    Image blocks;
    // A level created with its own byte size holds no plain pixels, so it is refused like the
    // header-only and the empty image.
    blocks.Create(8, 8, 32, true, 32);
    Image out;
    for (Image* image : {&empty, &header, &blocks}) {
        EXPECT_THROW(image->Fill(Color(1, 1, 1, 1)), Error);
        EXPECT_THROW(image->Resample(2, 2, 0, &out), Error);
        EXPECT_THROW(image->ConvertBits(8), Error);
        EXPECT_THROW(image->SwapRedBlue(), Error);
        EXPECT_THROW(image->CopyRect(0, 0, 1, 1, out), Error);
    }
}

TEST(ImageTest, CopyIsExactAndCopyingAnEmptyImageEmpties) {
    Image source;
    Make(source, 2, 1, 32, {1, 2, 3, 4, 5, 6, 7, 8});
    Image copy;
    copy.Create(9, 9, 8, true);
    // Copy replaces the 9 x 9 grey shape wholly with the source's width, depth and bytes.
    copy.Copy(source);
    EXPECT_EQ(copy.GetWidth(), 2u);
    EXPECT_EQ(copy.GetBits(), 32u);
    EXPECT_EQ(Contents(copy), Contents(source));

    Image empty;
    // Copying an empty source empties the target instead of keeping its old pixels.
    copy.Copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(ImageTest, CopyRectClipsToTheImageAndStartsAtRowY) {
    Image image;  // 3 x 3 grey, value 10 x row + column
    Make(image, 3, 3, 8, {0, 1, 2, 10, 11, 12, 20, 21, 22});
    Image rect;
    // The 5 x 5 request is cut to what lies between (1, 1) and the edges: 3 - 1 = 2 columns and 2
    // rows, so rows 1 and 2 from column 1.
    image.CopyRect(1, 1, 5, 5, rect);
    EXPECT_EQ(rect.GetWidth(), 2u);
    EXPECT_EQ(rect.GetHeight(), 2u);
    EXPECT_EQ(Contents(rect), (Bytes{11, 12, 21, 22}));

    // A start at or past the width, or a zero width, leaves nothing to copy and throws.
    EXPECT_THROW(image.CopyRect(4, 0, 1, 1, rect), Error);
    EXPECT_THROW(image.CopyRect(3, 0, 1, 1, rect), Error);  // nothing left to copy
    EXPECT_THROW(image.CopyRect(0, 0, 0, 1, rect), Error);

    // Source and target may be one image: the 2 x 1 rectangle from row 2 replaces the whole 3 x 3
    // image.
    image.CopyRect(0, 2, 2, 1, image);  // into itself
    EXPECT_EQ(Contents(image), (Bytes{20, 21}));
}

TEST(ImageTest, NearestTakesPositionsFromTheCornerSamples) {
    Image image;
    Make(image, 2, 2, 8, {1, 2, 3, 4});
    Image out;
    // The expected rows fit position j x (2 - 1) / (4 - 1), truncated: j = 0, 1, 2 give 0, 1/3,
    // 2/3, all sample 0, and only j = 3 reaches sample 1, hence 1, 1, 1, 2.
    image.Resample(4, 4, 0, &out);
    EXPECT_EQ(Contents(out), (Bytes{1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 3, 3, 3, 4}));
    EXPECT_EQ(Contents(image), (Bytes{1, 2, 3, 4}));  // the source is unchanged
}

TEST(ImageTest, ResamplingToTheSameSizeCopies) {
    Image image;
    Make(image, 2, 1, 24, {1, 2, 3, 4, 5, 6});
    for (int kernel : {0, 1, 2}) {
        Image out;
        // An equal size gives an exact copy with each of the three kernels; kernel 3 is refused
        // below.
        image.Resample(2, 1, kernel, &out);
        EXPECT_EQ(Contents(out), Contents(image)) << kernel;
    }
    Image out;
    EXPECT_THROW(image.Resample(3, 1, 3, &out), Error);
}

TEST(ImageTest, BilinearWeighsFourNeighboursWithTheLastRowSteppedBack) {
    Image image;  // bottom row 0, 100; top row 200, 40
    Make(image, 2, 2, 8, {0, 100, 200, 40});
    // Resize works in place. The middle row lies halfway: 100 = (0 + 200) / 2 on the left, 85 = (0
    // + 100 + 200 + 40) / 4 in the centre, 70 = (100 + 40) / 2 on the right.
    image.Resize(3, 3, 1);
    // First pixel and first row from the first source row; last column from the last
    // source column only; the last row is 255/256 of the top row and 1/256 of the one below.
    EXPECT_EQ(Contents(image), (Bytes{0, 50, 100, 100, 85, 70, 199, 119, 40}));
}

TEST(ImageTest, BilinearKeepsEveryChannelApart) {
    Image image;
    Make(image, 2, 1, 32, {0, 255, 10, 200, 255, 0, 30, 100});
    // Halfway between 0 and 255 in either direction truncates to 127; each channel blends only
    // with the same channel: 10 and 30 give 20, 200 and 100 give 150.
    image.Resize(3, 1, 1);
    EXPECT_EQ(Pixel(image, 1, 0), (Bytes{127, 127, 20, 150}));
}

// Sizes of 1 on either side: a single output sample takes the first source sample, and a
// single source sample is spread everywhere; nothing divides by zero or reads outside.
TEST(ImageTest, ResamplingFromAndToSizeOneIsDefinedForEveryKernel) {
    for (int kernel : {0, 1, 2}) {
        Image row;
        Make(row, 3, 1, 8, {0, 90, 180});
        Image out;
        // The end samples land exactly on the source's first and last values with every kernel.
        row.Resample(4, 1, kernel, &out);
        EXPECT_EQ(Pixel(out, 0, 0), Bytes{0}) << kernel;
        EXPECT_EQ(Pixel(out, 3, 0), Bytes{180}) << kernel;
        // A single output sample takes the first source sample, 0, not an average of the row.
        row.Resample(1, 1, kernel, &out);
        EXPECT_EQ(Contents(out), Bytes{0}) << kernel;
        row.Resample(1, 5, kernel, &out);
        EXPECT_EQ(Contents(out), (Bytes{0, 0, 0, 0, 0})) << kernel;

        Image dot;
        Make(dot, 1, 1, 24, {7, 8, 9});
        dot.Resample(3, 2, kernel, &out);
        for (std::uint32_t k = 0; k < 6; ++k) {
            EXPECT_EQ(Pixel(out, k % 3, k / 3), (Bytes{7, 8, 9})) << kernel;
        }
    }
    Image row;
    Make(row, 3, 1, 8, {0, 90, 180});
    // Positions run in 1/256 steps: output 1 lies at 2 x 256 / 3 = 170, so 90 x 170 / 256 = 59;
    // output 2 at 341 = 256 + 85, so 90 + 90 x 85 / 256 = 119.
    row.Resize(4, 1, 1);
    EXPECT_EQ(Contents(row), (Bytes{0, 59, 119, 180}));
}

// A wide picture: (W - 1) x j x 256 passes 32 bits here, which must not wrap positions.
TEST(ImageTest, ResamplingAWideImageKeepsPositionsInOrder) {
    Image ramp;
    // The ramp climbs one step every 20 columns, from 0 to 249.
    ramp.Create(5000, 1, 8, true);
    for (std::uint32_t x = 0; x < 5000; ++x) {
        ramp.GetData()[x] = static_cast<std::uint8_t>(x / 20);
    }
    for (int kernel : {0, 1, 2}) {
        Image out;
        ramp.Resample(4000, 1, kernel, &out);
        for (std::uint32_t j = 0; j < 4000; ++j) {
            // The exact position j x 4999 / 3999 is worked out in 64 bits before dividing by the
            // ramp's 20; one step of difference is allowed.
            const int expected = static_cast<int>(std::uint64_t{j} * 4999 / 3999 / 20);
            ASSERT_NEAR(out.GetData()[j], expected, 1) << kernel << " at " << j;
        }
        // The last output maps to the last sample, 4999 / 20 = 249; the middle one to 2000 x 4999
        // / 3999 = 2500, and 2500 / 20 = 125.
        EXPECT_EQ(out.GetData()[3999], 249) << kernel;
        EXPECT_EQ(out.GetData()[2000], 125) << kernel;
    }
}

TEST(ImageTest, CubicPassesThroughTheSecondSample) {
    // At t = 0 the result is p1 exactly, whatever the other samples are, even ones outside 0..255.
    EXPECT_EQ(Image::Cubic(9, 77, -30, 400, 0), 77);
    for (int t : {0, 1, 64, 127}) {
        EXPECT_EQ(Image::Cubic(123, 123, 123, 123, t), 123) << t;
    }
    // Here a = 20, b = -30, c = 20 and u = 0.5, so ((10 - 30) x 0.5 + 20) x 0.5 + 10 = 15.
    EXPECT_EQ(Image::Cubic(0, 10, 20, 30, 64), 15);  // a straight line stays straight

    // The fixed-point result follows the real cubic even for the most extreme samples.
    struct Case {
        int p0, p1, p2, p3, t;
    };
    for (Case c : {Case{0, 255, 0, 255, 127}, Case{255, 0, 255, 0, 100},
                   Case{-64, 318, -64, 318, 127}, Case{318, -64, 318, -64, 90}}) {
        // t counts 128ths, so 127 is the last step before p2; the reference evaluates the same
        // cubic in doubles and floors it, and the result may differ by 1.
        const double u = c.t / 128.0;
        const double a = (c.p3 - c.p2) - (c.p0 - c.p1);
        const double b = (c.p0 - c.p1) - a;
        const double cc = c.p2 - c.p0;
        const double expected = std::floor(((a * u + b) * u + cc) * u + c.p1);
        EXPECT_NEAR(Image::Cubic(c.p0, c.p1, c.p2, c.p3, c.t), expected, 1.0)
            << c.p0 << " " << c.p1 << " " << c.t;
    }
}

TEST(ImageTest, BicubicReproducesFlatAreasAndStaysInRange) {
    Image flat;
    flat.Create(3, 3, 24, true);
    flat.Fill(Color(0.2f, 0.4f, 0.6f, 1.0f));
    Image out;
    // A flat 3 x 3 grown to 7 x 5 with the cubic kernel must stay exactly flat in all 35 pixels;
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
    flat.Resample(7, 5, 2, &out);
    for (std::uint32_t k = 0; k < 35; ++k) {
        EXPECT_EQ(Pixel(out, k % 7, k / 7), (Bytes{51, 102, 153}));
    }

    Image checker;  // the overshoot of sharp edges is clamped to 0..255
    Make(checker, 4, 1, 8, {0, 255, 0, 255});
    checker.Resample(10, 1, 2, &out);
    EXPECT_EQ(Pixel(out, 0, 0), Bytes{0});
    EXPECT_EQ(Pixel(out, 9, 0), Bytes{255});
}

TEST(ImageTest, SwapRedBlueExchangesTheFirstAndThirdChannel) {
    Image rgb;
    Make(rgb, 2, 1, 24, {1, 2, 3, 4, 5, 6});
    // Bytes 0 and 2 of each 3-byte pixel trade places; byte 1 stays.
    rgb.SwapRedBlue();
    EXPECT_EQ(Contents(rgb), (Bytes{3, 2, 1, 6, 5, 4}));

    Image rgba;
    Make(rgba, 1, 1, 32, {1, 2, 3, 4});
    Image out;
    // With out, the 32-bit source keeps its order and the alpha byte passes through unchanged.
    rgba.SwapRedBlue(&out);
    EXPECT_EQ(Contents(out), (Bytes{3, 2, 1, 4}));
    EXPECT_EQ(Contents(rgba), (Bytes{1, 2, 3, 4}));

    Image grey;
    Make(grey, 2, 1, 8, {1, 2});
    // A grey image has no channels to swap, so out receives the bytes as they are.
    grey.SwapRedBlue(&out);
    EXPECT_EQ(Contents(out), (Bytes{1, 2}));
}

TEST(ImageTest, ConvertBitsBetweenEveryPairOfDepths) {
    struct Case {
        std::uint32_t from;
        Bytes pixel;
        std::uint32_t to;
        Bytes expected;
    };
    // Grey spreads to every channel, alpha included; colour to grey weighs red, green and blue by
    // 0.222, 0.707 and 0.071 and truncates 142.45 to 142; 32 bits to grey keeps the alpha byte; a
    // new alpha is 255.
    const Case cases[] = {
        {8, {90}, 24, {90, 90, 90}},
        {8, {90}, 32, {90, 90, 90, 90}},  // alpha follows the grey value
        {24, {100, 150, 200}, 8, {142}},  // 22.2 + 106.05 + 14.2
        {24, {255, 255, 255}, 8, {255}},
        {24, {1, 2, 3}, 32, {1, 2, 3, 255}},
        {32, {10, 20, 30, 40}, 8, {40}},  // the alpha channel, not a grey
        {32, {10, 20, 30, 40}, 24, {10, 20, 30}},
        {24, {1, 2, 3}, 24, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Image image;
        Make(image, 1, 1, c.from, c.pixel);
        Image out;
        // Converting into out leaves the source's bytes as they were, as checked just below.
        image.ConvertBits(c.to, &out);
        EXPECT_EQ(out.GetBits(), c.to);
        EXPECT_EQ(Contents(out), c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(Contents(image), c.pixel);

        image.ConvertBits(c.to);
        EXPECT_EQ(image.GetBits(), c.to);
        EXPECT_EQ(Contents(image), c.expected) << c.from << " to " << c.to << " in place";
    }
    Image image;
    Make(image, 1, 1, 8, {1});
    // 16 bits is not one of 8, 24 or 32, so the conversion throws.
    EXPECT_THROW(image.ConvertBits(16), Error);
}

TEST(ImageTest, PasteCopiesTheOverlapRowByRowFromTheTilesOwnRows) {
    Image canvas;
    canvas.Create(4, 3, 8, true);
    Image tile;  // 3 x 2, value 10 x row + column + 1
    Make(tile, 3, 2, 8, {1, 2, 3, 11, 12, 13});
    // Only the overlap is written: columns 2 and 3 of row 2 receive the tile's row 0, columns 0
    // and 1, values 1 and 2; the tile's row 1 would fall above the canvas.
    canvas.Paste(2, 2, tile);  // overhangs the right and the top edge
    EXPECT_EQ(Contents(canvas), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));

    Image out;
    // Into out, the canvas is copied first, then the tile's two rows land on rows 0 and 1 over
    // columns 0 to 2; the canvas keeps its bytes.
    canvas.Paste(0, 0, tile, &out);
    EXPECT_EQ(Contents(out), (Bytes{1, 2, 3, 0, 11, 12, 13, 0, 0, 0, 1, 2}));
    EXPECT_EQ(Contents(canvas), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));

    canvas.Paste(4, 0, tile);  // starts past the right edge: nothing
    canvas.Paste(0, 3, tile);
    // A start of 0xFFFFFFFF must not wrap round to a position inside the canvas.
    canvas.Paste(0xFFFFFFFFu, 0, tile);
    EXPECT_EQ(Contents(canvas), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
}

TEST(ImageTest, PasteConvertsTheSourceToTheDestinationDepth) {
    Image canvas;
    canvas.Create(2, 1, 24, true);
    Image tile;
    Make(tile, 1, 1, 32, {9, 8, 7, 6});
    // The 32-bit tile is converted to 24 bits before pasting, dropping its alpha 6; the tile
    // itself keeps its depth.
    canvas.Paste(1, 0, tile);
    EXPECT_EQ(Contents(canvas), (Bytes{0, 0, 0, 9, 8, 7}));
    EXPECT_EQ(tile.GetBits(), 32u);
}

TEST(ImageTest, FillStoresTheLowBitsOfTruncatedChannels) {
    struct Case {
        std::uint32_t bits;
        Color color;
        Bytes expected;
    };
    // Channels are scaled by 255, truncated and stored as their low 8 bits: 0.999 gives 254, 0.5
    // gives 127, 2.0 gives 510 stored as 254, -0.5 gives -127 stored as 0x81; grey weighs red by
    // 0.222, so 56.
    const Case cases[] = {
        {32, Color(1.0f, 0.999f, 0.0f, 0.5f), {255, 254, 0, 127}},
        {24, Color(0.2f, 0.4f, 0.6f, 0.0f), {51, 102, 153}},
        {24, Color(2.0f, -0.5f, 0.0f, 1.0f), {254, 0x81, 0}},
        {8, Color(1.0f, 1.0f, 1.0f, 0.0f), {255}},
        {8, Color(1.0f, 0.0f, 0.0f, 1.0f), {56}},  // 0.222 x 255, alpha weighs nothing
    };
    for (const Case& c : cases) {
        Image image;
        image.Create(2, 1, c.bits, true);
        image.Fill(c.color);
        EXPECT_EQ(Pixel(image, 0, 0), c.expected) << c.bits;
        EXPECT_EQ(Pixel(image, 1, 0), c.expected) << c.bits;
    }
    Image source;
    source.Create(1, 2, 24, false);  // filling into out needs only the shape
    Image out;
    // Out takes the source's 1 x 2 x 24 shape and is filled with blue, 0, 0, 255 in each pixel.
    source.Fill(Color(0, 0, 1, 1), &out);
    EXPECT_EQ(Contents(out), (Bytes{0, 0, 255, 0, 0, 255}));
}

TEST(ImageTest, PlaceholderIsAYellowAndBlackCheckerboard) {
    Image image;
    image.Create(3, 3, 8, true);
    // The 3 x 3 grey image is replaced entirely by a 64 x 64 x 24 one.
    image.CreatePlaceholder();
    ASSERT_EQ(image.GetWidth(), 64u);
    ASSERT_EQ(image.GetHeight(), 64u);
    ASSERT_EQ(image.GetBits(), 24u);
    const Bytes yellow{255, 255, 0};
    const Bytes black{0, 0, 0};
    // Squares are 8 pixels wide, coloured by whether x / 8 + y / 8 is even (yellow) or odd
    // (black): (7, 15) gives 0 + 1, black; (63, 63) gives 7 + 7, yellow.
    EXPECT_EQ(Pixel(image, 0, 0), yellow);
    EXPECT_EQ(Pixel(image, 8, 0), black);
    EXPECT_EQ(Pixel(image, 8, 8), yellow);
    EXPECT_EQ(Pixel(image, 7, 15), black);
    EXPECT_EQ(Pixel(image, 63, 63), yellow);
    EXPECT_EQ(Pixel(image, 63, 0), black);
}

}  // namespace
