// Opens the engine's main window with the game's settings and runs the main
// loop on the services that exist so far: the log, the file manager, the
// timers, the configuration with its ".ini" file, the window, the render
// system and the controls. Each frame it clears and presents the screen
// through the render system and logs the name of every key pressed; it
// switches between window and full screen on Alt+Enter (the render system
// makes its device again for the new mode) and ends on a close request, or by
// itself after the seconds given with --seconds.
//
// Usage: engine_smoke [--seconds N]

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/input/Controls_DI7.h"
#include "engine/input/KeyNameTable.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "platform/Clock.h"
#include "platform/Win32Window.h"

namespace {

using namespace QuenzaEngine;

constexpr const char* kMaker = "Corvel Games";
constexpr const char* kProduct = "Mirabon";
constexpr int kVersion = 101;
constexpr std::int32_t kPackMemoryLimit = 16 * 1024 * 1024;
constexpr DWORD kFrameSleepMilliseconds = 10;

constexpr int kExitNormal = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

struct Options {
    bool timed = false;
    double seconds = 0.0;
};

// Reads "--seconds N"; false, with the reason, for anything else.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument != "--seconds" || i + 1 >= argc) {
            error = argument == "--seconds" ? "--seconds needs a number of seconds"
                                            : "unknown argument \"" + argument + "\"";
            return false;
        }
        const char* text = argv[++i];
        char* end = nullptr;
        errno = 0;
        const double seconds = std::strtod(text, &end);
        if (end == text || *end != '\0' || errno != 0 || !std::isfinite(seconds) || seconds < 0) {
            error = "\"" + std::string(text) + "\" is no number of seconds";
            return false;
        }
        options.timed = true;
        options.seconds = seconds;
    }
    return true;
}

// The settings the game's application object fills, with a windowed default.
EngineSettings MakeSettings() {
    EngineSettings settings;
    settings.name = kProduct;
    settings.version = kVersion;
    settings.usePacks = true;
    settings.packFolder = "data";
    settings.packMemoryLimit = kPackMemoryLimit;
    const std::string userFolder =
        CombinePath(GetApplicationDataFolder(), std::string(kMaker) + "\\" + kProduct);
    settings.configFolder = userFolder;
    settings.configName = kProduct;
    settings.saveConfigOnExit = true;
    settings.logToFile = true;
    settings.logFolder = userFolder;
    settings.logName = kProduct;
    settings.defaultVideoMode = "1024x768x32";
    settings.fullScreenDefault = false;
    settings.centerWindow = true;
    return settings;
}

// The product title, a blank and the version as "1.01".
std::string WindowTitle(const EngineSettings& settings) {
    return settings.name + " " + IntToString(settings.version / 100) + "." +
           IntToString(settings.version % 100, 2);
}

// The engine's services in the engine's order; destroyed in reverse, after
// the configuration is saved.
class SmokeEngine {
public:
    explicit SmokeEngine(const EngineSettings& settings) : settings(settings) {
        // The log writes only into a folder that exists when it starts.
        CreateFolders(settings.logFolder + "\\");
        log = std::make_unique<MessageManager>(settings.name, settings.logToFile,
                                               settings.logReopenPerMessage, settings.logFolder,
                                               settings.logName);
        MessageManager::GetInstance(log.get());
        files = std::make_unique<FileManager>(settings.baseFolder, settings.usePacks,
                                              settings.packFolder,
                                              static_cast<std::uint32_t>(settings.packMemoryLimit));
        FileManager::GetInstance(files.get());
        timers = std::make_unique<TimerManager>();
        TimerManager::GetInstance(timers.get());
        config = std::make_unique<Config>(settings.configFolder, settings.configName,
                                          settings.forceVideoMode, settings.defaultVideoMode,
                                          settings.forceFullScreen, settings.fullScreenDefault);
        Config::GetInstance(config.get());
        config->Load();
        OpenWindow();
        renderSystem =
            std::make_unique<RenderSystem_D3D7>(settings.requestStencil, settings.allowLargeWindow);
        RenderSystem::GetInstance(renderSystem.get());
        controls = std::make_unique<Controls_DI7>(true);
        Controls::GetInstance(controls.get());
    }

