// The options screen and the high-score table on the sample data's descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Config.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "framework/HighScoresTable.h"
#include "game/app/GUIHighScoresWindow.h"
#include "game/app/GUIOptionsWindow.h"
#include "tests/game/app/MenuBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Config;
using QuenzaEngine::GUIButton;

// Compares the floats byte for byte, so a volume that passed through the scrolls' thousandths and
// came back even slightly different fails, where EXPECT_FLOAT_EQ would let it through.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class OptionsTest : public MenuBench {
protected:
    // The volumes reach a sound stack only: a loopback device stands in.
    OptionsTest() {
        driverOptions.sound = QuenzaEngine::TestSupport::FrameDriverOptions::Sound::Loopback;
    }
    void SetUp() override {
        MenuBench::SetUp();
        Config* config = Config::GetInstance();
        // The game's mode-change command is registered here so that its idle flag can be set and
        // read.
        config->Register("g_update_video_mode", QuenzaEngine::ConfigVariableType::Command, false,
                         false, nullptr, "", false);
        // Both video-mode commands start idle, so a test can tell whether Accept asked for a
        // change.
        config->SetCommandIdle("g_update_video_mode", true);
        config->SetCommandIdle("v_window_change_mode", true);
        // Volumes that do not come out whole in thousandths (an earlier drag,
        // a profile file), so that the scrolls truncate them.
        Audio()->SetSoundVolume(0.2345f);
        Audio()->SetMusicVolume(0.3217f);
        // The window is built after the volumes are set, so its scrolls start from these values.
        options = &Add(std::make_unique<GUIOptionsWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                          &Menus(), Parent()));
    }
    GUIButton* Button(const char* path) {
        return options->GetButton(std::string("window_options/window/") + path);
    }
    void Open() {
        options->Show(GameFramework::ScreenMainMenu);
        ASSERT_TRUE(ComeIn(*options));
        RunFrames(2);
    }
    // Accept writes Driver.ini into the user folder.
    std::filesystem::path IniFile() const { return UserFolder() / "Driver.ini"; }

    GUIOptionsWindow* options = nullptr;
};

TEST_F(OptionsTest, ScrollsStartAtTheVolumesAndAcceptWithoutChangesMovesNothing) {
    Open();
    QuenzaEngine::GUIScroll* sound = options->GetSliders().GetSound();
    QuenzaEngine::GUIScroll* music = options->GetSliders().GetMusic();
    // The 1001 values cover 0 to 1000 thousandths of full volume.
    EXPECT_EQ(sound->GetValueCount(), 1001u);
    EXPECT_EQ(sound->step, 30);
    EXPECT_EQ(music->GetValueCount(), 1001u);
    // The cast truncates: 0.2345 × 1000 gives 234 and 0.3217 × 1000 gives 321.
    EXPECT_EQ(sound->GetPosition(), static_cast<std::uint32_t>(0.2345f * 1000.0f));
    EXPECT_EQ(music->GetPosition(), static_cast<std::uint32_t>(0.3217f * 1000.0f));
    // Removing the file first means that its existence after Accept proves Accept wrote it.
    std::filesystem::remove(IniFile());
    ClickTogether({Button("button_2")});
    EXPECT_EQ(options->GetResultCode(), GameFramework::ResultToMainMenu);
    // Scrolls that were never moved leave the exact volumes in place instead of writing back 0.234
    // and 0.321.
    EXPECT_TRUE(SameBits(Audio()->GetSoundVolume(), 0.2345f));
    EXPECT_TRUE(SameBits(Audio()->GetMusicVolume(), 0.3217f));
    // The mode is unchanged, so Accept asks for no mode update.
    EXPECT_TRUE(Config::GetInstance()->IsCommandIdle("g_update_video_mode"));
    EXPECT_TRUE(std::filesystem::exists(IniFile()));
    // The current profile stores the same unrounded volumes.
    EXPECT_TRUE(SameBits(CurrentProfile().volumes->soundVolume, 0.2345f));
    EXPECT_TRUE(SameBits(CurrentProfile().volumes->musicVolume, 0.3217f));
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(OptionsTest, TheMusicScrollMovesTheVolumeLiveAndCancelRestoresIt) {
    Open();
    // Moving the music scroll changes the music volume on the next frame, before any Accept: 700
    // thousandths give 0.7.
    options->GetSliders().GetMusic()->SetPosition(700);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.7f);
    // Less than a thousandth moves nothing.
    options->GetSliders().GetMusic()->SetPosition(700);
    // The scroll stays at 700 while the volume is moved to 0.7005 directly.
    Audio()->SetMusicVolume(0.7005f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.7005f);
    // button_0 restores both volumes to their exact values from before the screen opened and still
    // returns to the main menu.
    ClickTogether({Button("button_0")});
    EXPECT_EQ(options->GetResultCode(), GameFramework::ResultToMainMenu);
    EXPECT_TRUE(SameBits(Audio()->GetMusicVolume(), 0.3217f));
    EXPECT_TRUE(SameBits(Audio()->GetSoundVolume(), 0.2345f));
}

