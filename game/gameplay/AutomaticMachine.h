#pragma once
// One of the café's machines, or the dustbin. A carried food clicked into it
// glides to its input place, the machine plays its production animation and
// the product waits at its output place until the player takes it with an
// empty cursor, swaps it for another input, or merges it into the carried
// food. The dustbin has no input place and throws the carried food away.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/MathTypes.h"
#include "game/gameplay/RoomLayer.h"

namespace QuenzaEngine {
class GUIWindow;
class Model;
}  // namespace QuenzaEngine

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class CursorFood;
class Food;
class GameData;
class OrderManager;
struct MachineInfo;

class AutomaticMachine {
public:
    // Builds the machine from its record and the models below
    // "room/automatic_machines/<name>/"; a missing record is a fatal error.
    AutomaticMachine(GameFramework::AudioManager* audio, GameData* gameData, CursorFood* cursor,
                     QuenzaEngine::GUIWindow* parent, OrderManager* orderManager,
                     const std::string& name);
    // Deletes the foods inside and removes every window.
    virtual ~AutomaticMachine();
    AutomaticMachine(const AutomaticMachine&) = delete;
    AutomaticMachine& operator=(const AutomaticMachine&) = delete;

    // Once per frame: the food going in, clicks, the animation and the product.
    void Update();
    // Lets the machine take the mouse while the modal list is in use.
    void AddToModalList();
    // The place for the food's group, else the "default" one; null for none.
    QuenzaEngine::Model* GetInputPoint(const std::string& foodName) const;
    QuenzaEngine::Model* GetOutputPoint(const std::string& foodName) const;

    const std::string& GetName() const { return name; }
    Food* GetProcessing() const { return processing; }
    Food* GetOutput() const { return output; }
    QuenzaEngine::GUIWindow* GetSelectionArea() const { return selectionArea; }
    const RoomLayer& GetLowerLayer() const { return lower; }
    const RoomLayer& GetUpperLayer() const { return upper; }
    std::int32_t GetSoundId() const { return soundId; }

    // The production sound of a machine of that name; -1 for none.
    static std::int32_t SoundIdFor(const std::string& machineName);

private:
    using Points = std::map<std::string, QuenzaEngine::Model*>;

    void CreateAnimations();
    void ReadPoints(Points& points, const std::string& word, bool input);
    std::string GroupOf(const std::string& foodName) const;
    QuenzaEngine::Model* FindPoint(const Points& points, const std::string& foodName) const;
    QuenzaEngine::GUIWindow* ProductParent() const;
    QuenzaEngine::Vector2 PlaceOrCentre(QuenzaEngine::Model* point);
    bool UpdateProcessing();
    void StartAnimations(const std::string& group);
    void HandleMouse();
    void LeftClick(Food* carried, bool inputAccepted);
    void PutIn(Food* carried);
    void SwapProduct(Food* carried);
    void GiveProductTo(Food* carried);
    void Rewind(bool toEnd);
    void PlayTaken();
    void UpdateAnimations(bool noAnimation);
    void FinishProduction();

    GameFramework::AudioManager* audio;
    GameData* gameData;
    CursorFood* cursor;
    OrderManager* orderManager;
    std::string name;
    MachineInfo* info = nullptr;
    std::string prefix;
    QuenzaEngine::GUIWindow* container = nullptr;
    RoomLayer lower;
    RoomLayer upper;
    QuenzaEngine::GUIWindow* selectionArea = nullptr;
    Points inputPoints;
    Points outputPoints;
    Food* processing = nullptr;
    Food* output = nullptr;
    std::int32_t soundId = -1;
    // A food had no place to go to, and that has been logged.
    bool reportedNoPlace = false;
};

}  // namespace Mirabon
