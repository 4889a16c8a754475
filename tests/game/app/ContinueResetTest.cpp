/*
 * Tests the continue-game and reset-profile screens on a screen bench. It checks what the continue
 * screen posts and shows as soon as it is shown, which result each of its buttons posts once the
 * screen is up, and that the reset screen rewrites the profile file only on confirm. Clicks go in
 * through the bench's beforeScreens hook, which runs ahead of the screens in the next frame and is
 * cleared afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/gui/GUIButton.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;

class ContinueResetTest : public ScreenBench {
protected:
    // The story tables are set before any test adds a screen, because the screens are built after
    // the fixture.
    ContinueResetTest() { storyOptions.tables = StoryTables(); }

    void Click(QuenzaEngine::GUIButton* button) {
        // The flag is set inside the hook so the button sees it during the one frame run. The hook
        // is cleared so that later frames click nothing.
        beforeScreens = [button] { button->clicked = true; };
        RunFrames(1);
        beforeScreens = nullptr;
    }
    // Reads the current profile's file byte for byte, so a test can compare it before and after a
    // screen acts. A file that cannot be opened gives an empty string.
    std::string FileBytes() {
        std::ifstream in(Profiles().GetFolder() + "/" + CurrentProfile().fileName,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ContinueResetTest, ContinuePostsTheStartAfreshInsideShowAndNamesTheLevel) {
    CurrentProfile().currentStage = 0;
    CurrentProfile().currentLevel = 2;
    CurrentProfile().totalScore = 1234;
    auto& screen = Add(std::make_unique<GUIContinueGameLogicWindow>(Audio(), &Profiles(), &Data(),
                                                                    &Tools(), &Menus(), Parent()));
    screen.Show(ScreenMainMenu);
    // Show posts ResultToStart at once, before the screen has come in, so the result is not yet
    // seen.
    EXPECT_EQ(screen.GetResultCode(), ResultToStart);
    EXPECT_FALSE(screen.IsResultSeen());
    screen.GetLevelText()->RefreshLayout();
    screen.GetScoreText()->RefreshLayout();
    // Each number counts from 1: stage 0 and level 2 show as 1-3.
    EXPECT_EQ(screen.GetLevelText()->GetLines().front(), L"1-3");
    EXPECT_EQ(screen.GetScoreText()->GetLines().front(), L"1234");

    // A crafted profile's numbers are shown as stored, before any clamp, and
    // the largest of them counts from 1 without wrapping.
    struct Case {
        std::int32_t stage, level;
        const wchar_t* shown;
    };
    // Worked example: INT32_MAX plus 1 shows as 2147483648, so the count is widened past 32 bits.
    // INT32_MIN plus 1 gives -2147483647, and -1 plus 1 gives 0.
    for (const Case& c : {Case{INT32_MAX, 0, L"2147483648-1"}, Case{0, INT32_MAX, L"1-2147483648"},
                          Case{INT32_MIN, -1, L"-2147483647-0"}}) {
        CurrentProfile().currentStage = c.stage;
        CurrentProfile().currentLevel = c.level;
        screen.Show(ScreenMainMenu);
        screen.GetLevelText()->RefreshLayout();
        EXPECT_EQ(screen.GetLevelText()->GetLines().front(), c.shown);
    }
}

TEST_F(ContinueResetTest, ContinueButtonsOnceShown) {
    auto& screen = Add(std::make_unique<GUIContinueGameLogicWindow>(Audio(), &Profiles(), &Data(),
                                                                    &Tools(), &Menus(), Parent()));
    screen.Show(ScreenMainMenu);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    const std::string name = "window_continue_game_logic/window/button_";
    struct Row {
        std::vector<int> buttons;
        int result;
    };
    for (const Row& row : {Row{{2}, ResultToStartKeepingDay}, Row{{1}, ResultToStart},
                           Row{{0}, ResultToMainMenu}, Row{{2, 0}, ResultToMainMenu}}) {
        std::vector<QuenzaEngine::GUIButton*> buttons;
        for (int button : row.buttons) {
            buttons.push_back(screen.GetButton(name + std::to_string(button)));
        }
        // Captures buttons by reference. This is sound only because the hook is cleared before the
        // vector leaves scope.
        beforeScreens = [&] {
            for (auto* button : buttons) {
                button->clicked = true;
            }
        };
        RunFrames(1);
        beforeScreens = nullptr;
        EXPECT_EQ(ResultsOf(&screen).back().code, row.result);
    }
}

TEST_F(ContinueResetTest, ResetConfirmClearsAndSavesCancelLeavesTheFile) {
    // Nonzero progress, money and machines make the reset's clearing visible.
    ProfileFixture().Flags(0x1FFF).Money(7000).Machines(15).Days(30).Apply(CurrentProfile());
    auto& screen = Add(std::make_unique<GUIResetProfileWindow>(Audio(), &Profiles(), &Data(),
                                                               &Tools(), &Menus(), Parent()));
    const std::string before = FileBytes();
    screen.Show(ScreenStartGameLogic);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    Click(screen.GetCancelButton());
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultToStart);
    EXPECT_EQ(FileBytes(), before);
    Click(screen.GetConfirmButton());
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultToStart);
    // Loads the profile afresh from its folder, so the checks read what confirm saved. The name
    // must survive the reset.
    const Profile saved(CurrentProfile().fileName, Profiles().GetFolder());
    EXPECT_EQ(saved.progressFlags, 0u);
    EXPECT_EQ(saved.money, 0u);
    EXPECT_TRUE(saved.boughtMachines.empty());
    EXPECT_EQ(saved.name, L"Anna");
}

}  // namespace
}  // namespace Mirabon::Testing
