/*
 * Builds and tears down the keeper and answers lookups on its records. Every Find method is a
 * linear scan for the first record with exactly the name. Ingredient costs fall back to 0 and log
 * an error once per name. Qualification levels are read off the cumulative tip thresholds built
 * while loading.
 */
#include "game/gameplay/GameData.h"

#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIManager.h"
#include "game/gameplay/TexturePack.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

template <class Record>
Record* FindByName(const std::vector<Record*>& records, const std::string& name) {
    for (Record* record : records) {
        if (record->name == name) {
            return record;
        }
    }
    return nullptr;
}

}  // namespace

GameData::GameData(const std::string& language) : DataKeeper(language) {
    // A logo slot stays null when its files are missing.
    LoadPublisherLogo(0);
    LoadPublisherLogo(1);
}

GameData::~GameData() {
    if (roomWindow != nullptr) {
        if (GUIManager* gui = GUIManager::GetInstance()) {
            gui->RemoveWindow(roomWindow);
        }
        roomWindow = nullptr;
    }
    delete houseTextures;
    houseTextures = nullptr;
    DeleteAll(ingredients);
    DeleteAll(foods);
    DeleteAll(customers);
    DeleteAll(distributors);
    // Machine animations are owned by their machine records, so they are deleted before the
    // machines.
    for (MachineInfo* machine : machines) {
        DeleteAll(machine->animations);
    }
    DeleteAll(machines);
    DeleteAll(character.machineUpgrades);
    DeleteAll(character.cafeClasses);
    DeleteAll(houseUpgrades);
}

void GameData::LoadPublisherLogo(int index) {
    const std::string base = "ui\\textures\\publishers\\" + std::to_string(index);
    const std::string picture = base + "_logo_small.jpg";
    const std::string opacity = base + "_logo_small_alpha.jpg";
    const FileManager* files = FileManager::GetInstance();
    // Existence is checked under "data\\", while the descriptor gets the path without that prefix.
    if (!files->FileExists("data\\" + picture) || !files->FileExists("data\\" + opacity)) {
        return;
    }
    ShaderUser* logo = ShaderManager::GetInstance()->GetShaderUser(
        ShaderDescriptor(true, picture, opacity, true), false);
    publisherLogos[index] = logo;
    KeepShaderUser(logo);
}

IngredientInfo* GameData::FindIngredient(const std::string& name) const {
    return FindByName(ingredients, name);
}

FoodInfo* GameData::FindFood(const std::string& name) const {
    return FindByName(foods, name);
}

MachineInfo* GameData::FindMachine(const std::string& name) const {
    return FindByName(machines, name);
}

DistributorInfo* GameData::FindDistributor(const std::string& name) const {
    return FindByName(distributors, name);
}

std::int32_t GameData::GetIngredientCost(const std::string& name) const {
    if (const IngredientInfo* ingredient = FindIngredient(name)) {
        return ingredient->cost;
    }
    // insert reports true only for a new name, so each missing name is logged once, however often
    // it is asked for.
    if (missingIngredients.insert(name).second) {
        MessageManager::GetInstance()->LogError("Ingredient \"" + name + "\" has no record");
    }
    return 0;
}

std::int32_t GameData::GetQualificationLevel(std::uint32_t tips) const {
    std::int32_t level = 0;
    const std::vector<std::uint32_t>& thresholds = character.qualificationTips;
    // The level is the last index whose threshold the tips reach; the loop stops at the first
    // threshold above them. With thresholds 0, 100, 250: 120 tips give 1, 300 give 2, and tips
    // under the first threshold give 0.
    for (std::size_t i = 0; i < thresholds.size() && tips >= thresholds[i]; ++i) {
        level = static_cast<std::int32_t>(i);
    }
    return level;
}

}  // namespace Mirabon
