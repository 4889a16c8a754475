#pragma once
// Stand-in for ShellExecuteA, as far as the program uses it: opening a web
// page in the user's browser. The page is handed to "xdg-open", started
// directly (no shell) and not waited for; nothing is started where there is
// no display. Tests record the calls instead, and nothing is ever started
// while they do.

#include <string>
#include <vector>

#include "platform/Win32Base.h"

// Opens the file with the operation: only "open" of an "https://" address is
// carried out. Answers a value above 32 when the browser was started, else 2
// (nothing to open, no display, or the start failed).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int showCommand);

namespace Platform::TestShell {

// One call of ShellExecuteA.
struct Call {
    std::string operation;
    std::string file;
    int showCommand = 0;
};

// From now on every call is recorded and nothing is started.
void Record();
// The calls recorded since Record.
std::vector<Call> GetCalls();
// Stops recording and forgets the calls.
void Reset();

}  // namespace Platform::TestShell
