// Runs the game in a real X window (under Xvfb, with or without a window
// manager) on a copy of its data folder, as a new player with a fresh
// per-user folder inside the output folder, and checks what the X server
// shows:
//  - the logos come first, in full screen (a new player's mode): their
//    picture fills the 4:3 area of the screen, stretched over the window,
//    which covers the screen;
//  - Alt+Enter switches to a window and back to full screen, and after each
//    switch the picture fills the 4:3 area of the window (or of the screen)
//    again, nothing cut off, whatever size the window got;
//  - the logos' picture is live: it changes from frame to frame while the
//    pointer moves over it;
//  - after each switch the game answers the pointer: once the picture has
//    come to rest (the comic's page waits for the player), a click on it
//    changes it (the page turns);
//  - once the comic's page has come to rest (the X server draws the
//    pointer, so nothing on it moves), new frames keep reaching the window;
//  - the window's title (_NET_WM_NAME) is the game's title in its language;
//  - a window of the check's own covers part of the game's window and takes
//    the focus, then goes: the uncovered part shows the picture again at
//    once, though the unfocused game draws no new frame;
//  - after each of three switches from full screen to a window, other
//    windows can go over the game's: a window manager is not asked to keep
//    it above them (no _NET_WM_STATE_ABOVE), and a window of the check's own,
//    mapped and raised, is stacked above it and shows;
//  - the comic of a first start follows the logos;
//  - the cheat phrase, typed a key a frame, enables and opens the console,
//    the "~" key closes and opens it again, and "exit" typed into it ends
//    the game with status 0;
//  - started again in the other language, its window's title is the game's
//    title in that language.
// Each step's screen is written as a PNG file into the output folder.
//
// With --timings it measures the start-up instead, on a later start (the
// profile list exists): from the program's start to the first logos frame,
// and the loading screen from its first frame to its full bar, each over a
// few runs.
//
// Usage: game_window_check GAME_FOLDER OUTPUT_FOLDER [--timings]   (DISPLAY set)

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/programs/CheckSupport.h"
#include "tests/programs/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace WindowCheck;

constexpr const char* kProgram = "mirabon";
// How far a found edge of the picture may lie from where it belongs.
constexpr int kEdgeTolerance = 3;
// How many runs the timings take.
constexpr int kTimedRuns = 5;
// Long enough for the game to see a key's release in a frame of its own.
constexpr auto kKeyPause = std::chrono::milliseconds(300);
// What a player types to enable the console.
constexpr const char* kCheatPhrase = "let me in ok";
constexpr int kPhraseAttempts = 3;
// The console's height in GUI units. Its cream backdrop covers most of its
// band once it is open (all but its text); the comic under it shows much
// else. Shares of the band near the backdrop's colour, in per cent.
constexpr double kConsoleHeight = 308.0;
constexpr int kCoveredWhenOpen = 75;
constexpr int kCoveredWhenClosed = 55;
// The console's backdrop as it shows over any picture, and how far a pixel
// may lie from it in each channel.
constexpr Rgb kConsoleBackdrop{254, 242, 218};
constexpr int kBackdropTolerance = 16;
// A point of the loading bar, in GUI units: white while the bar is empty,
// caramel once it is full.
constexpr double kBarProbeX = 600.0, kBarProbeY = 220.0;

// How long a live picture may take to change; how long the frames that reach
// the window are counted once the picture is at rest, and how many make it
// live (a busy machine draws a few a second). A picture at rest is the same
// over this long.
constexpr auto kPictureChangePatience = std::chrono::seconds(15);
constexpr auto kFramesPeriod = std::chrono::milliseconds(3000);
constexpr int kLiveFrames = 3;
constexpr auto kRestPeriod = std::chrono::seconds(3);
// A picture at rest waits for the player: it has stood still this long, over
// at least this many new frames, longer than the comic ever stands still
// between two of its own changes (6 s). The frames count because the game's
// clock takes at most a tenth of a second from a frame: on a busy machine
// it runs slower than the wall clock.
constexpr auto kAtRestFor = std::chrono::seconds(8);
constexpr int kAtRestFrames = 80;
constexpr auto kComeToRestPatience = std::chrono::seconds(120);
// How long a picture at rest may take to answer a click.
constexpr auto kAnswerPatience = std::chrono::seconds(10);

// How often the check switches from full screen to a window and back.
constexpr int kModeRounds = 3;
// The game's title in each language of its data ("Мирабон" in Russian).
struct Title {
    const char* language;
    const char* text;
};
constexpr Title kTitles[] = {{"en", "Mirabon"},
                             {"ru", "\xD0\x9C\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD0\xBD"}};

// Darker than anything the game draws: the black around the picture.
bool IsBlack(const Rgb& p) {
    return std::max({p.r, p.g, p.b}) <= 12;
}

