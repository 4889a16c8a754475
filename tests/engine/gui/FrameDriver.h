#pragma once
// Whole engine frames, headless: the engine object started on the recorder
// (SDL's dummy video driver) or on OpenGL (SDL's offscreen driver), with no
// sound device or the OpenAL loopback, its files in a temporary folder and its
// time on the test clock. Scripted keys, typed text and mouse events go
// through the real input path (SDL's queue, the window procedure, the
// controls) and every frame advances the clock by a fixed step.
//
//   FrameDriver driver;                      // recorder, no sound
//   driver.Tap(DIK_GRAVE);                   // reaches the next frame
//   driver.RunFrames(20);
//   driver.Type("say hello");                // one character a frame
//   driver.RunFrames(10);
//   driver.TypeTogether("say hello");        // all before the next frame
//   driver.RunFrames(10);
//
// The framework and game tests drive the game through it: the per-frame hook
// runs between the engine's input pass and its drawing pass, where the
// application does its own work.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GuiPixels.h"
#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/Window.h"
#include "engine/gui/Engine.h"
#include "platform/Clock.h"
#include "platform/ComInit.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "platform/d3d7/D3D7Backend.h"
#include "platform/dsound/DirectSound.h"
#include "platform/dsound/DirectSoundTest.h"
#include "tests/ScopedSettings.h"

namespace QuenzaEngine::TestSupport {

// How the engine runs under the driver.
struct FrameDriverOptions {
    enum class Video { Recorder, OpenGL };
    enum class Sound { None, Loopback };

    Video video = Video::Recorder;
    Sound sound = Sound::None;
    // Test-clock seconds per frame.
    double frameSeconds = 1.0 / 60.0;
    // The windowed video mode the engine starts in.
    std::string videoMode = "800x600x32";
    // The desktop the window stand-in and the recorder report.
    DWORD desktopWidth = 1024;
    DWORD desktopHeight = 768;
    // Runs once the platform is set up, just before the engine starts (to
    // make a platform call fail, for instance).
    std::function<void()> beforeStart = nullptr;
    // Whether the Direct3D stand-in keeps every call made, for a test that
    // reads them. Off, a long run keeps no log: each frame adds some twenty
    // calls, about 4 kB.
    bool recordVideoCalls = false;
};

class FrameDriver {
public:
    // SDL's mouse button numbers.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 3;

    // Settings as the framework fills them, with every folder in `folder`: the
    // game folder is `folder`, the per-user folder (log, ".ini", screenshots)
    // is its "user" folder; windowed 800 x 600, saved on exit, logged to file.
    static EngineSettings MakeSettings(const TempFolder& folder) {
        EngineSettings settings;
        settings.name = "Driver";
        settings.version = 101;
        settings.baseFolder = folder.Path();
        settings.saveConfigOnExit = true;
        settings.configName = "Driver";
        settings.configFolder = folder.Path("user");
        settings.logToFile = true;
        settings.logFolder = folder.Path("user");
        settings.logName = "Driver";
        settings.usePacks = false;
        settings.packFolder = "data";
        settings.defaultVideoMode = "800x600x32";
        settings.fullScreenDefault = false;
        settings.centerWindow = true;
        return settings;
    }

    // Starts the engine with the driver's own settings.
    explicit FrameDriver(const FrameDriverOptions& options = {})
        : options(options), platform(options) {
        std::filesystem::create_directories(folder.Native("user"));
        if (options.beforeStart) {
            options.beforeStart();
        }
        EngineSettings settings = MakeSettings(folder);
        settings.defaultVideoMode = options.videoMode;
        engine = std::make_unique<Engine>(settings);
    }

    // Starts the engine with the given settings (its folders are the
    // caller's). When the engine fails to start, the platform is restored and
    // the exception passes on.
    FrameDriver(const EngineSettings& settings, const FrameDriverOptions& options)
        : options(options), platform(options) {
        if (options.beforeStart) {
            options.beforeStart();
        }
        engine = std::make_unique<Engine>(settings);
    }

    // Tag of the constructor for an application that starts the engine itself.
    struct ApplicationRun {};

    // Sets up the platform and the temporary folder only: the application
    // under test starts (and ends) the engine itself, and each frame runs
    // `applicationFrame` in place of the engine's passes and the hook.
    FrameDriver(ApplicationRun, const FrameDriverOptions& options)
        : options(options), platform(options) {
        if (options.beforeStart) {
            options.beforeStart();
        }
    }

