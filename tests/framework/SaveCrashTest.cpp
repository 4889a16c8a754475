#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "FrameworkTestSupport.h"
#include "framework/HighScoresTable.h"

namespace GameFramework {
namespace {

using namespace Testing;

// A child process saves a profile, the profile list and the high-score table
// in a loop and is killed at a random moment; every file it leaves must load
// as the version before or after a save, never as a torn file.
TEST(SaveCrashTest, FilesSurviveAKillAtAnyMoment) {
    FrameworkFiles files;
    const std::string folder = files.SaveFolder();
    {
        TestProfileManager manager(folder);
        manager.SelectProfile(manager.CreateProfile(L"Bob"), true);
        HighScoresTable table(10, folder);
    }
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> delay(0, 5000);
    std::uint32_t lastSerial = 0;
    std::int32_t lastScore = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        auto manager = std::make_unique<TestProfileManager>(folder);
        auto table = std::make_unique<HighScoresTable>(10, folder);
        ASSERT_FALSE(manager->IsFirstStart());
        ASSERT_EQ(manager->profiles.size(), 1u);
        ProfileBase* profile = manager->GetCurrentProfile();
        ASSERT_NE(profile, nullptr);
        ASSERT_FALSE(std::filesystem::exists(files.Saved("high_scores.hsf.bad")));
        ASSERT_GE(table->GetNextSerial(), lastSerial) << "a file went back to an older version";
        ASSERT_GE(profile->totalScore, lastScore);
        lastSerial = table->GetNextSerial();
        lastScore = profile->totalScore;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (std::int32_t i = 1;; ++i) {
                profile->totalScore = lastScore + i;
                profile->Save();
                LevelRecord level;
                level.levelIndex = i;
                manager->RecordLevelTime(level, profile->name, 0, 1.0f);
                table->AddScore(L"Bob", 0, static_cast<std::uint32_t>(i));
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_GT(lastSerial, 0u) << "the child never finished a save";
}

}  // namespace
}  // namespace GameFramework
