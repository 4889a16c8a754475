// The final credits and the house on the sample data, drawn with OpenGL on
// SDL's offscreen driver through the whole engine: the credits in the middle
// of their scroll and with the prompt up, and the house with every part
// built. Each frame is written below <build>/sample_screens/ for people to
// look at. The credits and the prompt are printed in the dark brown of the
// "common" font, so the picture behind the middle of the screen, where they
// scroll, must be light enough for them to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
// The platform's types come before the codec headers, which define TRUE and FALSE.
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "tests/game/gl/GoldenShot.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

// The "common" font's glyph colour, in which the credits are printed.
constexpr int kCommonInk[3] = {0x5A, 0x38, 0x25};

double Luminance(int red, int green, int blue) {
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

class SampleCreditsPicturesTest : public ScreenBench {
protected:
    SampleCreditsPicturesTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        sampleData = true;
        moreResources = {"data\\final\\resources.xml"};
    }
    void TearDown() override {
        ScreenBench::TearDown();
        cursor.reset();
    }

    void Shot(const std::string& name, Image& frame) {
        ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
        const fs::path folder = fs::absolute("sample_screens");
        fs::create_directories(folder);
        QuenzaEngine::TestSupport::WriteBytes(folder / (name + ".png"),
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
    }

    // The contrast of the brown ink against the median pixel of the box
    // (GUI units, y up): the ground most of the printed letters stand on.
    static double GroundContrast(const Image& frame, float x0, float y0, float x1, float y1) {
        std::vector<double> grounds;
        for (float y = y0; y < y1; y += 2) {
            for (float x = x0; x < x1; x += 2) {
                const Pixel p =
                    PixelAt(frame, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
                grounds.push_back(Luminance(p.red, p.green, p.blue));
            }
        }
        std::nth_element(grounds.begin(), grounds.begin() + grounds.size() / 2, grounds.end());
        const double ground = grounds[grounds.size() / 2];
        const double ink = Luminance(kCommonInk[0], kCommonInk[1], kCommonInk[2]);
        return (std::max(ground, ink) + 0.05) / (std::min(ground, ink) + 0.05);
    }

    std::unique_ptr<GUIGameCursor> cursor;
    GoldenShot shot{[this] { RunFrames(1); }, [this] { return UserFolder(); }};
};

TEST_F(SampleCreditsPicturesTest, TheCreditsAndThePromptReadOnTheFinalPicture) {
    cursor = std::make_unique<GUIGameCursor>();
    GUIFinalWindow& final = Add(std::make_unique<GUIFinalWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get()));
    final.Show(GameFramework::ScreenStartGameLogic);
    RunSeconds(14.0);
    Image scrolling;
    Shot("credits_scroll", scrolling);
    // Where the lines are fully shown (100 to 500 units up) and where the
    // prompt stands at the bottom.
    EXPECT_GE(GroundContrast(scrolling, 330, 100, 470, 500), 4.5);
    RunSeconds(31.0);
    Image prompt;
    Shot("credits_prompt", prompt);
    EXPECT_GE(GroundContrast(prompt, 340, 6, 460, 24), 4.5);
}

}  // namespace
}  // namespace Mirabon::Testing