TEST_F(OptionsTest, ModeButtonsStopAtTheEnds) {
    Open();
    const auto text = [&] { return DisplayOf(options->GetModeText()); };
    EXPECT_EQ(text(), L"800x600") << "the configuration's mode";
    const struct {
        const char* button;
        const wchar_t* mode;
    } steps[] = {{"increase_video_mode", L"1024x768"},
                 {"increase_video_mode", L"1024x768"},
                 {"decrease_video_mode", L"800x600"},
                 {"decrease_video_mode", L"640x480"},
                 {"decrease_video_mode", L"640x480"}};
    for (const auto& step : steps) {
        ClickTogether({Button(step.button)});
        EXPECT_EQ(text(), step.mode) << step.button;
    }
    // Accepting another mode writes it and asks for the change.
    ClickTogether({Button("increase_video_mode"), Button("increase_video_mode")});
    ClickTogether({Button("increase_video_mode")});
    ClickTogether({Button("button_2")});
    // Accept writes the mode with a depth of 32 and clears the idle flag of the mode-update
    // command.
    EXPECT_EQ(Config::GetInstance()->engineVariables.v_mode, "1024x768x32");
    EXPECT_FALSE(Config::GetInstance()->IsCommandIdle("g_update_video_mode"));
}

TEST_F(OptionsTest, DefaultsResetTheScrollsAndTheBox) {
    Open();
    // Only the sound scroll is moved, to 900, before button_1 is pressed.
    options->GetSliders().GetSound()->SetPosition(900);
    RunFrames(1);
    ClickTogether({Button("button_1")});
    // After button_1 the sound scroll matches the audio's current sound volume in thousandths
    // again, the full-screen box is checked, and no result is posted.
    EXPECT_EQ(options->GetSliders().GetSound()->GetPosition(),
              static_cast<std::uint32_t>(Audio()->GetSoundVolume() * 1000.0f));
    EXPECT_NE(options->GetSliders().GetSound()->GetPosition(), 900u);
    EXPECT_TRUE(options->GetFullScreenBox()->checked);
    EXPECT_EQ(options->GetResultCode(), 0);
}

TEST_F(OptionsTest, TheSliderSoundPlaysOnlyWhileTheSoundScrollIsHeld) {
    // Sound 1 is the slider's sound, registered here so that its plays can be counted.
    Audio()->AddSound(1, "data\\audio\\menu\\volume_slider.wav", true, 1, true);
    Open();
    const auto plays = [&] {
        const std::vector<int> all = Sounds().PlayedSounds();
        return std::count(all.begin(), all.end(), 1);
    };
    QuenzaEngine::GUIScroll* music = options->GetSliders().GetMusic();
    // Each scroll is dragged by pressing mouse button 1 over its toddler and holding it for three
    // frames.
    Hover(music->GetToddler());
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, true);
    RunFrames(3);
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, false);
    RunFrames(2);
    EXPECT_EQ(plays(), 0) << "the music scroll makes no sound";

    QuenzaEngine::GUIScroll* sound = options->GetSliders().GetSound();
    Hover(sound->GetToddler());
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, true);
    RunFrames(3);
    EXPECT_TRUE(sound->IsDragging());
    EXPECT_GE(plays(), 1);
    EXPECT_EQ(Audio()->GetSoundStatus(1), 0) << "looping while held";
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, false);
    RunFrames(1);
    // Releasing the sound scroll sends exactly one StopSound request.
    EXPECT_EQ(Sounds().Requests(GameFramework::AudioRequest::Kind::StopSound).size(), 1u);
    const auto held = plays();
    RunFrames(5);
    EXPECT_EQ(plays(), held) << "released, the sound is not started again";
}