// The publisher's logo: a gradient from a pale to a full mint, green above
// red and blue throughout (the maker's cream has more red than green, the
// sky more blue).
bool IsPublisherLogo(const Rgb& p) {
    return p.g >= p.r + 8 && p.g >= p.b && p.g >= 150;
}

// The loading bar's empty field and its caramel filling.
bool IsBarField(const Rgb& p) {
    return std::min({p.r, p.g, p.b}) >= 235;
}
bool IsBarFilled(const Rgb& p) {
    return p.r >= 150 && p.r > p.g + 30 && p.g > p.b + 20;
}

// The picture's extent along the middle row and column of the expected
// area: its outermost pixels inside the window that are not black (a window
// manager's frame around the window does not count).
Box FindPicture(const Picture& screen, const Box& area, const Placement& window) {
    const int rowY = std::clamp((area.top + area.bottom) / 2, 0, screen.height - 1);
    const int columnX = std::clamp((area.left + area.right) / 2, 0, screen.width - 1);
    const int left = std::max(window.x, 0);
    const int right = std::min(window.x + window.width, screen.width);
    const int top = std::max(window.y, 0);
    const int bottom = std::min(window.y + window.height, screen.height);
    Box box{-1, -1, -1, -1};
    for (int x = left; x < right; ++x) {
        if (!IsBlack(screen.At(x, rowY))) {
            box.left = box.left < 0 ? x : box.left;
            box.right = x;
        }
    }
    for (int y = top; y < bottom; ++y) {
        if (!IsBlack(screen.At(columnX, y))) {
            box.top = box.top < 0 ? y : box.top;
            box.bottom = y;
        }
    }
    return box;
}

// The colour of the window that covers the game's, and the share of the part
// it covered that must show the picture again, in per cent.
constexpr unsigned long kCoverColour = 0xFF00FF;
constexpr int kShownWhenUncovered = 90;

bool IsCover(const Rgb& p) {
    return p.r >= 250 && p.g <= 5 && p.b >= 250;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

// Whether the pictures differ anywhere inside the box.
bool DiffersInside(const Picture& a, const Picture& b, const Box& box) {
    if (a.width != b.width || a.height != b.height) {
        return true;
    }
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, a.height - 1); ++y) {
        for (int x = std::max(box.left, 0); x <= std::min(box.right, a.width - 1); ++x) {
            const Rgb p = a.At(x, y);
            const Rgb q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                return true;
            }
        }
    }
    return false;
}

