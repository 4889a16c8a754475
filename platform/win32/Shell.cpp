/*
 * Implements ShellExecuteA by opening https addresses in the user's browser through xdg-open, and
 * lets tests record calls in place of launching anything. A process-wide ShellState, guarded by
 * its mutex, holds the recording flag and the recorded calls. Record turns recording on and
 * empties the list, GetCalls copies the list out, and Reset turns recording off and empties it.
 * While recording is on, ShellExecuteA only appends the call.
 */
#include "platform/Win32Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/win32/WindowSystem.h"

extern char** environ;

namespace {

struct ShellState {
    std::mutex mutex;
    bool recording = false;
    std::vector<Platform::TestShell::Call> calls;
};

// A function-local static, so the state is built on first use, whichever of ShellExecuteA or the
// test hooks runs first.
ShellState& GetShellState() {
    static ShellState state;
    return state;
}

HINSTANCE Answer(std::uintptr_t value) {
    return reinterpret_cast<HINSTANCE>(value);
}

constexpr std::uintptr_t kStarted = 42;
constexpr std::uintptr_t kNotStarted = 2;

bool IsWebAddress(const char* file) {
    return file != nullptr && std::strncmp(file, "https://", 8) == 0;
}

// Starts "xdg-open address" with its output thrown away; the child is not
// waited for (the program is about to end).
bool StartBrowser(const char* address) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-open";
    std::string argument(address);
    // posix_spawnp takes non-const char* arguments, hence the writable copies of the program name
    // and the address.
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH for xdg-open. A zero result means only that the child started,
    // not that a browser opened.
    const int result = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int showCommand) {
    ShellState& state = GetShellState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Recording is checked before any filtering, so tests see refused calls too. Null strings
        // are stored as empty.
        if (state.recording) {
            state.calls.push_back(
                {operation != nullptr ? operation : "", file != nullptr ? file : "", showCommand});
            return Answer(kNotStarted);
        }
    }
    // The lock is released by now, so the refusal checks and the spawn run without holding the
    // mutex.
    if (operation == nullptr || std::strcmp(operation, "open") != 0 || !IsWebAddress(file)) {
        return Answer(kNotStarted);
    }
    // Without a display nothing is launched, even for a valid https address.
    if (!Platform::Win32::HasDisplay()) {
        return Answer(kNotStarted);
    }
    return Answer(StartBrowser(file) ? kStarted : kNotStarted);
}

namespace Platform::TestShell {

void Record() {
    ShellState& state = GetShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.recording = true;
    state.calls.clear();
}

std::vector<Call> GetCalls() {
    ShellState& state = GetShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.calls;
}

void Reset() {
    ShellState& state = GetShellState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.recording = false;
    state.calls.clear();
}

}  // namespace Platform::TestShell
