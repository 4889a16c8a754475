#pragma once
// What the window checks see and do on an X server (Xvfb, no window
// manager): the screen's pixels, a program's window found by its class
// name and where it really is, keys, pointer moves, clicks and close
// requests sent to it with XSendEvent.

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace WindowCheck {

struct Rgb {
    int r, g, b;
};

// What the X server shows of the whole screen, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Where a window really is and how large, in screen pixels.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
public:
    explicit XSession(Display* display);

    // The whole screen; empty when it cannot be read.
    Picture Grab() const;
    // One pixel of the screen; (-1, -1, -1) when it cannot be read.
    Rgb Pixel(int x, int y) const;
    Window Root() const { return root; }

    // The first mapped window below the root whose class name is the
    // program's; 0 when there is none (a window that vanishes while the tree
    // is walked counts as none).
    Window FindWindow(const char* program) const;
    Placement PlacementOf(Window window) const;

    void Focus(Window window) const;
    // Whether the window, or a window inside it, has the keyboard focus.
    bool HasFocus(Window window) const;
    // A key (by its symbol) goes down or up with the modifier state.
    void Key(Window window, KeySym symbol, bool down, unsigned state) const;
    // A key goes down and up again.
    void Tap(Window window, KeySym symbol) const;
    void MovePointer(int x, int y) const;
    // The left button goes down or up at the screen position.
    void Button(Window window, int x, int y, bool down) const;
    // The window manager's close request.
    void Close(Window window) const;
    // A plain window of the colour (0xRRGGBB) over the box of the screen,
    // raised and given the focus; Uncover takes it away again.
    Window Cover(int x, int y, int width, int height, unsigned long colour) const;
    void Uncover(Window cover) const;

    // How many times something was drawn into the window during the period
    // (each frame a program presents to it counts once, whether or not its
    // pixels differ from the last); -1 when the server cannot tell (no
    // Damage extension).
    int FramesDrawn(Window window, std::chrono::milliseconds period) const;

    // Whether a window manager runs (it names its check window on the root).
    bool HasWindowManager() const;
    // The names of the window's _NET_WM_STATE atoms; empty when it has none.
    std::vector<std::string> NetWmState(Window window) const;
    // The window's _NET_WM_NAME (UTF-8); empty when it has none.
    std::string NetWmName(Window window) const;
    // Whether the top-level window holding `upper` (a window manager's frame,
    // or the window itself) is stacked above the one holding `lower`.
    bool StackedAbove(Window upper, Window lower) const;

private:
    // The window's parent and its children, bottom first; false when the
    // server cannot say.
    bool Tree(Window window, Window& parent, std::vector<Window>& children) const;
    Window TopLevel(Window window) const;
    Window Find(Window window, const char* program) const;

    Display* display;
    Window root;
};

// Opens the X display for a check, or says why not and gives null. A request
// on a window that vanished (BadWindow, BadDrawable, BadMatch) then reads as
// "no window"; any other X error ends the check.
Display* OpenCheckDisplay();

}  // namespace WindowCheck
