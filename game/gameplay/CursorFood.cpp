/*
 * Owns the food the player carries and keeps it centred under the mouse on a layer-1000 container.
 * The system cursor shows only while the tray is empty, and clicks are read from the Controls
 * instance.
 */
#include "game/gameplay/CursorFood.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "game/gameplay/Food.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

void ShowMouseCursor(bool shown) {
    Controls* controls = Controls::GetInstance();
    if (controls != nullptr && controls->IsCursorVisible() != shown) {
        controls->SetCursorVisible(shown);
    }
}

bool IsPressed(const char* key) {
    const Controls* controls = Controls::GetInstance();
    return controls != nullptr && controls->IsKeyPressed(key);
}

}  // namespace

CursorFood::CursorFood(GameData* gameData, GUIWindow* parent) : gameData(gameData) {
    container = GUIManager::GetInstance()->CreateWindow(GUIWindowShown, parent);
    container->SetLayer(1000);
    Reset();
}

CursorFood::~CursorFood() {
    delete food;
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(container);
    }
}

void CursorFood::Reset() {
    delete food;
    food = new Food(gameData, container);
}

// No delete here: the previous food now belongs to whoever took it, so deleting it would free it
// under its new owner.
void CursorFood::Release() {
    food = new Food(gameData, container);
}

Vector2 CursorFood::GetMousePosition() const {
    return GUIManager::GetInstance()->GetCursorPosition();
}

void CursorFood::Update() {
    const Vector2 mouse = GetMousePosition();
    // The food's corner goes half its size left and up of the mouse: mouse (400, 300) and size
    // (64, 64) give (368, 268).
    food->SetPosition(Vector2(mouse.x - food->size.x * 0.5f, mouse.y - food->size.y * 0.5f));
    food->Update();
    ShowMouseCursor(food->IsEmpty());
}

void CursorFood::UpdatePaused() {
    food->SetPosition(Vector2(10000.0f, 10000.0f));
    ShowMouseCursor(true);
}

bool CursorFood::IsLeftClick() const {
    return IsPressed("MOUSE1");
}

bool CursorFood::IsRightClick() const {
    return IsPressed("MOUSE2");
}

}  // namespace Mirabon
