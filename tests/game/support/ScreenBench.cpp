/*
 * Runs game screen tests on a headless engine. SetUp calls Start, which starts the frame driver
 * over the story folder or over a copy of the sample packs, loads the game data, creates the
 * audio, profile and menu managers, and installs the per-frame callback. Each driver frame
 * collects logged errors, runs Frame between BeginFrame and EndFrame, and collects again. Frame
 * updates the screens in the manager's order and records posted results and the active window.
 * TearDown releases the menu manager before the screens, and the driver near the end.
 */
#include "tests/game/support/ScreenBench.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/Engine.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIFontTool.h"
#include "platform/FileSystem.h"
#include "tests/game/support/CafeTables.h"

namespace Mirabon::Testing {

void PlainMenuScreen::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
}

// Hide undoes Show by calling the menu window's Show with false.
void PlainMenuScreen::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

// The framework part updates before the menu part, the same order Show uses.
void PlainMenuScreen::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
}

void ScreenBench::SetUp() {
    try {
        Start();
    } catch (const QuenzaEngine::Error& error) {
        // FAIL is fatal in SetUp, so gtest skips the test body when starting throws an Error,
        // including the unknown sample folder.
        FAIL() << "the bench did not start: " << error.GetText();
    }
}

void ScreenBench::StartDriver() {
    using QuenzaEngine::TestSupport::FrameDriver;
    if (!sampleData) {
        driver = std::make_unique<FrameDriver>(driverOptions);
        // The story data goes into the driver's own temporary folder, and moreData adds to it
        // before any data loads.
        folder = std::make_unique<CafeFolder>(driver->GetFolder().Native());
        WriteStoryFolder(*folder, storyOptions);
        if (moreData) {
            moreData(*folder);
        }
        return;
    }
#ifdef SAMPLE_GAME_DIR
    // A game folder of the bench's own with the sample data's packs, the
    // small café's game objects beside them (the packs hold the menus only)
    // and the pictures of the level-complete screen.
    userFolder = std::make_unique<QuenzaEngine::TestSupport::TempFolder>();
    std::filesystem::create_directories(userFolder->Native("user"));
    std::filesystem::create_directories(userFolder->Native("data"));
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME_DIR) / "data")) {
        // Only .pak files are copied; the user folder is created empty.
        if (entry.path().extension() == ".pak") {
            std::filesystem::copy_file(entry.path(),
                                       userFolder->Native("data") / entry.path().filename());
        }
    }
    folder = std::make_unique<CafeFolder>(userFolder->Native());
    if (!sampleCafe) {
        folder->WriteGameObjects(CafeTables::Small());
    }
    WriteLevelCompleteResources(*folder);
    // The settings are built over the bench's own folder and switched to packs before the driver
    // starts the engine with them.
    QuenzaEngine::EngineSettings settings = FrameDriver::MakeSettings(*userFolder);
    settings.usePacks = true;
    driver = std::make_unique<FrameDriver>(settings, driverOptions);
#else
    throw QuenzaEngine::Error("the sample data's folder is not known to this test program");
#endif
}

void ScreenBench::LoadData() {
    gameData = std::make_unique<GameData>(language);
    if (sampleData) {
        // The sample lists load in this fixed order, then moreResources; LoadAll runs once, after
        // every list is registered.
        for (const char* list : {"data\\ui\\resources_basic.xml",
                                 "data\\ui\\resources_additional.xml", kLevelCompleteResources}) {
            gameData->LoadResources(list, true);
        }
        for (const std::string& list : moreResources) {
            gameData->LoadResources(list, true);
        }
    } else {
        gameData->LoadResources(kStoryResources, true);
        for (const std::string& list : moreResources) {
            gameData->LoadResources(list, true);
        }
    }
    gameData->LoadAll();
    tools = std::make_unique<GUITools::GUIToolManager>(language);
    if (sampleData) {
        tools->GetFontTool()->LoadAdditionalFonts();
    }
}

