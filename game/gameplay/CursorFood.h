#pragma once
// The tray that follows the mouse: it owns the food the player carries, draws
// it centred on the mouse above the room, hides the mouse cursor while
// something is carried, and gives every café object its click tests.

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {

class Food;
class GameData;

class CursorFood {
public:
    // The container on layer 1000 under the parent, holding an empty food.
    CursorFood(GameData* gameData, QuenzaEngine::GUIWindow* parent);
    // Deletes the food and removes the container.
    virtual ~CursorFood();
    CursorFood(const CursorFood&) = delete;
    CursorFood& operator=(const CursorFood&) = delete;

    // Throws the carried food away and carries a new empty one.
    void Reset();
    // Forgets the carried food (its taker owns it) and carries a new empty one.
    void Release();
    // The mouse in GUI units.
    QuenzaEngine::Vector2 GetMousePosition() const;
    // Once per frame: the food under the mouse, the mouse cursor shown only
    // while nothing is carried.
    void Update();
    // In place of Update while the day is paused: the food out of sight,
    // the mouse cursor shown.
    void UpdatePaused();
    // Whether the left (right) mouse button went down this frame.
    bool IsLeftClick() const;
    bool IsRightClick() const;

    Food* GetFood() const { return food; }
    QuenzaEngine::GUIWindow* GetContainer() const { return container; }

private:
    GameData* gameData;
    QuenzaEngine::GUIWindow* container = nullptr;
    Food* food = nullptr;
};

}  // namespace Mirabon
