// The web-page opener: only "open" of an https address starts the browser,
// with the address as one argument and no shell between; nothing starts
// without a display or while the calls are recorded. A script in a folder of
// its own stands in for "xdg-open" and writes down every start.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Win32Shell.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "tests/ScopedSettings.h"

namespace {

namespace fs = std::filesystem;

using QuenzaEngine::TestSupport::ScopedEnvironment;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the video shut down the display is read from the environment.
        Platform::TestWindowing::Reset();
        char pattern[] = "/tmp/quenza_shell_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        const fs::path script = folder / "xdg-open";
        // Each start appends one line: its arguments, each ended by "|".
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> \""
                              << (folder / "starts").string() << "\"\necho >> \""
                              << (folder / "starts").string() << "\"\n";
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        path.emplace("PATH", (folder.string() + ":/usr/bin:/bin").c_str());
        display.emplace("DISPLAY", ":77");
        wayland.emplace("WAYLAND_DISPLAY", nullptr);
        driver.emplace("SDL_VIDEODRIVER", "x11");
    }
    void TearDown() override {
        driver.reset();
        wayland.reset();
        display.reset();
        path.reset();
        Platform::TestShell::Reset();
        fs::remove_all(folder);
    }

    static std::uintptr_t Open(const char* operation, const char* file) {
        return reinterpret_cast<std::uintptr_t>(
            ShellExecuteA(nullptr, operation, file, nullptr, nullptr, SW_SHOW));
    }
    // The lines the stand-in browser wrote once it has written the count
    // (the browser is not waited for); fewer only when it never does.
    std::vector<std::string> Starts(std::size_t count) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 1000 && lines.size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(folder / "starts");
            lines.clear();
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    fs::path folder;
    std::optional<ScopedEnvironment> path, display, wayland, driver;
};

TEST_F(ShellTest, OnlyAnHttpsPageIsOpenedAsOneArgumentWithoutAShell) {
    EXPECT_EQ(Open("open", "http://example.com/"), 2u);
    EXPECT_EQ(Open("open", "file:///etc/passwd"), 2u);
    EXPECT_EQ(Open("open", "-h"), 2u);
    EXPECT_EQ(Open("open", nullptr), 2u);
    EXPECT_EQ(Open("explore", "https://example.com/"), 2u);
    EXPECT_EQ(Open(nullptr, "https://example.com/"), 2u);
    const std::string touch = "touch " + (folder / "touched").string();
    const std::string address =
        "https://example.com/a b;" + touch + " $(" + touch + ")`" + touch + "`";
    EXPECT_GT(Open("open", address.c_str()), 32u);
    EXPECT_EQ(Starts(1), (std::vector<std::string>{address + "|"}));
    EXPECT_FALSE(fs::exists(folder / "touched"));
}

TEST_F(ShellTest, NothingStartsWithoutADisplayOrWhileRecording) {
    {
        ScopedEnvironment offscreen("SDL_VIDEODRIVER", "offscreen");
        EXPECT_EQ(Open("open", "https://example.com/offscreen"), 2u);
    }
    {
        ScopedEnvironment none("DISPLAY", nullptr);
        EXPECT_EQ(Open("open", "https://example.com/none"), 2u);
    }
    Platform::TestShell::Record();
    EXPECT_EQ(Open("open", "https://example.com/recorded"), 2u);
    const auto calls = Platform::TestShell::GetCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "open");
    EXPECT_EQ(calls[0].file, "https://example.com/recorded");
    EXPECT_EQ(calls[0].showCommand, SW_SHOW);
    Platform::TestShell::Reset();
    // The one start that follows is the only one written down.
    EXPECT_GT(Open("open", "https://example.com/last"), 32u);
    EXPECT_EQ(Starts(1), (std::vector<std::string>{"https://example.com/last|"}));
}

}  // namespace
