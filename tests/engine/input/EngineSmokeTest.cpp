// Runs the engine smoke program headless and checks what it leaves behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FileTestSupport.h"

// POSIX does not require any standard header to declare environ, so it is declared here for
// HeadlessEnvironment to walk the current process's variables.
extern char** environ;

namespace QuenzaEngine {
namespace {

using TestSupport::ReadNative;
using TestSupport::TempFolder;

// The environment of this process with the given variables replaced and the
// display variables removed. The program draws with OpenGL on SDL's offscreen
// driver, whose Mesa keeps allocations until exit: its leak check is off.
std::vector<std::string> HeadlessEnvironment(const std::string& dataHome) {
    std::vector<std::string> variables;
    // The environ array ends with a null entry, which stops the walk.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name is the text before the first '='. An entry with no '=' makes find return npos,
        // and substr then keeps the whole entry as the name.
        const std::string name = variable.substr(0, variable.find('='));
        // Inherited copies of these variables are dropped so that each one appears exactly once in
        // the child's environment, with the value appended below.
        if (name != "XDG_DATA_HOME" && name != "SDL_VIDEODRIVER" && name != "DISPLAY" &&
            name != "WAYLAND_DISPLAY" && name != "ASAN_OPTIONS") {
            variables.push_back(variable);
        }
    }
    // Pointing XDG_DATA_HOME at the test's temporary folder makes the program write its log and
    // settings under that folder, which is where the tests read them back.
    variables.push_back("XDG_DATA_HOME=" + dataHome);
    variables.push_back("SDL_VIDEODRIVER=offscreen");
    variables.push_back("ASAN_OPTIONS=detect_leaks=0");
    return variables;
}

// Starts the program and waits for it; -1 when it could not start or did not
// end within a minute (it is then killed).
int RunAndWait(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment) {
    // argv and envp hold pointers into the caller's strings, so those vectors must stay alive
    // until posix_spawn returns. The const_cast is needed because posix_spawn takes arrays of
    // char*.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawn requires both arrays to end with a null pointer.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn (not posix_spawnp) does no PATH search, so argv[0] must be a path to the
    // program. A nonzero result means no child was created.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running. Polling every 20 ms lets
    // the one-minute deadline be checked, so a 0.3 second run takes about fifteen polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // After SIGKILL, a blocking waitpid reaps the child so no zombie process is left
            // behind.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal also yields -1, the same value as a start failure or a timeout.
    // Exit codes 0 to 255 are passed through unchanged.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EngineSmokeTest, RunsHeadlessUntilItsTimeIsUpAndWritesLogAndSettings) {
    TempFolder dataHome;
    const int status = RunAndWait({ENGINE_SMOKE_PROGRAM, "--seconds", "0.3"},
                                  HeadlessEnvironment(dataHome.Native().string()));
    // EXPECT rather than ASSERT, so the log and settings checks still run and show what happened
    // when the exit code is wrong.
    EXPECT_EQ(status, 0);

    const auto userFolder = dataHome.Native("Corvel Games/Mirabon");
    const TestSupport::Bytes log = ReadNative(userFolder / "Mirabon.html");
    const std::string logText(log.begin(), log.end());
    EXPECT_NE(logText.find("Window creation:"), std::string::npos);
    EXPECT_NE(logText.find("Initialization of Direct3D subsystem..."), std::string::npos);
    EXPECT_NE(logText.find("Initialization of DirectInput devices..."), std::string::npos);
    EXPECT_NE(logText.find("Direct3D Subsystem destroying:"), std::string::npos);
    // The search is case-sensitive and covers the whole log, so any line containing "Error" fails
    // the test.
    EXPECT_EQ(logText.find("Error"), std::string::npos);
    EXPECT_NE(logText.find("Exiting..."), std::string::npos);
    EXPECT_NE(logText.find("DirectInput devices destroying:"), std::string::npos);

    const TestSupport::Bytes ini = ReadNative(userFolder / "Mirabon.ini");
    const std::string iniText(ini.begin(), ini.end());
    // The data folder starts empty, so these are the values the program saves when it had no
    // settings to read: a 1024x768 mode at 32 bits, windowed.
    EXPECT_NE(iniText.find("v_mode 1024x768x32"), std::string::npos);
    EXPECT_NE(iniText.find("v_fullscreen 0"), std::string::npos);

    // A bad argument is refused before anything starts.
    EXPECT_EQ(RunAndWait({ENGINE_SMOKE_PROGRAM, "--seconds", "soon"},
                         HeadlessEnvironment(dataHome.Native().string())),
              2);
}

// The play script starts the café game on the sample data beside the built
// programs and the game ends by itself after the seconds given.
TEST(EngineSmokeTest, PlayScriptStartsTheGameAndEndsAfterTheSecondsGiven) {
    TempFolder dataHome;
    // The smoke program's path also locates the build folder passed to the script below.
    const std::string program = ENGINE_SMOKE_PROGRAM;
    std::vector<std::string> environment = HeadlessEnvironment(dataHome.Native().string());
    // QUENZA_PLAY_BUILD_DIR carries the folder that holds ENGINE_SMOKE_PROGRAM.
    environment.push_back("QUENZA_PLAY_BUILD_DIR=" +
                          std::filesystem::path(program).parent_path().string());
    const std::string script =
        (std::filesystem::path(QUENZA_TEST_DIR) / ".." / "scripts" / "play.sh").string();
    // The script is run through /bin/bash because posix_spawn needs a real program path; bash
    // reads the script as an argument.
    EXPECT_EQ(RunAndWait({"/bin/bash", script, "--seconds", "0.5"}, environment), 0);
    const TestSupport::Bytes log =
        ReadNative(dataHome.Native("Corvel Games/Mirabon") / "Mirabon.html");
    const std::string logText(log.begin(), log.end());
    // These lines show the sample pack was found and its single stage and level were loaded. The
    // end marker shows the log was closed.
    EXPECT_NE(logText.find("pack1.pak found"), std::string::npos);
    EXPECT_NE(logText.find("Level Manager: Found 1 stages with 1 levels"), std::string::npos);
    EXPECT_NE(logText.find("Mirabon Log end"), std::string::npos);
}

TEST(EngineSmokeTest, StartsInFullScreenWhenItsSettingsSaySo) {
    TempFolder dataHome;
    const auto userFolder = dataHome.Native("Corvel Games/Mirabon");
    // The user folder is created first so the settings file can be written into it before the
    // program starts.
    std::filesystem::create_directories(userFolder);
    TestSupport::WriteNative(userFolder / "Mirabon.ini",
                             TestSupport::ToBytes("v_fullscreen 1\nv_mode 800x600x32\n"));
    EXPECT_EQ(RunAndWait({ENGINE_SMOKE_PROGRAM, "--seconds", "0.3"},
                         HeadlessEnvironment(dataHome.Native().string())),
              0);
    const TestSupport::Bytes log = ReadNative(userFolder / "Mirabon.html");
    const std::string logText(log.begin(), log.end());
    EXPECT_NE(logText.find("Initialization of Direct3D subsystem..."), std::string::npos);
    EXPECT_NE(logText.find("Exiting..."), std::string::npos);
    EXPECT_EQ(logText.find("Error"), std::string::npos);
    const TestSupport::Bytes ini = ReadNative(userFolder / "Mirabon.ini");
    // After a full run the saved settings still say full screen, so the value read at start is the
    // one written back at exit.
    EXPECT_NE(std::string(ini.begin(), ini.end()).find("v_fullscreen 1"), std::string::npos);
}

}  // namespace
}  // namespace QuenzaEngine