// The share of the box, in per cent, that shows a picture: neither black nor
// the cover's colour.
int PictureShare(const Picture& screen, const Box& box) {
    long shown = 0;
    long all = 0;
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, screen.height - 1); ++y) {
        for (int x = std::max(box.left, 0); x <= std::min(box.right, screen.width - 1); ++x) {
            const Rgb p = screen.At(x, y);
            shown += !IsBlack(p) && !IsCover(p) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0 : static_cast<int>(100 * shown / all);
}

// Points of the GUI range near its corners and in its middle.
constexpr double kProbes[][2] = {{30, 30}, {770, 30}, {30, 570}, {770, 570}, {400, 500}};

// The file the game traces its window into; the check writes its own steps
// there too, so that the two line up by the monotonic clock.
constexpr const char* kTraceFile = "window-events.log";

void Note(const fs::path& output, const std::string& text) {
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    std::ofstream(output / kTraceFile, std::ios::app) << now << " ms  check: " << text << '\n';
}

class GameCheck {
public:
    GameCheck(XSession& x, Window window, fs::path output)
        : x(x), window(window), output(std::move(output)) {}

    // Waits until the publisher's logo shows at every probe and fills the
    // 4:3 area of the screen.
    bool LogosFill(const std::string& name) {
        return Fits(name, true, [](const Layout& layout, const Picture& screen) {
            for (const auto& probe : kProbes) {
                int px = 0, py = 0;
                layout.ToScreen(probe[0], probe[1], px, py);
                if (!IsPublisherLogo(screen.At(px, py))) {
                    return false;
                }
            }
            return true;
        });
    }

    // Holds Alt+Enter until the picture fills the other mode's 4:3 area,
    // then lets go.
    bool SwitchMode(const std::string& name, bool toFullScreen) {
        x.Focus(window);
        Note(output, name + ": Alt+Enter pressed");
        x.Key(window, XK_Alt_L, true, 0);
        x.Key(window, XK_Return, true, Mod1Mask);
        const bool ok = Fits(name, toFullScreen, nullptr);
        Note(output, name + (ok ? ": the picture fits" : ": the picture does not fit"));
        x.Key(window, XK_Return, false, Mod1Mask);
        x.Key(window, XK_Alt_L, false, Mod1Mask);
        Note(output, name + ": Alt+Enter released");
        // The game reads the keys once a frame: the release must reach a
        // frame of its own, or the next press is no press.
        std::this_thread::sleep_for(kKeyPause);
        return ok;
    }

    // The picture is live: inside the 4:3 area it changes while the pointer
    // moves over it (the logos come in).
    bool Live(const std::string& name, bool fullScreen) {
        const Layout layout = Layout::Of(x, window, fullScreen);
        const Box area = layout.Area();
        const Picture first = x.Grab();
        int step = 0;
        Picture now;
        const bool changed = WaitFor(
            [&] {
                MovePointer(layout, step++);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                now = x.Grab();
                return !now.pixels.empty() && DiffersInside(first, now, area);
            },
            kPictureChangePatience, std::chrono::milliseconds(100));
        if (changed) {
            std::printf("%s: the picture changes from frame to frame\n", name.c_str());
            Note(output, name + ": the picture changes");
            return true;
        }
        WritePng(now, output / (name + "-still.png"));
        Note(output, name + ": the picture stands still");
        std::printf(
            "FAILED: %s: the picture stands still while the pointer moves over it "
            "(the focus is on %s)\n",
            name.c_str(), FocusName().c_str());
        return false;
    }

    // The game answers the pointer: once the picture has come to rest (the
    // comic's page waits for the player), a click on it changes it (the page
    // turns). A picture that changes by itself proves nothing, so a game
    // that presents frames but no longer reads the pointer does not pass.
    bool AnswersClick(const std::string& name, bool fullScreen) {
        const Layout layout = Layout::Of(x, window, fullScreen);
        const Box area = layout.Area();
        Picture rest;
        if (!ComesToRest(name, area, rest)) {
            return false;
        }
        Note(output, name + ": at rest, a click on it");
        Click(layout, 0);
        Picture now;
        const bool changed = WaitFor(
            [&] {
                now = x.Grab();
                return !now.pixels.empty() && DiffersInside(rest, now, area);
            },
            kAnswerPatience, std::chrono::milliseconds(100));
        if (changed) {
            std::printf("%s: the picture at rest changes in answer to a click\n", name.c_str());
            Note(output, name + ": the picture answers the click");
            return true;
        }
        WritePng(now, output / (name + "-no-answer.png"));
        Note(output, name + ": the picture does not answer the click");
        std::printf(
            "FAILED: %s: the picture at rest does not change in answer to a click "
            "(the focus is on %s)\n",
            name.c_str(), FocusName().c_str());
        return false;
    }

    // Waits until the picture has come to rest (two screens a while apart
    // are the same: the comic's page waits for a click, under the X server's
    // own pointer), then counts at once the frames that still reach the
    // window: a screen at rest is no stopped game.
    bool LiveAtRest(const std::string& name) {
        const Layout layout = Layout::Of(x, window, true);
        const Box area = layout.Area();
        Picture before = x.Grab();
        const bool rests = WaitFor(
            [&] {
                std::this_thread::sleep_for(kRestPeriod);
                Picture after = x.Grab();
                const bool same = !after.pixels.empty() && !DiffersInside(before, after, area);
                before = std::move(after);
                return same;
            },
            std::chrono::seconds(60), std::chrono::milliseconds(0));
        WritePng(before, output / (name + "-at-rest.png"));
        if (!rests) {
            std::printf("FAILED: %s: the picture never comes to rest\n", name.c_str());
            return false;
        }
        std::printf("%s: the picture has come to rest\n", name.c_str());
        return FramesKeepComing(name);
    }

    // Covers the middle of the windowed picture with a window of our own,
    // which takes the focus (the game stops drawing), and uncovers it again:
    // the game shows its last frame there at once, though it draws no new one.
    bool ShowsAgainWhenUncovered(const std::string& name) {
        const Layout layout = Layout::Of(x, window, false);
        const Box area = layout.Area();
        const int w = (area.right - area.left) / 3;
        const int h = (area.bottom - area.top) / 3;
        const Window cover = x.Cover(area.left + w, area.top + h, w, h, kCoverColour);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        x.Focus(cover);
        Note(output, name + ": covered, the focus given to the cover");
        // Time for the game to see the focus go and stop drawing.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const Placement covered = x.PlacementOf(cover);
        WritePng(x.Grab(), output / (name + "-covered.png"));
        x.Uncover(cover);
        Picture screen;
        int shown = 0;
        const Box hole{covered.x, covered.y, covered.x + covered.width - 1,
                       covered.y + covered.height - 1};
        const bool seen = WaitFor(
            [&] {
                screen = x.Grab();
                shown = screen.pixels.empty() ? 0 : PictureShare(screen, hole);
                return shown >= kShownWhenUncovered;
            },
            std::chrono::seconds(5), std::chrono::milliseconds(100));
        WritePng(screen, output / (name + ".png"));
        std::printf("%s: %d %% of the uncovered part shows the picture\n", name.c_str(), shown);
        if (!seen) {
            std::printf("FAILED: %s: the uncovered part of the window stays empty\n", name.c_str());
        }
        x.Focus(window);
        Note(output, name + ": uncovered, the focus given back");
        std::this_thread::sleep_for(kKeyPause);
        return seen;
    }

    // Another program's window can go over the game's window: under a window
    // manager the game's window does not ask to stay above others, and a
    // window of the check's own, mapped and raised over the middle of the
    // picture, is stacked above the game's and shows.
    bool OthersGoOnTop(const std::string& name) {
        if (x.HasWindowManager()) {
            std::vector<std::string> state;
            const bool dropped = WaitFor(
                [&] {
                    state = x.NetWmState(window);
                    return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") ==
                           state.end();
                },
                std::chrono::seconds(5));
            std::printf("%s: the window's state: %s\n", name.c_str(), Join(state).c_str());
            if (!dropped) {
                std::printf("FAILED: %s: the window stays above other windows\n", name.c_str());
                return false;
            }
        }
        const Layout layout = Layout::Of(x, window, false);
        const Box area = layout.Area();
        const int w = (area.right - area.left) / 3;
        const int h = (area.bottom - area.top) / 3;
        const Window other = x.Cover(area.left + w, area.top + h, w, h, kCoverColour);
        x.Focus(other);
        Note(output, name + ": another window mapped and given the focus");
        Picture screen;
        bool above = false;
        const bool shows = WaitFor(
            [&] {
                const Placement placed = x.PlacementOf(other);
                above = x.StackedAbove(other, window);
                screen = x.Grab();
                return above && !screen.pixels.empty() &&
                       IsCover(screen.At(
                           std::clamp(placed.x + placed.width / 2, 0, screen.width - 1),
                           std::clamp(placed.y + placed.height / 2, 0, screen.height - 1)));
            },
            std::chrono::seconds(5));
        WritePng(screen, output / (name + ".png"));
        std::printf("%s: the other window is %s the game's and %s\n", name.c_str(),
                    above ? "stacked above" : "not stacked above",
                    shows ? "shows" : "does not show");
        if (!shows) {
            std::printf("FAILED: %s: another window cannot go over the game's\n", name.c_str());
        }
        x.Uncover(other);
        x.Focus(window);
        Note(output, name + ": the other window gone, the focus given back");
        std::this_thread::sleep_for(kKeyPause);
        return shows;
    }

    // The window's title, as the window manager reads it, is the expected one.
    bool TitleIs(const std::string& name, const std::string& expected) {
        std::string title;
        const bool same = WaitFor([&] { return (title = x.NetWmName(window)) == expected; },
                                  std::chrono::seconds(5));
        std::printf("%s: the window's title is \"%s\"\n", name.c_str(), title.c_str());
        if (!same) {
            std::printf("FAILED: %s: the title should be \"%s\"\n", name.c_str(), expected.c_str());
        }
        return same;
    }

    // The comic of a first start follows the logos: the publisher's logo at
    // no probe, the picture still filling the screen.
    bool ComicFollows(const std::string& name) {
        return Fits(name, true, [](const Layout& layout, const Picture& screen) {
            for (const auto& probe : kProbes) {
                int px = 0, py = 0;
                layout.ToScreen(probe[0], probe[1], px, py);
                if (IsPublisherLogo(screen.At(px, py))) {
                    return false;
                }
            }
            return true;
        });
    }

    // Types the cheat phrase, one key a frame: the console is enabled and
    // opens with the game's help printed in it.
    bool CheatPhraseOpensConsole(const std::string& name) {
        // A busy machine can make a frame longer than a key's pause, and the
        // game then misses a letter: the phrase is typed again, slower.
        for (int attempt = 0; attempt < kPhraseAttempts; ++attempt) {
            x.Focus(window);
            for (char c : std::string(kCheatPhrase)) {
                Press(c == ' ' ? XK_space : XStringToKeysym(std::string(1, c).c_str()),
                      KeyPauseOf(attempt));
            }
            if (WaitFor([&] { return CoveredShare(Covered()) >= kCoveredWhenOpen; },
                        std::chrono::seconds(5))) {
                break;
            }
        }
        return ConsoleIs(name, true);
    }

    // The "~" key closes or opens the console.
    bool TildeToggles(const std::string& name, bool open) {
        // A busy machine can miss the key in a long frame: it is pressed
        // again, held longer, while the console does not follow.
        for (int attempt = 0; attempt < kPhraseAttempts; ++attempt) {
            x.Focus(window);
            Press(XK_grave, KeyPauseOf(attempt));
            if (WaitFor(
                    [&] {
                        const int share = CoveredShare(Covered());
                        return share >= 0 &&
                               (open ? share >= kCoveredWhenOpen : share <= kCoveredWhenClosed);
                    },
                    std::chrono::seconds(10))) {
                break;
            }
        }
        return ConsoleIs(name, open);
    }

    // Types the text into the console, each character once the console
    // shows the one before, and presses Enter.
    bool Type(const std::string& text) {
        x.Focus(window);
        for (char c : text) {
            const int before = Covered();
            Press(XStringToKeysym(std::string(1, c).c_str()));
            if (!WaitFor([&] { return Covered() != before; }, std::chrono::seconds(10))) {
                std::printf("FAILED: the console does not show the typed \"%c\"\n", c);
                return false;
            }
        }
        WritePng(x.Grab(), output / "8-typed.png");
        Press(XK_Return);
        return true;
    }

private:
    using Look = std::function<bool(const Layout&, const Picture&)>;

    // New frames keep reaching the window, counted by the X server's Damage
    // extension while the pointer stays put.
    bool FramesKeepComing(const std::string& name) {
        const int frames = x.FramesDrawn(window, kFramesPeriod);
        if (frames < 0) {
            Note(output, name + ": no Damage extension, the frames cannot be counted");
            std::printf(
                "FAILED: %s: the X server has no Damage extension, so the frames that "
                "reach the window cannot be counted\n",
                name.c_str());
            return false;
        }
        std::printf("%s: %d new frames reached the window in %lld ms\n", name.c_str(), frames,
                    static_cast<long long>(kFramesPeriod.count()));
        Note(output, name + ": " + std::to_string(frames) + " new frames reached the window");
        if (frames < kLiveFrames) {
            std::printf(
                "FAILED: %s: fewer than %d new frames reached the window (the focus is on "
                "%s)\n",
                name.c_str(), kLiveFrames, FocusName().c_str());
        }
        return frames >= kLiveFrames;
    }

    // Waits until the picture inside the box has stood still for
    // kAtRestFor over at least kAtRestFrames new frames, the pointer at
    // rest; gives that picture. A game that draws no frame never comes to
    // rest.
    bool ComesToRest(const std::string& name, const Box& box, Picture& rest) {
        rest = x.Grab();
        Clock::time_point since = Clock::now();
        int frames = 0;
        bool counted = true;
        const bool rests = WaitFor(
            [&] {
                const int drawn = x.FramesDrawn(window, std::chrono::milliseconds(500));
                counted = drawn >= 0;
                Picture now = x.Grab();
                if (!counted || now.pixels.empty() || DiffersInside(rest, now, box)) {
                    rest = std::move(now);
                    since = Clock::now();
                    frames = 0;
                    return !counted;
                }
                frames += drawn;
                return frames >= kAtRestFrames && Clock::now() - since >= kAtRestFor;
            },
            kComeToRestPatience, std::chrono::milliseconds(0));
        if (rests && counted) {
            return true;
        }
        WritePng(rest, output / (name + "-never-at-rest.png"));
        Note(output, name + ": the picture never comes to rest");
        if (!counted) {
            std::printf(
                "FAILED: %s: the X server has no Damage extension, so the frames that "
                "reach the window cannot be counted\n",
                name.c_str());
            return false;
        }
        std::printf(
            "FAILED: %s: the picture does not come to rest (the same for %lld s over %d new "
            "frames) within %lld s; the last still picture had %d (the focus is on %s)\n",
            name.c_str(), static_cast<long long>(kAtRestFor.count()), kAtRestFrames,
            static_cast<long long>(kComeToRestPatience.count()), frames, FocusName().c_str());
        return false;
    }

    std::string FocusName() const {
        return x.HasFocus(window) ? "the game's window" : "another window";
    }

    // Moves the pointer to one of four points of the picture, by the step.
    void MovePointer(const Layout& layout, int step) const {
        int px = 0, py = 0;
        PointerAt(layout, step, px, py);
        x.MovePointer(px, py);
    }

    // Clicks the left button at the step's point, each change of the button
    // in a frame of its own.
    void Click(const Layout& layout, int step) const {
        int px = 0, py = 0;
        PointerAt(layout, step, px, py);
        x.MovePointer(px, py);
        x.Button(window, px, py, true);
        std::this_thread::sleep_for(kKeyPause);
        x.Button(window, px, py, false);
        std::this_thread::sleep_for(kKeyPause);
    }

    static void PointerAt(const Layout& layout, int step, int& px, int& py) {
        layout.ToScreen(200 + 400 * (step % 2), 200 + 200 * (step / 2 % 2), px, py);
    }

    // Waits until the picture fills the 4:3 area of the window (or of the
    // screen in full screen) and looks as asked; writes the screen as NAME.png.
    bool Fits(const std::string& name, bool fullScreen, const Look& look) {
        Layout layout;
        Box found, expected;
        Picture screen;
        const bool fits = WaitFor([&] {
            layout = Layout::Of(x, window, fullScreen);
            expected = layout.Area();
            screen = x.Grab();
            if (screen.pixels.empty()) {
                return false;
            }
            found = FindPicture(screen, expected, layout.window);
            // A window manager may take a moment to give a window back its
            // size after full screen: a window is smaller than the screen.
            const bool placed = fullScreen || layout.window.width < screen.width ||
                                layout.window.height < screen.height;
            return placed && Near(found, expected, kEdgeTolerance) &&
                   (!look || look(layout, screen));
        });
        WritePng(screen, output / (name + ".png"));
        const Placement& w = layout.window;
        std::printf("%s: window %dx%d at %d,%d; picture at %s, expected at %s\n", name.c_str(),
                    w.width, w.height, w.x, w.y, Describe(found).c_str(),
                    Describe(expected).c_str());
        if (!fits) {
            std::printf("FAILED: %s: the picture does not fill the %s as it should\n", name.c_str(),
                        fullScreen ? "screen" : "window");
        }
        return fits;
    }

    // A key goes down and comes up, each in a frame of its own (the game
    // sees a press only when a frame finds the key down).
    void Press(KeySym symbol, std::chrono::milliseconds pause = kKeyPause) const {
        x.Key(window, symbol, true, 0);
        std::this_thread::sleep_for(pause);
        x.Key(window, symbol, false, 0);
        std::this_thread::sleep_for(pause);
    }

    // The key pause of a try: each try holds the keys twice as long as the
    // one before, for a machine so busy that a frame outlasts the pause.
    static std::chrono::milliseconds KeyPauseOf(int attempt) { return kKeyPause * (1 << attempt); }

    // Waits until the console is open (its text lights up the top band of
    // the picture over the dark comic) or closed (the band is dark again).
    bool ConsoleIs(const std::string& name, bool open) {
        Picture screen;
        int share = 0;
        const bool seen = WaitFor([&] {
            screen = x.Grab();
            share = screen.pixels.empty() ? -1 : CoveredShare(CoveredInConsoleBand(screen));
            return share >= 0 && (open ? share >= kCoveredWhenOpen : share <= kCoveredWhenClosed);
        });
        WritePng(screen, output / (name + ".png"));
        std::printf("%s: %d %% of the console's band near its backdrop\n", name.c_str(), share);
        if (!seen) {
            std::printf("FAILED: %s: the console is not %s\n", name.c_str(),
                        open ? "open" : "closed");
        }
        return seen;
    }

    // The pixels of the console's band near its backdrop now; -1 when the
    // screen cannot be read.
    int Covered() const {
        const Picture screen = x.Grab();
        return screen.pixels.empty() ? -1 : CoveredInConsoleBand(screen);
    }

    // The band of the picture the console covers, on the screen.
    Box ConsoleBand() const {
        const Layout layout = Layout::Of(x, window, true);
        Box band;
        layout.ToScreen(0, 600, band.left, band.top);
        layout.ToScreen(800, 600 - kConsoleHeight, band.right, band.bottom);
        return band;
    }

    // The pixels of the band near the console's backdrop.
    int CoveredInConsoleBand(const Picture& screen) const {
        const Box band = ConsoleBand();
        int covered = 0;
        for (int py = std::max(band.top, 0); py < std::min(band.bottom, screen.height); ++py) {
            for (int px = std::max(band.left, 0); px < std::min(band.right, screen.width); ++px) {
                const Rgb p = screen.At(px, py);
                covered += std::abs(p.r - kConsoleBackdrop.r) <= kBackdropTolerance &&
                                   std::abs(p.g - kConsoleBackdrop.g) <= kBackdropTolerance &&
                                   std::abs(p.b - kConsoleBackdrop.b) <= kBackdropTolerance
                               ? 1
                               : 0;
            }
        }
        return covered;
    }

    // A count of covered pixels as a share of the band, in per cent; -1 for -1.
    int CoveredShare(int covered) const {
        const Box band = ConsoleBand();
        const long pixels = static_cast<long>(band.right - band.left) * (band.bottom - band.top);
        return covered < 0 || pixels <= 0 ? -1 : static_cast<int>(100L * covered / pixels);
    }

    XSession& x;
    Window window;
    fs::path output;
};

// A copy of the game folder: the program (linked where it can be), its data
// and its registry file.
bool CopyGame(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    fs::copy(from / "data", to / "data", fs::copy_options::recursive, error);
    if (!error && fs::exists(from / "registry.ini")) {
        fs::copy_file(from / "registry.ini", to / "registry.ini", error);
    }
    if (!error) {
        fs::create_hard_link(from / kProgram, to / kProgram, error);
        if (error) {
            error.clear();
            fs::copy_file(from / kProgram, to / kProgram, error);
        }
    }
    if (error) {
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", from.c_str(), to.c_str(),
                     error.message().c_str());
    }
    return !error;
}

