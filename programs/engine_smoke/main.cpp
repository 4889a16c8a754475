// Runs the whole engine through the engine object with the game's kind of
// settings (per-user folder, ".ini", log) on a small scene: three turning
// cubes, rising sparks, a GUI panel with a button, a check box, a slider and
// text, and the drop-down console (the ~ key; "say hello", "v_fullscreen 1"
// and "exit" work in it). Alt+Enter and "v_fullscreen" switch between window
// and full screen. It ends on a close request, on "exit", or by itself after
// the seconds given with --seconds.
//
// Usage: engine_smoke [--seconds N]

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Error.h"
#include "engine/core/Paths.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/gui/Engine.h"
#include "engine/render/RenderSystem.h"
#include "platform/Win32Window.h"
#include "programs/engine_smoke/SmokeScene.h"

namespace {

using namespace QuenzaEngine;

constexpr const char* kMaker = "Corvel Games";
constexpr const char* kProduct = "Mirabon";
constexpr int kVersion = 101;
constexpr std::int32_t kPackMemoryLimit = 16 * 1024 * 1024;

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
            // Built by appending: see "GCC 12's false warnings" in README.md.
            error.assign(1, '"').append(text).append("\" is no number of seconds");
            return false;
        }
        options.timed = true;
        options.seconds = seconds;
    }
    return true;
}

// The settings as the game's application object fills them, windowed.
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

// Alt+Enter, the window's maximise and a changed "v_fullscreen" ask for the
// other mode; the render system makes its device again for it.
void ApplyModeChange() {
    Config* config = Config::GetInstance();
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    const bool asked = !config->IsCommandIdle("v_window_change_mode");
    if (asked || config->engineVariables.v_fullscreen != Window::GetInstance()->IsFullScreen()) {
        config->SetCommandIdle("v_window_change_mode", true);
        renderSystem->UpdateVideoMode();
    }
    if (renderSystem->IsResetNeeded()) {
        renderSystem->Reset(ResetDevice);
    }
}

// One message or one frame at a time until "exit" is pending.
void Run(Engine& engine, Smoke::SmokeScene& scene, const Options& options) {
    while (!engine.IsExitRequested()) {
        MSG msg{};
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        ApplyModeChange();
        engine.BeginFrame();
        scene.Update();
        if (options.timed &&
            TimerManager::GetInstance()->GetClock()->GetTime() >= options.seconds) {
            engine.RequestExit();
        }
        engine.EndFrame(0);
    }
}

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
        const EngineSettings settings = MakeSettings();
        // The log writes only into a folder that exists when it starts.
        CreateFolders(settings.logFolder + "\\");
        Engine engine(settings);
        Smoke::SmokeScene scene(engine);
        Run(engine, scene, options);
    } catch (const Error& error) {
        MessageBoxA(nullptr, error.GetText().c_str(), "Fatal Error", MB_OK | MB_ICONERROR);
        return kExitError;
    } catch (...) {
        MessageBoxA(nullptr, "Unhandled exception!", "Fatal Error", MB_OK | MB_ICONERROR);
        return kExitError;
    }
    return kExitNormal;
}
