// The end of the story played through the program's input, from a profile
// one step before it: the last days until the money for the trip is there,
// the trip, the credits, the high score, and the café started over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Autopilot.h"
#include "tests/e2e/FileOracle.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;
using Shown = std::pair<std::string, int>;

constexpr char kProfileFile[] = "ann_271828182845.prf";
// Everything up to the last task done: café and house complete.
constexpr std::uint32_t kLastTaskFlags = 0xFFF;
constexpr std::uint32_t kTripFlag = 0x1000;
constexpr std::uint32_t kTripMoney = 5000;
// Every tutorial tip (1 to 22) already shown.
constexpr std::uint32_t kEveryTip = 0x7FFFFE;
// A fastest day slower than any the pilot plays, so the run's replaces it.
constexpr float kSlowDay = 999.0f;

// The profile near the end: the sample data's 15 machine upgrades and four
// house upgrades bought, 4,990 in the till.
ProfileFields NearTheEnd() {
    ProfileFields fields;
    fields.name = "Ann";
    fields.levelCompleted = true;
    fields.levelTime = kSlowDay;
    fields.tutorialBits = kEveryTip;
    fields.storyFlags = kLastTaskFlags;
    fields.days = 29;
    fields.money = 4990;
    fields.mood = 1.0f;
    fields.tips = 1000;
    fields.machines = {"coffee_black",    "soda_orange",       "cream_whipper",
                       "popcorn_salt",    "ice_cream_vanilla", "coffee_latte",
                       "candyfloss_pink", "soda_berry",        "ice_cream_chocolate",
                       "popcorn_caramel", "coffee_mocha",      "candyfloss_blue",
                       "soda_mint",       "cream_cooler",      "ice_cream_strawberry"};
    fields.houseUpgrades = {"porch", "garden", "chimney", "balcony"};
    fields.lastUpgradeDay = 27;
    return fields;
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    char byte[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%02x ", b);
        text += byte;
    }
    return text;
}

// The fastest day's time, the profile list's last four bytes.
float LevelTime(const Bytes& profileList) {
    float time = 0.0f;
    if (profileList.size() >= 4) {
        std::memcpy(&time, profileList.data() + profileList.size() - 4, sizeof time);
    }
    return time;
}

// The log's error and warning lines.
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

std::vector<Shown> Screens(const WholeGameRun& run) {
    std::vector<Shown> screens;
    for (const ShownScreen& shown : run.Trace()) {
        screens.emplace_back(
            shown.screen == "GUIGameLogicWindowBase" ? "GUIGameLogicWindow" : shown.screen,
            shown.opener);
    }
    return screens;
}

