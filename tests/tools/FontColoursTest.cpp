// The colours of the sample data's fonts against the flat colours they are
// printed on: dark text on the cream panels and the console's backdrop, the
// buttons' caption on caramel, and the fill of each outlined font against
// its own outline.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tools/mkdata/Contrast.h"
#include "tools/mkdata/Fonts.h"
#include "tools/mkdata/Palette.h"

namespace Tools {
namespace {

std::map<std::string, FontEntry> FontTable() {
    std::ifstream in(std::string(QUENZA_TEST_DIR) + "/../tools/mkdata/fonts.table");
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, FontEntry> fonts;
    for (const FontEntry& font : ParseFontTable(text.str())) {
        fonts[font.name] = font;
    }
    return fonts;
}

std::uint32_t Rgb(const std::string& hex) {
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

TEST(FontColoursTest, EveryFontStandsOutFromTheColourItIsPrintedOn) {
    const std::map<std::string, FontEntry> fonts = FontTable();
    ASSERT_FALSE(fonts.empty());
    struct Case {
        const char* font;
        std::uint32_t ground;
        double least;
    };
    // The caption on caramel keeps a margin above 4.5: the button's shading
    // lightens and darkens the caramel around its flat colour.
    const Case cases[] = {
        {"console", Palette::kCream, 4.5},  {"common", Palette::kCream, 4.5},
        {"common_0", Palette::kCream, 4.5}, {"common_1", Palette::kCream, 4.5},
        {"common_2", Palette::kCream, 4.5}, {"title", Palette::kCream, 4.5},
        {"label", Palette::kCream, 4.5},    {"small", Palette::kCream, 4.5},
        {"label", Palette::kCaramel, 4.8},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(fonts.count(c.font), 1u) << c.font;
        const FontEntry& font = fonts.at(c.font);
        EXPECT_GE(Contrast(Luminance(Rgb(font.fill)), Luminance(c.ground)), c.least)
            << c.font << " on " << std::hex << c.ground;
    }
    for (const auto& [name, font] : fonts) {
        if (font.outline > 0) {
            EXPECT_GE(Contrast(Luminance(Rgb(font.fill)), Luminance(Rgb(font.outlineColour))), 4.5)
                << name;
        }
    }
}

}  // namespace
}  // namespace Tools
