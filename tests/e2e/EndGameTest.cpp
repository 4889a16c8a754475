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
#include "tests/e2e/RunChecks.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;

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

// A returning player's folder: the profile, its list and an empty score table.
void WriteFixture(const WholeGameRun& run, const ProfileFields& fixture) {
    WriteBytes(run.SaveFolder() / "profiles" / kProfileFile, FileOracle::GameProfile(fixture));
    WriteBytes(run.SaveFolder() / "profiles.pmf", FileOracle::ProfileListOf(fixture));
    WriteBytes(run.SaveFolder() / "high_scores.hsf", FileOracle::EmptyHighScores());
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

TEST(EndGameTest, TheLastDaysTheTripTheCreditsTheHighScoreAndTheCafeStartedOver) {
    constexpr std::uint32_t kSeed = 3000;
    WholeGameRun run({.seed = kSeed});
    const ProfileFields fixture = NearTheEnd();
    const fs::path profilePath = run.SaveFolder() / "profiles" / kProfileFile;
    WriteFixture(run, fixture);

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
    EXPECT_EQ(log.scenes, std::vector<std::string>{"trip"});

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

// The girl's wish for the last part of the house, a day before the end:
// the pilot goes to the house, answers the question with "build", takes the
// one offer, sees the celebration to its prompt and plays the day after the
// scene of the complete house.
TEST(EndGameTest, TheGirlsWishBuildsTheLastPartOfTheHouse) {
    constexpr std::uint32_t kSeed = 4000;
    // The café complete and celebrated, the house one part short.
    constexpr std::uint32_t kHouseShortFlags = 0x5FF;
    constexpr std::uint32_t kHouseDoneFlags = 0x200 | 0x800;
    WholeGameRun run({.seed = kSeed});
    ProfileFields fixture = NearTheEnd();
    fixture.storyFlags = kHouseShortFlags;
    fixture.houseUpgrades.pop_back();
    fixture.money = 1500;
    fixture.mood = 0.5f;
    const fs::path profilePath = run.SaveFolder() / "profiles" / kProfileFile;
    WriteFixture(run, fixture);

    Autopilot pilot(run, kSeed);
    pilot.verbose = std::getenv("E2E_VERBOSE") != nullptr;
    pilot.ownedMachines = static_cast<int>(fixture.machines.size());
    pilot.daysToPlay = 1;
    EXPECT_EQ(run.Play(pilot), 0);
    if (pilot.verbose) {
        std::printf("%s\n%s", run.TraceText().c_str(), run.LogText().c_str());
    }
    const PilotLog& log = pilot.Log();
    ASSERT_FALSE(log.stuck) << run.TraceText();
    EXPECT_EQ(log.daysWon, 1);
    EXPECT_EQ(log.customersLost, 0);
    ASSERT_EQ(log.houseUpgrades.size(), 1u);
    EXPECT_EQ(log.houseUpgrades[0].name, "balcony");
    EXPECT_EQ(log.scenes, std::vector<std::string>{"house_last_build_with_cafe"});
    std::vector<Shown> expected = {
        {"GUILogosWindow", 1},    {"GUIGameLoadingWindow", 2},
        {"GUIMainMenuWindow", 3}, {"GUIStartGameLogicWindow", 6},
        {"GUIHouseWindow", 15},   {"GUIStartGameLogicWindow", 26},
    };
    const std::vector<Shown> day = LastDayScreens();
    expected.insert(expected.end(), day.begin(), day.end());
    EXPECT_EQ(Screens(run), expected) << run.TraceText();

    // The house paid and complete, the girl's mood full, the last task begun.
    const Bytes profileList = ReadBytes(run.SaveFolder() / "profiles.pmf");
    ProfileFields after = fixture;
    after.levelTime = LevelTime(profileList);
    EXPECT_LT(after.levelTime, kSlowDay);
    after.storyFlags |= kHouseDoneFlags;
    after.days += 1;
    after.money = fixture.money - static_cast<std::uint32_t>(log.houseUpgrades[0].cost) +
                  FileOracle::Earned(log);
    after.tips += FileOracle::TipsEarned(log);
    after.mood = 1.0f;
    after.houseUpgrades.push_back("balcony");
    after.lastUpgradeDay = fixture.days;
    EXPECT_EQ(Hex(ReadBytes(profilePath)), Hex(FileOracle::GameProfile(after)));
    EXPECT_EQ(Hex(profileList), Hex(FileOracle::ProfileListOf(after)));
    EXPECT_EQ(Hex(ReadBytes(run.SaveFolder() / "high_scores.hsf")),
              Hex(FileOracle::EmptyHighScores()));
    EXPECT_EQ(Complaints(run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

// The story's pace from a fresh start: how long the first day with its
// tutorial lasts and how many days the pilot needs to the trip. A long run
// (about 30 days of play) kept out of the usual runs: set MIRABON_PACING=1.
TEST(EndGameTest, PaceOfTheStoryFromAFreshStart) {
    if (std::getenv("MIRABON_PACING") == nullptr) {
        GTEST_SKIP() << "a long run: set MIRABON_PACING=1";
    }
    const std::uint32_t seed =
        std::getenv("MIRABON_PACING_SEED") != nullptr
            ? static_cast<std::uint32_t>(std::stoul(std::getenv("MIRABON_PACING_SEED")))
            : 1000;
    WholeGameRun run({.seed = seed});
    Autopilot pilot(run, seed);
    pilot.verbose = std::getenv("E2E_VERBOSE") != nullptr;
    pilot.daysToPlay = 80;
    pilot.frameLimit = 30 * 60 * 60 * 8;
    EXPECT_EQ(run.Play(pilot), 0);
    const PilotLog& log = pilot.Log();

    // Each day from its first frame to the level's end, in seconds of play.
    std::vector<double> dayTimes;
    int dayStart = -1;
    for (const ShownScreen& shown : run.Trace()) {
        if (shown.screen == "GUIGameLogicLoadingWindow") {
            dayStart = shown.frame;
        } else if (shown.screen == "GUILevelCompleteWindow" && dayStart >= 0) {
            dayTimes.push_back((shown.frame - dayStart) / 30.0);
            dayStart = -1;
        }
    }
    std::printf("seed %u: %d days won, credits %s, stuck %s, %d frames (%.0f s of play)\n", seed,
                log.daysWon,
                std::find(log.acts.begin(), log.acts.end(), "credits") != log.acts.end()
                    ? "reached"
                    : "not reached",
                log.stuck ? "yes" : "no", run.Frame(), run.Frame() / 30.0);
    for (const ShownScreen& shown : run.Trace()) {
        if (shown.screen == "GUIGameLogicLoadingWindow") {
            std::printf("day 1 starts %.1f s after the program's start\n", shown.frame / 30.0);
            break;
        }
    }
    for (std::size_t day = 0; day < dayTimes.size(); ++day) {
        std::printf("day %zu: %.1f s\n", day + 1, dayTimes[day]);
    }
    int day = 1;
    std::string line = "day 1:";
    for (const std::string& act : log.acts) {
        if (act == "day won") {
            std::printf("%s\n", line.c_str());
            line = "after day " + std::to_string(day++) + ":";
        } else if (act.starts_with("built") || act == "bought" || act == "credits") {
            line += " " + act;
        }
    }
    std::printf("%s\n", line.c_str());
    std::string scenes = "scenes:";
    for (const std::string& scene : log.scenes) {
        scenes += " " + scene;
    }
    std::printf("%s\n", scenes.c_str());
    std::uint32_t machines = 0;
    for (const Purchase& purchase : log.purchases) {
        machines += static_cast<std::uint32_t>(purchase.cost);
    }
    std::printf("earned %u (tips %u), machines %zu for %u, house upgrades %zu, lost customers %d\n",
                FileOracle::Earned(log), FileOracle::TipsEarned(log), log.purchases.size(),
                machines, log.houseUpgrades.size(), log.customersLost);
    EXPECT_FALSE(log.stuck) << run.TraceText();
    EXPECT_NE(std::find(log.acts.begin(), log.acts.end(), "credits"), log.acts.end());
    EXPECT_EQ(log.customersLost, 0);
    EXPECT_EQ(Complaints(run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

}  // namespace
}  // namespace Mirabon::EndToEnd
