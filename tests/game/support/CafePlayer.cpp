/*
 * Runs the café through the engine headless. The constructor writes the café into the frame
 * driver's game folder, loads its resource lists, and builds the tools, an audio manager with a
 * recorder, and the root window. From then on each driver frame calls `update`. Clicks become
 * window pixels sent through the driver, and Sounds drains the recorder.
 */
#include "tests/game/support/CafePlayer.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/Ingredient.h"

namespace Mirabon::Testing {

using namespace QuenzaEngine;
using QuenzaEngine::TestSupport::FrameDriver;

CafePlayer::CafePlayer(const CafeTables& tables, const CafeObjectsLayout& layout,
                       const QuenzaEngine::TestSupport::FrameDriverOptions& options)
    : driver(std::make_unique<FrameDriver>(options)), frameSeconds(options.frameSeconds) {
    // Written first so that the lists loaded below are found in the driver's folder.
    CafeFolder folder(driver->GetFolder().Native());
    CafeObjectsFolder(folder).Write(tables, layout);
    GUIManager::GetInstance()->SetResolution(800.0f, 600.0f);
    tools = std::make_unique<GUITools::GUIToolManager>("en");
    gameData = std::make_unique<GameData>("en");
    for (const std::string& list : CafeObjectsFolder::kLists) {
        gameData->LoadResources(list, false);
    }
    gameData->LoadAll();
    audio = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f);
    recorder = std::make_unique<GameFramework::Testing::AudioRecorder>(*audio);
    root = GUIManager::GetInstance()->CreateWindow(GUIWindowShown, nullptr);
    // The frame index is ignored; with no `update` set, a frame only runs the engine.
    driver->onFrame = [this](int) {
        if (update) {
            update();
        }
    };
}

CafePlayer::~CafePlayer() {
    // Cleared first so that no frame run during teardown calls into the test's objects. The
    // recorder goes before the audio it was made on, and the driver, declared first, is destroyed
    // last.
    update = nullptr;
    GUIManager::GetInstance()->RemoveWindow(root);
    recorder.reset();
    audio.reset();
    gameData.reset();
    tools.reset();
}

void CafePlayer::Click(const GUIWindow* hitArea, bool right) {
    Vector2 lower = hitArea->GetAbsolutePosition();
    Vector2 size = hitArea->size;
    // With a click area, its offset is added to the window's position and its size replaces the
    // window's. For example, a window at (100,200) with an area at (10,5) of size (20,10) is
    // clicked at (120,210).
    if (hitArea->hasSelectionArea) {
        lower += hitArea->selectionPosition;
        size = hitArea->selectionSize;
    }
    const Vector2 middle(lower.x + size.x * 0.5f, lower.y + size.y * 0.5f);
    const Window* window = Window::GetInstance();
    const TestSupport::WindowPixel pixel =
        TestSupport::GuiToPixelInside(middle, lower, size, window->GetWidth(), window->GetHeight());
    driver->Click(pixel, right ? FrameDriver::kRightButton : FrameDriver::kLeftButton);
}

void CafePlayer::Click(const Food& food, bool right) {
    Click(food.GetIngredients().front()->GetPicture(), right);
}

void CafePlayer::MoveTo(const Vector2& gui) {
    const TestSupport::WindowPixel pixel = FrameDriver::GuiPixel(gui);
    FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1);
    driver->RunFrame();
}

void CafePlayer::RunFrames(int count) {
    driver->RunFrames(count);
}

void CafePlayer::RunSeconds(double seconds) {
    // Rounded to the nearest frame count: with frames of 1/60 s, 0.5 s runs 30 frames.
    driver->RunFrames(static_cast<int>(seconds / frameSeconds + 0.5));
}

std::vector<int> CafePlayer::Sounds() {
    std::vector<int> sounds = recorder->PlayedSounds();
    recorder->Clear();
    return sounds;
}

}  // namespace Mirabon::Testing
