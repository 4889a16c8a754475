/*
 * Owns the engine's services for the lifetime of an Engine object. The constructor starts them in
 * dependency order through Start, which publishes each service in its holder and records a
 * matching teardown. DestroyServices runs those teardowns newest first, both after a failed start
 * and in the destructor. A frame is BeginFrame, the caller's own work, then EndFrame, which
 * updates and renders the systems, takes a pending screenshot and presents. Exit and screenshot
 * requests are Config commands whose idle flags act as one-shot signals.
 */
#include "engine/gui/Engine.h"

#include <utility>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/gui/Console.h"
#include "engine/gui/EngineScreenshot.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls_DI7.h"
#include "engine/input/KeyNameTable.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSystem_DS7.h"
#include "platform/Clock.h"
#include "platform/ComInit.h"

namespace QuenzaEngine {

namespace {

constexpr const char* kDefaultName = "Quenza Engine";
constexpr std::int32_t kDefaultVersion = 67;

constexpr const char* kExitCommand = "exit";
constexpr const char* kScreenshotCommand = "sc_take_screenshot";

}  // namespace

Engine::Engine(const EngineSettings& startSettings) : settings(std::make_unique<EngineSettings>()) {
    *settings = startSettings;
    // An unnamed engine takes the default name and version together, replacing any version the
    // caller gave.
    if (settings->name.empty()) {
        settings->name = kDefaultName;
        settings->version = kDefaultVersion;
    }
    // Only a call returning S_OK is paired with CoUninitialize; S_FALSE, returned when COM was
    // already set up on the thread, is not.
    comInitialized = CoInitialize(nullptr) == S_OK;
    try {
        StartServices();
    } catch (...) {
        // Nothing made so far may outlive the failed start: the device, the
        // window and the log (with its footer) are given back before the
        // caller sees the error.
        DestroyServices();
        if (comInitialized) {
            CoUninitialize();
        }
        throw;
    }
    // The seed is set only after every service has started.
    SetRandomSeed(GetTickCount());
}

Engine::~Engine() {
    Config* config = Config::GetInstance();
    // The configuration is saved before any service is taken down, while Config still exists.
    if (settings->saveConfigOnExit && config != nullptr) {
        config->Save();
    }
    DestroyServices();
    settings.reset();
    if (comInitialized) {
        CoUninitialize();
    }
}

// Makes a service, publishes it and records how it is taken down again: the
// service is deleted, then its holder emptied when it still holds it.
template <class Holder, class Service, class... Arguments>
Service* Engine::Start(Arguments&&... arguments) {
    auto made = std::make_unique<Service>(std::forward<Arguments>(arguments)...);
    Service* service = made.get();
    // The list grows before the service is published, so a failed allocation throws while made
    // still owns the service and nothing is left half registered.
    teardown.reserve(teardown.size() + 1);
    Holder::GetInstance(service);
    // The teardown clears the holder only if no newer service has replaced this one there.
    teardown.push_back([service]() {
        delete service;
        if (Holder::GetInstance() == service) {
            Holder::ClearInstance();
        }
    });
    // Ownership passes to the teardown entry only once that entry exists.
    made.release();
    return service;
}

void Engine::StartServices() {
    const EngineSettings& s = *settings;
    // Teardown runs in reverse order, so the log, started first, is the last service to go.
    Start<MessageManager, MessageManager>(s.name, s.logToFile, s.logReopenPerMessage, s.logFolder,
                                          s.logName);
    Start<FileManager, FileManager>(s.baseFolder, s.usePacks, s.packFolder,
                                    static_cast<std::uint32_t>(s.packMemoryLimit));
    Start<TimerManager, TimerManager>();
    Config* config =
        Start<Config, Config>(s.configFolder, s.configName, s.forceVideoMode, s.defaultVideoMode,
                              s.forceFullScreen, s.fullScreenDefault);
    // The configuration is loaded before the window, so the window opens in the stored video mode
    // and full-screen choice.
    config->Load();
    unsigned width = 0;
    unsigned height = 0;
    // ParseVideoMode splits v_mode into width and height; its third output is not wanted.
    ParseVideoMode(config->engineVariables.v_mode, &width, &height, nullptr);
    Start<Window, Window>(GetTitle(), s.parentWindow, s.iconResourceId, width, height,
                          config->engineVariables.v_fullscreen, s.centerWindow, s.windowPosition);
    Start<RenderSystem, RenderSystem_D3D7>(s.requestStencil, s.allowLargeWindow);
    Start<CameraManager, CameraManager>();
    Start<LightManager, LightManager>();
    Start<ShaderManager, ShaderManager>();
    Start<ModelManager, ModelManager>();
    Start<SpriteGroupManager, SpriteGroupManager>();
    Start<ParticleSystemManager, ParticleSystemManager>();
    Start<Controls, Controls_DI7>(true);
    StartSound();
    Start<GUIManager, GUIManager>();
}

// The game runs silently when sound cannot start: what was not published
// stays absent, and every user of the sound services tests for that.
void Engine::StartSound() {
    try {
        // Only Error is absorbed. If SoundManager fails after SoundSystem started, the system
        // stays published and is torn down with the rest.
        Start<SoundSystem, SoundSystem_DS7>(settings->sound3D, Window::GetInstance()->GetHandle());
        Start<SoundManager, SoundManager>();
    } catch (const Error&) {
    }
}

void Engine::DestroyServices() {
    while (!teardown.empty()) {
        // Each entry is moved out and popped before it runs, so the list never holds a teardown
        // that has already run.
        const std::function<void()> takeDown = std::move(teardown.back());
        teardown.pop_back();
        takeDown();
    }
}

void Engine::BeginFrame() {
    // Config and the timer update before the console, so its slide uses this frame's time and
    // values. The log is cleared last, after the console has copied it.
    Config::GetInstance()->Update();
    TimerManager::GetInstance()->Update();
    Window::GetInstance()->Update();
    Controls::GetInstance()->Update();
    GUIManager::GetInstance()->UpdateInput();
    if (Console* console = Console::GetInstance()) {
        console->Update();
    }
    MessageManager::GetInstance()->ClearLogRecords();
}

void Engine::UpdateSystems() {
    RenderSystem::GetInstance()->Refresh();
    CameraManager::GetInstance()->Reset();
    // Particle systems and sprite groups write their vertices before the models render. Sound is
    // refreshed only when it started.
    ParticleSystemManager::GetInstance()->Update();
    SpriteGroupManager::GetInstance()->Update();
    GUIManager::GetInstance()->Render();
    LightManager::GetInstance()->Apply();
    ShaderManager::GetInstance()->Update();
    ModelManager::GetInstance()->Render();
    if (SoundSystem* sound = SoundSystem::GetInstance()) {
        sound->Refresh();
    }
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->Update(true);
    }
}

