// Every window of the sample data drawn with OpenGL on SDL's offscreen
// driver at 1024 x 768 over the menu background, in English and in Russian,
// after its panels have popped in; each frame is written as a PNG below <build>/sample_windows/
// for people to look at, and every window must change more than a few
// pixels of the background. Each text of each window is measured against
// what the frame shows behind it, and so is each colour the console prints in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MessageManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/Console.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"
#include "tests/sampledata/gl/TextContrast.h"
#include "tools/mkdata/Fonts.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

constexpr unsigned kWidth = TestSupport::kSceneWidth;
constexpr unsigned kHeight = TestSupport::kSceneHeight;
using TestSupport::kLeastContrast;
using TestSupport::SamePixel;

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
        const double luminance = TestSupport::TintedFill(font, tint.r, tint.g, tint.b);
        if (font.outline >= 2) {
            return Tools::Contrast(luminance, TestSupport::OutlineLuminance(font));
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
        const TestSupport::PixelBox box{bound(at.x * scale - 4, kWidth),
                                        bound(at.y * scale - 4, kHeight),
                                        bound((at.x + widget->size.x) * scale + 4, kWidth),
                                        bound((at.y + widget->size.y) * scale + 4, kHeight)};
        return TestSupport::PrintedContrast(luminance, shown, behind, box);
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
    const std::map<std::string, Tools::FontEntry> fonts = TestSupport::FontTable();
    ASSERT_FALSE(fonts.empty());
    Open("en");
    for (const std::string& name : TestSupport::WindowNames()) {
        EXPECT_EQ(DimTexts(name, fonts), std::vector<std::string>()) << name;
    }
}

// The drop-down console, opened over the menu as the game makes it: a line
// in each colour it prints in (messages, the echo of a command, highlights,
// warnings, errors) against its backdrop, judged by the pixels the line
// changes as they show, so that a tinted outline counts as the player sees
// it. The picture kept shows every colour at once, the cheat mode's help
// lines among them.
TEST_F(WindowPicturesTest, EveryConsoleColourStandsOutFromItsBackdrop) {
    Open("en");
    EXPECT_EQ(TestSupport::Complaints(), std::vector<std::string>());
    // The console copies the log's records each frame; the engine clears them
    // after it. Only the test's own lines are printed.
    MessageManager* log = MessageManager::GetInstance();
    log->ClearLogRecords();
    const auto update = [log](Console& drop) {
        drop.Update();
        log->ClearLogRecords();
    };
    const int font = tools->GetFontTool()->GetFontIndex("console");
    ASSERT_GE(font, 0);
    const auto openConsole = [&] {
        auto drop = std::make_unique<Console>(
            "Mirabon 1.00", ShaderDescriptor(true, "ui\\console\\console.jpg", "32bit", true), font,
            L'_', L']', L'^', "~", 0.95f, 308.0f, 1000.0f);
        drop->Open();
        for (int i = 0; i < 16; ++i) {
            update(*drop);
            RunFrame();
        }
        return drop;
    };
    struct Line {
        Color colour;
        std::wstring text;
    };
    const Color echo(0.0f, 0.0f, 1.0f, 1.0f);
    const auto ofKind = [](LogKind kind) {
        const Vector3 colour = LogKindColor(kind);
        return Color(colour.x, colour.y, colour.z, 1.0f);
    };
    const Line lines[] = {
        {echo, L"] g_music_volume 0.3\n"},
        {ofKind(LogKind::Message), L"Warm coffee, 42 cakes and 7 sodas\n"},
        {ofKind(LogKind::Highlight), L"- CHEAT MODE ON\n"},
        {ofKind(LogKind::Highlight), L"- Key \"~\" - toggle console\n"},
        {ofKind(LogKind::Highlight), L"- Console command \"g_disable_cheats\" - cheat mode off\n"},
        {ofKind(LogKind::Warning), L"Warning: the sound \"tutorial\" is missing!\n"},
        {ofKind(LogKind::Error), L"Error: Failed to open \"data\\ui\\logo.jpg\" file!\n"},
    };
    const TestSupport::PixelBox screen{0, 0, kWidth, kHeight};
    for (const Line& line : lines) {
        std::unique_ptr<Console> drop = openConsole();
        frameTime = 0;
        update(*drop);
        RunFrame();
        Image behind;
        CaptureFrame(behind);
        drop->Print(line.colour, line.text);
        update(*drop);
        RunFrame();
        Image shown;
        CaptureFrame(shown);
        frameTime = 1.0 / 16;
        EXPECT_GE(TestSupport::ShownContrast(shown, behind, screen), kLeastContrast)
            << "colour " << line.colour.r << " " << line.colour.g << " " << line.colour.b;
    }
    std::unique_ptr<Console> drop = openConsole();
    for (const Line& line : lines) {
        drop->Print(line.colour, line.text);
    }
    update(*drop);
    RunFrame();
    Image all;
    CaptureFrame(all);
    std::filesystem::create_directories("sample_windows");
    WriteBytes(std::filesystem::absolute("sample_windows") / "console_en.png", EncodeFrame(all));
}

}  // namespace
}  // namespace SampleData