Window WaitForWindow(XSession& x) {
    Window window = 0;
    WaitFor([&] { return (window = x.FindWindow(kProgram)) != 0; });
    if (window == 0) {
        std::printf("FAILED: %s showed no window\n", kProgram);
    }
    return window;
}

// The value of the game's Language setting in its registry file; empty when
// there is none.
std::string ReadLanguage(const fs::path& game) {
    std::ifstream file(game / "registry.ini");
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos && line.substr(0, equals).ends_with("\\Language")) {
            return line.substr(equals + 3);
        }
    }
    return std::string();
}

// Sets the game's Language setting in its registry file; false when the file
// has no such setting or cannot be written.
bool WriteLanguage(const fs::path& game, const std::string& language) {
    std::ifstream in(game / "registry.ini");
    std::ostringstream text;
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos && line.substr(0, equals).ends_with("\\Language")) {
            line = line.substr(0, equals + 3) + language;
            found = true;
        }
        text << line << '\n';
    }
    in.close();
    std::ofstream out(game / "registry.ini", std::ios::trunc);
    out << text.str();
    out.close();
    if (!found || !out) {
        std::fprintf(stderr, "cannot set the language in %s\n", (game / "registry.ini").c_str());
    }
    return found && static_cast<bool>(out);
}

// The game's title in the language; null for a language the check does not know.
const char* TitleIn(const std::string& language) {
    for (const Title& title : kTitles) {
        if (language == title.language) {
            return title.text;
        }
    }
    std::printf("FAILED: no title known for the language \"%s\"\n", language.c_str());
    return nullptr;
}

