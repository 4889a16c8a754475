#include "tests/e2e/RunChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Window.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Profile.h"
#include "tests/e2e/PilotLoader.h"

namespace Mirabon::EndToEnd {

namespace fs = std::filesystem;

namespace {

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a lesson holds the day's clock, given the tip seen active last
// (the tutorial forgets its tip between two tips): from the start of the
// lesson's first tip (1 or 10) to the end of its last (9 or 22).
bool LessonHoldsClock(int lastActiveTip, bool active) {
    const bool inLesson =
        (lastActiveTip >= 1 && lastActiveTip <= 9) || (lastActiveTip >= 10 && lastActiveTip <= 22);
    const bool lastTip = lastActiveTip == 9 || lastActiveTip == 22;
    return inLesson && (active || !lastTip);
}

}  // namespace

std::string Hex(const Bytes& bytes) {
    std::string text;
    char byte[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%02x ", b);
        text += byte;
    }
    return text;
}

SavedFiles SavedFiles::Read(const WholeGameRun& run) {
    SavedFiles files;
    int profiles = 0;
    int others = 0;
    const fs::path folder = run.SaveFolder() / "profiles";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".prf" &&
            entry.path().filename().string().starts_with("ann_")) {
            files.profile = ReadBytes(entry.path());
            ++profiles;
        } else {
            ++others;
        }
    }
    files.oneProfile = profiles == 1 && others == 0;
    files.profileList = ReadBytes(run.SaveFolder() / "profiles.pmf");
    files.highScores = ReadBytes(run.SaveFolder() / "high_scores.hsf");
    const Bytes ini = ReadBytes(run.PerUserFolder() / "Mirabon.ini");
    files.ini.assign(ini.begin(), ini.end());
    return files;
}

float LevelTime(const Bytes& profileList) {
    float time = 0.0f;
    if (profileList.size() >= 4) {
        std::memcpy(&time, profileList.data() + profileList.size() - 4, sizeof time);
    }
    return time;
}

void ExpectFiles(const SavedFiles& files, const PilotLog& log, RunFacts facts,
                 double measuredFastestSeconds, bool configurationSaved) {
    ASSERT_TRUE(files.oneProfile);
    facts.levelTime = LevelTime(files.profileList);
    EXPECT_GT(measuredFastestSeconds, 0.0);
    // The file holds a float of a millisecond clock: a little more than
    // exactly one frame step apart still counts as one step.
    EXPECT_NEAR(facts.levelTime, measuredFastestSeconds, PilotLoader::kFrameSeconds + 0.002);
    EXPECT_EQ(Hex(files.profile), Hex(FileOracle::Profile(log, facts)));
    EXPECT_EQ(Hex(files.profileList), Hex(FileOracle::ProfileList(facts)));
    EXPECT_EQ(Hex(files.highScores), Hex(FileOracle::EmptyHighScores()));
    // The configuration file is written when the run ends.
    EXPECT_EQ(files.ini, configurationSaved ? FileOracle::Configuration(log, facts) : "");
}

std::vector<Shown> Screens(const WholeGameRun& run) {
    std::vector<Shown> screens;
    for (const ShownScreen& shown : run.Trace()) {
        // The day's screen is the game's HUD, or the framework's own while
        // the game has none: either is the HUD here.
        screens.emplace_back(
            shown.screen == "GUIGameLogicWindowBase" ? "GUIGameLogicWindow" : shown.screen,
            shown.opener);
    }
    return screens;
}

std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Error:") || line.starts_with("Warning:") ||
            line.find("ABORTING") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool Did(const PilotLog& log, const std::string& act) {
    return std::find(log.acts.begin(), log.acts.end(), act) != log.acts.end();
}

PilotLog Joined(const PilotLog& first, const PilotLog& second) {
    PilotLog joined = first;
    const auto append = [](auto& to, const auto& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(joined.payments, second.payments);
    append(joined.purchases, second.purchases);
    append(joined.acts, second.acts);
    append(joined.tips, second.tips);
    joined.daysWon += second.daysWon;
    joined.stuck = first.stuck || second.stuck;
    return joined;
}

LevelClock::LevelClock(WholeGameRun& run) : run(run) {
    run.WatchFrames([this] { AfterFrame(); });
}

double LevelClock::Fastest() const {
    return dayTimes.empty() ? 0.0 : *std::min_element(dayTimes.begin(), dayTimes.end());
}

// The clock state seen after a frame holds until the next frame's clock
// time: each frame seen running adds one frame step.
void LevelClock::AfterFrame() {
    Game* game = run.RunningGame();
    const GameLogic* running = game != nullptr ? game->GetRunningDay() : nullptr;
    if (running != day) {
        day = running;
        runningFrames = 0;
        won = false;
        lessonTip = 0;
    }
    if (running == nullptr) {
        return;
    }
    const int state = running->GetState();
    if (state == GameFramework::GameLogicBase::Won && !won) {
        won = true;
        dayTimes.push_back(runningFrames * PilotLoader::kFrameSeconds);
    }
    const GameFramework::Tutorial* lessons = game->GetTutorialLessons();
    const bool active = lessons != nullptr && lessons->IsActive();
    if (active) {
        lessonTip = lessons->GetTip();
    }
    const QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
    if (state == GameFramework::GameLogicBase::Running && window != nullptr && window->HasFocus() &&
        !LessonHoldsClock(lessonTip, active)) {
        ++runningFrames;
    }
}

}  // namespace Mirabon::EndToEnd

