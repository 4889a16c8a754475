#pragma once
// The game's data keeper for the whole run: besides the named models, shader
// users and particle systems of its base, the café's records read from the
// five game-object files in its one custom loading step, the counts of
// customer and balloon places, the mood times and the day's length, the
// house texture pack, the two small publisher logos and the room window.
// It owns every record; the rest of the game holds plain pointers.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/GameDataRecords.h"
#include "gametools/DataKeeper.h"

namespace QuenzaEngine {
class GUIWindow;
class ShaderUser;
}  // namespace QuenzaEngine

namespace GameTools {
class XMLNode;
}

namespace Mirabon {

class TexturePack;

class GameData : public GameTools::DataKeeper {
public:
    // The keeper for the language code, with empty lists; loads the small
    // publisher logos whose pictures exist.
    explicit GameData(const std::string& language);
    // Removes the room window and deletes the texture pack and every record.
    ~GameData() override;

    // Reads the game-object files at step 101 or -1 (once; a later call
    // reads nothing) and reports done; any other step is not its own.
    bool LoadCustomStep(int step) override;

    // The first record of exactly the name, or null.
    IngredientInfo* FindIngredient(const std::string& name) const;
    FoodInfo* FindFood(const std::string& name) const;
    MachineInfo* FindMachine(const std::string& name) const;
    DistributorInfo* FindDistributor(const std::string& name) const;

    // The cost of the ingredient's record; 0 for a name without a record,
    // which is logged as an error once per name.
    std::int32_t GetIngredientCost(const std::string& name) const;

    // The owner's qualification level for the total of tips.
    std::int32_t GetQualificationLevel(std::uint32_t tips) const;

    QuenzaEngine::ShaderUser* publisherLogos[2] = {nullptr, nullptr};
    QuenzaEngine::GUIWindow* roomWindow = nullptr;
    std::vector<IngredientInfo*> ingredients;
    std::vector<FoodInfo*> foods;
    std::vector<CustomerInfo*> customers;
    std::vector<MachineInfo*> machines;
    std::vector<DistributorInfo*> distributors;
    std::int32_t customerModelCount = 0;
    std::int32_t balloonPlaceCount = 0;
    float minMoodTime = 0.0f;
    float maxMoodTime = 0.0f;
    float dayTime = 0.0f;
    CharacterInfo character;
    TexturePack* houseTextures = nullptr;
    std::vector<HouseUpgradeInfo*> houseUpgrades;

private:
    void LoadPublisherLogo(int index);
    void ReadGameObjects();
    void ReadProvisions(const GameTools::XMLNode& root);
    void ReadFood(const GameTools::XMLNode& element);
    void ReadRoom(const GameTools::XMLNode& root);
    void ReadDistributors(const GameTools::XMLNode& room);
    void ReadMachines(const GameTools::XMLNode& room);
    void ReadMachine(const GameTools::XMLNode& element);
    void MarkMachineMadeFoods();
    void ReadCustomers(const GameTools::XMLNode& root);
    std::int32_t CountModels(const std::string& prefix, const std::string& suffix) const;
    void ReadCharacter(const GameTools::XMLNode& root);
    void ReadHouseUpgrades(const GameTools::XMLNode& root);

    // The files have been read; another custom step reads nothing.
    bool gameObjectsLoaded = false;
    // Ingredient names without a record that have been logged.
    mutable std::set<std::string> missingIngredients;
};

}  // namespace Mirabon
