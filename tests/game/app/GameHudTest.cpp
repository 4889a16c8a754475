// The HUD of a running day on the real game: the keys and buttons and the
// results they post, a tutorial tip that holds the input, the HUD switched
// off under a dialog, the full-screen box, the flash of a new day, the
// statistics lines, the day's money, and the day's timers while a dialog is up.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/app/GUIGameLogicWindow.h"
#include "game/app/GUIScreenCover.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/GameLogic.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;
using QuenzaEngine::GUIManager;

// Runs the returning player from the main menu into the first day.
void StartDay(AppHarness& app) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    app.Run(2);
    app.Game().Screen("main_menu")->SetResultCode(ResultPlay);
    ASSERT_TRUE(app.Run());
    if (app.Shown() == "meeting") {
        app.Game().Screen("meeting")->SetResultCode(ResultToStart);
        ASSERT_TRUE(app.Run());
    }
    ASSERT_EQ(app.Shown(), "start");
    app.Game().Screen("start")->SetResultCode(ResultPlay);
    ASSERT_TRUE(app.RunUntilShown("hud", 3));
}

// The lines printed on the statistics layer in the next frame.
std::vector<QuenzaEngine::GUITextLine> PrintedInOneFrame(AppHarness& app,
                                                         const GUIGameLogicWindow& hud) {
    QuenzaEngine::GUIWindow& layer = *hud.GetStatisticsLayer();
    layer.textLines.clear();
    app.Run();
    std::vector<QuenzaEngine::GUITextLine> lines;
    for (const auto& line : layer.textLines) {
        lines.push_back(*line);
    }
    return lines;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartDay(app);
        hud = dynamic_cast<GUIGameLogicWindow*>(app.Game().Screen("hud"));
        ASSERT_NE(hud, nullptr);
        // The stand-in day runs its clock as the café's day does once it starts.
        app.Game().Logic()->PauseTimer(false);
        app.Run(2);
    }

    // The results the HUD's handler answered from the trace entry on.
    std::vector<int> HudResultsFrom(std::size_t entry) const {
        std::vector<int> results;
        for (std::size_t i = entry; i < app.Trace().size(); ++i) {
            if (app.Trace()[i].handler == "hud") {
                results.push_back(app.Trace()[i].result);
            }
        }
        return results;
    }
    // Presses the keys together in one frame, then lets the input settle.
    void PressTogether(std::initializer_list<BYTE> keys) {
        for (BYTE key : keys) {
            app.Driver().Tap(key);
        }
        app.Run(2);
    }
    // Clicks the HUD's control and runs the frame that answers the click.
    void ClickHud(const std::string& control) {
        app.Click("window_game_logic/" + control);
        app.Run();
    }
    // Answers the dialog the HUD opened with "resume" and waits for the HUD.
    void Resume() {
        const std::string dialog = app.Shown();
        ASSERT_NE(dialog, "hud");
        app.Game().Screen(dialog)->SetResultCode(ResultResume);
        ASSERT_TRUE(app.RunUntil([&] { return hud->IsEnabled(); }, 3)) << dialog;
        app.Run(10);
    }

    AppHarness app{{.returningPlayer = true}};
    GUIGameLogicWindow* hud = nullptr;
};

TEST_F(GameHudTest, KeysAndButtonsPostTheirResults) {
    struct Row {
        const char* what;
        std::vector<BYTE> keys;
        const char* click;
        int result;
        const char* dialog;
    };
    for (const Row& row : {
             Row{"SPACE", {DIK_SPACE}, nullptr, ResultPause, "pause"},
             Row{"P", {DIK_P}, nullptr, ResultPause, "pause"},
             Row{"ESCAPE", {DIK_ESCAPE}, nullptr, ResultToGameLogicMenu, "level_menu"},
             Row{"SPACE with ESCAPE",
                 {DIK_SPACE, DIK_ESCAPE},
                 nullptr,
                 ResultToGameLogicMenu,
                 "level_menu"},
             Row{"menu", {}, "menu", ResultToGameLogicMenu, "level_menu"},
             Row{"close", {}, "close", ResultToExit, "game_exit"},
         }) {
        const std::size_t traced = app.Trace().size();
        // A day's cursor of another kind: the dialogs show the plain one.
        app.Game().Cursor()->SetCursorKind(1);
        if (row.click != nullptr) {
            ClickHud(row.click);
        } else {
            for (BYTE key : row.keys) {
                app.Driver().Tap(key);
            }
            app.Run(2);
        }
        EXPECT_EQ(HudResultsFrom(traced), std::vector<int>{row.result}) << row.what;
        EXPECT_EQ(app.Shown(), row.dialog) << row.what;
        EXPECT_FALSE(hud->IsEnabled()) << row.what;
        EXPECT_TRUE(hud->GUIWindowBase::IsShown()) << row.what << ": the HUD stays up";
        EXPECT_EQ(app.Game().Cursor()->GetCursorKind(), 0) << row.what;
        Resume();
    }
}

