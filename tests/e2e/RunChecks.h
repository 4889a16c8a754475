#pragma once
// What the whole-game tests check after a run: the saved files read back and
// compared byte for byte with the oracle's, the screens of the dispatch
// trace, the log's complaints; and the level clock, which measures each day's
// running time from the frames as the game counts it.
//
//     LevelClock clock(run);
//     run.Play(pilot);
//     ExpectFiles(SavedFiles::Read(run), pilot.Log(), facts, clock.Fastest(), true);

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Autopilot.h"
#include "tests/e2e/FileOracle.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {

// A screen of the trace with its opener.
using Shown = std::pair<std::string, int>;

// The saved files of the run at one moment.
struct SavedFiles {
    Bytes profile;
    Bytes profileList;
    Bytes highScores;
    std::string ini;
    // Whether the profiles folder held Ann's profile file and nothing else.
    bool oneProfile = false;

    static SavedFiles Read(const WholeGameRun& run);
};

// The fastest day's time, the profile list's last four bytes.
float LevelTime(const Bytes& profileList);

// Compares the files with the oracle's. The fastest day's time in the files
// must lie within one frame step of the fastest day the clock measured; it is
// then copied into the oracle's facts.
void ExpectFiles(const SavedFiles& files, const PilotLog& log, RunFacts facts,
                 double measuredFastestSeconds, bool configurationSaved);

// The screens of the trace with their openers, frames left out.
// The bytes as two hex digits and a blank each, for failure messages.
std::string Hex(const Bytes& bytes);

std::vector<Shown> Screens(const WholeGameRun& run);

// The log's error and warning lines.
std::vector<std::string> Complaints(const std::string& log);

bool Did(const PilotLog& log, const std::string& act);

// Two runs' logs as one: what the oracle composes the files from after a
// second start on the same folders.
PilotLog Joined(const PilotLog& first, const PilotLog& second);

// Each day's running time, measured after every frame from the read-only
// view: a day counts the frame steps from its creation to its won state in
// which its clock runs, that is while the day is neither paused nor over, the
// window has the focus and no lesson holds the clock (from the start of the
// first tip of a lesson to the end of its last).
class LevelClock {
public:
    explicit LevelClock(WholeGameRun& run);

    // The time of each day won, in order, in seconds.
    const std::vector<double>& DayTimes() const { return dayTimes; }
    // The smallest day time; 0 before any day was won.
    double Fastest() const;

private:
    void AfterFrame();

    WholeGameRun& run;
    std::vector<double> dayTimes;
    const void* day = nullptr;
    int runningFrames = 0;
    bool won = false;
    // The tutorial tip last seen active during the day.
    int lessonTip = 0;
};

}  // namespace Mirabon::EndToEnd

namespace Mirabon::EndToEnd {

// A run with its pilot and level clock; the saved files, the pilot's log and
// the clock's fastest day are kept on the start-of-day screen after the
// first day won, before the shop.
class PlayedRun {
public:
    explicit PlayedRun(const RunOptions& options, int days = 2);

    // Plays the run to its end, the pilot driven by the driver when given
    // (which hands each frame on to the pilot); the exit status.
    int Play(RunPilot* driver = nullptr);

    WholeGameRun run;
    LevelClock clock;
    Autopilot pilot;
    int status = -1;
    std::optional<SavedFiles> afterDayOne;
    PilotLog logAfterDayOne;
    double fastestAfterDayOne = 0.0;
};

// The sample data's 15 machine upgrades, in the shop's order: a profile that
// owns every machine.
std::vector<std::string> EveryMachine();

// The screens after a day is won: the level's end, the start-of-day screen,
// the day's results and the start-of-day screen again.
std::vector<Shown> DayWonScreens();

// The screens of a day's last stretch: the day loaded from the start-of-day
// screen, played and won, its results, back to the main menu and out.
std::vector<Shown> LastDayScreens();

// The screens of a first start's two days as a player without detours plays
// them: the comic, the welcome screen given "Ann", the tutorial day, the
// mechanic and the coffee machine, the coffee day, out through the main menu.
std::vector<Shown> FirstStartScreens();

// The places the start-of-day screen's arrow comes to, in order, each with
// the days the current profile had completed then. Look at every frame.
class ArrowWatch {
public:
    void Look(const Game& game);
    const std::vector<std::pair<int, std::uint32_t>>& Places() const { return places; }

private:
    int shown = 0;
    std::vector<std::pair<int, std::uint32_t>> places;
};

// A first start until after day 1: the run ended well, "Ann" typed, the files
// on the start-of-day screen after day 1 equal the oracle's and the log holds
// nothing but the missing sound device.
void ExpectFirstDaySaved(const PlayedRun& played);

// A first start's two days: as above, then the screens, the lessons' tips,
// the coffee machine bought and the files at the end equal the oracle's.
void ExpectFirstStartTwoDays(const PlayedRun& played);

}  // namespace Mirabon::EndToEnd
