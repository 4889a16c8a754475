#pragma once
// Plays working days headless, as the application does: the day café
// written and loaded through the test player (CafePlayer), the café's
// profile manager over the driver's save folder, the tutorial with the
// framework's tutorial window, the level's data keeper and a GameLogic of
// the current profile. Each frame on the test clock runs the audio manager,
// the tutorial, the tutorial window and the day, in the application's
// order, and logs what happened: sounds, arrivals, payments, departures.
//
//     DayDriver day;
//     day.CreateProfile(L"Ann");
//     day.StartDay();
//     day.RunUntil([&] { return day.Logic().GetState() == 2; }, 300.0);
//     day.Events();   // "day 0", "f120 arrive place 0: cake_13", "f300 pay 22 tips 2", ...

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GUITutorialWindowBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/Tutorial.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/GameLogicData.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/ProfileManager.h"
#include "tests/game/support/CafePlayer.h"
#include "tests/game/support/DayCafe.h"

namespace Mirabon::Testing {

class DayDriver {
public:
    explicit DayDriver(const CafeTables& tables = DayCafe::Tables(),
                       const CafeObjectsLayout& layout = DayCafe::Layout(),
                       const QuenzaEngine::TestSupport::FrameDriverOptions& options = {},
                       unsigned clockFrames = 12);
    // Ends the day, then the profiles and the engine go.
    ~DayDriver();
    DayDriver(const DayDriver&) = delete;
    DayDriver& operator=(const DayDriver&) = delete;

    // A new profile of the name, made current.
    Profile& CreateProfile(const std::wstring& name);
    Profile& CurrentProfile() const;
    // The native path of the current profile's file.
    std::string ProfilePath() const;
    // Loads the current profile's file afresh into a profile of its own.
    std::unique_ptr<Profile> ReloadProfile() const;

    // A new GameLogic of the current profile (the last one deleted first).
    GameLogic& StartDay();
    // Deletes the day, as the application does after the day or on leaving it.
    void EndDay();
    GameLogic& Logic() const { return *logic; }
    bool HasDay() const { return logic != nullptr; }

    void RunFrames(int count);
    void RunSeconds(double seconds);
    // Runs frames until the condition holds, at most the seconds; whether it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds);
    // Runs until the day is won; whether it was within the seconds.
    bool RunUntilWon(double seconds);

    // Clicks the GUI point (three frames: move, button down, button up).
    void Click(const QuenzaEngine::Vector2& gui, bool right = false);

    // Clicks one serving of the day's distributor (its click area, or its
    // last full slot); nothing when it has none.
    void TakeServing(const std::string& stand);

    // Everything logged since the driver started, one event a line.
    const std::vector<std::string>& Events() const { return events; }
    // The sounds asked for since the last call.
    std::vector<int> Sounds();

    CafePlayer& Player() { return player; }
    // Test-clock seconds per frame.
    double FrameSeconds() const { return frameSeconds; }
    GameFramework::Tutorial& TutorialTips() { return *tutorial; }
    GameFramework::GUITutorialWindowBase& TutorialWindow() { return *window; }
    ProfileManager& Profiles() { return *profiles; }

    // Runs first in each frame, where the application handles the results
    // of its screens (a closing pause window resumes the day there).
    std::function<void()> beforeFrame;
    // Runs after the day's update each frame.
    std::function<void()> afterFrame;

private:
    void Frame();
    void LogEvents();

    CafePlayer player;
    double frameSeconds;
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<GameFramework::Tutorial> tutorial;
    std::unique_ptr<GameFramework::GUITutorialWindowBase> window;
    std::unique_ptr<GameLogicData> levelData;
    GameFramework::StageRecord stage;
    GameFramework::LevelRecord level;
    std::unique_ptr<GameLogic> logic;
    std::vector<std::string> events;
    std::vector<int> sounds;
    // What the last frame saw, to log the changes.
    std::uint32_t seenCustomers = 0;
    std::uint32_t seenEarned = 0;
    std::uint32_t seenServed = 0;
    float seenGrades = 0.0f;
};

}  // namespace Mirabon::Testing
