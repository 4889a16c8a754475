#pragma once
// The object that brings the whole engine up and down: it creates every
// engine service in a fixed order and publishes each through its holder, runs
// the engine's share of every frame, answers the "exit" command and creates
// the drop-down console on request. The application owns exactly one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"

namespace QuenzaEngine {

class ShaderDescriptor;

class Engine {
public:
    // Starts COM and creates the services, each published as it is made. Sound
    // that cannot start leaves both sound holders empty. Any other failure
    // destroys what was already made, in reverse order, and passes the
    // exception on.
    explicit Engine(const EngineSettings& settings);
    // Saves the configuration when the settings ask for it, destroys the
    // services in reverse order (emptying each holder) and leaves COM.
    virtual ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The input pass at the start of a frame: configuration, timers, window,
    // controls, GUI input, console, then the frame's log records are dropped.
    void BeginFrame();
    // The drawing pass, an optional sleep, the presented frame and the frame's
    // end (print-screen request, controls, changed flags, the exit notice).
    void EndFrame(int sleepMilliseconds);
    // The drawing pass alone: device check, cameras, particles, sprites, GUI,
    // lights, shaders, models, then sound when it is there.
    void UpdateSystems();
    // Whether the console command "exit" is pending.
    bool IsExitRequested() const;
    // Raises the console command "exit".
    void RequestExit();
    // The name, a blank and the version as "major.minor" with two minor digits.
    std::string GetTitle() const;
    // Creates the drop-down console with these arguments and publishes it.
    void CreateConsole(const std::string& title, const ShaderDescriptor& background, int fontIndex,
                       wchar_t cursorCharacter, wchar_t promptCharacter, wchar_t markerCharacter,
                       const std::string& toggleKey, float alpha, float size, float speed);

    // The engine's own copy of its start-up settings.
    const EngineSettings& GetSettings() const { return *settings; }

private:
    template <class Holder, class Service, class... Arguments>
    Service* Start(Arguments&&... arguments);
    void StartServices();
    void StartSound();
    void DestroyServices();
    void TakeRequestedScreenshot();

    std::unique_ptr<EngineSettings> settings;
    bool comInitialized = false;
    // One entry per published service, in the order of creation: deletes the
    // service and empties its holder.
    std::vector<std::function<void()>> teardown;
};

}  // namespace QuenzaEngine
