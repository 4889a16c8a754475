/*
 * Tests the options screen, the in-level menu and the HUD against a real configuration, an audio
 * manager and a profile manager with a current profile. The fixture registers g_update_video_mode
 * and marks it and v_window_change_mode idle, so a test can tell that a screen raised either
 * command because it is no longer idle. Tests set v_mode and v_fullscreen directly, show a screen,
 * and then check what it chose and what Apply or ApplyWindowMode wrote to the video variables, the
 * ini file and Anna's profile file. A separate test clears the configuration instance and checks
 * that screens with video settings refuse to be built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/sound/SoundTestSupport.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameLogicMenuWindowBase.h"
#include "framework/GUIGameLogicWindowBase.h"
#include "framework/GUIOptionsWindowBase.h"
#include "framework/GameLogicBase.h"

namespace GameFramework {
namespace {

using namespace Testing;
using QuenzaEngine::Config;
using QuenzaEngine::ConfigVariableType;

// The configuration (default mode 1024x768x32, in a window), the audio manager
// over the sound stack on a loopback device, and a profile manager with the current profile Anna,
// all in the temporary save folder.
class ScreenSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests below show the screens falling back to this mode: 1024x768 is the default
        // entry, and 32 is the default depth.
        config.Emplace(files.SaveFolder(), "Test", false, "1024x768x32", false, false);
        // Registered so the screens can raise it. Marking it and v_window_change_mode idle gives
        // every test a start where Raised reports false.
        config->Register("g_update_video_mode", ConfigVariableType::Command, false, false, nullptr,
                         "", false);
        config->SetCommandIdle("g_update_video_mode", true);
        config->SetCommandIdle("v_window_change_mode", true);
        Platform::DirectSoundTest::Reset();
        // The loopback device is set before the sound system is built, so the system opens on it.
        Platform::DirectSoundTest::UseLoopbackDevice(44100);
        soundSystem.Emplace(false);
        sounds.Emplace();
        // ResetToDefaults later yields sound volume 0.26 and music volume 0.32, so these are the
        // defaults, given music first.
        audio = std::make_unique<AudioManager>(0.32f, 0.26f);
        // The profile manager is given the audio manager, which is how the volumes end up in
        // Anna's profile file.
        profiles = std::make_unique<TestProfileManager>(files.SaveFolder(), audio.get());
        profiles->SelectProfile(profiles->CreateProfile(L"Anna"), true);
        // Each test starts with no ini file, so its presence later shows that a screen action
        // saved the configuration.
        std::filesystem::remove(IniFile());
    }
    void TearDown() override {
        // Torn down in reverse order of setup: the profile manager holds the audio manager's
        // pointer, and the sound manager sits on the sound system, so each goes before what it
        // uses.
        profiles.reset();
        audio.reset();
        sounds.Reset();
        soundSystem.Reset();
        Platform::DirectSoundTest::Reset();
        config.Reset();
    }

    QuenzaEngine::EngineVariables& Video() { return config->engineVariables; }
    std::filesystem::path IniFile() const { return files.Saved("Test.ini"); }
    std::filesystem::path ProfileFile() const {
        return files.Saved("profiles/" + profiles->GetCurrentProfile()->fileName);
    }
    // A command counts as raised once something marks it not idle. Tests that raise it reset it to
    // idle first.
    bool Raised(const std::string& command) const { return !config->IsCommandIdle(command); }
    // The volumes in Anna's file, read back by a fresh profile manager.
    std::pair<float, float> SavedVolumes() const {
        // A fresh manager reads the files, so the values returned prove the volumes reached disk,
        // not just memory.
        TestProfileManager reread(files.SaveFolder());
        const ProfileBase* anna = reread.FindProfile(L"Anna");
        return {anna->volumes->soundVolume, anna->volumes->musicVolume};
    }

    FrameworkFiles files;
    QuenzaEngine::TestSupport::ScopedService<Config> config;
    QuenzaEngine::TestSupport::ScopedService<QuenzaEngine::SoundSystem_DS7,
                                             QuenzaEngine::SoundSystem>
        soundSystem;
    QuenzaEngine::TestSupport::ScopedService<QuenzaEngine::SoundManager> sounds;
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<TestProfileManager> profiles;
};

std::vector<std::string> ModeTexts(const GUIOptionsWindowBase& screen) {
    std::vector<std::string> texts;
    for (const auto& mode : screen.GetDisplayModes()) {
        // Flattened to "text=width,height" so order, labels and sizes compare in one assertion.
        texts.push_back(mode->text + "=" + std::to_string(mode->width) + "," +
                        std::to_string(mode->height));
    }
    return texts;
}

TEST_F(ScreenSettingsTest, DisplayModesStaySortedWithoutDuplicates) {
    GUIOptionsWindowBase screen(audio.get(), profiles.get());
    screen.AddDisplayMode(1024, 768);
    screen.AddDisplayMode(800, 600);
    screen.AddDisplayMode(1024, 600);
    // The repeated 800x600 is ignored, and the list is sorted by width, then height.
    screen.AddDisplayMode(800, 600);
    EXPECT_EQ(ModeTexts(screen), (std::vector<std::string>{"800x600=800,600", "1024x600=1024,600",
                                                           "1024x768=1024,768"}));
    int index = -1;
    EXPECT_TRUE(screen.FindDisplayMode(1024, 600, &index));
    EXPECT_EQ(index, 1);
    // Width and height are not interchangeable: the swapped 1024x600 is not found.
    EXPECT_FALSE(screen.FindDisplayMode(600, 1024));
    // Index 2 is 1024x768, the default mode's size.
    EXPECT_EQ(screen.FindDefaultDisplayMode(), 2);
}

TEST_F(ScreenSettingsTest, ShowTakesTheCurrentModeOrFallsBackToTheDefault) {
    GUIOptionsWindowBase screen(audio.get(), profiles.get());
    for (auto [w, h] : {std::pair{800, 600}, {1024, 600}, {1024, 768}, {1280, 1024}}) {
        screen.AddDisplayMode(w, h);
    }
    struct Case {
        const char* mode;
        bool fullScreen;
        int selected;
        int depth;
    };
    // "1280x1024x16" is found at index 3 with depth 16. The upper-case X in "800X600x32" is still
    // parsed, giving index 0. 640x480 is not offered, so the default 1024x768 at index 2 is
    // chosen, yet the depth 16 still comes from the mode string.
    for (const Case& c : {Case{"1280x1024x16", true, 3, 16}, Case{"800X600x32", false, 0, 32},
                          Case{"640x480x16", false, 2, 16}}) {
        Video().v_mode = c.mode;
        Video().v_fullscreen = c.fullScreen;
        screen.Show(ScreenMainMenu);
        EXPECT_EQ(screen.GetSelectedMode(), c.selected) << c.mode;
        EXPECT_EQ(screen.GetColorDepth(), c.depth) << c.mode;
        EXPECT_EQ(screen.GetFullScreenChoice(), c.fullScreen) << c.mode;
    }
    EXPECT_EQ(screen.GetOpenerId(), 6);

    // Neither the mode nor the default offered: the first entry.
    GUIOptionsWindowBase small(audio.get(), profiles.get());
    small.AddDisplayMode(1280, 1024);
    small.AddDisplayMode(800, 600);
    // The list sorts to 800x600, 1280x1024. Neither the current 1024x768 nor the default is
    // offered, so Show overrides this selection with index 0.
    small.SetSelectedMode(1);
    small.Show(ScreenMainMenu);
    EXPECT_EQ(small.GetSelectedMode(), 0);
}

TEST_F(ScreenSettingsTest, ApplyWithoutChangeSavesButRaisesNothing) {
    GUIOptionsWindowBase screen(audio.get(), profiles.get());
    screen.AddDisplayMode(800, 600);
    screen.AddDisplayMode(1024, 768);
    Video().v_mode = "1024X768x32";
    screen.Show(ScreenMainMenu);
    audio->SetSoundVolume(0.5f);
    audio->SetMusicVolume(0.25f);
    // The profile file is removed so that the assertion after Apply shows Apply saved it again.
    std::filesystem::remove(ProfileFile());

    screen.Apply();
    EXPECT_FALSE(Raised("g_update_video_mode"));
    // With no change, Apply leaves the mode string exactly as typed, upper-case X included, rather
    // than rewriting it.
    EXPECT_EQ(Video().v_mode, "1024X768x32");
    EXPECT_TRUE(std::filesystem::exists(IniFile()));
    EXPECT_EQ(SavedVolumes(), (std::pair{0.5f, 0.25f}));
}

TEST_F(ScreenSettingsTest, ApplyWritesAChangedModeOrFullScreenAndRaisesTheUpdate) {
    struct Case {
        bool offerModes;
        int selected;
        int depthMode;  // the current mode's bits, taken by Show
        bool fullScreen;
        const char* expectedMode;
        bool expectedRaise;
    };
    // Index 0 with no list, index 2 past a two-entry list and index -1 all pick no mode. In those
    // cases only a changed full-screen choice is written and raised.
    const Case cases[] = {
        {true, 1, 16, false, "1024x768x16", true},    // same size, another depth
        {true, 0, 32, false, "800x600x32", true},     // another size
        {false, 0, 16, false, "1024x768x32", false},  // no list: the mode stays
        {false, 0, 16, true, "1024x768x32", true},    // no list: full screen applies
        {true, 2, 16, false, "1024x768x32", false},   // past the list: the mode stays
        {true, -1, 16, true, "1024x768x32", true},    // before it: full screen applies
    };
    for (const Case& c : cases) {
        Video().v_mode = "1024x768x32";
        Video().v_fullscreen = false;
        config->SetCommandIdle("g_update_video_mode", true);
        GUIOptionsWindowBase screen(audio.get(), profiles.get());
        if (c.offerModes) {
            screen.AddDisplayMode(800, 600);
            screen.AddDisplayMode(1024, 768);
        }
        // Show reads the colour depth from the mode as it is at that moment. The mode is then set
        // back to x32, so Apply compares the choice with 1024x768x32: case one, index 1 with depth
        // 16, becomes 1024x768x16.
        Video().v_mode = "1024x768x" + std::to_string(c.depthMode);
        screen.Show(ScreenMainMenu);
        Video().v_mode = "1024x768x32";
        screen.SetSelectedMode(c.selected);
        screen.SetFullScreenChoice(c.fullScreen);
        screen.Apply();
        EXPECT_EQ(Video().v_mode, c.expectedMode) << c.expectedMode;
        EXPECT_EQ(Video().v_fullscreen, c.fullScreen) << c.expectedMode;
        EXPECT_EQ(Raised("g_update_video_mode"), c.expectedRaise) << c.expectedMode;
    }
}

TEST_F(ScreenSettingsTest, CancelRestoresTheVolumesAndResetChoosesTheDefaults) {
    GUIOptionsWindowBase screen(audio.get(), profiles.get());
    screen.AddDisplayMode(800, 600);
    screen.AddDisplayMode(1024, 768);
    audio->SetSoundVolume(0.6f);
    audio->SetMusicVolume(0.7f);
    Video().v_mode = "800x600x16";
    screen.Show(ScreenMainMenu);
    std::filesystem::remove(ProfileFile());

    // The reset changes only the screen's choices and the audio volumes: the mode is unchanged and
    // nothing is saved, as the asserts further down show.
    screen.ResetToDefaults();
    EXPECT_EQ(screen.GetSelectedMode(), 1);
    EXPECT_EQ(screen.GetColorDepth(), 32);
    EXPECT_TRUE(screen.GetFullScreenChoice());
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.26f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.32f);
    EXPECT_EQ(Video().v_mode, "800x600x16");
    EXPECT_FALSE(Video().v_fullscreen);

    audio->SetSoundVolume(0.1f);
    // The volumes return to those captured when the screen was shown (0.6 and 0.7), undoing both
    // the reset and the later 0.1.
    screen.RestoreVolumes();
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.7f);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile()));
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
    EXPECT_FALSE(Raised("g_update_video_mode"));
}

TEST_F(ScreenSettingsTest, FullScreenChoicesFollowAPendingToggle) {
    GUIOptionsWindowBase options(audio.get(), profiles.get());
    GUIGameLogicMenuWindowBase menu(audio.get(), profiles.get());
    GUIGameLogicWindowBase hud(profiles.get());
    options.Show(ScreenMainMenu);
    menu.Show(ScreenGameLogic);
    // The HUD is opened with no game logic; it still takes the full-screen snapshot.
    hud.Open(ScreenGameLogicLoading, nullptr);
    EXPECT_FALSE(options.GetFullScreenChoice());
    EXPECT_FALSE(menu.GetFullScreenChoice());
    EXPECT_FALSE(hud.GetFullScreenSnapshot());

    // Not pending: the choices stay as the player left them.
    Video().v_fullscreen = true;
    options.Update();
    menu.Update();
    hud.Update();
    EXPECT_FALSE(options.GetFullScreenChoice());
    EXPECT_FALSE(menu.GetFullScreenChoice());
    EXPECT_FALSE(hud.GetFullScreenSnapshot());

    // Screens copy v_fullscreen into their choices only while v_window_change_mode is pending,
    // that is, not idle.
    config->SetCommandIdle("v_window_change_mode", false);
    options.Update();
    menu.Update();
    hud.Update();
    EXPECT_TRUE(options.GetFullScreenChoice());
    EXPECT_TRUE(menu.GetFullScreenChoice());
    EXPECT_TRUE(hud.GetFullScreenSnapshot());
}

TEST_F(ScreenSettingsTest, InLevelMenuAppliesTheWindowModeAndKeepsTheVolumesOnHide) {
    GUIGameLogicMenuWindowBase menu(audio.get(), profiles.get());
    audio->SetSoundVolume(0.4f);
    audio->SetMusicVolume(0.8f);
    menu.Show(ScreenGameLogic);
    EXPECT_EQ(menu.GetOpenerId(), 17);
    EXPECT_FLOAT_EQ(menu.GetSoundVolumeSnapshot(), 0.4f);
    EXPECT_FLOAT_EQ(menu.GetMusicVolumeSnapshot(), 0.8f);

    // The full-screen choice still matches v_fullscreen, so nothing is written, raised or saved.
    menu.ApplyWindowMode();  // unchanged: nothing
    EXPECT_FALSE(Raised("v_window_change_mode"));
    EXPECT_FALSE(std::filesystem::exists(IniFile()));

    menu.SetFullScreenChoice(true);
    menu.ApplyWindowMode();
    EXPECT_TRUE(Video().v_fullscreen);
    EXPECT_TRUE(Raised("v_window_change_mode"));
    // A window-mode change raises only v_window_change_mode, never the full video-mode update.
    EXPECT_FALSE(Raised("g_update_video_mode"));
    EXPECT_TRUE(std::filesystem::exists(IniFile()));

    std::filesystem::remove(IniFile());
    audio->SetSoundVolume(0.15f);
    audio->SetMusicVolume(0.35f);
    // Hide saves the ini again and writes the volumes current at hide time, not the snapshot taken
    // at Show.
    menu.Hide();
    EXPECT_TRUE(menu.IsResultSeen());
    EXPECT_TRUE(std::filesystem::exists(IniFile()));
    EXPECT_EQ(SavedVolumes(), (std::pair{0.15f, 0.35f}));
}

TEST_F(ScreenSettingsTest, HudHoldsTheLogicAndProfileOnlyWhileOpen) {
    GUIGameLogicWindowBase hud(profiles.get());
    GameLogicBase logic(audio.get(), nullptr, nullptr, 3);
    EXPECT_FALSE(hud.IsEnabled());
    EXPECT_EQ(hud.GetGameLogic(), nullptr);
    EXPECT_EQ(hud.GetCurrentProfile(), nullptr);

    Video().v_fullscreen = true;
    // Opening takes the current profile from the manager and a snapshot of v_fullscreen, and
    // enables the HUD.
    hud.Open(ScreenGameLogicLoading, &logic);
    EXPECT_EQ(hud.GetOpenerId(), 16);
    EXPECT_EQ(hud.GetGameLogic(), &logic);
    EXPECT_EQ(hud.GetCurrentProfile(), profiles->GetCurrentProfile());
    EXPECT_TRUE(hud.GetFullScreenSnapshot());
    EXPECT_TRUE(hud.IsEnabled());
    hud.SetEnabled(false);
    EXPECT_FALSE(hud.IsEnabled());
    hud.MinimizeMainWindow();  // without a main window: nothing

    // Hide drops both the logic and the profile, so a closed HUD keeps neither.
    hud.Hide();
    EXPECT_TRUE(hud.IsResultSeen());
    EXPECT_EQ(hud.GetGameLogic(), nullptr);
    EXPECT_EQ(hud.GetCurrentProfile(), nullptr);
}

TEST(ScreenSettingsWithoutConfigTest, ScreensWithVideoSettingsNeedTheConfiguration) {
    Config* previous = Config::GetInstance();
    // Without a configuration instance, the two constructors below throw. The instance taken
    // before is handed back afterwards, so later tests in the process find it.
    Config::ClearInstance();
    EXPECT_THROW(GUIGameLogicWindowBase hud(nullptr), QuenzaEngine::Error);
    EXPECT_THROW(GUIOptionsWindowBase options(nullptr, nullptr), QuenzaEngine::Error);
    if (previous != nullptr) {
        Config::GetInstance(previous);
    }
}

}  // namespace
}  // namespace GameFramework