    ~SmokeEngine() {
        controls.reset();
        renderSystem.reset();
        window.reset();
        if (settings.saveConfigOnExit && config) {
            config->Save();
        }
    }

    SmokeEngine(const SmokeEngine&) = delete;
    SmokeEngine& operator=(const SmokeEngine&) = delete;

    // Runs one message or one frame at a time until "exit" is pending.
    void Run(const Options& options) {
        while (config->IsCommandIdle("exit")) {
            MSG msg{};
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else {
                Frame(options);
            }
        }
        log->LogMessage("Exit requested");
    }

private:
    void OpenWindow() {
        unsigned width = 0;
        unsigned height = 0;
        ParseVideoMode(config->engineVariables.v_mode, &width, &height, nullptr);
        window = std::make_unique<Window>(
            WindowTitle(settings), settings.parentWindow, settings.iconResourceId, width, height,
            config->engineVariables.v_fullscreen, settings.centerWindow, settings.windowPosition);
        Window::GetInstance(window.get());
    }

    void Frame(const Options& options) {
        config->Update();
        timers->Update();
        window->Update();
        controls->Update();
        LogPressedKeys();
        ApplyModeChange();
        Draw();
        if (options.timed && timers->GetClock()->GetTime() >= options.seconds) {
            config->Execute("exit");
        }
        controls->EndFrame();
        config->ClearChangedFlags();
        Sleep(kFrameSleepMilliseconds);
    }

    void LogPressedKeys() {
        for (const char* name : KeyNameTable::GetNames()) {
            if (controls->IsKeyPressed(name)) {
                log->LogMessage(std::string("Key pressed: ") + name);
            }
        }
    }

    // Alt+Enter and the window's maximise ask for the other mode; the render
    // system finds the mode changed and makes its device again for it.
    void ApplyModeChange() {
        if (!config->IsCommandIdle("v_window_change_mode")) {
            config->SetCommandIdle("v_window_change_mode", true);
            renderSystem->UpdateVideoMode();
        }
        if (!renderSystem->IsResetNeeded()) {
            return;
        }
        renderSystem->Reset(ResetDevice);
        log->LogMessage("Video mode " + UnsignedToString(window->GetWidth()) + "x" +
                        UnsignedToString(window->GetHeight()) +
                        (window->IsFullScreen() ? ", full screen" : ", windowed"));
    }

    // The drawing pass: the device check, then a cleared frame presented.
    void Draw() {
        renderSystem->Refresh();
        if (!renderSystem->IsDeviceReady()) {
            return;
        }
        renderSystem->BeginScene();
        renderSystem->EndScene();
        renderSystem->SwapBuffers();
    }

    EngineSettings settings;
    std::unique_ptr<MessageManager> log;
    std::unique_ptr<FileManager> files;
    std::unique_ptr<TimerManager> timers;
    std::unique_ptr<Config> config;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem_D3D7> renderSystem;
    std::unique_ptr<Controls_DI7> controls;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string usageError;
    if (!ParseOptions(argc, argv, options, usageError)) {
        std::fprintf(stderr, "engine_smoke: %s\nUsage: engine_smoke [--seconds N]\n",
                     usageError.c_str());
        return kExitUsage;
    }
    try {
        SmokeEngine engine(MakeSettings());
        engine.Run(options);
    } catch (const Error& error) {
        MessageBoxA(nullptr, error.GetText().c_str(), "Fatal Error", MB_OK | MB_ICONERROR);
        return kExitError;
    } catch (...) {
        MessageBoxA(nullptr, "Unhandled exception!", "Fatal Error", MB_OK | MB_ICONERROR);
        return kExitError;
    }
    return kExitNormal;
}