    // Destroys the engine (when still there), then the platform is restored.
    ~FrameDriver() { engine.reset(); }

    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    Engine& GetEngine() { return *engine; }
    // Ends the engine now (its destructor runs: saving, shutting down).
    void StopEngine() { engine.reset(); }
    // The temporary game folder.
    const TempFolder& GetFolder() const { return folder; }

    // A key goes down (DIK_ code) and stays down.
    static void Press(BYTE keyCode) { Push(keyCode, true); }
    // A key comes up.
    static void Release(BYTE keyCode) { Push(keyCode, false); }
    // A key goes down for the next frame and comes up before the one after.
    void Tap(BYTE keyCode) {
        Press(keyCode);
        releases.push_back(keyCode);
    }
    // Queues text to be typed, one character a frame from the next frame on.
    void Type(const std::string& text) {
        for (char c : text) {
            typing.push_back(std::string(1, c));
        }
    }
    // Types ASCII text as a keyboard sends it, every key before the next
    // frame: a small letter or a blank between its key going down and up, any
    // other character alone. The frames hand the keys on one a frame.
    static void TypeTogether(const std::string& text) {
        for (char c : text) {
            const int scancode = c >= 'a' && c <= 'z' ? kScancodeA + (c - 'a')
                                 : c == ' '           ? kScancodeSpace
                                                      : 0;
            if (scancode != 0) {
                EXPECT_TRUE(Platform::TestWindowing::PushKey(scancode, true));
            }
            EXPECT_TRUE(Platform::TestWindowing::PushText(std::string(1, c)));
            if (scancode != 0) {
                EXPECT_TRUE(Platform::TestWindowing::PushKey(scancode, false));
            }
        }
    }
    // Whether typed text is still waiting for its frames.
    bool IsTyping() const { return !typing.empty(); }
    // The mouse moves to (x, y) in the window's pixels.
    static void MoveMouse(int x, int y, int dx = 0, int dy = 0) {
        EXPECT_TRUE(Platform::TestWindowing::PushMouseMotion(Handle(), x, y, dx, dy));
    }
    // A mouse button goes down or up.
    static void MouseButton(int button, bool down) {
        EXPECT_TRUE(Platform::TestWindowing::PushMouseButton(Handle(), button, down));
    }
    // The pixel of the window's client area at the GUI point (GuiPixels.h).
    static WindowPixel GuiPixel(const Vector2& gui, const Vector2& range = kGuiRange) {
        const Window* window = Window::GetInstance();
        return GuiToPixel(gui, window->GetWidth(), window->GetHeight(), range);
    }
    // A click at the pixel: the mouse moves there in one frame (a button
    // event carries the position the mouse had when it was pushed), the
    // button goes down in the next and comes up in the one after; three
    // frames run.
    void Click(WindowPixel pixel, int button = kLeftButton) {
        MoveMouse(pixel.x, pixel.y, 1, 1);
        RunFrame();
        MouseButton(button, true);
        RunFrame();
        MouseButton(button, false);
        RunFrame();
    }
    // The window is asked to close.
    static void RequestClose() { EXPECT_TRUE(Platform::TestWindowing::PushCloseRequest(Handle())); }

    // Runs between the engine's input pass and its drawing pass each frame.
    std::function<void(int frame)> onFrame;
    // The application's whole frame (see the ApplicationRun constructor).
    std::function<void()> applicationFrame;

    // One frame as the main loop runs it: the waiting messages (a message that
    // raises "exit" ends the loop before another frame runs), the clock's
    // step, the input pass, the hook, the drawing pass and the frame's end.
    // False when no frame ran.
    bool RunFrame() {
        if (!typing.empty()) {
            EXPECT_TRUE(Platform::TestWindowing::PushText(typing.front()));
            typing.pop_front();
        }
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (IsExitRequested()) {
                return false;
            }
        }
        Platform::TestClock::Advance(options.frameSeconds);
        if (applicationFrame) {
            applicationFrame();
        } else {
            engine->BeginFrame();
            if (onFrame) {
                onFrame(frame);
            }
            engine->EndFrame(0);
        }
        ++frame;
        for (BYTE key : releases) {
            Release(key);
        }
        releases.clear();
        return true;
    }

