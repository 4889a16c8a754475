#pragma once
// The window checks' common ground: where the picture of the 800 x 600 GUI
// range belongs on the screen for the window's real size, screens written as
// PNG files, waiting with patience, and the program under check started with
// its per-user folders in the check's own folder and waited for.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/programs/XSession.h"

namespace WindowCheck {

using Clock = std::chrono::steady_clock;

// A box in screen pixels, edges included.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Whether each edge lies within the tolerance of the other box's.
bool Near(const Box& a, const Box& b, int tolerance);
std::string Describe(const Box& box);

// Maps GUI units (800 x 600, y up) onto the screen: the GUI range fills the
// largest 4:3 area centred in the client area (the window, or the whole
// screen in full screen), whose picture is stretched over the window as
// large as the window really is.
struct Layout {
    Placement window;
    double clientWidth = 0, clientHeight = 0;

    // The layout of the window now, windowed or in full screen.
    static Layout Of(const XSession& x, Window window, bool fullScreen);
    void ToScreen(double guiX, double guiY, int& x, int& y) const;
    // The whole GUI range on the screen.
    Box Area() const;
};

void WritePng(const Picture& screen, const std::filesystem::path& file);

// The folder as an absolute path, emptied (made when missing).
std::filesystem::path FreshFolder(const std::filesystem::path& folder);

// Runs until `done` holds or patience runs out; false then.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds patience = std::chrono::seconds(40),
             std::chrono::milliseconds poll = std::chrono::milliseconds(100));

// Starts the program with the arguments on SDL's X11 driver without sound,
// its per-user data and settings (and its home) below `home`; -1 when it
// cannot start.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& home);
// Waits for the child's end; its exit status, or -1 when it had to be
// killed or did not exit normally.
int FinishProgram(pid_t child, std::chrono::seconds patience = std::chrono::seconds(20));

}  // namespace WindowCheck
