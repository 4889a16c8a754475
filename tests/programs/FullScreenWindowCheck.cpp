// Runs engine_smoke in a real X window (under Xvfb, with no window manager)
// and switches it to full screen and back with Alt+Enter, looking at what the
// X server shows after each step:
//  - the GUI panel sits where the 800 x 600 GUI range, laid into the 4:3 area
//    of the window (or of the screen in full screen), puts it once the
//    picture is stretched over the window as large as it really is, so
//    nothing is cut off whatever size the window got;
//  - the pointer over the check box highlights it, and a click toggles it:
//    the mouse maps onto the picture as it is shown.
// Each screen is written as a PNG file into the output folder for a look.
//
// Usage: fullscreen_window_check ENGINE_SMOKE OUTPUT_FOLDER   (DISPLAY set)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/CodecTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGuiWidth = 800.0;
constexpr double kGuiHeight = 600.0;
// The panel and the check box of the smoke scene, in GUI units (y up).
constexpr double kPanelLeft = 400.0, kPanelBottom = 20.0, kPanelRight = 780.0, kPanelTop = 150.0;
constexpr double kCheckX = 566.0, kCheckY = 58.0;
// Where the panel's edges are looked for: a row and a column of plain panel.
constexpr double kPanelRowY = 138.0, kPanelColumnX = 772.0;
// How far a found edge may lie from where it belongs, in pixels.
constexpr int kEdgeTolerance = 3;
constexpr auto kPatience = std::chrono::seconds(40);

struct Rgb {
    int r, g, b;
};

// What the X server shows of the whole screen, top row first.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Where the window really is and how large, in screen pixels.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

// A box in screen pixels, edges included.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool IsPanel(const Rgb& p) {
    return p.r <= 45 && p.r < p.g && p.g < p.b && p.b >= 40 && p.b <= 100;
}

// The check box's states as its picture shows them.
enum class Look {
    Unchecked,
    UncheckedHover,
    UncheckedPressed,
    Checked,
    CheckedHover,
    CheckedPressed,
    Other
};

// The colours of the smoke scene's check box picture.
struct LookColour {
    Look look;
    Rgb colour;
};
constexpr LookColour kLooks[] = {
    {Look::Unchecked, {200, 200, 200}},        {Look::UncheckedHover, {240, 240, 240}},
    {Look::UncheckedPressed, {160, 160, 160}}, {Look::Checked, {60, 200, 80}},
    {Look::CheckedHover, {90, 240, 110}},      {Look::CheckedPressed, {40, 150, 60}},
};
constexpr int kColourTolerance = 12;

Look LookOf(const Rgb& p) {
    for (const LookColour& entry : kLooks) {
        const Rgb& c = entry.colour;
        if (std::abs(p.r - c.r) <= kColourTolerance && std::abs(p.g - c.g) <= kColourTolerance &&
            std::abs(p.b - c.b) <= kColourTolerance) {
            return entry.look;
        }
    }
    return Look::Other;
}

const char* NameOf(Look look) {
    static const char* names[] = {
        "unchecked",     "unchecked under the pointer", "unchecked pressed",
        "checked",       "checked under the pointer",   "checked pressed",
        "something else"};
    return names[static_cast<int>(look)];
}

class XSession {
public:
    explicit XSession(Display* display) : display(display), root(DefaultRootWindow(display)) {}

    Screen Grab() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, root, &attributes);
        Screen screen;
        screen.width = attributes.width;
        screen.height = attributes.height;
        XImage* image =
            XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return screen;
        }
        screen.pixels.reserve(static_cast<std::size_t>(screen.width) * screen.height);
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                screen.pixels.push_back({Channel(p, image->red_mask), Channel(p, image->green_mask),
                                         Channel(p, image->blue_mask)});
            }
        }
        XDestroyImage(image);
        return screen;
    }

    Window Root() const { return root; }

    Rgb Pixel(int x, int y) const {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return {-1, -1, -1};
        }
        const unsigned long p = XGetPixel(image, 0, 0);
        const Rgb rgb{Channel(p, image->red_mask), Channel(p, image->green_mask),
                      Channel(p, image->blue_mask)};
        XDestroyImage(image);
        return rgb;
    }

    // The first mapped window below the root whose class name is the program's.
    Window FindWindow(const char* program) const { return Find(root, program); }

    Placement PlacementOf(Window window) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        Placement placement;
        Window child = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &placement.x, &placement.y, &child);
        placement.width = attributes.width;
        placement.height = attributes.height;
        return placement;
    }

    void Focus(Window window) const {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XFlush(display);
    }

    void Key(Window window, KeySym symbol, bool down, unsigned state) const {
        XKeyEvent event{};
        event.type = down ? KeyPress : KeyRelease;
        event.display = display;
        event.window = window;
        event.root = root;
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(display, symbol);
        event.state = state;
        XSendEvent(display, window, True, down ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XFlush(display);
    }

    void MovePointer(int x, int y) const {
        XWarpPointer(display, None, root, 0, 0, 0, 0, x, y);
        XFlush(display);
    }

    void Button(Window window, int x, int y, bool down) const {
        XButtonEvent event{};
        event.type = down ? ButtonPress : ButtonRelease;
        event.display = display;
        event.window = window;
        event.root = root;
        event.time = CurrentTime;
        Window child = 0;
        XTranslateCoordinates(display, root, window, x, y, &event.x, &event.y, &child);
        event.x_root = x;
        event.y_root = y;
        event.button = Button1;
        event.state = down ? 0 : Button1Mask;
        event.same_screen = True;
        XSendEvent(display, window, True, down ? ButtonPressMask : ButtonReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XFlush(display);
    }

    void Close(Window window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

private:
    static int Channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0) {
            return 0;
        }
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
    }

    Window Find(Window window, const char* program) const {
        XClassHint hint{};
        if (XGetClassHint(display, window, &hint) != 0) {
            const bool named = hint.res_name != nullptr && std::strcmp(hint.res_name, program) == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
            XWindowAttributes attributes{};
            XGetWindowAttributes(display, window, &attributes);
            if (named && attributes.map_state == IsViewable) {
                return window;
            }
        }
        Window rootOut = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &rootOut, &parent, &children, &count) == 0) {
            return 0;
        }
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            found = Find(children[i], program);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    Display* display;
    Window root;
};

