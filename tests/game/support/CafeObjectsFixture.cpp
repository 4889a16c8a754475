/*
 * Drives the loaded café objects frame by frame. Load writes and loads the café and makes the root
 * window once, and Frame runs one stepped frame. DestroyServices takes the root window off before
 * the base services go.
 */
#include "tests/game/support/CafeObjectsFixture.h"

#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUICursor.h"

namespace Mirabon::Testing {

using namespace QuenzaEngine;

void CafeObjectsFixture::DestroyServices() {
    // The window is removed while the GUI still exists, before the base fixture destroys it.
    if (root != nullptr && gui) {
        gui->RemoveWindow(root);
        root = nullptr;
    }
    CafeFixture::DestroyServices();
}

GameData& CafeObjectsFixture::Load(const CafeTables& tables, const CafeObjectsLayout& layout) {
    CafeObjectsFolder(folder).Write(tables, layout);
    Tools();
    GameData& data = LoadGameData(Loading::AllAtOnce, CafeObjectsFolder::kLists);
    // A second Load reuses the root window already made.
    if (root == nullptr) {
        root = gui->CreateWindow(GUIWindowShown, nullptr);
    }
    return data;
}

void CafeObjectsFixture::MouseAt(const Vector2& position) {
    gui->GetDefaultCursor()->position = position;
}

void CafeObjectsFixture::Frame(const std::function<void()>& work, double dt) {
    Step(dt);
    // Last frame's drawing: pictures placed, printed texts taken off.
    gui->Render();
    gui->UpdateInput();
    work();
    models->Render();
    particles->Update();
    shaders->Update();
}

void CafeObjectsFixture::Frames(double seconds, const std::function<void()>& work, double dt) {
    // The count is rounded to the nearest frame: one second at 1/85 s gives 85 frames even when
    // the division lands just under 85.
    const int count = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < count; ++i) {
        Frame(work, dt);
    }
}

}  // namespace Mirabon::Testing