bool RunChecks(XSession& x, Window window, const fs::path& output, const char* title) {
    GameCheck check(x, window, output);
    bool ok = check.LogosFill("1-logos") && check.Live("1-logos-live", true);
    for (int round = 1; ok && round <= kModeRounds; ++round) {
        const std::string n = std::to_string(round);
        ok = check.SwitchMode("2-window-" + n, false) &&
             check.AnswersClick("2-window-answers-" + n, false);
        if (round == 1) {
            ok = ok && check.TitleIs("2-window-title", title) &&
                 check.ShowsAgainWhenUncovered("2-window-uncovered");
        }
        ok = ok && check.OthersGoOnTop("2-window-other-on-top-" + n);
        ok = ok && check.SwitchMode("3-full-screen-" + n, true) &&
             check.AnswersClick("3-full-screen-answers-" + n, true);
    }
    ok = ok && check.ComicFollows("4-comic") && check.LiveAtRest("4-comic-live");
    ok = ok && check.CheatPhraseOpensConsole("5-console");
    ok = ok && check.TildeToggles("6-console-closed", false);
    ok = ok && check.TildeToggles("7-console-again", true);
    return ok && check.Type("exit");
}

// Starts the game in the other language of its data, on a per-user folder of
// its own: its window's title, in full screen and in a window, is the game's
// title in that language. The window's close request ends the game.
bool TitleInOtherLanguage(XSession& x, const fs::path& game, const fs::path& output,
                          const std::string& first) {
    const std::string language = first == "ru" ? "en" : "ru";
    const char* title = TitleIn(language);
    if (title == nullptr || !WriteLanguage(game, language)) {
        return false;
    }
    const fs::path home = output / ("language-" + language);
    fs::create_directories(home);
    const pid_t child = StartProgram((game / kProgram).string(), {"--no-exit-page"}, home);
    if (child < 0) {
        std::fprintf(stderr, "cannot start %s\n", kProgram);
        return false;
    }
    const Window window = WaitForWindow(x);
    GameCheck check(x, window, output);
    const std::string name = "9-" + language;
    const bool ok =
        window != 0 && check.LogosFill(name + "-logos") && check.TitleIs(name + "-title", title) &&
        check.SwitchMode(name + "-window", false) && check.TitleIs(name + "-window-title", title);
    if (window != 0) {
        x.Close(window);
    }
    const int status = FinishProgram(child);
    if (status != 0) {
        std::printf("FAILED: %s in \"%s\" ended with %d\n", kProgram, language.c_str(), status);
    }
    return ok && status == 0;
}

