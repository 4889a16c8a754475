#pragma once
// A stand in the café room that hands out one ingredient: up to ten
// servings in slots, taken one per click onto the carried food while some
// recipe allows it. When every slot is empty, all refill with a staggered
// fade-in, during which clicks are ignored.

#include <string>
#include <vector>

#include "game/gameplay/RoomLayer.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class CursorFood;
class Food;
class GameData;
struct DistributorInfo;

class Distributor {
public:
    // Builds the stand from its record and the models below
    // "room/distributors/<name>/"; a missing record is a fatal error.
    Distributor(GameFramework::AudioManager* audio, GameData* gameData, CursorFood* cursor,
                QuenzaEngine::GUIWindow* parent, const std::string& name);
    // Deletes the slot foods and removes every window.
    virtual ~Distributor();
    Distributor(const Distributor&) = delete;
    Distributor& operator=(const Distributor&) = delete;

    // Once per frame: refill, clicks and highlights, the slot foods, the layers.
    void Update();
    // Once per frame while the day stands still: the mouse does nothing, and
    // a highlight the servings had fades out.
    void UpdatePaused();
    // Lets the stand (or its last full slot) take the mouse while the
    // modal list is in use.
    void AddToModalList();

    const std::string& GetName() const { return name; }
    const std::vector<Food*>& GetSlots() const { return slots; }
    const std::vector<QuenzaEngine::GUIWindow*>& GetSlotWindows() const { return slotWindows; }
    QuenzaEngine::GUIWindow* GetSelectionArea() const { return selectionArea; }
    bool IsRefilling() const { return refilling; }

private:
    void CreateSlots();
    int CountFullSlots() const;
    void Refill();
    void UpdateRefill();
    void HandleMouse(int fullCount);
    void Serve(Food* target);

    GameFramework::AudioManager* audio;
    GameData* gameData;
    CursorFood* cursor;
    std::string name;
    DistributorInfo* info = nullptr;
    std::string prefix;
    QuenzaEngine::GUIWindow* container = nullptr;
    std::vector<QuenzaEngine::GUIWindow*> slotWindows;
    std::vector<Food*> slots;
    RoomLayer lower;
    RoomLayer upper;
    QuenzaEngine::GUIWindow* selectionArea = nullptr;
    bool refilling = false;
    float refillTime = 0.0f;
};

}  // namespace Mirabon