TEST_F(OptionsTest, APendingModeChangeShowsTheSettingInTheBox) {
    Open();
    // The box is unchecked by hand while a full-screen change is pending in the configuration; the
    // next frame puts the pending setting back into both the box and the window's choice.
    options->GetFullScreenBox()->checked = false;
    Config::GetInstance()->engineVariables.v_fullscreen = true;
    Config::GetInstance()->SetCommandIdle("v_window_change_mode", false);
    RunFrames(1);
    EXPECT_TRUE(options->GetFullScreenBox()->checked);
    EXPECT_TRUE(options->GetFullScreenChoice());
    Config::GetInstance()->SetCommandIdle("v_window_change_mode", true);
    options->GetFullScreenBox()->checked = false;
    RunFrames(1);
    EXPECT_FALSE(options->GetFullScreenBox()->checked)
        << "nothing pending, the box is the player's";
}

class HighScoresTest : public MenuBench {
protected:
    // Each test gets a high-score table kept in the save folder and a high-score window that reads
    // from it.
    void SetUp() override {
        MenuBench::SetUp();
        table =
            std::make_unique<GameFramework::HighScoresTable>(10, driver->GetFolder().Path("save"));
        screen = &Add(std::make_unique<GUIHighScoresWindow>(&Profiles(), Audio(), table.get(),
                                                            &Data(), &Tools(), &Menus(), Parent()));
    }
    // Row parts are found by description path, such as window_high_scores/window/record_3/name.
    GUITools::GUITextControl* Row(int row, const char* part) {
        return screen->GetTextControl("window_high_scores/window/record_" + std::to_string(row) +
                                      part);
    }
    bool Enabled(GUITools::GUIControl* control) { return screen->IsControlEnabled(control); }

    std::unique_ptr<GameFramework::HighScoresTable> table;
    GUIHighScoresWindow* screen = nullptr;
};

TEST_F(HighScoresTest, AnEmptyTableShowsOnlyTheNoRecordsTextAndTheButton) {
    // Opened from the main menu with no entry to highlight.
    screen->Open(GameFramework::ScreenMainMenu, nullptr);
    ASSERT_TRUE(ComeIn(*screen));
    EXPECT_TRUE(screen->IsControlEnabled("window_high_scores/window/no_records"));
    // With no records, every place, name and score control of the ten rows is disabled.
    for (int row = 0; row < 10; ++row) {
        for (const char* part : {"/place", "/name", "/score"}) {
            EXPECT_FALSE(Enabled(Row(row, part))) << row << part;
        }
    }
    // Opened from the main menu, the button's caption is the back text.
    EXPECT_EQ(screen->GetTextControl("window_high_scores/window/button_0/title")->GetSourceText(),
              "common/back");
    ClickTogether({screen->GetButton("window_high_scores/window/button_0")});
    EXPECT_EQ(screen->GetResultCode(), GameFramework::ResultToMainMenu);
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(HighScoresTest, TenRowsWithTheNewEntryHighlighted) {
    // Eleven scores from 100 to 110 go in, then New with 105, which ranks below the earlier P5
    // that has the same score.
    for (int i = 0; i < 11; ++i) {
        table->AddScore(L"P" + std::to_wstring(i), 0, 100 + i);
    }
    GameFramework::HighScoreEntry* added = table->AddScore(L"New", 0, 105);
    ASSERT_NE(added, nullptr);
    screen->Open(GameFramework::ScreenGameComplete, added);
    ASSERT_TRUE(ComeIn(*screen));
    EXPECT_FALSE(screen->IsControlEnabled("window_high_scores/window/no_records"));
    // The ten rows show 110 down to 102: P10 first, New in row 6 after P5, and only New's row uses
    // the highlighted font common_1.
    for (int row = 0; row < 10; ++row) {
        EXPECT_TRUE(Enabled(Row(row, "/place")));
        EXPECT_EQ(DisplayOf(Row(row, "/place")), std::to_wstring(row + 1) + L".");
        const bool isNew = table->GetEntry(0, row) == added;
        EXPECT_EQ(Row(row, "/name")->GetFontName(), isNew ? "common_1" : "common") << row;
        EXPECT_EQ(Row(row, "/score")->GetFontName(), isNew ? "common_1" : "common") << row;
    }
    EXPECT_EQ(DisplayOf(Row(0, "/name")), L"P10");
    EXPECT_EQ(DisplayOf(Row(0, "/score")), L"Day 110");
    EXPECT_EQ(DisplayOf(Row(6, "/name")), L"New") << "after the earlier 105";
    // Opened from the game-complete screen, the same button reads as continue.
    EXPECT_EQ(screen->GetTextControl("window_high_scores/window/button_0/title")->GetSourceText(),
              "common/continue");
}

}  // namespace
}  // namespace Mirabon::Testing
