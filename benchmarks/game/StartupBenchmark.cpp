// The game's start-up and a day's start, timed on the real clock: the
// program's own loader and game on the sample data beside this program (it
// is built into the game folder), drawing with OpenGL, with a main loop that
// is the loader's own plus a look after each frame (the backend waits for
// each frame at its present on the offscreen driver). The per-user folder is
// the one $XDG_DATA_HOME and $XDG_CONFIG_HOME name: give it a fresh one.
//
//   bench_startup prepare   a first start: the logos, the comic, the loading,
//                           the welcome (types "Bench"), the main menu, the end;
//   bench_startup run       a later start, timed: to the first frame, the
//                           loading, the first main-menu frame; then the
//                           meeting's lines by key until the start of the day,
//                           a click on "play", the first frame of the day's
//                           screen; three seconds of the day; the peak
//                           resident memory; then the processor time of the
//                           whole process over ten seconds without the
//                           focus, from the moment the frames idle, with
//                           the window visible and then minimised.
//
//   bench_startup menu      a later start that stays on the main menu: the
//                           presents a second and the processor share there;
//   bench_startup comic     a first start that stays on the first page of the
//                           comic, the same figures there.
//
// On SDL's offscreen driver "menu" and "comic" pace the presents as a display
// would; on a display they are left as a player has them.
//
// "run", "menu" and "comic" print one "figure NAME VALUE" line per figure
// (seconds, MiB, a count a second or a share of one core). Options:
// --unfocused-seconds S (default 10), --menu-seconds S (default 5: the
// seconds measured on the main menu or the comic page), and for "prepare"
// --fast (nothing drawn, the game's clock run a frame's time a frame: the
// first start of the checks' short form, which times nothing).

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIWindow.h"
#include "engine/gui/GuiPixels.h"
#include "framework/GUIFrameworkWindow.h"
#include "framework/GameBaseScreens.h"
#include "game/app/Game.h"
#include "game/app/GameLoader.h"
#include "game/app/ProgramPictures.h"
#include "game/app/ProgramRun.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIWindowBase.h"
#include "platform/Clock.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "platform/d3d7/D3D7Backend.h"

namespace {

using GameFramework::GUIFrameworkWindow;

// SDL scancodes of the keys pressed.
constexpr int kReturnKey = 40;
constexpr int kSpaceKey = 44;
// A limit on every wait, in seconds of Now().
constexpr double kPatience = 120.0;
// The same for a first start, whose comic alone takes over a minute.
constexpr double kFirstStartPatience = 300.0;

const std::uint64_t g_start = Platform::MonotonicNanoseconds();

// Seconds since the start, on the game's own clock (the real one unless a
// fast first start runs it).
double Now() {
    return static_cast<double>(Platform::MonotonicNanoseconds() - g_start) / 1e9;
}

// The game with its screens in view.
class BenchGame : public Mirabon::Game {
public:
    using Game::Game;

    // The name of the screen, for those the bench looks for; else empty.
    std::string NameOf(const GUIFrameworkWindow* screen) const {
        const std::pair<const char*, const GUIFrameworkWindow*> known[] = {
            {"logos", logosWindow},
            {"loading", loadingWindow},
            {"welcome", welcomeWindow},
            {"main_menu", mainMenuWindow},
            {"start", startGameLogicWindow},
            {"hud", gameLogicWindow},
            {"meeting", meetingWindow},
            {"introduction", introductionWindow},
            {"level_loading", gameLogicLoadingWindow},
            {"pause", gameLogicPauseWindow}};
        for (const auto& [name, window] : known) {
            if (window != nullptr && window == screen) {
                return name;
            }
        }
        return {};
    }