// The tutorial window puts an empty entry into the GUI manager's modal list
// while a tip waits: the keys then belong to the tip and the close button
// takes no click, but the HUD lists its menu button beside the tip's
// entries, so that the in-level menu still opens.
TEST_F(GameHudTest, ATipHoldingTheInputLeavesOnlyTheMenuButton) {
    app.Game().GetTutorial()->StartTip(1, 1000.0f);
    app.Run(2);
    const std::vector<QuenzaEngine::GUIWindow*>& modal = GUIManager::GetInstance()->modalList;
    ASSERT_FALSE(modal.empty()) << "the waiting tip holds the input";
    EXPECT_NE(std::find(modal.begin(), modal.end(), hud->GetMenuButton()), modal.end());
    const std::size_t traced = app.Trace().size();
    PressTogether({DIK_SPACE});
    PressTogether({DIK_P});
    PressTogether({DIK_ESCAPE});
    ClickHud("close");
    EXPECT_EQ(HudResultsFrom(traced), std::vector<int>{});
    EXPECT_EQ(app.Shown(), "hud");

    ClickHud("menu");
    EXPECT_EQ(HudResultsFrom(traced), std::vector<int>{ResultToGameLogicMenu});
    EXPECT_EQ(app.Shown(), "level_menu");
}

TEST_F(GameHudTest, SwitchedOffOnlyMinimiseAndFullScreenAct) {
    PressTogether({DIK_SPACE});
    ASSERT_EQ(app.Shown(), "pause");
    EXPECT_EQ(hud->GetMenuButton()->state, QuenzaEngine::GUIButtonDisabled);
    EXPECT_EQ(hud->GetCloseButton()->state, QuenzaEngine::GUIButtonDisabled);
    const std::size_t traced = app.Trace().size();
    PressTogether({DIK_SPACE});
    PressTogether({DIK_ESCAPE});
    ClickHud("menu");
    ClickHud("close");
    EXPECT_EQ(HudResultsFrom(traced), std::vector<int>{});
    EXPECT_EQ(app.Shown(), "pause");

    // The full-screen box saves the new mode at once and shows it while
    // the change waits to be applied.
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    const bool before = config.engineVariables.v_fullscreen;
    const std::string saved = std::string("v_fullscreen ") + (before ? "0" : "1");
    const std::filesystem::path ini = app.PerUserFolder() / "Mirabon.ini";
    ASSERT_EQ(ReadFile(ini).find(saved), std::string::npos);
    ClickHud("fullscreen");
    EXPECT_NE(config.engineVariables.v_fullscreen, before);
    EXPECT_NE(ReadFile(ini).find(saved), std::string::npos) << ReadFile(ini);
    EXPECT_EQ(hud->GetFullScreenBox()->checked, !before);

    // The minimise button asks the window to minimise.
    ClickHud("minimize");
    app.Run(2);
    EXPECT_TRUE(QuenzaEngine::Window::GetInstance()->IsMinimized());
}

// A click on the full-screen box raises the mode change, which the game's
// frame then applies to the window; a second click brings the window back.
TEST_F(GameHudTest, TheFullScreenBoxSwitchesTheWindowsMode) {
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    QuenzaEngine::Window& window = *QuenzaEngine::Window::GetInstance();
    for (int click = 0; click < 2; ++click) {
        const bool before = window.IsFullScreen();
        ASSERT_TRUE(config.IsCommandIdle("v_window_change_mode"));
        ClickHud("fullscreen");
        ASSERT_TRUE(app.RunUntil([&] { return window.IsFullScreen() != before; }, 20)) << click;
        app.Run(2);
        EXPECT_EQ(config.engineVariables.v_fullscreen, !before);
        EXPECT_EQ(hud->GetFullScreenBox()->checked, !before);
        EXPECT_EQ(app.Shown(), "hud");
    }
}

