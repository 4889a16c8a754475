/*
 * Runs one ingredient stand in the café room. It builds its slots from the input_N points and
 * stocks each slot with one serving of the stand's ingredient. Each Update moves a serving onto
 * the carried food on left-click when the food can take it. Once every slot is empty, Update
 * starts a refill, and all slots fade back in one after another. While the refill runs, the mouse
 * is ignored. An optional selection area turns the whole stand into one click target that always
 * serves the last full slot.
 */
#include "game/gameplay/Distributor.h"

#include <algorithm>

#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr int kMaxSlots = 10;
constexpr int kSoundTaken = 19;

}  // namespace

Distributor::Distributor(GameFramework::AudioManager* audio, GameData* gameData, CursorFood* cursor,
                         GUIWindow* parent, const std::string& name)
    : audio(audio),
      gameData(gameData),
      cursor(cursor),
      name(name),
      prefix("room/distributors/" + name + "/") {
    // A stand with no record is logged as a fatal error.
    info = gameData->FindDistributor(name);
    if (info == nullptr) {
        MessageManager::GetInstance()->LogFatalError("Can't find \"" + name + "\" distributor");
    }
    GUIManager* gui = GUIManager::GetInstance();
    container = gui->CreateWindow(GUIWindowShown, parent);
    // The container sits above the room and below the upper layer, which gets layer 50.
    container->SetLayer(30);
    lower.Create(gameData, prefix + "lower", container);
    upper.Create(gameData, prefix + "upper", container);
    if (upper.Exists()) {
        upper.window->SetLayer(50);
    }
    if (gameData->HasModel(prefix + "selection")) {
        // With a selection area the stand is clicked as a whole instead of slot by slot.
        selectionArea = gui->CreateAreaFromModel(gameData->GetModel(prefix + "selection"), nullptr);
    }
    CreateSlots();
}

Distributor::~Distributor() {
    // The slot foods are deleted before their windows are removed.
    DeleteAll(slots);
    GUIManager* gui = GUIManager::GetInstance();
    if (gui == nullptr) {
        return;
    }
    for (GUIWindow* window : slotWindows) {
        gui->RemoveWindow(window);
    }
    gui->RemoveWindow(container);
    gui->RemoveWindow(selectionArea);
}

// Slot points input_0 .. input_9; a missing index is skipped, and each slot
// keeps the layer of its index.
void Distributor::CreateSlots() {
    GUIManager* gui = GUIManager::GetInstance();
    for (int i = 0; i < kMaxSlots; ++i) {
        const std::string point = prefix + "input_" + std::to_string(i);
        if (!gameData->HasModel(point)) {
            continue;
        }
        GUIWindow* window = gui->CreateWindow(GUIWindowShown, container);
        window->position = PlaceOf(*gameData->GetModel(point));
        // The layer follows the index, not the slot's position in the list: input_3 gets layer 17
        // even when input_1 is missing.
        window->SetLayer(5 * i + 2);
        slotWindows.push_back(window);
    }
    for (GUIWindow* window : slotWindows) {
        Food* food = new Food(gameData, window);
        // Every slot starts with one serving and fully visible.
        food->AddIngredient(info->ingredient);
        food->SetAlpha(1.0f);
        slots.push_back(food);
    }
}

int Distributor::CountFullSlots() const {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const Food* f) { return !f->IsEmpty(); }));
}

void Distributor::Update() {
    // Counted before any refill, so on the frame a refill starts fullCount is 0 and the mouse is
    // not handled.
    const int fullCount = CountFullSlots();
    if (fullCount == 0 && !slots.empty()) {
        Refill();
    }
    if (refilling) {
        UpdateRefill();
    }
    if (fullCount != 0 && !refilling) {
        HandleMouse(fullCount);
    }
    for (Food* food : slots) {
        food->Update();
    }
    if (lower.Exists()) {
        lower.Update();
    }
    if (upper.Exists()) {
        upper.Update();
    }
}

void Distributor::UpdatePaused() {
    for (Food* food : slots) {
        food->Update();
    }
}

void Distributor::Refill() {
    for (Food* food : slots) {
        food->AddIngredient(info->ingredient);
        // Refilled servings start invisible; UpdateRefill fades them in.
        food->SetAlpha(0.0f);
    }
    refilling = true;
    refillTime = 0.0f;
}

// Each serving fades in over a third of a second, a sixth of a second after
// the one before it.
void Distributor::UpdateRefill() {
    // Advances three units a second; slot k starts at 0.5·k. With 4 slots the refill ends at 2.5,
    // after about 0.83 s, just as the last slot reaches full alpha.
    refillTime += 3.0f * FrameTime();
    for (std::size_t k = 0; k < slots.size(); ++k) {
        slots[k]->SetAlpha(std::clamp(refillTime - 0.5f * static_cast<float>(k), 0.0f, 1.0f));
    }
    if (refillTime >= static_cast<float>(slots.size()) * 0.5f + 0.5f) {
        refilling = false;
    }
}

void Distributor::HandleMouse(int fullCount) {
    Food* carried = cursor->GetFood();
    // Nothing happens, not even a highlight, unless the carried food can take this ingredient.
    if (!carried->CanAddIngredient(info->ingredient)) {
        return;
    }
    if (selectionArea == nullptr) {
        const auto target = std::find_if(slots.begin(), slots.end(),
                                         [](const Food* f) { return f->IsMouseOver(); });
        if (target == slots.end()) {
            return;
        }
        if (cursor->IsLeftClick()) {
            Serve(*target);
        } else {
            (*target)->Highlight();
        }
        return;
    }
    if (!selectionArea->hovered) {
        return;
    }
    if (cursor->IsLeftClick()) {
        // In this mode slots are only ever emptied at index fullCount-1, so the full ones stay at
        // the front and this is the last of them.
        Serve(slots[static_cast<std::size_t>(fullCount - 1)]);
        return;
    }
    for (Food* food : slots) {
        food->Highlight();
    }
}

void Distributor::Serve(Food* target) {
    if (audio != nullptr) {
        audio->PlaySound(kSoundTaken);
    }
    // Adds the ingredient to the carried food, then empties the slot it came from.
    cursor->GetFood()->AddIngredient(info->ingredient);
    target->Clear();
}

void Distributor::AddToModalList() {
    GUIManager* gui = GUIManager::GetInstance();
    if (selectionArea != nullptr) {
        gui->GetScreensModalList().push_back(selectionArea);
        return;
    }
    // Searches from the back, so only the last full slot is added.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (!(*slot)->IsEmpty()) {
            (*slot)->AddToModalList();
            return;
        }
    }
}

}  // namespace Mirabon
