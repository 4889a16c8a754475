// The real game on the sample data, drawn with OpenGL on SDL's offscreen
// driver, judged by the screen checks once each screen has settled, in
// English and in Russian: the story scenes waiting for a click, the house on
// a later visit (the greeting with its prompt, the girl's two answers, the
// offer list), the words of a won day landed over the café and the payment
// rising over a waiting customer. Every text lies inside its box and stands
// out from what lies behind it. The plate under the printed prompt lies
// whole inside the picture while a line asks for a click and is gone while
// the girl chooses. Each judged frame is written below
// <build>/readable_screens/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "framework/testgame/TestGame.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "framework/GameLogicBase.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIDialogueWindow.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "platform/DirectInput.h"
#include "platform/Registry.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;
using Testing::AppHarness;
using Testing::AppOptions;

constexpr char kRegistryPath[] = "SOFTWARE\\Corvel Games\\Mirabon";
// Frames a second at the harness's 0.05 s a frame.
constexpr int kSecond = 20;

class ReadableScreensTest : public ::testing::TestWithParam<std::string> {
protected:
    // The game in the test's language, a returning player at the main menu.
    void Start(bool sampleDay) {
        const std::string language = GetParam();
        AppOptions options{.returningPlayer = true, .openGL = true, .sampleDay = sampleDay};
        options.adjust = [language](const Testing::CafeFolder&) {
            ::Platform::TestRegistry::SetString(HKEY_CURRENT_USER, kRegistryPath, "Language",
                                                language);
        };
        app = std::make_unique<AppHarness>(options);
        ASSERT_TRUE(app->RunUntilShown("main_menu"));
    }

    Profile& CurrentProfile() {
        return static_cast<Profile&>(*app->Game().Profiles()->GetCurrentProfile());
    }

    // The next frame judged by the screen checks; its faults, written to the
    // output with the frame's file.
    std::vector<std::string> Judge(const std::string& name) {
        inspector.ForgetPrintedTexts();
        app->Run();
        Image frame;
        const std::vector<std::string> faults = inspector.Inspect(&app->Game(), frame);
        judged.Copy(frame);
        const fs::path folder = fs::absolute("readable_screens");
        fs::create_directories(folder);
        QuenzaEngine::TestSupport::WriteBytes(folder / (name + "_" + GetParam() + ".png"),
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
        for (const std::string& fault : faults) {
            std::printf("%s: %s\n", name.c_str(), fault.c_str());
        }
        return faults;
    }

    // The faults that name a printed text.
    static std::vector<std::string> TextFaultsOf(const std::vector<std::string>& faults) {
        std::vector<std::string> texts;
        std::copy_if(faults.begin(), faults.end(), std::back_inserter(texts),
                     [](const std::string& fault) { return fault.rfind("text ", 0) == 0; });
        return texts;
    }

    // A key pressed whenever the house's worker balloon is more than half
    // visible, until the dialogue has left the step.
    void PassStep(const GUIHouseWindow& house) {
        const int from = house.GetStep();
        ASSERT_TRUE(app->RunUntil(
            [&] {
                const GUITextBalloonWindow* worker = house.GetWorkerBalloon();
                if (worker != nullptr && worker->GetAlpha() > 0.6f) {
                    app->Key(DIK_SPACE);
                }
                return house.GetStep() != from;
            },
            10 * kSecond));
    }

    // The share of the columns in the middle of the last judged frame's foot
    // in which a dark line lies in the rows up to the height given (units;
    // the frame's rows count from the bottom): up to 6 units, the outline
    // along the prompt plate's foot; up to 40, any of the plate's outline.
    float DarkColumns(float units) const {
        const float scale = static_cast<float>(judged.GetWidth()) / 800.0f;
        const auto rows = static_cast<std::uint32_t>(units * scale);
        int dark = 0;
        int columns = 0;
        for (auto x = static_cast<std::uint32_t>(290 * scale); x < 510 * scale; ++x) {
            ++columns;
            for (std::uint32_t y = 0; y < rows; ++y) {
                const std::uint8_t* p = judged.GetPixel(x, y);
                if (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] < 110) {
                    ++dark;
                    break;
                }
            }
        }
        return static_cast<float>(dark) / static_cast<float>(columns);
    }

    std::unique_ptr<AppHarness> app;
    ScreenInspector inspector;
    Image judged;
};