void ScreenBench::Start() {
    StartDriver();
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    gui->SetResolution(800.0f, 600.0f);
    parent = gui->CreateWindow(QuenzaEngine::GUIWindowShown, nullptr);
    LoadData();
    audio = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f);
    sounds = std::make_unique<GameFramework::Testing::AudioRecorder>(*audio);
    profiles = std::make_unique<ProfileManager>(audio.get(), driver->GetFolder().Path("save"));
    // A fresh profile named Anna is created and made current, so every test starts from a new
    // profile.
    profiles->SelectProfile(profiles->CreateProfile(L"Anna"), true);
    menus = std::make_unique<GUIMenuWindowManager>(gameData.get());
    // The engine drops its log records at the end of each input pass: they
    // are collected before it and after the frame's work.
    driver->applicationFrame = [this] {
        QuenzaEngine::Engine& engine = driver->GetEngine();
        CollectLog();
        engine.BeginFrame();
        // BeginFrame's input pass drops the log, so the next record read is at index 0 again; the
        // collection just before took what remained.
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
    // The parent window is removed while the GUI manager still exists, before the driver that
    // started it is reset.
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
    userFolder.reset();
}

PlainMenuScreen& ScreenBench::AddPlain(const std::string& windowName) {
    return Add(std::make_unique<PlainMenuScreen>(audio.get(), gameData.get(), tools.get(),
                                                 menus.get(), nullptr, windowName));
}

void ScreenBench::Frame() {
    menus->BeginUpdate();
    if (beforeScreens) {
        beforeScreens();
    }
    for (const auto& screen : screens) {
        screen->Update();
    }
    if (eachFrame) {
        eachFrame();
    }
    menus->UpdateWindows();
    if (afterWindows) {
        afterWindows();
    }
    // The frame count rises before results are recorded, so the first frame's entries carry frame
    // 1 and the seconds of one step.
    ++frames;
    for (const auto& screen : screens) {
        // Each frame in which a screen still holds a nonzero result adds an entry: a result held
        // for three frames gives three entries.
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
        // Takes the text between the first "Error: " (7 characters) and the last '!': "Engine
        // Error: no file!" gives "no file". Without the prefix, the text starts at 0; without a
        // '!', rfind gives npos and substr runs to the end.
        const std::size_t start = record->text.find("Error: ");
        const std::size_t from = start == std::string::npos ? 0 : start + 7;
        errors.push_back(record->text.substr(from, record->text.rfind('!') - from));
    }
}

const std::vector<std::string>& ScreenBench::LoggedErrors() {
    // Collecting here picks up the records logged since the last frame.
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
    // The small epsilon keeps float error from adding a frame: 0.1 s at 0.02 s per frame gives 5
    // frames, not 6 from 5.0000001, and 0 seconds gives none.
    return RunFrames(static_cast<int>(std::ceil(seconds / step - 1e-6)));
}

bool ScreenBench::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = Seconds() + maxSeconds;
    // The predicate is checked only after a frame has run. If the driver runs fewer frames than
    // asked, the wait ends with false, and a maxSeconds of 0 runs no frame.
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

QuenzaEngine::TestSupport::WindowPixel ScreenBench::MiddleOf(
    const QuenzaEngine::GUIWindow* widget) {
    QuenzaEngine::Vector2 lower = widget->GetAbsolutePosition();
    QuenzaEngine::Vector2 size = widget->size;
    // The selection area is an offset from the widget's position and replaces its size, so the
    // point lands on the hit area rather than the drawn box.
    if (widget->hasSelectionArea) {
        lower += widget->selectionPosition;
        size = widget->selectionSize;
    }
    const QuenzaEngine::Vector2 middle(lower.x + size.x * 0.5f, lower.y + size.y * 0.5f);
    const QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
    return QuenzaEngine::TestSupport::GuiToPixelInside(middle, lower, size, window->GetWidth(),
                                                       window->GetHeight());
}

void ScreenBench::Hover(const QuenzaEngine::GUIWindow* widget) {
    const QuenzaEngine::TestSupport::WindowPixel pixel = MiddleOf(widget);
    // One frame lets the engine's input pass see the moved mouse.
    QuenzaEngine::TestSupport::FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1);
    RunFrames(1);
}

void ScreenBench::Click(const QuenzaEngine::GUIWindow* widget) {
    driver->Click(MiddleOf(widget));
}

double ScreenBench::Seconds() const {
    // Counts the frames run through Frame: 120 frames at 1/60 s give 2.0 seconds.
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
