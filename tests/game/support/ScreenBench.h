#pragma once
// The bench every game screen is tested on: the engine started headless by
// the frame driver (its configuration, controls, GUI and particle services),
// the GUI range 800 x 600, the café folder with the story data, the game data
// loaded from it, the GUI tools, the audio manager and a real menu-window
// manager. Each frame runs, between the engine's input and drawing passes, as
// the application object runs it: BeginUpdate, every screen's Update (and
// the test's own per-frame work), then UpdateWindows; the bench records the
// results the screens post and the window in the manager's active slot.
//
//     TEST_F(ScreenBench, Something) {
//         auto& screen = Add(std::make_unique<GUIMeetingWindow>(Audio(), nullptr, &Data(),
//                                                              &Tools(), &Menus(), nullptr));
//         screen.Show(15);
//         driver->Tap(DIK_SPACE);
//         RunSeconds(2.0);
//         EXPECT_EQ(FirstResult(&screen).code, 13);
//     }

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/FrameDriver.h"
#include "framework/AudioManager.h"
#include "framework/GUIFrameworkWindow.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/ProfileManager.h"
#include "game/windows/GUIMenuWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIToolManager.h"
#include "tests/framework/AudioRecorder.h"
#include "tests/game/support/StoryFolder.h"

namespace Mirabon::Testing {

// A menu screen as the game builds one: the framework's screen first, the
// menu window second, the menu window's Show(true) called qualified.
class PlainMenuScreen : public GameFramework::GUIFrameworkWindow, public GUIMenuWindow {
public:
    using GUIMenuWindow::GUIMenuWindow;
    void Show(int opener) override;
    void Hide() override;
    void Update() override;
};

class ScreenBench : public ::testing::Test {
protected:
    // One result a screen held after a frame's updates.
    struct Posted {
        int frame;
        double seconds;  // since the bench started
        const GameFramework::GUIFrameworkWindow* screen;
        int code;
    };

    void SetUp() override;
    void TearDown() override;

    // Set before SetUp (in the test's constructor) to change the bench.
    QuenzaEngine::TestSupport::FrameDriverOptions driverOptions{};
    StoryOptions storyOptions{};
    // Runs on the sample data set (its packs, lists and fonts, read where the
    // sample_data target writes it) in place of the story data.
    bool sampleData = false;
    // With the sample data, its own café's game objects in place of the
    // small café's.
    bool sampleCafe = false;
    // The language of the texts and the data.
    std::string language = "en";
    // Writes more data after the story's, before the game data loads (story
    // data only).
    std::function<void(const CafeFolder&)> moreData;
    // Resource lists the game data loads after the story's (or the sample data's).
    std::vector<std::string> moreResources;

    // Takes the screen: updated every frame from now on, deleted after the manager.
    template <class Screen>
    Screen& Add(std::unique_ptr<Screen> screen) {
        Screen& added = *screen;
        screens.push_back(std::move(screen));
        return added;
    }
    // A plain menu screen of the description.
    PlainMenuScreen& AddPlain(const std::string& windowName);

    // Frames of the driver's step; the number run.
    int RunFrames(int count);
    // Frames until the seconds have passed.
    int RunSeconds(double seconds);
    // Frames until the predicate holds after a frame (at most the seconds);
    // true when it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
    // Seconds of the driver's frames run so far.
    double Seconds() const;
    // The mouse moves to the middle of the widget's hit area (one frame).
    void Hover(const QuenzaEngine::GUIWindow* widget);
    // A left click in the middle of the widget's hit area (three frames).
    void Click(const QuenzaEngine::GUIWindow* widget);

    // The results posted by the screen (every frame it holds one).
    std::vector<Posted> ResultsOf(const GameFramework::GUIFrameworkWindow* screen) const;
    // The texts of the errors logged since the bench started, oldest first
    // (the framing "Error: " and "!" taken off).
    const std::vector<std::string>& LoggedErrors();
    // Whether an error of exactly the text was logged.
    bool LoggedError(const std::string& text);
    // The menu window in the active slot after each frame (null while idle).
    const std::vector<const GUIMenuWindow*>& ActiveByFrame() const { return activeByFrame; }

    // A shown top-level widget that stands for the menu background's front
    // widget, the parent of the game's screens.
    QuenzaEngine::GUIWindow* Parent() { return parent; }
    GameData& Data() { return *gameData; }
    GUITools::GUIToolManager& Tools() { return *tools; }
    GameFramework::AudioManager* Audio() { return audio.get(); }
    GUIMenuWindowManager& Menus() { return *menus; }
    // Every request made of the audio manager (there is no sound device).
    GameFramework::Testing::AudioRecorder& Sounds() { return *sounds; }
    // The profile manager over the driver's "save" folder, with the current
    // profile "Anna" (a new profile).
    ProfileManager& Profiles() { return *profiles; }
    Profile& CurrentProfile() { return static_cast<Profile&>(*profiles->GetCurrentProfile()); }
    const CafeFolder& Folder() const { return *folder; }
    // The folder of the configuration's ".ini" file and the log.
    std::filesystem::path UserFolder() const {
        return userFolder ? userFolder->Native("user") : driver->GetFolder().Native("user");
    }

    std::unique_ptr<QuenzaEngine::TestSupport::FrameDriver> driver;
    // Runs every frame after the screens' updates, before UpdateWindows.
    std::function<void()> eachFrame;
    // Runs every frame after the engine's input pass, before the screens' updates
    // (a test's clicks go here, since the input pass clears them).
    std::function<void()> beforeScreens;
    // Runs every frame after UpdateWindows (an application's dispatch goes here).
    std::function<void()> afterWindows;

private:
    void Start();
    void Frame();
    // The window pixel in the middle of the widget's hit area.
    static QuenzaEngine::TestSupport::WindowPixel MiddleOf(const QuenzaEngine::GUIWindow* widget);
    // Takes the error records the engine has not dropped yet.
    void CollectLog();

    void StartDriver();
    void LoadData();

    std::unique_ptr<QuenzaEngine::TestSupport::TempFolder> userFolder;
    std::unique_ptr<CafeFolder> folder;
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GameFramework::AudioManager> audio;
    std::unique_ptr<GameFramework::Testing::AudioRecorder> sounds;
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<GUIMenuWindowManager> menus;
    std::vector<std::unique_ptr<GameFramework::GUIFrameworkWindow>> screens;
    std::vector<Posted> posted;
    std::vector<const GUIMenuWindow*> activeByFrame;
    int frames = 0;
    QuenzaEngine::GUIWindow* parent = nullptr;
    std::vector<std::string> errors;
    unsigned collectedRecords = 0;
};

}  // namespace Mirabon::Testing