    GUIFrameworkWindow* MainMenu() const { return mainMenuWindow; }
    // Whether the frames idle for a focus loss: the game has taken the loss
    // in (during a day it pauses the day and opens the pause, or with a tip
    // showing only stops the clock) and no pause is still coming in (one
    // draws in full until it has).
    bool IdlesUnfocused() const {
        return focusLost &&
               !(gameLogicPauseWindow != nullptr && gameLogicPauseWindow->IsComingIn());
    }
    // Whether the comic of a first start runs: the logos are done and its
    // script has begun.
    bool ComicRuns() const {
        return introductionWindow != nullptr && introductionWindow->GetStep() != 0;
    }

    // The middle of the control of the full name in the window's pixels; false
    // when no window holds it.
    bool ControlPixel(const std::string& name,
                      QuenzaEngine::TestSupport::WindowPixel& pixel) const {
        for (GUITools::GUIWindowBase* window : menuWindowManager->GetWindows()) {
            for (GUITools::GUIControl* control : window->GetControls()) {
                if (control->GetName() != name) {
                    continue;
                }
                const QuenzaEngine::GUIWindow* widget = control->GetWindow();
                const QuenzaEngine::Vector2 corner = widget->GetAbsolutePosition();
                const QuenzaEngine::Vector2 centre(corner.x + widget->size.x / 2,
                                                   corner.y + widget->size.y / 2);
                const QuenzaEngine::Window* main = QuenzaEngine::Window::GetInstance();
                pixel = QuenzaEngine::TestSupport::GuiToPixel(centre, main->GetWidth(),
                                                              main->GetHeight());
                return true;
            }
        }
        return false;
    }
};

// The program's loader with a look after every frame.
class BenchLoader : public Mirabon::GameLoader, public GameFramework::GUIFrameworkWindowObserver {
public:
    explicit BenchLoader(const char* commandLine)
        : GameLoader(nullptr, nullptr, commandLine, SW_SHOW) {
        GUIFrameworkWindow::SetObserver(this);
    }
    ~BenchLoader() override { GUIFrameworkWindow::SetObserver(nullptr); }

    GameFramework::GameBase* CreateGame() override {
        bench = new BenchGame(makerName, productTitle, versionNumber, registryPath, gameFolder,
                              publisherName);
        game = bench;
        // A window of the offscreen driver is never given the focus: it gets
        // it as a player's window does when it opens.
        Platform::TestWindowing::PushFocus(Handle(), true);
        return bench;
    }

    void OnShow(const GUIFrameworkWindow& screen, int) override {
        shownInFrame = &screen;
        if (trace) {
            std::fprintf(stderr, "%.3f shown %s (%s)\n", Now(), typeid(screen).name(),
                         bench ? bench->NameOf(&screen).c_str() : "?");
        }
    }

    // The loader's own loop; after each frame the look runs with the screen
    // shown in it (empty for none).
    void RunMessageLoop() override {
        for (;;) {
            MSG message{};
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            } else {
                if (fastClock) {
                    Platform::TestClock::Advance(1.0 / 60.0);
                }
                shownInFrame = nullptr;
                game->Update();
                const std::string shown = shownInFrame ? bench->NameOf(shownInFrame) : "";
                if (!shown.empty()) {
                    current = shown;
                }
                ++frames;
                if (!later.empty()) {
                    later.front()();
                    later.erase(later.begin());
                }
                if (held != 0 && heldFrames++ > 0) {
                    Platform::TestWindowing::PushKey(held, false);
                    held = 0;
                    heldFrames = 0;
                }
                if (trace && frames % 30 == 0) {
                    std::fprintf(stderr, "%.3f frame %ld at \"%s\" focus %d step %.4f\n", Now(),
                                 frames, current.c_str(),
                                 QuenzaEngine::Window::GetInstance()->HasFocus() ? 1 : 0,
                                 QuenzaEngine::TimerManager::GetInstance()->GetFrameTime());
                }
                if (look) {
                    look(shown);
                }
            }
            if (game->IsExitRequested()) {
                break;
            }
        }
    }