// Prints what the game traced of its window: every window event it received
// and every change of its active state, with the frames presented by then.
void PrintTrace(const fs::path& trace) {
    std::ifstream file(trace);
    std::printf("the window events the game received (%s):\n", trace.c_str());
    std::string line;
    while (std::getline(file, line)) {
        std::printf("  %s\n", line.c_str());
    }
}

int Check(XSession& x, const fs::path& game, const fs::path& output) {
    const std::string language = ReadLanguage(game);
    const char* title = TitleIn(language);
    if (title == nullptr) {
        return 1;
    }
    const fs::path trace = output / kTraceFile;
    setenv("QUENZA_WINDOW_TRACE", trace.c_str(), 1);
    const pid_t child = StartProgram((game / kProgram).string(), {"--no-exit-page"}, output);
    unsetenv("QUENZA_WINDOW_TRACE");
    if (child < 0) {
        std::fprintf(stderr, "cannot start %s\n", kProgram);
        return 1;
    }
    const Window window = WaitForWindow(x);
    bool ok = window != 0 && RunChecks(x, window, output, title);
    if (!ok && window != 0) {
        x.Close(window);
    }
    const int status = FinishProgram(child);
    if (status != 0) {
        std::printf("FAILED: %s ended with %d\n", kProgram, status);
    }
    if (!ok || status != 0) {
        PrintTrace(trace);
    }
    ok = ok && status == 0 && TitleInOtherLanguage(x, game, output, language);
    std::printf("screens written to %s\n", output.c_str());
    return ok ? 0 : 1;
}

