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
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "guitools/GUIWindowBase.h"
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
    // Past the highest qualification level: no level scene comes between.
    fields.tips = 9000;
    fields.machines = EveryMachine();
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
    // Enough for the last part, the balcony (3,100).
    fixture.money = 3200;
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
// tutorial lasts, how many days the pilot needs to the trip, what each day
// earns, when each machine and house part is bought and how the
// qualification rises. A long run (about 30 days of play) kept out of the
// usual runs: set MIRABON_PACING=1 (and MIRABON_PACING_SEED for another seed).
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

    // The profile as the last frame of each number of days completed left
    // it (after the evening's purchases), until the story ends; the
    // qualification thresholds; the arrow places the start-of-day screen
    // showed, each with the days completed then.
    struct Evening {
        std::uint32_t money = 0;
        std::uint32_t tips = 0;
        std::size_t machines = 0;
        std::size_t houseParts = 0;
        std::uint32_t flags = 0;
        // The machines the pilot believes it bought by then.
        std::size_t machinesNoted = 0;
    };
    std::map<std::uint32_t, Evening> evenings;
    std::vector<std::uint32_t> thresholds;
    ArrowWatch arrows;
    bool finished = false;
    run.WatchFrames([&] {
        const Game* game = run.RunningGame();
        const Profile* profile = game != nullptr ? game->GetCurrentPlayer() : nullptr;
        if (profile == nullptr || finished) {
            return;
        }
        if (thresholds.empty() && game->GetCafeData() != nullptr) {
            thresholds = game->GetCafeData()->character.qualificationTips;
        }
        evenings[profile->daysCompleted] = {profile->money,
                                            profile->tipsTotal,
                                            profile->boughtMachines.size(),
                                            profile->boughtUpgrades.size(),
                                            profile->progressFlags,
                                            pilot.Log().purchases.size()};
        finished = (profile->progressFlags & kTripFlag) != 0;
        arrows.Look(*game);
    });
    EXPECT_EQ(run.Play(pilot), 0);
    const std::vector<std::pair<int, std::uint32_t>>& arrowPlaces = arrows.Places();
    const PilotLog& log = pilot.Log();
    const auto levelOf = [&](std::uint32_t tips) {
        int level = 0;
        for (std::size_t i = 0; i < thresholds.size() && tips >= thresholds[i]; ++i) {
            level = static_cast<int>(i);
        }
        return level;
    };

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
    const bool credits = std::find(log.acts.begin(), log.acts.end(), "credits") != log.acts.end();
    std::printf("seed %u: %d days won, credits %s, stuck %s, %d frames (%.0f s of play)\n", seed,
                log.daysWon, credits ? "reached" : "not reached", log.stuck ? "yes" : "no",
                run.Frame(), run.Frame() / 30.0);
    // What each evening bought, from the pilot's acts: the machines in the
    // order of its purchases, the house parts by name.
    std::vector<std::string> bought(static_cast<std::size_t>(log.daysWon) + 1);
    std::size_t day = 0;
    std::size_t purchase = 0;
    for (const std::string& act : log.acts) {
        if (act == "day won") {
            ++day;
        } else if (act == "bought" && purchase < log.purchases.size() && day < bought.size()) {
            const Purchase& machine = log.purchases[purchase++];
            bought[day] += " " + machine.name + " (" + std::to_string(machine.cost) + ")";
        } else if (act.starts_with("built ") && day < bought.size()) {
            bought[day] += " house:" + act.substr(6);
        } else if (act == "credits" && day < bought.size()) {
            bought[day] += " trip";
        }
    }
    std::printf("day  time   earned  tips  money  tips total  level  machines  house  bought\n");
    Evening before;
    std::vector<int> levels = {0};
    std::uint32_t daysToTheEnd = 0;
    for (const auto& [days, evening] : evenings) {
        if (days == 0) {
            before = evening;
            continue;
        }
        const std::size_t index = days - 1;
        const std::uint32_t tips = evening.tips - before.tips;
        // The evening's purchases come out of the money: the day earned the rest.
        std::int64_t spent = 0;
        for (std::size_t i = before.machines; i < evening.machines && i < log.purchases.size();
             ++i) {
            spent += log.purchases[i].cost;
        }
        for (std::size_t i = before.houseParts;
             i < evening.houseParts && i < log.houseUpgrades.size(); ++i) {
            spent += log.houseUpgrades[i].cost;
        }
        const std::int64_t earned = static_cast<std::int64_t>(evening.money) - before.money + spent;
        levels.push_back(levelOf(evening.tips));
        std::printf("%3u  %5.1f  %6lld  %4u  %5u  %10u  %5d  %8zu  %5zu %s\n", days,
                    index < dayTimes.size() ? dayTimes[index] : 0.0, static_cast<long long>(earned),
                    tips, evening.money, evening.tips, levels.back(), evening.machines,
                    evening.houseParts, days < bought.size() ? bought[days].c_str() : "");
        EXPECT_EQ(evening.machinesNoted, evening.machines) << "day " << days;
        if ((evening.flags & kTripFlag) != 0 && daysToTheEnd == 0) {
            daysToTheEnd = days;
        }
        before = evening;
    }
    std::string places = "arrow places (place/days completed):";
    for (const auto& [place, days] : arrowPlaces) {
        places += " " + std::to_string(place) + "/" + std::to_string(days);
    }
    std::printf("%s\n", places.c_str());
    std::string scenes = "scenes:";
    for (const std::string& scene : log.scenes) {
        scenes += " " + scene;
    }
    std::printf("%s\n", scenes.c_str());
    std::uint32_t machines = 0;
    for (const Purchase& machine : log.purchases) {
        machines += static_cast<std::uint32_t>(machine.cost);
    }
    std::uint32_t house = 0;
    for (const Purchase& part : log.houseUpgrades) {
        house += static_cast<std::uint32_t>(part.cost);
    }
    std::printf(
        "days to the end %u; earned %u (tips %u), machines %zu for %u, house upgrades %zu for "
        "%u, lost customers %d\n",
        daysToTheEnd, FileOracle::Earned(log), FileOracle::TipsEarned(log), log.purchases.size(),
        machines, log.houseUpgrades.size(), house, log.customersLost);

    EXPECT_FALSE(log.stuck) << run.TraceText();
    EXPECT_TRUE(credits);
    EXPECT_EQ(log.customersLost, 0);
    // About three minutes for the first day with its lessons; 25 to 35 days
    // to the trip.
    ASSERT_FALSE(dayTimes.empty());
    EXPECT_GE(dayTimes[0], 150.0);
    EXPECT_LE(dayTimes[0], 210.0);
    EXPECT_GE(daysToTheEnd, 25u);
    EXPECT_LE(daysToTheEnd, 35u);
    // The qualification rises over the days, never by more than two levels
    // in one, and reaches the top before the last machine needs it.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LE(levels[i] - levels[i - 1], 2) << "day " << i;
    }
    EXPECT_EQ(levels.back(), static_cast<int>(thresholds.size()) - 1);
    // Over the story the start-of-day screen's arrow comes to each of its
    // five places, the upgrade button also for the girl's wish after day 1.
    std::set<int> placesShown;
    bool upgradeWish = false;
    for (const auto& [place, days] : arrowPlaces) {
        placesShown.insert(place);
        upgradeWish = upgradeWish || (place == 4 && days > 1);
    }
    EXPECT_EQ(placesShown, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(upgradeWish);
    EXPECT_EQ(Complaints(run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

}  // namespace
}  // namespace Mirabon::EndToEnd