    HWND Handle() const { return QuenzaEngine::Window::GetInstance()->GetHandle(); }

    // The mouse moves to the pixel now, its button goes down after the next
    // frame and comes up after the one after, as a player clicks.
    void Click(const QuenzaEngine::TestSupport::WindowPixel& pixel) {
        Platform::TestWindowing::PushMouseMotion(Handle(), pixel.x, pixel.y, 1, 1);
        const HWND window = Handle();
        later.push_back([window] { Platform::TestWindowing::PushMouseButton(window, 1, true); });
        later.push_back([window] { Platform::TestWindowing::PushMouseButton(window, 1, false); });
    }

    // A key goes down now and comes up after the next frame, so that a frame
    // sees it held.
    void Press(int scancode) {
        Platform::TestWindowing::PushKey(scancode, true);
        held = scancode;
    }

    const bool trace = std::getenv("BENCH_TRACE") != nullptr;
    // Whether each frame moves the test clock on by a sixtieth of a second.
    bool fastClock = false;
    int held = 0;
    int heldFrames = 0;
    // Input for the coming frames, one a frame.
    std::vector<std::function<void()>> later;
    BenchGame* bench = nullptr;
    const GUIFrameworkWindow* shownInFrame = nullptr;
    // The last screen shown, and frames run.
    std::string current;
    long frames = 0;
    std::function<void(const std::string& shown)> look;
};

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peak resident memory in MiB, from the kernel's account of the process.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return -1.0;
}

// The share of one core the whole process takes from Begin to End.
struct ProcessorShare {
    void Begin(double now) {
        start = now;
        processorStart = ProcessorSeconds();
    }
    bool Begun() const { return start >= 0.0; }
    // Whether `seconds` have passed since Begin and End has not been called.
    bool Due(double now, double seconds) const {
        return Begun() && share < 0.0 && now - start >= seconds;
    }
    void End(double now) { share = (ProcessorSeconds() - processorStart) / (now - start); }

    double start = -1.0;
    double processorStart = 0.0;
    double share = -1.0;
};

void Figure(const char* name, double value) {
    std::printf("figure %s %.4f\n", name, value);
    std::fflush(stdout);
}

// A first start: through the comic and the welcome to the main menu. A fast
// one draws nothing (the recorder device) and runs the game's clock a
// sixtieth of a second a frame without waiting: it only makes the per-user
// folder, and the comic's script passes in seconds.
int Prepare(bool fast) {
    if (fast) {
        Platform::SetD3D7Backend(Platform::D3D7Backend::Recorder);
        Platform::D3D7Recorder::SetLogging(false);
        Platform::TestClock::Enable(Platform::MonotonicNanoseconds());
    }
    BenchLoader loader("--no-exit-page");
    loader.fastClock = fast;
    bool typed = false;
    bool done = false;
    double lastKey = 0.0;
    double welcomeShown = -1.0;
    loader.look = [&](const std::string&) {
        if (Now() > kFirstStartPatience) {
            std::fprintf(stderr, "prepare: stuck at \"%s\"\n", loader.current.c_str());
            Platform::TestWindowing::PushQuit();
            return;
        }
        if (loader.current == "welcome") {
            // The name once the screen has come in, then Enter.
            welcomeShown = welcomeShown < 0 ? Now() : welcomeShown;
            if (!typed && Now() - welcomeShown > 2.0) {
                Platform::TestWindowing::PushText("Bench");
                typed = true;
                lastKey = Now();
            } else if (typed && Now() - lastKey > 0.5) {
                loader.Press(kReturnKey);
                lastKey = Now();
            }
        } else if (loader.current == "main_menu") {
            if (!done) {
                done = true;
                Platform::TestWindowing::PushQuit();
            }
        } else if (Now() - lastKey > 0.3) {
            // The logos and the comic go by a key.
            loader.Press(kSpaceKey);
            lastKey = Now();
        }
    };
    const int status = Mirabon::RunProgram(loader);
    if (!done) {
        std::fprintf(stderr, "prepare: the main menu was never shown (last: \"%s\")\n",
                     loader.current.c_str());
        return 1;
    }
    return status;
}