TEST(GameHudFlashTest, RisesToFullAtHalfASecondAndIsGoneAtOne) {
    // A frame of 1/16 s adds up to 0.5 and 1.0 exactly.
    AppHarness app{{.returningPlayer = true, .frameSeconds = 0.0625}};
    ASSERT_NO_FATAL_FAILURE(StartDay(app));
    auto* hud = dynamic_cast<GUIGameLogicWindow*>(app.Game().Screen("hud"));
    ASSERT_NE(hud, nullptr);
    const QuenzaEngine::GUIWindow& flash = *hud->GetFlash().GetWindow();
    // After the frame that opened the HUD, the flash time is one frame.
    struct Row {
        int frame;  // frames since the day opened, that one counted
        bool shown;
        float alpha;
    };
    int frame = 1;
    for (const Row& row :
         {Row{1, true, 0.125f}, Row{4, true, 0.5f}, Row{8, true, 1.0f}, Row{12, true, 0.5f},
          Row{15, true, 0.125f}, Row{16, false, 0.0f}, Row{40, false, 0.0f}}) {
        app.Run(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(flash.visible, row.shown) << "frame " << row.frame;
        if (row.shown) {
            EXPECT_NEAR(flash.GetAlpha(), row.alpha, 1.0f / 255) << "frame " << row.frame;
        }
    }
}

TEST_F(GameHudTest, StatisticsPrintFourLinesOnlyWhenAsked) {
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    EXPECT_TRUE(PrintedInOneFrame(app, *hud).empty());

    config.Execute("d_show_statistics 1");
    app.Run(20);
    const std::vector<QuenzaEngine::GUITextLine> lines = PrintedInOneFrame(app, *hud);
    ASSERT_EQ(lines.size(), 4u);
    const QuenzaEngine::TimerManager& timers = *QuenzaEngine::TimerManager::GetInstance();
    const float time = app.Game().Logic()->GetTime();
    const std::wstring fps = L"FPS: " + QuenzaEngine::IntToWString(timers.GetFramesPerSecond());
    const std::wstring clock = L"Time: " + QuenzaEngine::FloatToWString(time, 1);
    const int console = hud->GetStatisticsFont();
    EXPECT_GE(console, 0);
    const float ys[] = {512.0f, 497.0f, 482.0f, 467.0f};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].offset.x, 8.0f) << i;
        EXPECT_EQ(lines[i].offset.y, ys[i]) << i;
        EXPECT_EQ(lines[i].alignment, 0) << i;
        EXPECT_EQ(lines[i].fontIndex, console) << i;
        EXPECT_EQ(lines[i].fontSize, -1.0f) << i;
        EXPECT_EQ(lines[i].color.r + lines[i].color.g + lines[i].color.b + lines[i].color.a, 4.0f)
            << i;
    }
    EXPECT_EQ(lines[0].text, fps);
    EXPECT_NE(timers.GetFramesPerSecond(), 0);
    // The models and triangles drawn by the frame before.
    EXPECT_TRUE(lines[1].text.starts_with(L"Model count: "));
    EXPECT_TRUE(lines[2].text.starts_with(L"Triangle count: "));
    EXPECT_EQ(lines[3].text, clock);
    EXPECT_GT(time, 1.0f);

    config.Execute("d_show_statistics 0");
    EXPECT_TRUE(PrintedInOneFrame(app, *hud).empty());
}

// A dialog over the day stops the day's clock; the HUD stays up, switched
// off, and its time line stands still until the day resumes.
TEST_F(GameHudTest, TheDayStandsStillUnderTheDialogs) {
    QuenzaEngine::Config::GetInstance()->Execute("d_show_statistics 1");
    GameLogicBase& logic = *app.Game().Logic();
    for (BYTE key : {DIK_SPACE, DIK_ESCAPE}) {
        PressTogether({key});
        const std::string dialog = app.Shown();
        const float stopped = logic.GetTime();
        const std::vector<QuenzaEngine::GUITextLine> before = PrintedInOneFrame(app, *hud);
        app.Run(40);
        const std::vector<QuenzaEngine::GUITextLine> after = PrintedInOneFrame(app, *hud);
        EXPECT_EQ(logic.GetTime(), stopped) << dialog;
        ASSERT_EQ(after.size(), 4u) << dialog;
        EXPECT_EQ(after[3].text, before[3].text) << dialog;
        EXPECT_TRUE(hud->GUIWindowBase::IsShown()) << dialog;
        EXPECT_FALSE(hud->IsEnabled()) << dialog;
        Resume();
        EXPECT_GT(logic.GetTime(), stopped) << dialog;
    }
}

// The café's own day on the sample data: the money of the day shows in
// the HUD and follows what the day earns.
TEST(GameHudMoneyTest, ShowsTheDaysMoney) {
    AppHarness app{{.returningPlayer = true, .sampleDay = true}};
    ASSERT_NO_FATAL_FAILURE(StartDay(app));
    auto* hud = dynamic_cast<GUIGameLogicWindow*>(app.Game().Screen("hud"));
    ASSERT_NE(hud, nullptr);
    auto* logic = dynamic_cast<GameLogic*>(app.Game().Logic());
    ASSERT_NE(logic, nullptr);
    const GUITools::GUITextControl& money = *hud->GetMoneyText();
    auto shown = [&] {
        std::wstring text;
        for (const std::wstring& line : money.GetLines()) {
            text += line;
        }
        return QuenzaEngine::WideToNarrow(text);
    };
    app.Run(2);
    EXPECT_NE(shown().find(std::to_string(logic->GetMoney())), std::string::npos) << shown();
    const_cast<Finances&>(logic->GetFinances()).earned = 1234;
    app.Run(2);
    EXPECT_NE(shown().find("1234"), std::string::npos) << shown();
}

}  // namespace
}  // namespace Mirabon::Testing