void Engine::EndFrame(int sleepMilliseconds) {
    UpdateSystems();
    // The picture is read back before it is presented.
    TakeRequestedScreenshot();
    if (sleepMilliseconds != 0) {
        Sleep(static_cast<DWORD>(sleepMilliseconds));
    }
    ModelManager::GetInstance()->Present();
    Controls* controls = Controls::GetInstance();
    Config* config = Config::GetInstance();
    // A PrintScreen press marks the screenshot as pending. This frame's screenshot step has
    // already run, so the picture is taken in the next EndFrame.
    if (controls->IsKeyPressed(KeyNameTable::PRINTSCRN)) {
        config->SetCommandIdle(kScreenshotCommand, false);
    }
    controls->EndFrame();
    // Changed flags are cleared at the end of the frame, after every system has run.
    config->ClearChangedFlags();
    // Exit is only logged here; the caller decides when to stop.
    if (IsExitRequested()) {
        MessageManager::GetInstance()->LogMessage("\nExiting...\n");
    }
}

void Engine::TakeRequestedScreenshot() {
    Config* config = Config::GetInstance();
    if (config->IsCommandIdle(kScreenshotCommand)) {
        return;
    }
    // The idle flag is reset before saving, so each request yields one screenshot.
    config->SetCommandIdle(kScreenshotCommand, true);
    // Screenshots go to a folder under the configuration folder.
    SaveScreenshot(*RenderSystem::GetInstance(),
                   CombinePath(settings->configFolder, kScreenshotFolder));
}

bool Engine::IsExitRequested() const {
    // Exit counts as requested once the exit command is no longer idle, whether it was typed into
    // the console or set by RequestExit.
    return !Config::GetInstance()->IsCommandIdle(kExitCommand);
}

void Engine::RequestExit() {
    Config::GetInstance()->SetCommandIdle(kExitCommand, false);
}

std::string Engine::GetTitle() const {
    // The version splits into hundreds and remainder: version 312 gives the name followed by 3.12.
    return settings->name + " " + IntToString(settings->version / 100) + "." +
           IntToString(settings->version % 100, 2);
}

void Engine::CreateConsole(const std::string& title, const ShaderDescriptor& background,
                           int fontIndex, wchar_t cursorCharacter, wchar_t promptCharacter,
                           wchar_t markerCharacter, const std::string& toggleKey, float alpha,
                           float size, float speed) {
    // The console is started like a service. Being added last, it is torn down before the GUI and
    // shader managers its destructor uses.
    Start<Console, Console>(title, background, fontIndex, cursorCharacter, promptCharacter,
                            markerCharacter, toggleKey, alpha, size, speed);
}

}  // namespace QuenzaEngine