// A later visit with money for the last part: the worker's greeting with the
// prompt under it, the girl's two answers and the offer list.
TEST_P(ReadableScreensTest, TheHousesBalloonsAndPromptRead) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Profile& profile = CurrentProfile();
    profile.progressFlags |= GUIHouseWindow::kVisitedBit;
    profile.daysCompleted = 28;
    profile.money = 8090;
    profile.boughtUpgrades = {"porch", "garden", "chimney"};
    // Straight from the main menu, as the start-of-day screen leaves for it.
    app->Game().Screen("main_menu")->Hide();
    auto* house = dynamic_cast<GUIHouseWindow*>(app->Game().Screen("house"));
    ASSERT_NE(house, nullptr);
    house->Show(GameFramework::ScreenStartGameLogic);
    const auto whole = [&](GUITextBalloonWindow* balloon) {
        return app->RunUntil(
            [&] { return balloon != nullptr && balloon->active && balloon->GetAlpha() >= 0.999f; },
            5 * kSecond);
    };

    ASSERT_EQ(house->GetStep(), 5);
    ASSERT_TRUE(whole(house->GetWorkerBalloon()));
    app->Run(kSecond);
    EXPECT_EQ(TextFaultsOf(Judge("house_greeting")), std::vector<std::string>());
    EXPECT_GE(DarkColumns(6), 0.95f) << "the plate's foot runs off the picture";

    ASSERT_NO_FATAL_FAILURE(PassStep(*house));
    ASSERT_EQ(house->GetStep(), 6);
    ASSERT_NO_FATAL_FAILURE(PassStep(*house));
    ASSERT_EQ(house->GetStep(), 7);
    GUITextBalloonWindow* question = house->GetGirlBalloon();
    ASSERT_TRUE(whole(question));
    app->Run(kSecond);
    EXPECT_EQ(TextFaultsOf(Judge("house_answers")), std::vector<std::string>());
    EXPECT_LT(DarkColumns(40), 0.05f) << "an empty plate while the girl chooses";

    ASSERT_FALSE(question->GetAnswerButtons().empty());
    const QuenzaEngine::GUIWindow& build = *question->GetAnswerButtons()[0];
    const QuenzaEngine::Vector2 corner = build.GetAbsolutePosition();
    app->Driver().Click(app->Driver().GuiPixel(
        QuenzaEngine::Vector2(corner.x + build.size.x / 2, corner.y + build.size.y / 2)));
    ASSERT_TRUE(app->RunUntil([&] { return house->GetStep() == 9; }, 5 * kSecond));
    ASSERT_TRUE(whole(house->GetGirlBalloon()));
    app->Run(kSecond);
    EXPECT_EQ(TextFaultsOf(Judge("house_offers")), std::vector<std::string>());
    EXPECT_LT(DarkColumns(40), 0.05f) << "an empty plate while the girl chooses";
}

// The meeting and the mechanic's scene, each in a game of its own, once the
// first line is said and the closing prompt shows at the screen's foot.
TEST_P(ReadableScreensTest, TheStoryScenesLinesAndPromptRead) {
    for (const std::string name : {"meeting", "mechanic"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Start(false));
        app->Game().Screen("main_menu")->Hide();
        auto* scene = dynamic_cast<GUIDialogueWindow*>(app->Game().Screen(name));
        ASSERT_NE(scene, nullptr);
        scene->Show(GameFramework::ScreenStartGameLogic);
        const GUITextBalloonWindow& speaker = scene->GetSpeakerBalloon();
        ASSERT_TRUE(app->RunUntil([&] { return speaker.active && speaker.GetAlpha() >= 0.999f; },
                                  5 * kSecond));
        app->Run(kSecond);
        // The title stands over the harness's plain sky, not the street's.
        const std::string title = GetParam() == "ru" ? "День 1" : "Day 1";
        std::vector<std::string> faults = TextFaultsOf(Judge(name));
        std::erase_if(faults, [&](const std::string& fault) {
            return fault.rfind("text \"" + title + "\"", 0) == 0;
        });
        EXPECT_EQ(faults, std::vector<std::string>());
        EXPECT_GE(DarkColumns(6), 0.95f) << "the plate's foot runs off the picture";
        app.reset();
    }
}

// The words of a won day once they have landed over the café, and the
// payment of a served customer at its full size over the café.
TEST_P(ReadableScreensTest, TheDaysWordsAndPaymentReadOverTheCafe) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    ASSERT_NO_FATAL_FAILURE(app->StartDay());
    auto* day = dynamic_cast<GameLogic*>(app->Game().Logic());
    ASSERT_NE(day, nullptr);
    app->Run(2 * kSecond);
    // A payment over the middle of the counter, where a customer's top is.
    day->GetTexts()->AddMoney(13, QuenzaEngine::Vector2(340.0f, 466.0f));
    app->Run(kSecond / 2);
    EXPECT_EQ(TextFaultsOf(Judge("payment")), std::vector<std::string>());

    day->SetState(GameFramework::GameLogicBase::Won);
    auto* words = dynamic_cast<GUILevelCompleteWindow*>(app->Game().Screen("level_complete"));
    ASSERT_NE(words, nullptr);
    ASSERT_TRUE(app->RunUntil([&] { return words->IsShown(); }, 5 * kSecond)) << app->Shown();
    // Both words have landed 0.3 + 0.17 + 1.54 s after the opening; the
    // cover starts at 3.14 s.
    app->Run(45);
    ASSERT_TRUE(words->IsShown());
    EXPECT_EQ(TextFaultsOf(Judge("day_complete")), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadableScreensTest, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace Mirabon::EndToEnd