// A later start, timed, into a day and out of focus.
int Run(double unfocusedSeconds) {
    BenchLoader loader("--no-exit-page");
    double firstFrame = -1, loadingShown = -1, loadingEnd = -1, mainMenu = -1;
    double playClick = -1, hud = -1, dayEnd = -1, peak = -1.0;
    // The window without the focus, visible and then minimised.
    ProcessorShare visible, minimised;
    double startShown = -1, lastKey = -1;
    long clickFrame = -1;
    bool failed = false;
    loader.look = [&](const std::string& shown) {
        const double now = Now();
        if (firstFrame < 0) {
            firstFrame = now;
        }
        if (now > kPatience + 2.0 * unfocusedSeconds && !failed) {
            std::fprintf(stderr, "run: stuck at \"%s\"\n", loader.current.c_str());
            failed = true;
            Platform::TestWindowing::PushQuit();
            return;
        }
        if (shown == "loading" && loadingShown < 0) {
            loadingShown = now;
        } else if (!shown.empty() && shown != "loading" && loadingShown >= 0 && loadingEnd < 0) {
            loadingEnd = now;
        }
        if (shown == "welcome") {
            std::fprintf(stderr, "run: the welcome shows: run \"prepare\" first\n");
            failed = true;
            Platform::TestWindowing::PushQuit();
            return;
        }
        if (loader.current == "main_menu" && mainMenu < 0) {
            mainMenu = now;
            loader.bench->MainMenu()->SetResultCode(GameFramework::ResultPlay);
        } else if (loader.current == "meeting" && now - lastKey > 0.3) {
            // The meeting's lines go by a key each.
            loader.Press(kSpaceKey);
            lastKey = now;
        } else if (clickFrame > 0 && playClick < 0) {
            // The click lands two frames on.
            if (loader.frames >= clickFrame) {
                playClick = now;
            }
        } else if (loader.current == "start" && clickFrame < 0) {
            // The screen has a moment to come in before the player clicks.
            startShown = startShown < 0 ? now : startShown;
            QuenzaEngine::TestSupport::WindowPixel play;
            if (now - startShown > 1.0) {
                if (!loader.bench->ControlPixel("window_start_game/window/play", play)) {
                    std::fprintf(stderr, "run: the start of the day has no play button\n");
                    failed = true;
                    Platform::TestWindowing::PushQuit();
                    return;
                }
                loader.Click(play);
                clickFrame = loader.frames + 2;
            }
        } else if (shown == "hud" && hud < 0) {
            hud = now;
        } else if (hud >= 0 && dayEnd < 0 && now - hud > 3.0) {
            dayEnd = now;
            peak = PeakResidentMiB();
            Platform::TestWindowing::PushFocus(loader.Handle(), false);
        } else if (dayEnd >= 0 && !visible.Begun() && loader.bench->IdlesUnfocused()) {
            // The game has taken the focus loss in: from here on the frames idle.
            visible.Begin(now);
        } else if (visible.Due(now, unfocusedSeconds)) {
            visible.End(now);
            Platform::TestWindowing::PushWindowState(
                loader.Handle(), Platform::TestWindowing::WindowState::Minimized);
        } else if (visible.share >= 0 && !minimised.Begun() &&
                   QuenzaEngine::Window::GetInstance()->IsMinimized()) {
            minimised.Begin(now);
        } else if (minimised.Due(now, unfocusedSeconds)) {
            minimised.End(now);
            Platform::TestWindowing::PushQuit();
        }
    };
    const int status = Mirabon::RunProgram(loader);
    if (failed || minimised.share < 0) {
        std::fprintf(stderr, "run: ended at \"%s\" before every figure was taken\n",
                     loader.current.c_str());
        return 1;
    }
    Figure("first_frame_s", firstFrame);
    Figure("loading_s", loadingEnd - loadingShown);
    Figure("main_menu_s", mainMenu);
    Figure("day_start_s", hud - playClick);
    Figure("peak_mib", peak);
    Figure("unfocused_core_share", visible.share);
    Figure("minimised_core_share", minimised.share);
    return status;
}

