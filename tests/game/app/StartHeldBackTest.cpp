// The start-of-day screen on the sample data and its café, in English and in Russian,
// whenever it holds the day's start back until the player has been to the
// shop or to the builder: the play button is gone, the arrow points at a
// button the player can use, and a line in a held balloon names that button
// by its caption, in the language's quotation marks, and fits its balloon.

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "guitools/GUITextControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

class StartHeldBackTest : public ScreenBench, public ::testing::WithParamInterface<const char*> {
protected:
    StartHeldBackTest() {
        sampleData = true;
        sampleCafe = true;
        language = GetParam();
    }

    // The caption in the quotation marks of the bench's language.
    std::wstring Quoted(const std::wstring& caption) const {
        return language == "ru" ? L"«" + caption + L"»" : L"“" + caption + L"”";
    }
};

// What is wrong with the balloon's lines in their boxes; empty when they fit.
std::string Misfit(const GUITextBalloonWindow& balloon) {
    for (const GUITools::GUITextControl* line : balloon.GetLines()) {
        const QuenzaEngine::Vector2 box = line->GetSize();
        const auto count = static_cast<float>(line->GetLines().size());
        const float height = count * line->GetEffectiveFontSize() +
                             (count > 0 ? count - 1 : 0) * line->GetLineSpace();
        if (line->GetNaturalWidth() > box.x + 0.5f || height > box.y + 0.5f) {
            return "the line does not fit its balloon";
        }
    }
    return "";
}

TEST_P(StartHeldBackTest, TheLineShownNamesTheButtonTheArrowPointsAt) {
    struct Row {
        const char* name;
        ProfileFixture profile;
        // Whether the day's results and a scene come first, to be clicked through.
        bool scene;
    };
    const Row rows[] = {
        {"the shop's introduction", ProfileFixture().Flags(0x3).Money(400), false},
        {"the building's start",
         ProfileFixture().Flags(0x57).Machines(2).Money(1300).LastDay(100, 0, 0.5f), true},
        {"the building's start with the money gone on a machine",
         ProfileFixture().Flags(0x57).Machines(2).Money(400).LastDay(100, 0, 0.5f), true},
        {"the house wished for three days",
         ProfileFixture().Flags(0x7F).Machines(2).Money(1300).PromptDays(3), false},
        {"a machine wished for three days",
         ProfileFixture()
             .Flags(0x1FF)
             .Machines(2)
             .HouseUpgrades({"porch"})
             .Mood(0.9f)
             .Money(400)
             .PromptDays(3),
         false},
    };
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    const std::string panel = "window_start_game/window/";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.profile.Apply(CurrentProfile());
        screen.Show(row.scene ? ScreenDayComplete : 0);
        ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 3.0));
        if (row.scene) {
            ASSERT_TRUE(RunUntil([&] { return screen.IsSceneRunning(); }, 10.0));
        }
        for (int i = 0; row.scene && i < 600 && screen.IsSceneRunning(); ++i) {
            QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        ASSERT_FALSE(screen.IsSceneRunning());
        RunSeconds(3.0);

        EXPECT_TRUE(screen.IsPlayHeldBack());
        EXPECT_FALSE(screen.IsControlEnabled(panel + "play"));
        const int arrow = screen.GetArrowShown();
        ASSERT_TRUE(arrow == 4 || arrow == 5) << "the arrow is at place " << arrow;
        const std::string button = panel + (arrow == 4 ? "button_0" : "button_1");
        EXPECT_TRUE(screen.IsControlEnabled(button));
        const GUITools::GUITextControl* caption = screen.GetTextControl(button + "/title");
        ASSERT_NE(caption, nullptr);
        const std::wstring named = Quoted(caption->GetDisplayText());

        int naming = 0;
        for (const GUITextBalloonWindow* balloon :
             {screen.GetOwnerBalloonInUse(), screen.GetGirlBalloonInUse()}) {
            if (balloon == nullptr || !balloon->active || !balloon->held) {
                continue;
            }
            std::wstring said;
            for (const GUITools::GUITextControl* line : balloon->GetLines()) {
                said += line->GetDisplayText();
            }
            if (said.find(named) != std::wstring::npos) {
                ++naming;
                EXPECT_EQ(Misfit(*balloon), "");
            }
        }
        EXPECT_GE(naming, 1) << "no line shown names the button the arrow points at";

        // Left as through a button: the held lines close with the screen.
        for (GUITextBalloonWindow* balloon :
             {screen.GetOwnerBalloonInUse(), screen.GetGirlBalloonInUse()}) {
            if (balloon != nullptr && balloon->active) {
                balloon->closeRequested = true;
            }
        }
        screen.Hide();
        ASSERT_TRUE(RunUntil(
            [&] {
                return !screen.IsShown() && !screen.GetOwnerBalloon(true).active &&
                       !screen.GetGirlBalloon(0).active;
            },
            3.0));
    }
}

// With the house begun and no part of it affordable, the girl asks for a
// machine at any mood; the building status under her mood then does not say
// she wants to build.
TEST_P(StartHeldBackTest, TheBuildingStatusAgreesWithAWishForAMachine) {
    const std::vector<std::wstring> building = language == "ru"
                                                   ? std::vector<std::wstring>{L"строи", L"стройк"}
                                                   : std::vector<std::wstring>{L"build"};
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    for (float mood : {0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(mood);
        ProfileFixture()
            .Flags(0x1FF)
            .Machines(2)
            .HouseUpgrades({"porch"})
            .Mood(mood)
            .Money(1300)
            .Apply(CurrentProfile());
        screen.Show(0);
        ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 3.0));
        ASSERT_TRUE(screen.WantsUpgrade());
        const GUITools::GUITextControl* status =
            screen.GetTextControl("window_start_game/window/building_status");
        ASSERT_NE(status, nullptr);
        std::wstring shown = status->GetDisplayText();
        for (wchar_t& c : shown) {
            c = c >= L'А' && c <= L'Я' ? static_cast<wchar_t>(c + 32) : std::towlower(c);
        }
        for (const std::wstring& stem : building) {
            EXPECT_EQ(shown.find(stem), std::wstring::npos) << QuenzaEngine::WideToNarrow(shown);
        }
        screen.Hide();
        ASSERT_TRUE(RunUntil([&] { return !screen.IsShown(); }, 3.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartHeldBackTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace Mirabon::Testing
