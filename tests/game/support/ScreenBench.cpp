#include "tests/game/support/ScreenBench.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/Engine.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"

namespace Mirabon::Testing {

void PlainMenuScreen::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
}

void PlainMenuScreen::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void PlainMenuScreen::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
}

void ScreenBench::SetUp() {
    try {
        Start();
    } catch (const QuenzaEngine::Error& error) {
        FAIL() << "the bench did not start: " << error.GetText();
    }
}

void ScreenBench::Start() {
    driver = std::make_unique<QuenzaEngine::TestSupport::FrameDriver>(driverOptions);
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    gui->SetResolution(800.0f, 600.0f);
    parent = gui->CreateWindow(QuenzaEngine::GUIWindowShown, nullptr);
    folder = std::make_unique<CafeFolder>(driver->GetFolder().Native());
    WriteStoryFolder(*folder, storyOptions);
    if (moreData) {
        moreData(*folder);
    }
    gameData = std::make_unique<GameData>("en");
    gameData->LoadResources(kStoryResources, true);
    for (const std::string& list : moreResources) {
        gameData->LoadResources(list, true);
    }
    gameData->LoadAll();
    tools = std::make_unique<GUITools::GUIToolManager>("en");
    audio = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f);
    sounds = std::make_unique<GameFramework::Testing::AudioRecorder>(*audio);
    profiles = std::make_unique<ProfileManager>(audio.get(), driver->GetFolder().Path("save"));
    profiles->SelectProfile(profiles->CreateProfile(L"Anna"), true);
    menus = std::make_unique<GUIMenuWindowManager>(gameData.get());
    // The engine drops its log records at the end of each input pass: they
    // are collected before it and after the frame's work.
    driver->applicationFrame = [this] {
        QuenzaEngine::Engine& engine = driver->GetEngine();
        CollectLog();
        engine.BeginFrame();
        collectedRecords = 0;
        Frame();
        CollectLog();
        engine.EndFrame(0);
    };
}

void ScreenBench::TearDown() {
    if (HasFailure() && driver) {
        // The errors tell what went wrong inside the game's code.
        for (const std::string& error : LoggedErrors()) {
            std::cout << "logged: " << error << "\n";
        }
    }
    // As the application object ends: the manager goes before the screens.
    menus.reset();
    screens.clear();
    if (parent != nullptr && QuenzaEngine::GUIManager::GetInstance() != nullptr) {
        QuenzaEngine::GUIManager::GetInstance()->RemoveWindow(parent);
    }
    parent = nullptr;
    profiles.reset();
    sounds.reset();
    audio.reset();
    tools.reset();
    gameData.reset();
    driver.reset();
}

PlainMenuScreen& ScreenBench::AddPlain(const std::string& windowName) {
    return Add(std::make_unique<PlainMenuScreen>(audio.get(), gameData.get(), tools.get(),
                                                 menus.get(), nullptr, windowName));
}

void ScreenBench::Frame() {
    menus->BeginUpdate();
    for (const auto& screen : screens) {
        screen->Update();
    }
    if (eachFrame) {
        eachFrame();
    }
    menus->UpdateWindows();
    ++frames;
    for (const auto& screen : screens) {
        if (screen->GetResultCode() != 0) {
            posted.push_back({frames, Seconds(), screen.get(), screen->GetResultCode()});
        }
    }
    activeByFrame.push_back(menus->GetActiveWindow());
}

void ScreenBench::CollectLog() {
    const QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
    if (log == nullptr) {
        return;
    }
    for (; collectedRecords < log->GetLogRecordCount(); ++collectedRecords) {
        const QuenzaEngine::LogRecord* record = log->GetLogRecord(collectedRecords);
        if (record->kind != QuenzaEngine::LogKind::Error) {
            continue;
        }
        const std::size_t start = record->text.find("Error: ");
        const std::size_t from = start == std::string::npos ? 0 : start + 7;
        errors.push_back(record->text.substr(from, record->text.rfind('!') - from));
    }
}

const std::vector<std::string>& ScreenBench::LoggedErrors() {
    CollectLog();
    return errors;
}

bool ScreenBench::LoggedError(const std::string& text) {
    const std::vector<std::string>& all = LoggedErrors();
    return std::find(all.begin(), all.end(), text) != all.end();
}

int ScreenBench::RunFrames(int count) {
    return driver->RunFrames(count);
}

int ScreenBench::RunSeconds(double seconds) {
    const double step = driverOptions.frameSeconds;
    return RunFrames(static_cast<int>(std::ceil(seconds / step - 1e-6)));
}

bool ScreenBench::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = Seconds() + maxSeconds;
    while (Seconds() < end) {
        if (RunFrames(1) != 1) {
            return false;
        }
        if (predicate()) {
            return true;
        }
    }
    return false;
}

double ScreenBench::Seconds() const {
    return frames * driverOptions.frameSeconds;
}

std::vector<ScreenBench::Posted> ScreenBench::ResultsOf(
    const GameFramework::GUIFrameworkWindow* screen) const {
    std::vector<Posted> found;
    for (const Posted& entry : posted) {
        if (entry.screen == screen) {
            found.push_back(entry);
        }
    }
    return found;
}

}  // namespace Mirabon::Testing