// A start that waits on a still screen, the main menu or the comic's first
// page: after `settle` seconds there, the frames (one present each) and the
// processor time of the next seconds. On the way to the comic keys take the
// logos by.
int Still(bool comic, double settle, double menuSeconds) {
    const char* figure = comic ? "comic" : "menu";
    // The offscreen driver shows nothing and is not paced by itself.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
        Platform::SetD3D7PresentPacing(Platform::D3D7PresentPacing::On);
    }
    BenchLoader loader("--no-exit-page");
    double menuShown = -1, start = -1, cpuStart = 0.0, lastKey = 0.0;
    double presentsPerSecond = -1, coreShare = -1;
    long startFrame = 0;
    bool failed = false;
    loader.look = [&](const std::string&) {
        const double now = Now();
        if (now > kPatience + menuSeconds && !failed) {
            std::fprintf(stderr, "%s: stuck at \"%s\"\n", figure, loader.current.c_str());
            failed = true;
            Platform::TestWindowing::PushQuit();
            return;
        }
        const bool there = comic ? loader.bench->ComicRuns() : loader.current == "main_menu";
        if (comic && !there && now - lastKey > 0.3) {
            loader.Press(kSpaceKey);
            lastKey = now;
        }
        if (!there || presentsPerSecond >= 0) {
            return;
        }
        menuShown = menuShown < 0 ? now : menuShown;
        if (start < 0 && now - menuShown >= settle) {
            start = now;
            startFrame = loader.frames;
            cpuStart = ProcessorSeconds();
        } else if (start >= 0 && now - start >= menuSeconds) {
            presentsPerSecond = static_cast<double>(loader.frames - startFrame) / (now - start);
            coreShare = (ProcessorSeconds() - cpuStart) / (now - start);
            Platform::TestWindowing::PushQuit();
        }
    };
    const int status = Mirabon::RunProgram(loader);
    if (failed || presentsPerSecond < 0) {
        std::fprintf(stderr, "%s: ended at \"%s\" before the figures were taken\n", figure,
                     loader.current.c_str());
        return 1;
    }
    Figure((std::string(figure) + "_presents_per_s").c_str(), presentsPerSecond);
    Figure((std::string(figure) + "_core_share").c_str(), coreShare);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    double unfocusedSeconds = 10.0;
    double menuSeconds = 5.0;
    bool fast = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fast") == 0 && mode == "prepare") {
            fast = true;
        } else if (std::strcmp(argv[i], "--unfocused-seconds") == 0 && i + 1 < argc) {
            unfocusedSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--menu-seconds") == 0 && i + 1 < argc) {
            menuSeconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "bench_startup: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((mode != "prepare" && mode != "run" && mode != "menu" && mode != "comic") ||
        !(unfocusedSeconds > 0.0) || !(menuSeconds > 0.0)) {
        std::fprintf(stderr,
                     "usage: bench_startup prepare [--fast] | run [--unfocused-seconds S] | "
                     "menu|comic [--menu-seconds S]\n");
        return 2;
    }
    Mirabon::RegisterProgramResources(Mirabon::ProgramIconPicture(),
                                      Mirabon::ProgramCursorPicture());
    if (mode == "prepare") {
        return Prepare(fast);
    }
    if (mode == "run") {
        return Run(unfocusedSeconds);
    }
    // The comic's first page has its pictures and balloon come in before it
    // is still.
    return mode == "menu" ? Still(false, 1.0, menuSeconds) : Still(true, 8.0, menuSeconds);
}
