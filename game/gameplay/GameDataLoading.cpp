// GameData's custom loading step: the five game-object files, read in one
// call once every queued resource exists. Every error in them ends the run.

#include <array>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/TexturePack.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"

namespace Mirabon {

using namespace QuenzaEngine;
using GameTools::XMLNode;
using GameTools::XMLValue;

namespace {

// The load step at which the game objects are read; a load step of 101 gives custom index 0.
constexpr int kFirstCustomStep = 101;
// CountModels probes at most this many numbers per name.
constexpr int kMostPlaces = 100;

// The order must match FileIndex, because roots[i] is parsed from kFiles[i].
const char* const kFiles[] = {"data\\game_objects\\provisions.xml", "data\\game_objects\\room.xml",
                              "data\\game_objects\\customers.xml",
                              "data\\game_objects\\character.xml", "data\\house\\upgrades.xml"};
enum FileIndex { kProvisions, kRoom, kCustomers, kCharacter, kHouseUpgrades, kFileCount };

// A required element or attribute: a missing one is a fatal error.
const XMLNode& Child(const XMLNode& node, const std::string& name) {
    return *node.GetChild(name, GameTools::XMLFailFatal);
}

const XMLValue& Attribute(const XMLNode& node, const std::string& name) {
    return *node.GetAttribute(name, GameTools::XMLFailFatal);
}

// An optional boolean attribute that falls back to the given value when it is missing.
bool BoolOr(const XMLNode& node, const std::string& name, bool absent) {
    const XMLValue* value = node.GetAttribute(name, GameTools::XMLFailQuiet);
    return value != nullptr ? value->GetBool() : absent;
}

}  // namespace

bool GameData::LoadCustomStep(int step) {
    DataKeeper::LoadCustomStep(step);
    const int current = static_cast<int>(GetLoadStep());
    // Steps below 101 give -1. The files are read only at custom index 0, or when step is -1; load
    // step 102 with step 5 returns false.
    const int customIndex = current < kFirstCustomStep ? -1 : current - kFirstCustomStep;
    if (customIndex != 0 && step != -1) {
        return false;
    }
    // A second call would add every record again.
    if (!gameObjectsLoaded) {
        ReadGameObjects();
        gameObjectsLoaded = true;
    }
    return true;
}

void GameData::ReadGameObjects() {
    // Created without a parent before anything is read; the destructor removes it.
    roomWindow =
        GUIManager::GetInstance()->CreateWindow(GUIWindowShown | GUIWindowClassBack, nullptr);
    // The parsed trees live only in this function, and the records copy the strings and numbers
    // they need.
    std::array<std::unique_ptr<XMLNode>, kFileCount> roots;
    GameTools::XMLParser parser;
    for (int i = 0; i < kFileCount; ++i) {
        roots[i] = std::make_unique<XMLNode>();
        try {
            // A FatalError passes on unchanged, and a FileError becomes a fatal log of its text.
            parser.ParseFile(roots[i].get(), kFiles[i]);
        } catch (const FatalError&) {
            throw;
        } catch (const FileError& error) {
            Log::Fatal(error.GetText());
        }
    }
    // The order matters. MarkMachineMadeFoods needs both the foods of ReadProvisions and the
    // machines of ReadRoom, and the house upgrades come after the house texture pack.
    ReadProvisions(*roots[kProvisions]);
    ReadRoom(*roots[kRoom]);
    MarkMachineMadeFoods();
    ReadCustomers(*roots[kCustomers]);
    // Counted through HasModel on the keeper's models, not from the files.
    customerModelCount = CountModels("customers/models/", "/customer");
    balloonPlaceCount = CountModels("customers/balloon/place_", "/cake");
    ReadCharacter(*roots[kCharacter]);
    houseTextures = new TexturePack("house\\textures", true);
    ReadHouseUpgrades(*roots[kHouseUpgrades]);
}

void GameData::ReadProvisions(const XMLNode& root) {
    const XMLNode& provisions = Child(root, "provisions");
    // Each child's element name is the ingredient name, and cost is required. Names are not
    // compared here, and FindIngredient returns the first match.
    for (const XMLNode* element : Child(provisions, "ingredients").children) {
        IngredientInfo* ingredient = new IngredientInfo();
        ingredients.push_back(ingredient);
        ingredient->name = element->name;
        ingredient->cost = Attribute(*element, "cost").GetInt();
    }
    // Looked up quietly so that the fatal message can name the node itself.
    const XMLNode* food = provisions.GetChild("food", GameTools::XMLFailQuiet);
    if (food == nullptr) {
        Log::Fatal("Can't find \"food\" node");
    }
    for (const XMLNode* element : food->children) {
        ReadFood(*element);
    }
}

void GameData::ReadFood(const XMLNode& element) {
    // The name is checked only against the foods read before it.
    if (FindFood(element.name) != nullptr) {
        Log::Fatal("Food \"" + element.name + "\" is duplicated");
    }
    FoodInfo* food = new FoodInfo();
    foods.push_back(food);
    food->name = element.name;
    food->group = Attribute(element, "group").GetString();
    food->canOrder = BoolOr(element, "can_order", true);
    food->cost = Attribute(element, "cost").GetInt();
    // A food counts as hand-made until MarkMachineMadeFoods finds a machine whose output is the
    // food.
    food->madeByHand = true;
    if (element.children.empty()) {
        Log::Fatal("Food \"" + element.name + "\" have no ingredients");
    }
    for (const XMLNode* ingredient : element.children) {
        // The two lists stay parallel: visibility i belongs to ingredient i, and it defaults to
        // true.
        const bool visible = BoolOr(*ingredient, "visible", true);
        food->ingredients.push_back(ingredient->name);
        food->ingredientVisible.push_back(visible);
    }
}

void GameData::ReadRoom(const XMLNode& root) {
    const XMLNode& room = Child(root, "room");
    dayTime = Attribute(room, "day_time").GetFloat();
    ReadDistributors(room);
    ReadMachines(room);
}

void GameData::ReadDistributors(const XMLNode& room) {
    for (const XMLNode* element : Child(room, "distributors").children) {
        if (FindDistributor(element->name) != nullptr) {
            Log::Fatal("Distributor \"" + element->name + "\" is duplicated");
        }
        DistributorInfo* distributor = new DistributorInfo();
        distributors.push_back(distributor);
        distributor->name = element->name;
        distributor->ingredient = Attribute(*element, "ingredient").GetString();
        // The list of required machine names is optional; without it, the list stays empty.
        const XMLNode* required = element->GetChild("automatic_machines", GameTools::XMLFailQuiet);
        if (required != nullptr) {
            for (const XMLNode* machine : required->children) {
                distributor->requiredMachines.push_back(machine->name);
            }
        }
    }
}

void GameData::ReadMachines(const XMLNode& room) {
    for (const XMLNode* element : Child(room, "automatic_machines").children) {
        ReadMachine(*element);
    }
}

void GameData::ReadMachine(const XMLNode& element) {
    if (FindMachine(element.name) != nullptr) {
        Log::Fatal("Automatic machine \"" + element.name + "\" is duplicated");
    }
    MachineInfo* machine = new MachineInfo();
    machines.push_back(machine);
    machine->name = element.name;
    const XMLValue* layer = element.GetAttribute("layer", GameTools::XMLFailQuiet);
    // layer is optional and is 0 when absent.
    machine->layer = layer != nullptr ? layer->GetInt() : 0;
    const XMLNode& productions = Child(element, "productions");
    // hide_input sits on the productions element and defaults to false. inputs and outputs stay
    // parallel, with one pair per production.
    machine->hideInput = BoolOr(productions, "hide_input", false);
    for (const XMLNode* production : productions.children) {
        const std::string& input = Attribute(*production, "input").GetString();
        const std::string& output = Attribute(*production, "output").GetString();
        machine->inputs.push_back(input);
        machine->outputs.push_back(output);
    }
    for (const XMLNode* entry : Child(element, "animations").children) {
        MachineAnimationInfo* animation = new MachineAnimationInfo();
        machine->animations.push_back(animation);
        animation->group = Attribute(*entry, "group").GetString();
        animation->layer = Attribute(*entry, "layer").GetString();
        animation->startFrame =
            static_cast<std::uint32_t>(Attribute(*entry, "start_frame").GetInt());
        animation->endFrame = static_cast<std::uint32_t>(Attribute(*entry, "end_frame").GetInt());
        animation->time = Attribute(*entry, "time").GetFloat();
        // Frames per second come from the frame range and the time: frames 0 to 24 over 2 s give
        // 12.
        animation->framesPerSecond =
            static_cast<float>(animation->endFrame - animation->startFrame) / animation->time;
    }
}

void GameData::MarkMachineMadeFoods() {
    for (FoodInfo* food : foods) {
        for (const MachineInfo* machine : machines) {
            // Once the flag is cleared, the remaining machines are skipped.
            if (!food->madeByHand) {
                break;
            }
            for (const std::string& output : machine->outputs) {
                // A food that any machine lists as an output, by exact name, is not made by hand.
                if (output == food->name) {
                    food->madeByHand = false;
                    break;
                }
            }
        }
    }
}

void GameData::ReadCustomers(const XMLNode& root) {
    const XMLNode& list = Child(root, "customers");
    // Both mood times are required attributes of the customers element itself.
    minMoodTime = Attribute(list, "min_mood_time").GetFloat();
    maxMoodTime = Attribute(list, "max_mood_time").GetFloat();
    for (const XMLNode* element : list.children) {
        // A customer's name comes from its name attribute, not from the element name, and names
        // are not compared.
        const std::string& name = Attribute(*element, "name").GetString();
        CustomerInfo* customer = new CustomerInfo();
        customers.push_back(customer);
        customer->name = name;
        for (const XMLNode* group : element->children) {
            customer->groups.push_back(Attribute(*group, "group").GetString());
            // groups and mustOrder stay parallel, one entry per child; must_order defaults to
            // false.
            customer->mustOrder.push_back(BoolOr(*group, "must_order", false));
        }
    }
}

std::int32_t GameData::CountModels(const std::string& prefix, const std::string& suffix) const {
    std::int32_t count = 0;
    // The loop runs only while every number so far exists, so it counts the unbroken run from 0.
    // With numbers 0, 1 and 3 present, 2 is missing, the count stays 2, and the loop ends before
    // 3.
    for (int n = 0; n < kMostPlaces && count == n; ++n) {
        if (HasModel(prefix + UnsignedToString(static_cast<unsigned>(n), 2) + suffix)) {
            count = n + 1;
        }
    }
    return count;
}

void GameData::ReadCharacter(const XMLNode& root) {
    // All four child nodes are required, and each is fetched before any value is read.
    const XMLNode& node = Child(root, "character");
    const XMLNode& mood = Child(node, "mood");
    const XMLNode& qualification = Child(node, "qualification");
    const XMLNode& upgrades = Child(node, "automatic_machines");
    const XMLNode& classes = Child(node, "cafe_classes");
    character.dayMoodChange = Attribute(mood, "day_change").GetFloat();
    character.buildMoodChange = Attribute(mood, "build_change").GetFloat();
    for (const XMLNode* level : qualification.children) {
        const auto tips = static_cast<std::uint32_t>(Attribute(*level, "tips").GetInt());
        // The thresholds are cumulative: tips of 0, 100 and 150 become 0, 100 and 250.
        const std::uint32_t last =
            character.qualificationTips.empty() ? 0 : character.qualificationTips.back();
        character.qualificationTips.push_back(last + tips);
    }
    for (const XMLNode* element : upgrades.children) {
        MachineUpgradeInfo* upgrade = new MachineUpgradeInfo();
        character.machineUpgrades.push_back(upgrade);
        upgrade->name = element->name;
        // qualification and cost are both required for each machine upgrade.
        upgrade->qualification = Attribute(*element, "qualification").GetInt();
        upgrade->cost = Attribute(*element, "cost").GetInt();
    }
    for (const XMLNode* element : classes.children) {
        CafeClassInfo* cafeClass = new CafeClassInfo();
        character.cafeClasses.push_back(cafeClass);
        // One class is read per child, in file order; no name is stored.
        cafeClass->costMultiplier = Attribute(*element, "cost_multiplier").GetFloat();
        cafeClass->dayMultiplier = Attribute(*element, "day_multiplier").GetFloat();
    }
}

void GameData::ReadHouseUpgrades(const XMLNode& root) {
    // Looked up quietly so that the fatal message can name the node itself.
    const XMLNode* list = root.GetChild("upgrades", GameTools::XMLFailQuiet);
    if (list == nullptr) {
        Log::Fatal("Can't find \"upgrades\" node");
    }
    for (const XMLNode* element : list->children) {
        HouseUpgradeInfo* upgrade = new HouseUpgradeInfo();
        houseUpgrades.push_back(upgrade);
        upgrade->name = element->name;
        upgrade->cost = Attribute(*element, "cost").GetInt();
        // An upgrade's parts are its children's element names, in file order.
        for (const XMLNode* part : element->children) {
            upgrade->parts.push_back(part->name);
        }
    }
}

}  // namespace Mirabon
