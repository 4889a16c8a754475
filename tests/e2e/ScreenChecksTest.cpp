// The screen checks on small drawn pictures: a text that runs out of its box
// or off the picture, a text too faint for what lies behind it, a part that
// covers another; and the contact sheet's layout.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/e2e/ScreenChecks.h"

namespace Mirabon::EndToEnd {
namespace {

using QuenzaEngine::Image;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kPaper{0xF4, 0xE8, 0xD0};
constexpr Rgb kInk{0x3A, 0x24, 0x18};
// Beige on the paper: 1.4:1.
constexpr Rgb kFaint{0xD8, 0xC4, 0xA0};

void Fill(Image& image, const FrameBox& box, Rgb colour) {
    for (int y = box.bottom; y < box.top; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            std::uint8_t* pixel =
                image.GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
    }
}

// A 64 x 48 picture of paper.
void Paper(Image& image) {
    image.Create(64, 48, 24, true);
    Fill(image, {0, 0, 64, 48}, kPaper);
}

// The paper with a "text": two strokes of the colour across the box.
void Printed(Image& image, const FrameBox& glyphs, Rgb colour) {
    Paper(image);
    Fill(image, {glyphs.left, glyphs.bottom, glyphs.right, glyphs.bottom + 2}, colour);
    Fill(image, {glyphs.left, glyphs.top - 2, glyphs.right, glyphs.top}, colour);
    Fill(image, {glyphs.left, glyphs.bottom, glyphs.left + 2, glyphs.top}, colour);
}

TEST(ScreenChecksTest, TextFaultsFindGlyphsOutsideTheirBoxOrThePictureAndFaintInk) {
    Image behind;
    Paper(behind);
    const FrameBox control{10, 10, 40, 30};
    struct Case {
        const char* what;
        FrameBox glyphs;
        Rgb colour;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"inside", {12, 12, 38, 28}, kInk, {}},
        {"within the slack", {9, 12, 41, 28}, kInk, {}},
        {"past the right edge of its box",
         {12, 12, 50, 28},
         kInk,
         {"t: glyphs [12,12 38x16] run out of [10,10 30x20]"}},
        {"cut at the picture's left edge",
         {0, 12, 20, 28},
         kInk,
         {"t: cut at the picture's edge, glyphs [0,12 20x16]"}},
        {"faint", {12, 12, 38, 28}, kFaint, {"t: contrast 1.40 at [12,12 26x16]"}},
    };
    for (const Case& c : cases) {
        Image alone;
        Printed(alone, c.glyphs, c.colour);
        EXPECT_EQ(TextFaults("t", control, alone, behind), c.faults) << c.what;
    }
    // A line caught fading in on the scrolling credits is judged by its box
    // alone.
    Image fading;
    Printed(fading, {12, 12, 50, 28}, kFaint);
    EXPECT_EQ(TextFaults("t", control, fading, behind, true),
              std::vector<std::string>{"t: glyphs [12,12 38x16] run out of [10,10 30x20]"});
    // A text that changes nothing (an empty line, a faded one) has no fault.
    EXPECT_EQ(TextFaults("t", control, behind, behind), std::vector<std::string>{});
}

// A button's cream letters with a thin dark outline: readable on their
// outline, not on the orange alone.
TEST(ScreenChecksTest, AnOutlinedTextStandsOutByItsFillAgainstItsOutline) {
    constexpr Rgb kOrange{0xE8, 0xA0, 0x50};
    constexpr Rgb kCream{0xFF, 0xF4, 0xE0};
    constexpr Rgb kBrown{0x4A, 0x2C, 0x1C};
    const FrameBox control{10, 10, 40, 30};
    const FrameBox glyphs{12, 12, 38, 28};
    Image behind;
    behind.Create(64, 48, 24, true);
    Fill(behind, {0, 0, 64, 48}, kOrange);
    Image outlined;
    outlined.Copy(behind);
    Fill(outlined, glyphs, kBrown);
    Fill(outlined, {13, 13, 37, 27}, kCream);
    EXPECT_EQ(TextFaults("t", control, outlined, behind), std::vector<std::string>{});
    EXPECT_LT(TextContrast(outlined, behind, glyphs), 4.5);
    EXPECT_GT(InkContrast(outlined, behind, glyphs), 4.5);
    Image bare;
    bare.Copy(behind);
    Fill(bare, {13, 13, 37, 27}, kCream);
    EXPECT_EQ(TextFaults("t", control, bare, behind),
              std::vector<std::string>{"t: contrast 2.01 at [13,13 24x14]"});
}

// Gold letters with a wide dark outline, landed over the café: on a light
// band their outline stands out but the word reads faint; on a dark band it
// reads. Only a text judged as a whole word is held to its surroundings.
TEST(ScreenChecksTest, AWholeWordReadsByItsBodyAgainstItsSurroundings) {
    constexpr Rgb kGold{0xFF, 0xD6, 0x6B};
    const FrameBox control{0, 0, 64, 48};
    const FrameBox glyphs{12, 12, 40, 30};
    const auto landed = [&](Rgb band, Image& behind, Image& alone) {
        behind.Create(64, 48, 24, true);
        Fill(behind, {0, 0, 64, 48}, band);
        alone.Copy(behind);
        Fill(alone, glyphs, kInk);
        Fill(alone, {15, 15, 37, 27}, kGold);
    };
    Image behind;
    Image alone;
    landed(kPaper, behind, alone);
    const std::optional<double> faint = WordContrast(alone, behind, glyphs);
    ASSERT_TRUE(faint.has_value());
    EXPECT_LT(*faint, 1.5);
    EXPECT_EQ(TextFaults("t", control, alone, behind), std::vector<std::string>{});
    EXPECT_EQ(TextFaults("t", control, alone, behind, false, true),
              std::vector<std::string>{
                  "t: word contrast 1.15 against its surroundings at [12,12 28x18]"});
    landed(kInk, behind, alone);
    EXPECT_GT(WordContrast(alone, behind, glyphs).value_or(0.0), 4.5);
    EXPECT_EQ(TextFaults("t", control, alone, behind, false, true), std::vector<std::string>{});
    // Strokes too thin for a body are judged by their ink alone.
    Image thin;
    Printed(thin, {12, 12, 38, 28}, kInk);
    Image paper;
    Paper(paper);
    EXPECT_FALSE(WordContrast(thin, paper, {12, 12, 38, 28}).has_value());
    EXPECT_EQ(TextFaults("t", control, thin, paper, false, true), std::vector<std::string>{});
}

TEST(ScreenChecksTest, ChangedBoxAndPixelsMeasureWhatDiffers) {
    Image a;
    Image b;
    Paper(a);
    Paper(b);
    EXPECT_FALSE(ChangedBox(a, b).has_value());
    Fill(b, {5, 7, 9, 8}, kInk);
    Fill(b, {20, 30, 21, 33}, kInk);
    EXPECT_EQ(ChangedBox(a, b), (FrameBox{5, 7, 21, 33}));
    EXPECT_EQ(ChangedPixels(a, b, {0, 0, 64, 48}), 7u);
    EXPECT_EQ(ChangedPixels(a, b, {0, 0, 10, 10}), 4u);
}

// A balloon (the front part) over a button (the back part): the frames with
// both, without the balloon and without either.
TEST(ScreenChecksTest, APartCoversAnotherOnceItHidesMoreThanAnEdgeOfIt) {
    const FrameBox button{20, 10, 60, 40};
    Image withoutBoth;
    Paper(withoutBoth);
    Image withoutFront;
    Paper(withoutFront);
    Fill(withoutFront, button, kInk);
    struct Case {
        const char* what;
        FrameBox balloon;
        std::size_t hidden;
        bool covers;
    };
    const Case cases[] = {
        {"apart", {0, 0, 19, 48}, 0, false},
        {"touching along an edge", {0, 0, 21, 20}, 10, false},
        {"over a corner", {0, 0, 30, 20}, 100, true},
        {"over the whole button", {15, 5, 64, 45}, 1200, true},
    };
    for (const Case& c : cases) {
        Image all;
        Paper(all);
        Fill(all, button, kInk);
        Fill(all, c.balloon, kFaint);
        const Overlap overlap = OverlapOf(all, withoutFront, withoutBoth);
        EXPECT_EQ(overlap.back, 1200u) << c.what;
        EXPECT_EQ(overlap.hidden, c.hidden) << c.what;
        EXPECT_EQ(overlap.covers, c.covers) << c.what;
    }
    // The button in front of the balloon hides nothing of the button: the
    // order of the pair is tried both ways.
    Image balloonBehind;
    Paper(balloonBehind);
    Fill(balloonBehind, {0, 0, 30, 20}, kFaint);
    Fill(balloonBehind, button, kInk);
    EXPECT_FALSE(OverlapOf(balloonBehind, withoutFront, withoutBoth).covers);
}

TEST(ScreenChecksTest, TheContactSheetPutsThePicturesInRowsFromTheTopLeft) {
    Image red;
    Image blue;
    red.Create(4, 3, 24, true);
    blue.Create(4, 3, 24, true);
    Fill(red, {0, 0, 4, 3}, {0xFF, 0, 0});
    Fill(blue, {0, 0, 4, 3}, {0, 0, 0xFF});
    Image sheet;
    ContactSheet({&red, &blue, &red}, 2, 1, sheet);
    ASSERT_EQ(sheet.GetWidth(), 11u);
    ASSERT_EQ(sheet.GetHeight(), 9u);
    // Rows count from the bottom: the first row of pictures is the top one.
    EXPECT_EQ(sheet.GetPixel(1, 7)[0], 0xFF);
    EXPECT_EQ(sheet.GetPixel(6, 7)[2], 0xFF);
    EXPECT_EQ(sheet.GetPixel(1, 3)[0], 0xFF);
    EXPECT_EQ(sheet.GetPixel(6, 3)[2], sheet.GetPixel(0, 0)[2]);
    Image small;
    Image big;
    big.Create(8, 8, 24, true);
    Fill(big, {0, 0, 8, 8}, {0, 0, 0});
    Fill(big, {0, 0, 2, 2}, {0xFF, 0xFF, 0xFF});
    Shrink(big, 4, small);
    ASSERT_EQ(small.GetWidth(), 2u);
    EXPECT_EQ(small.GetPixel(0, 0)[0], 0x3F);
    EXPECT_EQ(small.GetPixel(1, 1)[0], 0);
}

}  // namespace
}  // namespace Mirabon::EndToEnd
