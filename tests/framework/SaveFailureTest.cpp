#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "FrameworkTestSupport.h"
#include "engine/core/Config.h"
#include "engine/core/FileNotices.h"
#include "framework/HighScoresTable.h"

namespace GameFramework {
namespace {

using namespace Testing;
using QuenzaEngine::FileNotice;
using QuenzaEngine::FileNotices;

// Runs the save in a child whose files may not grow at all, with the signal
// that would end it ignored: as on a full disk, the temporary file is made
// and the bytes go to its buffer, and only the flush that commits them
// fails. The child's exit code: 1 when the save said it failed, plus 2 when
// the player was told, once, of a failed save of the path.
int SaveOnAFullDisk(const std::function<bool()>& save, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
            _exit(100);
        }
        FileNotices::Reset();
        const bool saved = save();
        const std::vector<FileNotice> notices = FileNotices::Take();
        const bool told = notices.size() == 1 && notices[0].kind == FileNotice::Kind::SaveFailed &&
                          notices[0].path == path;
        _exit((saved ? 0 : 1) | (told ? 2 : 0));
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        found.insert(entry.path());
    }
    return found;
}

// A failure after the file was opened is a failed save like any other: the
// caller hears false, the player is told, and the file on disk is the one
// from before, with no temporary file left beside it.
TEST(SaveFailureTest, AFailedCommitFailsTheSaveAndKeepsTheFileBefore) {
    FrameworkFiles files;
    const std::string folder = files.SaveFolder();
    TestProfileManager manager(folder);
    manager.SelectProfile(manager.CreateProfile(L"Bob"), true);
    ProfileBase* const profile = manager.GetCurrentProfile();
    HighScoresTable table(10, folder);
    table.AddScore(L"Bob", 0, 500);
    QuenzaEngine::Config config(folder, "Cafe", false, "", false, false);
    ASSERT_TRUE(config.Save());
    // Each file's next version differs from the one on disk.
    profile->totalScore = 1234;
    manager.SelectProfile(manager.CreateProfile(L"Ann"), false);
    table.InsertEntry(L"Ann", 0, 700, 9);
    config.Execute("v_mode 1024x768x32");

    struct Case {
        const char* file;
        std::function<bool()> save;
        std::string path;
        std::filesystem::path native;
    };
    const Case cases[] = {
        {"profile", [&] { return profile->Save(); }, profile->GetFilePath(profile->fileName),
         files.Saved("profiles/" + profile->fileName)},
        {"profile list", [&] { return manager.SaveProfileList(); }, manager.GetListPath(),
         files.Saved("profiles.pmf")},
        {"high scores", [&] { return table.Save(); }, folder + "\\high_scores.hsf",
         files.Saved("high_scores.hsf")},
        {"settings", [&] { return config.Save(); }, folder + "\\Cafe.ini", files.Saved("Cafe.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes before = ReadNative(c.native);
        ASSERT_FALSE(before.empty());
        const std::set<std::filesystem::path> filesBefore = FilesBelow(files.Saved(""));
        EXPECT_EQ(SaveOnAFullDisk(c.save, c.path), 3) << "false, and the player is told";
        EXPECT_EQ(ReadNative(c.native), before);
        EXPECT_EQ(FilesBelow(files.Saved("")), filesBefore) << "no temporary file is left";
        // With room on the disk the same save goes through.
        EXPECT_TRUE(c.save());
        EXPECT_NE(ReadNative(c.native), before);
    }
}

}  // namespace
}  // namespace GameFramework