    // Runs frames while the engine does not ask to exit; the number run.
    int RunFrames(int count) {
        int run = 0;
        while (run < count && !IsExitRequested() && RunFrame()) {
            ++run;
        }
        return run;
    }

    // Runs frames until the typed text is in and the frame after it.
    void RunUntilTyped() {
        while (IsTyping()) {
            RunFrame();
        }
        RunFrame();
    }

    // Frames run so far.
    int GetFrame() const { return frame; }

    // Whether "exit" is pending: the engine's answer, or the configuration's
    // while an application runs the engine.
    bool IsExitRequested() const {
        if (engine) {
            return engine->IsExitRequested();
        }
        const Config* config = Config::GetInstance();
        return config != nullptr && !config->IsCommandIdle("exit");
    }

    // The log file as text: "<BR>" back to newlines, the page's tags dropped.
    std::string ReadLog(const std::string& name = "Driver") const {
        return ReadLogFile(folder.Native("user/" + name + ".html"));
    }

    // A log file as text, read as ReadLog reads the driver's own.
    static std::string ReadLogFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string page{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        std::string text;
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page.compare(i, 4, "<BR>") == 0) {
                text += '\n';
                i += 3;
            } else if (page[i] == '<') {
                i = page.find('>', i);
                if (i == std::string::npos) {
                    break;
                }
            } else {
                text += page[i];
            }
        }
        return text;
    }

private:
    // SDL's scancodes of the letter keys (A to Z in a row) and the space bar.
    static constexpr int kScancodeA = 4;
    static constexpr int kScancodeSpace = 44;

    static HWND Handle() {
        Window* window = Window::GetInstance();
        return window != nullptr ? window->GetHandle() : nullptr;
    }

    static void Push(BYTE keyCode, bool down) {
        EXPECT_TRUE(Platform::TestWindowing::PushKey(
            Platform::TestWindowing::ScancodeOfKeyCode(keyCode), down));
    }

    // The platform set up for the engine while the driver lives: video and
    // sound backends, a fresh window stand-in, the test clock.
    class HeadlessPlatform {
    public:
        explicit HeadlessPlatform(const FrameDriverOptions& options)
            : driver("SDL_VIDEODRIVER",
                     options.video == FrameDriverOptions::Video::OpenGL ? "offscreen" : "dummy") {
            const bool openGl = options.video == FrameDriverOptions::Video::OpenGL;
            Platform::TestWindowing::Reset();
            Platform::TestWindowing::SetDesktopMode(options.desktopWidth, options.desktopHeight,
                                                    32);
            Platform::TestWindowing::SetWorkArea(RECT{0, 0, static_cast<LONG>(options.desktopWidth),
                                                      static_cast<LONG>(options.desktopHeight)});
            Platform::D3D7Recorder::Reset();
            Platform::D3D7Recorder::SetMachine(Platform::MakeStandardD3D7Machine(
                {options.desktopWidth, options.desktopHeight, 32}, {}));
            Platform::SetD3D7Backend(openGl ? Platform::D3D7Backend::OpenGL
                                            : Platform::D3D7Backend::Recorder);
            Platform::D3D7Recorder::SetLogging(options.recordVideoCalls);
            Platform::DirectSoundTest::Reset();
            if (options.sound == FrameDriverOptions::Sound::Loopback) {
                Platform::DirectSoundTest::UseLoopbackDevice(44100);
            } else {
                Platform::DirectSoundTest::FailCall("DirectSoundCreate", DSERR_NODRIVER);
            }
            Platform::TestCom::Reset();
            Platform::TestClock::Enable();
        }
        ~HeadlessPlatform() {
            Platform::TestWindowing::Reset();
            Platform::D3D7Recorder::ClearFailures();
            Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
            Platform::DirectSoundTest::Reset();
            Platform::TestClock::Disable();
            Platform::TestCom::Reset();
        }
        HeadlessPlatform(const HeadlessPlatform&) = delete;
        HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    private:
        ScopedEnvironment driver;
    };

    FrameDriverOptions options;
    HeadlessPlatform platform;
    TempFolder folder;
    std::unique_ptr<Engine> engine;
    std::deque<std::string> typing;
    std::vector<BYTE> releases;
    int frame = 0;
};

}  // namespace QuenzaEngine::TestSupport
