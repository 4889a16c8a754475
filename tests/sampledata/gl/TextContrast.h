#pragma once
// How well a printed text stands out in a drawn frame: the frame with the
// text against the same frame without it, judged at the pixels the text
// alone changes.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tools/mkdata/Contrast.h"
#include "tools/mkdata/Fonts.h"

namespace SampleData::TestSupport {

// The least contrast ratio between a text and what lies behind it.
constexpr double kLeastContrast = 4.5;

inline bool SamePixel(const std::uint8_t* p, const std::uint8_t* q) {
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

inline double PixelLuminance(const std::uint8_t* pixel) {
    return Tools::Luminance(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0);
}

// The luminance of a font's fill drawn in a tint of channels 0 .. 1.
inline double TintedFill(const Tools::FontEntry& font, float red, float green, float blue) {
    const auto fill = static_cast<std::uint32_t>(std::stoul(font.fill, nullptr, 16));
    return Tools::Luminance(red * ((fill >> 16) & 0xFF) / 255.0,
                            green * ((fill >> 8) & 0xFF) / 255.0, blue * (fill & 0xFF) / 255.0);
}

// The luminance of an outlined font's outline, the ground its fill stands on
// wherever it is printed.
inline double OutlineLuminance(const Tools::FontEntry& font) {
    return Tools::Luminance(
        static_cast<std::uint32_t>(std::stoul(font.outlineColour, nullptr, 16)));
}

// The sample data's fonts by name, as the data tool's table gives them.
inline std::map<std::string, Tools::FontEntry> FontTable() {
    std::ifstream table(std::string(QUENZA_TEST_DIR) + "/../tools/mkdata/fonts.table");
    std::stringstream text;
    text << table.rdbuf();
    std::map<std::string, Tools::FontEntry> fonts;
    for (const Tools::FontEntry& font : Tools::ParseFontTable(text.str())) {
        fonts[font.name] = font;
    }
    return fonts;
}

// A box of frame pixels, rows counted from the bottom as the GUI counts.
struct PixelBox {
    unsigned left = 0;
    unsigned bottom = 0;
    unsigned right = 0;
    unsigned top = 0;
};

// The contrast of a text of the luminance against the frame `behind` at the
// pixels of the box where `shown` differs from it: the value that all but a
// tenth of them reach; kLeastContrast when the text changes no pixel there.
inline double PrintedContrast(double luminance, const QuenzaEngine::Image& shown,
                              const QuenzaEngine::Image& behind, const PixelBox& box) {
    std::vector<double> contrasts;
    for (unsigned y = box.bottom; y < box.top; ++y) {
        for (unsigned x = box.left; x < box.right; ++x) {
            const std::uint8_t* pixel = behind.GetPixel(x, y);
            if (!SamePixel(shown.GetPixel(x, y), pixel)) {
                contrasts.push_back(Tools::Contrast(luminance, PixelLuminance(pixel)));
            }
        }
    }
    if (contrasts.empty()) {
        return kLeastContrast;  // nothing printed
    }
    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10, contrasts.end());
    return contrasts[contrasts.size() / 10];
}

// How the printed text itself stands out: at the pixels of the box where
// `shown` differs from `behind`, each shown pixel against the pixel behind
// it, as the eye compares them; the contrast that the given share of them
// reaches or passes (a quarter: the strokes' cores, the anti-aliased edges
// left aside). 1 when the text changes no pixel there.
inline double ShownContrast(const QuenzaEngine::Image& shown, const QuenzaEngine::Image& behind,
                            const PixelBox& box, double share = 0.25) {
    std::vector<double> contrasts;
    for (unsigned y = box.bottom; y < box.top; ++y) {
        for (unsigned x = box.left; x < box.right; ++x) {
            const std::uint8_t* pixel = behind.GetPixel(x, y);
            const std::uint8_t* printed = shown.GetPixel(x, y);
            if (!SamePixel(printed, pixel)) {
                contrasts.push_back(
                    Tools::Contrast(PixelLuminance(printed), PixelLuminance(pixel)));
            }
        }
    }
    if (contrasts.empty()) {
        return 1.0;
    }
    const auto at = static_cast<std::size_t>((1.0 - share) * (contrasts.size() - 1));
    std::nth_element(contrasts.begin(), contrasts.begin() + at, contrasts.end());
    return contrasts[at];
}

}  // namespace SampleData::TestSupport