// Seconds since the start, to the millisecond.
double Since(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration<double>(at - start).count();
}

// The colour at a point of the GUI range, the window in full screen.
Rgb GuiPixel(const XSession& x, Window window, double guiX, double guiY) {
    const Layout layout = Layout::Of(x, window, true);
    int px = 0, py = 0;
    layout.ToScreen(guiX, guiY, px, py);
    return x.Pixel(px, py);
}

// What one timed start showed, in seconds from the program's start.
struct StartTimes {
    double logos = -1;
    double loadingShown = -1;
    double loadingFull = -1;
};

// Starts the game and watches, as often as the X server answers, for the
// first logos frame, the loading screen's empty bar and its full bar.
StartTimes TimeOneStart(XSession& x, const fs::path& game, const fs::path& home) {
    StartTimes times;
    const Clock::time_point start = Clock::now();
    const pid_t child =
        StartProgram((game / kProgram).string(), {"--seconds", "60", "--no-exit-page"}, home);
    if (child < 0) {
        return times;
    }
    Window window = 0;
    const auto at = [&](double& time, const std::function<bool(const Rgb&)>& look, double guiX,
                        double guiY) {
        const bool seen = WaitFor(
            [&] {
                window = window != 0 ? window : x.FindWindow(kProgram);
                return window != 0 && look(GuiPixel(x, window, guiX, guiY));
            },
            std::chrono::seconds(40), std::chrono::milliseconds(2));
        time = seen ? Since(start, Clock::now()) : -1;
        return seen;
    };
    const bool seen = at(times.logos, IsPublisherLogo, 30, 570) &&
                      at(times.loadingShown, IsBarField, kBarProbeX, kBarProbeY) &&
                      at(times.loadingFull, IsBarFilled, kBarProbeX, kBarProbeY);
    if (window != 0) {
        x.Close(window);
    }
    FinishProgram(child);
    if (!seen) {
        times = StartTimes();
    }
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void PrintFigure(const char* what, const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%-40s median %6.3f s  (min %6.3f, max %6.3f, %zu runs)\n", what, Median(values),
                *low, *high, values.size());
}

