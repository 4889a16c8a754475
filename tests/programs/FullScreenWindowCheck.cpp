// Runs engine_smoke in a real X window (under Xvfb, with or without a window
// manager) and switches it to full screen and back with Alt+Enter, looking at
// what the X server shows after each step:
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
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/programs/CheckSupport.h"
#include "tests/programs/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace WindowCheck;

// The panel and the check box of the smoke scene, in GUI units (y up).
constexpr double kPanelLeft = 400.0, kPanelBottom = 20.0, kPanelRight = 780.0, kPanelTop = 150.0;
constexpr double kCheckX = 566.0, kCheckY = 58.0;
// Where the panel's edges are looked for: a row and a column of plain panel.
constexpr double kPanelRowY = 138.0, kPanelColumnX = 772.0;
// How far a found edge may lie from where it belongs, in pixels.
constexpr int kEdgeTolerance = 3;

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

Box PanelBox(const Layout& layout) {
    Box box;
    layout.ToScreen(kPanelLeft, kPanelTop, box.left, box.top);
    layout.ToScreen(kPanelRight, kPanelBottom, box.right, box.bottom);
    return box;
}

// The panel's edges found along its row and its column: the outermost panel
// pixels (text and widgets in between do not matter).
Box FindPanel(const Picture& screen, const Layout& layout) {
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

class Check {
public:
    Check(XSession& x, Window window, fs::path output)
        : x(x), window(window), output(std::move(output)) {}

    // Waits until the picture shows the panel where the layout puts it for
    // the window's real size; writes the screen as NAME.png.
    bool PanelFits(const std::string& name, bool fullScreen) {
        Box found, expected;
        Picture screen;
        const bool fits = WaitFor([&] {
            layout = Layout::Of(x, window, fullScreen);
            expected = PanelBox(layout);
            screen = x.Grab();
            found = FindPanel(screen, layout);
            // A window manager may take a moment to give a window back its
            // size after full screen: a window is smaller than the screen.
            const bool placed = fullScreen || layout.window.width < screen.width ||
                                layout.window.height < screen.height;
            return placed && Near(found, expected, kEdgeTolerance);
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

bool RunChecks(XSession& x, Window window, const fs::path& output) {
    Check check(x, window, output);
    bool ok = check.PanelFits("1-window", false) && check.ClickToggles("1-window");
    ok = ok && check.SwitchMode("2-full-screen", true) && check.ClickToggles("2-full-screen");
    ok = ok && check.SwitchMode("3-window-again", false) && check.ClickToggles("3-window-again");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fullscreen_window_check ENGINE_SMOKE OUTPUT_FOLDER\n");
        return 2;
    }
    Display* display = OpenCheckDisplay();
    if (display == nullptr) {
        return 1;
    }
    const fs::path output = FreshFolder(argv[2]);
    const pid_t child = StartProgram(argv[1], {"--seconds", "300"}, output);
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
    const int status = FinishProgram(child);
    if (status != 0) {
        std::printf("FAILED: engine_smoke ended with %d\n", status);
    }
    XCloseDisplay(display);
    std::printf("screens written to %s\n", output.c_str());
    return ok && status == 0 ? 0 : 1;
}
