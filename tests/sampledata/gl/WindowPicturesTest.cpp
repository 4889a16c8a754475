// Every window of the sample data drawn with OpenGL on SDL's offscreen
// driver at 1024 x 768 over the menu background, in English and in Russian,
// after its panels have popped in; each frame is written as a PNG below <build>/sample_windows/
// for people to look at, and every window must change more than a few
// pixels of the background. Each text of each window is measured against
// what the frame shows behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"
#include "tools/mkdata/Fonts.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

constexpr unsigned kWidth = TestSupport::kSceneWidth;
constexpr unsigned kHeight = TestSupport::kSceneHeight;
// The least contrast ratio between a text and what lies behind it.
constexpr double kLeastContrast = 4.5;

// The relative luminance of an sRGB colour of channels 0 .. 1.
double Luminance(double red, double green, double blue) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Luminance(const std::uint8_t* pixel) {
    return Luminance(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0);
}

// The luminance of a colour written RRGGBB.
double Luminance(const std::string& hex) {
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb)};
    return Luminance(pixel);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool SamePixel(const std::uint8_t* p, const std::uint8_t* q) {
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

class WindowPicturesTest : public TestSupport::SampleSceneFixture {
protected:
    void Open(const std::string& language) {
        OpenScene(language, {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                             "data\\ui\\resources_introduction_comics.xml",
                             "data\\ui\\background\\resources_basic.xml",
                             "data\\ui\\background\\resources_additional.xml"});
    }

    // Draws the window over the background; whether it shows anything the
    // background alone (`bare`) does not.
    bool Picture(const std::string& name, const std::filesystem::path& file, const Image& bare) {
        OpenWindow(name);
        Image frame;
        Capture(16, frame);
        WriteBytes(file, EncodeFrame(frame));
        window.reset();
        std::size_t changed = 0;
        for (unsigned y = 0; y < kHeight; y += 8) {
            for (unsigned x = 0; x < kWidth; x += 8) {
                changed += SamePixel(frame.GetPixel(x, y), bare.GetPixel(x, y)) ? 0 : 1;
            }
        }
        return changed > 100;
    }

    std::vector<GUITools::GUITextControl*> TextControls() const {
        std::vector<GUITools::GUITextControl*> texts;
        for (GUITools::GUIControl* control : window->GetControls()) {
            if (auto* text = dynamic_cast<GUITools::GUITextControl*>(control)) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    static void SetAlpha(GUITools::GUITextControl* text, float alpha) {
        Color color = text->GetColor();
        color.a = alpha;
        text->SetColor(color);
    }

    // The contrast of the text against the frame `behind` at the pixels the
    // text alone covers: the value that all but a tenth of them reach. An
    // outlined font's fill stands against its own outline instead.
    double TextContrast(GUITools::GUITextControl* text, const Image& behind,
                        const Tools::FontEntry& font) {
        const Color& tint = text->GetColor();
        const std::uint32_t fill = std::stoul(font.fill, nullptr, 16);
        const double luminance =
            Luminance(tint.r * ((fill >> 16) & 0xFF) / 255.0, tint.g * ((fill >> 8) & 0xFF) / 255.0,
                      tint.b * (fill & 0xFF) / 255.0);
        if (font.outline >= 2) {
            return Contrast(luminance, Luminance(font.outlineColour));
        }
        SetAlpha(text, 1.0f);
        Image shown;
        Capture(1, shown);
        SetAlpha(text, 0.0f);
        // Within the control's box and a little around it: the background's
        // clouds drift even while the clock stands still.
        const QuenzaEngine::GUIWindow* widget = text->GetWindow();
        const Vector2 at = widget->GetAbsolutePosition();
        const float scale = kWidth / 800.0f;
        const auto bound = [](float value, unsigned limit) {
            return static_cast<unsigned>(std::clamp(value, 0.0f, static_cast<float>(limit)));
        };
        std::vector<double> contrasts;
        for (unsigned y = bound(at.y * scale - 4, kHeight);
             y < bound((at.y + widget->size.y) * scale + 4, kHeight); ++y) {
            for (unsigned x = bound(at.x * scale - 4, kWidth);
                 x < bound((at.x + widget->size.x) * scale + 4, kWidth); ++x) {
                const std::uint8_t* pixel = behind.GetPixel(x, y);
                if (!SamePixel(shown.GetPixel(x, y), pixel)) {
                    contrasts.push_back(Contrast(luminance, Luminance(pixel)));
                }
            }
        }
        if (contrasts.empty()) {
            return kLeastContrast;  // nothing printed
        }
        std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10,
                         contrasts.end());
        return contrasts[contrasts.size() / 10];
    }

    // Each shown text of the window against the picture with every text
    // hidden; the texts that stand out too little, with their contrast.
    std::vector<std::string> DimTexts(const std::string& name,
                                      const std::map<std::string, Tools::FontEntry>& fonts) {
        OpenWindow(name);
        Image frame;
        Capture(16, frame);
        // The rest is drawn with every animation held still, so that only
        // the text shown differs from one frame to the next.
        frameTime = 0;
        const std::vector<GUITools::GUITextControl*> texts = TextControls();
        for (GUITools::GUITextControl* text : texts) {
            SetAlpha(text, 0.0f);
        }
        Image behind;
        Capture(1, behind);
        std::vector<std::string> dim;
        for (GUITools::GUITextControl* text : texts) {
            const double contrast = TextContrast(text, behind, fonts.at(text->GetFontName()));
            if (contrast < kLeastContrast) {
                dim.push_back(text->GetName() + " " + std::to_string(contrast));
            }
        }
        window.reset();
        frameTime = 1.0 / 16;
        return dim;
    }
};

TEST_F(WindowPicturesTest, EveryWindowIsDrawnInBothLanguages) {
    const std::filesystem::path folder = std::filesystem::absolute("sample_windows");
    std::filesystem::create_directories(folder);
    const std::vector<std::string> names = TestSupport::WindowNames();
    for (const std::string language : {"en", "ru"}) {
        Open(language);
        Image bare;
        Capture(16, bare);
        // The dialogue screens and the level-complete words are drawn by
        // the game's code over the description's empty frame.
        const std::set<std::string> drawnByCode = {"window_meeting", "window_mechanic",
                                                   "window_level_complete"};
        for (const std::string& name : names) {
            const bool shown = Picture(name, folder / (name + "_" + language + ".png"), bare);
            EXPECT_TRUE(shown || drawnByCode.count(name) != 0) << name;
        }
        EndScene();
    }
}

// Every text of every window, in its font's colour, against the panel,
// button or background it lies on.
TEST_F(WindowPicturesTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    std::ifstream table(std::string(QUENZA_TEST_DIR) + "/../tools/mkdata/fonts.table");
    std::stringstream text;
    text << table.rdbuf();
    std::map<std::string, Tools::FontEntry> fonts;
    for (const Tools::FontEntry& font : Tools::ParseFontTable(text.str())) {
        fonts[font.name] = font;
    }
    ASSERT_FALSE(fonts.empty());
    Open("en");
    for (const std::string& name : TestSupport::WindowNames()) {
        EXPECT_EQ(DimTexts(name, fonts), std::vector<std::string>()) << name;
    }
}

}  // namespace
}  // namespace SampleData