TEST(EndGameTest, TheLastDaysTheTripTheCreditsTheHighScoreAndTheCafeStartedOver) {
    constexpr std::uint32_t kSeed = 3000;
    WholeGameRun run({.seed = kSeed});
    const ProfileFields fixture = NearTheEnd();
    const fs::path profilePath = run.SaveFolder() / "profiles" / kProfileFile;
    WriteBytes(profilePath, FileOracle::GameProfile(fixture));
    WriteBytes(run.SaveFolder() / "profiles.pmf", FileOracle::ProfileListOf(fixture));
    WriteBytes(run.SaveFolder() / "high_scores.hsf", FileOracle::EmptyHighScores());

    Autopilot pilot(run, kSeed);
    pilot.verbose = std::getenv("E2E_VERBOSE") != nullptr;
    pilot.ownedMachines = static_cast<int>(fixture.machines.size());
    // A bound only: the money passes 5,000 within a day or two.
    pilot.daysToPlay = 5;
    std::optional<Bytes> profileAtHighScores;
    Bytes highScoresAtHighScores;
    pilot.atHighScores = [&] {
        profileAtHighScores = ReadBytes(profilePath);
        highScoresAtHighScores = ReadBytes(run.SaveFolder() / "high_scores.hsf");
    };
    EXPECT_EQ(run.Play(pilot), 0);
    if (pilot.verbose) {
        std::printf("%s\n%s", run.TraceText().c_str(), run.LogText().c_str());
    }
    const PilotLog& log = pilot.Log();
    ASSERT_FALSE(log.stuck) << run.TraceText();
    ASSERT_GE(log.daysWon, 1);

    // Every customer was served, those who ordered what a machine makes too.
    EXPECT_EQ(log.customersLost, 0);
    int machineMade = 0;
    for (const Payment& payment : log.payments) {
        for (const std::string& food : payment.foods) {
            machineMade += static_cast<int>(
                std::count(fixture.machines.begin(), fixture.machines.end(), food));
        }
    }
    EXPECT_GT(machineMade, 0);

    // Days until the money for the trip was there: one more and it would
    // have been there before the last.
    const std::uint32_t earned = FileOracle::Earned(log);
    EXPECT_GE(fixture.money + earned, kTripMoney);
    const std::uint32_t days = fixture.days + static_cast<std::uint32_t>(log.daysWon);

    // The screens: the last task's days, the trip's end opening the
    // credits, the high scores, then play again from the main menu leads to
    // the reset, whose confirmation gives the meeting of a new start.
    std::vector<Shown> expected = {
        {"GUILogosWindow", 1},
        {"GUIGameLoadingWindow", 2},
        {"GUIMainMenuWindow", 3},
        {"GUIStartGameLogicWindow", 6},
    };
    for (int day = 0; day < log.daysWon; ++day) {
        const std::vector<Shown> oneDay = {
            {"GUIGameLogicLoadingWindow", 15}, {"GUIGameLogicWindow", 16},
            {"GUILevelCompleteWindow", 17},    {"GUIStartGameLogicWindow", 22},
            {"GUIDayCompleteWindow", 15},      {"GUIStartGameLogicWindow", 29},
        };
        expected.insert(expected.end(), oneDay.begin(), oneDay.end());
    }
    const std::vector<Shown> end = {
        {"GUIFinalWindow", 15},        {"GUIHighScoresWindow", 32},
        {"GUIMainMenuWindow", 7},      {"GUIStartGameLogicWindow", 6},
        {"GUIResetProfileWindow", 15}, {"GUIStartGameLogicWindow", 33},
        {"GUIMeetingWindow", 15},      {"GUIStartGameLogicWindow", 30},
        {"GUIMainMenuWindow", 15},     {"GUIExitWindow", 6},
    };
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(Screens(run), expected) << run.TraceText();

    // At the high scores: the trip's flag, the days, the money and the tips
    // the pilot's customers paid; the score of days + 1, highlighted.
    const Bytes profileList = ReadBytes(run.SaveFolder() / "profiles.pmf");
    const float levelTime = LevelTime(profileList);
    EXPECT_GT(levelTime, 0.0f);
    EXPECT_LT(levelTime, kSlowDay);
    ProfileFields finished = fixture;
    finished.levelTime = levelTime;
    finished.storyFlags |= kTripFlag;
    finished.days = days;
    finished.money += earned;
    finished.tips += FileOracle::TipsEarned(log);
    ASSERT_TRUE(profileAtHighScores.has_value());
    EXPECT_EQ(Hex(*profileAtHighScores), Hex(FileOracle::GameProfile(finished)));
    const Bytes oneScore = FileOracle::HighScores(1, {{"Ann", 0, days + 1, 0}});
    EXPECT_EQ(Hex(highScoresAtHighScores), Hex(oneScore));
    EXPECT_EQ(log.highlightedRows, std::vector<int>{1});

    // At the end: the café's progress cleared by the reset, the meeting and
    // the first-play line given again; what the framework keeps stays.
    ProfileFields over;
    over.name = "Ann";
    over.levelCompleted = true;
    over.levelTime = levelTime;
    over.tutorialBits = kEveryTip;
    over.storyFlags = 0x3;
    EXPECT_EQ(Hex(ReadBytes(profilePath)), Hex(FileOracle::GameProfile(over)));
    EXPECT_EQ(Hex(profileList), Hex(FileOracle::ProfileListOf(over)));
    EXPECT_EQ(Hex(ReadBytes(run.SaveFolder() / "high_scores.hsf")), Hex(oneScore));
    const Bytes ini = ReadBytes(run.PerUserFolder() / "Mirabon.ini");
    EXPECT_EQ(std::string(ini.begin(), ini.end()), FileOracle::Configuration({.name = "Ann"}));
    EXPECT_EQ(Complaints(run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

}  // namespace
}  // namespace Mirabon::EndToEnd
