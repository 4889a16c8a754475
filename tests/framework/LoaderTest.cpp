// The loader: the version and the game folder from the registry, the
// publisher's file, and the run's end with its exit status and web page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "framework/testgame/TestGame.h"

namespace GameFramework::TestGame {
namespace {

namespace Registry = ::Platform::TestRegistry;

// Each test gets a fresh GamePlatform for its folders and one Journal passed to every TestLoader.
class LoaderTest : public ::testing::Test {
protected:
    // The program's own path becomes program/game, so program is the folder beside the program
    // where a data pack is looked for.
    void SetUp() override {
        std::filesystem::create_directories(platform.Native("program"));
        ::Platform::TestProgramPath::Set(platform.Native("program/game").string());
    }
    // Writes a string under kRegistryPath in HKEY_LOCAL_MACHINE, where the loader reads Version
    // and InstallPath.
    void SetString(const std::string& name, const std::string& text) {
        Registry::SetString(HKEY_LOCAL_MACHINE, kRegistryPath, name, text);
    }
    // Creates any missing parent folders first, then writes the text in binary mode so the bytes
    // land exactly as given.
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    GamePlatform platform;
    Journal journal;
};

TEST_F(LoaderTest, VersionFromTheRegistry) {
    struct Case {
        const char* value;  // null: no value
        int version;
    };
    // "102" reads as 102, "x1" is not a number and gives 0, and no value at all gives 101.
    for (const Case& c : {Case{"102", 102}, Case{"x1", 0}, Case{nullptr, 101}}) {
        // A fresh table per case keeps the previous case's Version from showing through.
        Registry::UseTable();
        if (c.value != nullptr) {
            SetString("Version", c.value);
        }
        TestLoader loader(&journal);
        EXPECT_EQ(loader.GetVersionNumber(), c.version) << (c.value ? c.value : "none");
    }
}

TEST_F(LoaderTest, PackBesideTheProgramWinsOverInstallPath) {
    // With only InstallPath set and no pack beside the program, the game folder is the install
    // path.
    SetString("InstallPath", platform.Path("game"));
    {
        TestLoader loader(&journal);
        EXPECT_EQ(loader.GetGameFolder(), platform.Path("game"));
        EXPECT_EQ(loader.GetPublisherName(), "testpub");
        EXPECT_EQ(loader.GetRegistryPath(), kRegistryPath);
    }
    // A data/pack0.pak beside the program makes the program folder the game folder, even though
    // InstallPath still names another.
    WriteText(platform.Native("program/data/pack0.pak"), "pack");
    TestLoader loader(&journal);
    EXPECT_EQ(loader.GetGameFolder(), platform.Path("program"));
    // Clears InstallPath too: with neither a pack nor the value, the program folder is still
    // chosen.
    Registry::UseTable();
    std::filesystem::remove(platform.Native("program/data/pack0.pak"));
    TestLoader fallback(&journal);
    EXPECT_EQ(fallback.GetGameFolder(), platform.Path("program"));
}

TEST_F(LoaderTest, PublisherIsOneSafeFolderNameOrDefault) {
    SetString("InstallPath", platform.Path("game"));
    const auto publisher = platform.Native("game/data/publisher.xml");
    // Only a plain name is kept. Empty or absent names, a wrong root, names holding a slash, a
    // backslash, a drive colon or "..", and XML that does not parse all give "default".
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"<publisher name=\"acme\"/>", "acme"},
             {"<publisher name=\"\"/>", "default"},
             {"<publisher/>", "default"},
             {"<other name=\"acme\"/>", "default"},
             {"<publisher name=\"..\\x\"/>", "default"},
             {"<publisher name=\"a/b\"/>", "default"},
             {"<publisher name=\"..\"/>", "default"},
             {"<publisher name=\"C:x\"/>", "default"},
             {"<publisher name=", "default"},
         }) {
        WriteText(publisher, text);
        TestLoader loader(&journal);
        EXPECT_EQ(loader.GetPublisherName(), expected) << text;
    }
    // Without the file the name is "default" as well.
    std::filesystem::remove(publisher);
    TestLoader loader(&journal);
    EXPECT_EQ(loader.GetPublisherName(), "default");
}

TEST_F(LoaderTest, NormalEndGivesStatusZeroAndOpensThePage) {
    SetString("InstallPath", platform.Path("game"));
    // The test game ends itself after five frames.
    TestLoader loader(&journal, {.exitAfterFrames = 5});
    // A normal end returns 0, deletes the game and opens the web page once through the shell.
    EXPECT_EQ(RunGameProgram(loader, kWebPage), 0);
    EXPECT_EQ(loader.GetGame(), nullptr);
    const auto calls = ::Platform::TestShell::GetCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "open");
    EXPECT_EQ(calls[0].file, kWebPage);
}

TEST_F(LoaderTest, CloseRequestEndsTheLoopWithoutAnotherFrame) {
    SetString("InstallPath", platform.Path("game"));
    struct Closer : TestLoader {
        using TestLoader::TestLoader;
        // Asks to close before the loop's first turn, then reads the logos screen's update count
        // once the loop returns. The -1 start shows when that count was never read.
        void RunMessageLoop() override {
            QuenzaEngine::TestSupport::FrameDriver::RequestClose();
            TestLoader::RunMessageLoop();
            framesRun = static_cast<TestGame*>(game)->Screen("logos").GetUpdates();
        }
        int framesRun = -1;
    } closing(&journal);
    EXPECT_TRUE(closing.Run());
    EXPECT_EQ(closing.framesRun, 0);
}

TEST_F(LoaderTest, ErrorIsShownAsFatalErrorThenThePageAndStatusOne) {
    SetString("InstallPath", platform.Path("game"));
    // Without resources_basic.xml the run fails. The engine error goes to stderr as "Fatal Error:
    // " with the file's name, the status is 1, and the page still opens once.
    std::filesystem::remove(platform.Native("game/data/ui/resources_basic.xml"));
    TestLoader loader(&journal);
    testing::internal::CaptureStderr();
    const int status = RunGameProgram(loader, kWebPage);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(loader.GetGame(), nullptr);
    EXPECT_NE(shown.find("Fatal Error: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("resources_basic.xml"), std::string::npos) << shown;
    EXPECT_EQ(::Platform::TestShell::GetCalls().size(), 1u);
}

// Anything but an engine error thrown while the game runs ends the run as
// "Unhandled exception!": the game is gone, the page still opens.
TEST_F(LoaderTest, AnyOtherExceptionIsShownAsUnhandled) {
    SetString("InstallPath", platform.Path("game"));
    struct Throwing : TestLoader {
        using TestLoader::TestLoader;
        void RunMessageLoop() override {
            // Records that the game already exists when the loop begins, so the throw leaves a
            // created game to tear down.
            created = game != nullptr;
            throw std::bad_alloc();
        }
        bool created = false;
    } loader(&journal);
    testing::internal::CaptureStderr();
    const int status = RunGameProgram(loader, kWebPage);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loader.created);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(loader.GetGame(), nullptr);
    EXPECT_NE(shown.find("Fatal Error: Unhandled exception!\n"), std::string::npos) << shown;
    EXPECT_EQ(::Platform::TestShell::GetCalls().size(), 1u);
}

}  // namespace
}  // namespace GameFramework::TestGame
