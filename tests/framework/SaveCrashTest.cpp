#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "FrameworkTestSupport.h"
#include "framework/HighScoresTable.h"

namespace GameFramework {
namespace {

using namespace Testing;

// The child: saves the profile, the profile list and the high-score table
// over and over until it is killed, telling the parent when it starts and
// after each round of saves.
[[noreturn]] void RunSaver(ProfileManagerBase& manager, HighScoresTable& table, int progress) {
    if (write(progress, "x", 1) != 1) {
        _exit(3);
    }
    ProfileBase* profile = manager.GetCurrentProfile();
    for (std::uint32_t i = 1;; ++i) {
        ++profile->totalScore;
        profile->Save();
        LevelRecord level;
        level.levelIndex = static_cast<int>(i % 50);
        manager.RecordLevelTime(level, profile->name, 0, 100.0f - static_cast<float>(i) / 1e4f);
        table.AddScore(L"Bob", 0, i);
        if (write(progress, "x", 1) < 0) {
            // Nobody listens any more; saving goes on until the kill.
        }
    }
}

// A save folder in memory when the system offers one, so that the rounds are
// not slowed by the disk; a kill tests the same either way.
class MemoryFolder {
public:
    MemoryFolder() {
        char pattern[] = "/dev/shm/quenza_saves_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            native = pattern;
        }
    }
    ~MemoryFolder() {
        std::error_code error;
        if (!native.empty()) {
            std::filesystem::remove_all(native, error);
        }
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    bool IsUsable() const { return !native.empty(); }
    std::filesystem::path native;
};

// Saving children are killed at random moments while they save; every file
// they leave must load as the version before or after a save, never torn.
TEST(SaveCrashTest, FilesSurviveAKillAtAnyMoment) {
    FrameworkFiles files;
    MemoryFolder memory;
    const std::filesystem::path native =
        memory.IsUsable() ? memory.native : files.Saved("").parent_path();
    const std::string folder = Platform::FromNativePath(native.string());
    {
        TestProfileManager manager(folder);
        manager.SelectProfile(manager.CreateProfile(L"Bob"), true);
        HighScoresTable table(10, folder);
    }
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    auto manager = std::make_unique<TestProfileManager>(folder);
    auto table = std::make_unique<HighScoresTable>(10, folder);
    std::uint32_t lastSerial = 0;
    std::int32_t lastScore = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunSaver(*manager, *table, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // After the first round of saves, the kill comes at a random moment
        // within the time one round took.
        char byte = 0;
        bool started = read(pipeEnds[0], &byte, 1) == 1;
        const auto start = std::chrono::steady_clock::now();
        started = started && read(pipeEnds[0], &byte, 1) == 1;
        const auto saving = std::chrono::steady_clock::now() - start;
        std::this_thread::sleep_for(saving * share(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(started) << "the child ended with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        // Whatever the child left loads whole, and no file went back to an
        // older version.
        FreshLog();
        manager = std::make_unique<TestProfileManager>(folder);
        table = std::make_unique<HighScoresTable>(10, folder);
        ASSERT_FALSE(manager->IsFirstStart()) << LogText();
        ASSERT_EQ(manager->profiles.size(), 1u) << LogText();
        ProfileBase* profile = manager->GetCurrentProfile();
        ASSERT_NE(profile, nullptr);
        ASSERT_FALSE(std::filesystem::exists(native / "high_scores.hsf.bad"));
        ASSERT_FALSE(std::filesystem::exists(native / "profiles.pmf.bad"));
        ASSERT_GT(profile->totalScore, lastScore);
        ASSERT_GE(table->GetNextSerial(), lastSerial);
        EXPECT_EQ(LogText(), "");
        lastSerial = table->GetNextSerial();
        lastScore = profile->totalScore;
    }
}

}  // namespace
}  // namespace GameFramework