// Maps GUI units onto the screen: the GUI range fills the largest 4:3 area
// centred in the client area (the window, or the whole screen in full
// screen), whose picture is stretched over the window as large as it is.
struct Layout {
    Placement window;
    double clientWidth = 0, clientHeight = 0;

    void ToScreen(double guiX, double guiY, int& x, int& y) const {
        const double areaWidth = std::min(clientWidth, clientHeight * 4.0 / 3.0);
        const double areaHeight = areaWidth * 3.0 / 4.0;
        const double clientX = (clientWidth - areaWidth) / 2 + guiX / kGuiWidth * areaWidth;
        const double clientY =
            (clientHeight - areaHeight) / 2 + (kGuiHeight - guiY) / kGuiHeight * areaHeight;
        x = window.x + static_cast<int>(clientX * window.width / clientWidth);
        y = window.y + static_cast<int>(clientY * window.height / clientHeight);
    }

    Box PanelBox() const {
        Box box;
        ToScreen(kPanelLeft, kPanelTop, box.left, box.top);
        ToScreen(kPanelRight, kPanelBottom, box.right, box.bottom);
        return box;
    }
};

// The panel's edges found along its row and its column: the outermost panel
// pixels (text and widgets in between do not matter).
Box FindPanel(const Screen& screen, const Layout& layout) {
    int rowY = 0, columnX = 0;
    layout.ToScreen(kPanelColumnX, kPanelRowY, columnX, rowY);
    Box box{-1, -1, -1, -1};
    for (int x = 0; x < screen.width; ++x) {
        if (IsPanel(screen.At(x, rowY))) {
            box.left = box.left < 0 ? x : box.left;
            box.right = x;
        }
    }
    for (int y = 0; y < screen.height; ++y) {
        if (IsPanel(screen.At(columnX, y))) {
            box.top = box.top < 0 ? y : box.top;
            box.bottom = y;
        }
    }
    return box;
}

bool Near(const Box& a, const Box& b) {
    return std::abs(a.left - b.left) <= kEdgeTolerance &&
           std::abs(a.right - b.right) <= kEdgeTolerance &&
           std::abs(a.top - b.top) <= kEdgeTolerance &&
           std::abs(a.bottom - b.bottom) <= kEdgeTolerance;
}

std::string Describe(const Box& box) {
    return "x " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

void WritePng(const Screen& screen, const fs::path& file) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < screen.height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < screen.width; ++x) {
            const Rgb p = screen.At(x, y);
            row.insert(row.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                   static_cast<std::uint8_t>(p.b)});
        }
        rows.push_back(std::move(row));
    }
    const auto bytes = QuenzaEngine::TestSupport::EncodePng(QuenzaEngine::TestSupport::MakePng(
        static_cast<std::uint32_t>(screen.width), static_cast<std::uint32_t>(screen.height),
        PNG_COLOR_TYPE_RGB, 8, std::move(rows)));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Runs until `done` holds or patience runs out; false then.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

class Check {
public:
    Check(XSession& x, Window window, fs::path output)
        : x(x), window(window), output(std::move(output)) {}

    // Waits until the picture shows the panel where the layout puts it for
    // the window's real size; writes the screen as NAME.png.
    bool PanelFits(const std::string& name, bool fullScreen) {
        Box found, expected;
        Screen screen;
        const bool fits = WaitFor([&] {
            layout = LayoutNow(fullScreen);
            expected = layout.PanelBox();
            screen = x.Grab();
            found = FindPanel(screen, layout);
            return Near(found, expected);
        });
        WritePng(screen, output / (name + ".png"));
        const Placement& w = layout.window;
        std::printf("%s: window %dx%d at %d,%d; panel at %s, expected at %s\n", name.c_str(),
                    w.width, w.height, w.x, w.y, Describe(found).c_str(),
                    Describe(expected).c_str());
        if (!fits) {
            std::printf("FAILED: %s: the panel is not where the window's picture puts it\n",
                        name.c_str());
        }
        return fits;
    }