namespace Mirabon::EndToEnd {

PlayedRun::PlayedRun(const RunOptions& options, int days)
    : run(options), clock(run), pilot(run, options.seed) {
    pilot.daysToPlay = days;
    pilot.verbose = std::getenv("E2E_VERBOSE") != nullptr;
    pilot.beforeShop = [this] {
        if (!afterDayOne) {
            afterDayOne = SavedFiles::Read(run);
            logAfterDayOne = pilot.Log();
            fastestAfterDayOne = clock.Fastest();
        }
    };
}

int PlayedRun::Play(RunPilot* driver) {
    status = run.Play(driver != nullptr ? *driver : pilot);
    if (pilot.verbose) {
        std::printf("%s\n%s", run.TraceText().c_str(), run.LogText().c_str());
    }
    return status;
}

std::vector<std::string> EveryMachine() {
    return {"coffee_black",        "soda_orange",     "cream_whipper",       "popcorn_salt",
            "ice_cream_vanilla",   "coffee_latte",    "candyfloss_pink",     "soda_berry",
            "ice_cream_chocolate", "popcorn_caramel", "coffee_mocha",        "candyfloss_blue",
            "soda_mint",           "cream_cooler",    "ice_cream_strawberry"};
}

std::vector<Shown> DayWonScreens() {
    return {
        {"GUILevelCompleteWindow", 17},
        {"GUIStartGameLogicWindow", 22},
        {"GUIDayCompleteWindow", 15},
        {"GUIStartGameLogicWindow", 29},
    };
}

std::vector<Shown> LastDayScreens() {
    std::vector<Shown> screens = {
        {"GUIGameLogicLoadingWindow", 15},
        {"GUIGameLogicWindow", 16},
    };
    // The day won: its results, back to the main menu and out.
    const std::vector<Shown> won = DayWonScreens();
    screens.insert(screens.end(), won.begin(), won.end());
    screens.insert(screens.end(), {{"GUIMainMenuWindow", 15}, {"GUIExitWindow", 6}});
    return screens;
}

void ArrowWatch::Look(const Game& game) {
    const Profile* profile = game.GetCurrentPlayer();
    if (profile == nullptr) {
        return;
    }
    for (GUITools::GUIWindowBase* window : game.GetDescribedWindows()) {
        const auto* screen = dynamic_cast<const GUIStartGameLogicWindow*>(window);
        if (screen != nullptr && screen->GetArrowShown() != shown) {
            shown = screen->GetArrowShown();
            if (shown != 0) {
                places.emplace_back(shown, profile->daysCompleted);
            }
        }
    }
}

std::vector<Shown> FirstStartScreens() {
    std::vector<Shown> screens = {
        // Start-up: the comic (no profile list yet) over the logos, the
        // loading, the first profile's name, the main menu.
        {"GUIIntroductionWindow", 2},
        {"GUILogosWindow", 1},
        {"GUIGameLoadingWindow", 27},
        {"GUIWelcomeWindow", 3},
        {"GUIMainMenuWindow", 4},
        // The first play: the meeting, then the first-play line and the day.
        {"GUIStartGameLogicWindow", 6},
        {"GUIMeetingWindow", 15},
        {"GUIStartGameLogicWindow", 30},
        {"GUIGameLogicLoadingWindow", 15},
        {"GUIGameLogicWindow", 16},
    };
    // Day 1 won: its results, the mechanic, the shop, then day 2.
    const std::vector<Shown> won = DayWonScreens();
    screens.insert(screens.end(), won.begin(), won.end());
    screens.insert(screens.end(), {
                                      {"GUIMechanicWindow", 15},
                                      {"GUIStartGameLogicWindow", 31},
                                      {"GUIUpgradeWindow", 15},
                                      {"GUIStartGameLogicWindow", 28},
                                  });
    // Day 2, the last.
    const std::vector<Shown> lastDay = LastDayScreens();
    screens.insert(screens.end(), lastDay.begin(), lastDay.end());
    return screens;
}

void ExpectFirstDaySaved(const PlayedRun& played) {
    EXPECT_EQ(played.status, 0);
    ASSERT_FALSE(played.pilot.Log().stuck) << played.run.TraceText();
    ASSERT_GE(played.clock.DayTimes().size(), 1u);
    // Day 1 was the tutorial's: tips 1 to 9; then the story had shown the
    // meeting and the first-play line and introduced the shop.
    ASSERT_TRUE(played.afterDayOne.has_value());
    ExpectFiles(*played.afterDayOne, played.logAfterDayOne, {.name = "Ann", .storyFlags = 0x7},
                played.fastestAfterDayOne, false);
    EXPECT_TRUE(Did(played.pilot.Log(), "typed Ann"));
    EXPECT_EQ(Complaints(played.run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

void ExpectFirstStartTwoDays(const PlayedRun& played) {
    ExpectFirstDaySaved(played);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const PilotLog& log = played.pilot.Log();
    EXPECT_EQ(log.daysWon, 2);
    ASSERT_EQ(played.clock.DayTimes().size(), 2u);
    // After day 2, the mechanic and the first machine upgrade too.
    ASSERT_EQ(log.purchases.size(), 1u);
    EXPECT_EQ(log.purchases[0].name, "coffee_black");
    EXPECT_TRUE(Did(log, "bought"));
    ExpectFiles(SavedFiles::Read(played.run), log, {.name = "Ann", .storyFlags = 0x1F},
                played.clock.Fastest(), true);
    EXPECT_EQ(Screens(played.run), FirstStartScreens()) << played.run.TraceText();
    std::vector<int> everyTip;
    for (int tip = 1; tip <= 22; ++tip) {
        everyTip.push_back(tip);
    }
    EXPECT_EQ(log.tips, everyTip);
}

}  // namespace Mirabon::EndToEnd