// A first start with a short run leaves the profile list behind: every
// timed start is a later start, logos then loading.
int Timings(XSession& x, const fs::path& game, const fs::path& output) {
    const pid_t first =
        StartProgram((game / kProgram).string(), {"--seconds", "2", "--no-exit-page"}, output);
    if (first < 0 || FinishProgram(first, std::chrono::seconds(60)) != 0) {
        std::fprintf(stderr, "the first start failed\n");
        return 1;
    }
    std::vector<double> logos, loading, total;
    for (int run = 0; run < kTimedRuns; ++run) {
        const StartTimes times = TimeOneStart(x, game, output);
        if (times.loadingFull < 0) {
            std::fprintf(stderr, "run %d: the logos or the loading screen were not seen\n", run);
            return 1;
        }
        logos.push_back(times.logos);
        loading.push_back(times.loadingFull - times.loadingShown);
        total.push_back(times.loadingFull);
    }
    PrintFigure("start-up to the first logos frame", logos);
    PrintFigure("loading: screen shown to full bar", loading);
    PrintFigure("start-up to the loading's full bar", total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool timings = argc == 4 && std::strcmp(argv[3], "--timings") == 0;
    if (argc != 3 && !timings) {
        std::fprintf(stderr, "usage: game_window_check GAME_FOLDER OUTPUT_FOLDER [--timings]\n");
        return 2;
    }
    Display* display = OpenCheckDisplay();
    if (display == nullptr) {
        return 1;
    }
    const fs::path output = FreshFolder(argv[2]);
    const fs::path game = output / "game";
    if (!CopyGame(argv[1], game)) {
        return 1;
    }
    XSession x(display);
    const int status = timings ? Timings(x, game, output) : Check(x, game, output);
    XCloseDisplay(display);
    return status;
}