    // Points at the check box where it is shown, presses and releases the
    // button, and sees it highlighted, pressed and then toggled.
    bool ClickToggles(const std::string& name) {
        int px = 0, py = 0;
        layout.ToScreen(kCheckX, kCheckY, px, py);
        const Look before = SeenAny({Look::Unchecked, Look::Checked}, px, py, name, "at rest");
        if (before == Look::Other) {
            return false;
        }
        const bool checked = before == Look::Checked;
        x.MovePointer(px, py);
        const Look hover = checked ? Look::CheckedHover : Look::UncheckedHover;
        bool ok = SeenAny({hover}, px, py, name, "with the pointer over it") != Look::Other;
        x.Button(window, px, py, true);
        const Look pressed = checked ? Look::CheckedPressed : Look::UncheckedPressed;
        ok = ok && SeenAny({pressed}, px, py, name, "with the button held") != Look::Other;
        x.Button(window, px, py, false);
        const Look toggled =
            checked
                ? SeenAny({Look::Unchecked, Look::UncheckedHover}, px, py, name, "after the click")
                : SeenAny({Look::Checked, Look::CheckedHover}, px, py, name, "after the click");
        ok = ok && toggled != Look::Other;
        if (ok) {
            std::printf("%s: a click at %d,%d made the check box %s\n", name.c_str(), px, py,
                        checked ? "unchecked" : "checked");
        }
        // The pointer leaves, so that the next step starts from a plain look.
        x.MovePointer(layout.window.x + 5, layout.window.y + 5);
        return ok;
    }

    // Holds Alt+Enter until the picture shows the other mode, then lets go.
    bool SwitchMode(const std::string& name, bool toFullScreen) {
        x.Focus(window);
        x.Key(window, XK_Alt_L, true, 0);
        x.Key(window, XK_Return, true, Mod1Mask);
        const bool ok = PanelFits(name, toFullScreen);
        x.Key(window, XK_Return, false, Mod1Mask);
        x.Key(window, XK_Alt_L, false, Mod1Mask);
        return ok;
    }

private:
    Layout LayoutNow(bool fullScreen) const {
        Layout now;
        now.window = x.PlacementOf(window);
        if (fullScreen) {
            const Placement screen = x.PlacementOf(x.Root());
            now.clientWidth = screen.width;
            now.clientHeight = screen.height;
        } else {
            now.clientWidth = now.window.width;
            now.clientHeight = now.window.height;
        }
        return now;
    }

    // Waits until the check box shows one of the looks and gives it; reports
    // what it showed and gives Other when it shows none of them.
    Look SeenAny(std::initializer_list<Look> looks, int px, int py, const std::string& name,
                 const char* when) {
        Look last = Look::Other;
        const bool seen = WaitFor([&] {
            last = LookOf(x.Pixel(px, py));
            return std::find(looks.begin(), looks.end(), last) != looks.end();
        });
        if (!seen) {
            std::printf("FAILED: %s: the check box at %d,%d looks %s %s\n", name.c_str(), px, py,
                        NameOf(last), when);
        }
        return seen ? last : Look::Other;
    }

    XSession& x;
    Window window;
    fs::path output;
    Layout layout;
};

pid_t Start(const std::string& program, const fs::path& home) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::vector<std::string> arguments{program, "--seconds", "300"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return child;
}

// Waits for the child's end; its exit status, or -1 when it had to be killed.
int Finish(pid_t child) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

bool RunChecks(XSession& x, Window window, const fs::path& output) {
    Check check(x, window, output);
    bool ok = check.PanelFits("1-window", false) && check.ClickToggles("1-window");
    ok = ok && check.SwitchMode("2-full-screen", true) && check.ClickToggles("2-full-screen");
    ok = ok && check.SwitchMode("3-window-again", false) && check.ClickToggles("3-window-again");
    return ok;
}

// Windows come and go while the program starts (the GL set-up makes and
// drops helper windows), so a window can vanish between listing the tree and
// asking about it. Such a request fails with BadWindow or BadDrawable and
// reads as "no window"; any other error is a real fault and ends the check.
int TolerateVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fullscreen_window_check ENGINE_SMOKE OUTPUT_FOLDER\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }
    XSetErrorHandler(TolerateVanishedWindows);
    const fs::path output = fs::absolute(argv[2]);
    fs::remove_all(output);
    fs::create_directories(output);
    const pid_t child = Start(argv[1], output);
    if (child < 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }
    XSession x(display);
    Window window = 0;
    WaitFor([&] { return (window = x.FindWindow("engine_smoke")) != 0; });
    bool ok = window != 0;
    if (!ok) {
        std::printf("FAILED: engine_smoke showed no window\n");
    } else {
        ok = RunChecks(x, window, output);
        x.Close(window);
    }
    const int status = Finish(child);
    if (status != 0) {
        std::printf("FAILED: engine_smoke ended with %d\n", status);
    }
    XCloseDisplay(display);
    std::printf("screens written to %s\n", output.c_str());
    return ok && status == 0 ? 0 : 1;
}
