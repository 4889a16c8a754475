// The café's data of the sample data set, read through the game's own
// readers: the game data with every game resource list, the room, menu and
// final backgrounds, and the house texture pack; none of it may leave a
// warning or an error in the log, and the records keep the rules the game's
// story relies on.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/TexturePack.h"
#include "game/windows/HouseBackground.h"
#include "guitools/GUIBackgroundBase.h"
#include "guitools/GUIBackgroundLayer.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tools/mkdata/CafeCatalogue.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using Mirabon::GameData;
using ::testing::IsEmpty;

// The game's resource lists and the framework's, as the game queues them.
const char* const kLists[] = {"data\\ui\\background\\resources_basic.xml",
                              "data\\ui\\background\\resources_additional.xml",
                              "data\\background\\resources.xml",
                              "data\\house\\resources.xml",
                              "data\\final\\resources.xml",
                              "data\\game_objects\\provisions_resources.xml",
                              "data\\game_objects\\room_resources.xml",
                              "data\\game_objects\\customers_resources.xml",
                              "data\\ui\\resources_basic.xml",
                              "data\\ui\\resources_additional.xml"};

// Each test gets a GameData for "en" whose resource lists were all queued in kLists order and then
// loaded together by LoadAll, so the test bodies only read data that is already loaded.
class GameDataWalkTest : public SampleDataFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before GameData is built, and its services are torn down only
        // after the data is released in DestroyServices.
        SampleDataFixture::SetUp();
        data = std::make_unique<GameData>("en");
        for (const char* list : kLists) {
            data->LoadResources(list, false);
        }
        data->LoadAll();
    }
    void DestroyServices() override {
        // The game data is released before the base fixture's services go, which reverses the
        // order of SetUp.
        data.reset();
        SampleDataFixture::DestroyServices();
    }

    std::unique_ptr<GameData> data;
};

TEST_F(GameDataWalkTest, TheCafeLoadsWithEveryPlaceAndObject) {
    // The number of customer models must equal the catalogue's customer places.
    EXPECT_EQ(data->customerModelCount, Tools::kCustomerPlaces);
    // The publisher's small logo comes with its opacity picture.
    EXPECT_NE(data->publisherLogos[0], nullptr);
    EXPECT_EQ(data->balloonPlaceCount, 3);
    for (const Mirabon::DistributorInfo* distributor : data->distributors) {
        const std::string prefix = "room/distributors/" + distributor->name + "/";
        // Each distributor needs three models under a prefix made from its name; a failure names
        // the full model path.
        for (const char* part : {"lower", "selection", "input_0"}) {
            EXPECT_TRUE(data->HasModel(prefix + part)) << prefix << part;
        }
    }
    for (const Mirabon::MachineInfo* machine : data->machines) {
        const std::string prefix = "room/automatic_machines/" + machine->name + "/";
        EXPECT_TRUE(data->HasModel(prefix + "selection")) << prefix;
        // Only the dustbin has no place to take food in.
        EXPECT_EQ(data->HasModel(prefix + "input"), machine->name != "dustbin") << prefix;
    }
    // The results of these lookups are discarded, so a missing shader or model shows up only as an
    // entry in the log, which the last check below catches.
    for (const Mirabon::CustomerInfo* kind : data->customers) {
        data->GetShaderUser("customers/shaders/" + kind->name);
    }
    for (const Mirabon::IngredientInfo* ingredient : data->ingredients) {
        data->GetModel("provisions/ingredients/models/" + ingredient->name);
        data->GetShaderUser("provisions/ingredients/shaders/" + ingredient->name + "_selection");
    }
    for (const Mirabon::FoodInfo* food : data->foods) {
        for (const std::string& ingredient : food->ingredients) {
            EXPECT_NE(data->FindIngredient(ingredient), nullptr) << food->name;
        }
        // The food model is numbered by its last ingredient's index: a food with three
        // ingredients, such as cake_13, needs "provisions/food/<group>_2".
        const std::string last = std::to_string(food->ingredients.size() - 1);
        EXPECT_TRUE(data->HasModel("provisions/food/" + food->group + "_" + last)) << food->name;
    }
    data->GetModel("room/clock/model");
    // The log is checked last, so entries from every lookup above count against the test.
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(GameDataWalkTest, TheRecordsKeepTheStorysRules) {
    const Mirabon::CharacterInfo& character = data->character;
    // An ASSERT here stops the test before front() and the loop run on a list of the wrong size.
    ASSERT_EQ(character.machineUpgrades.size(), 15u);
    EXPECT_EQ(character.machineUpgrades.front()->name, "coffee_black");
    std::set<std::string> names;
    for (std::size_t i = 0; i < character.machineUpgrades.size(); ++i) {
        const Mirabon::MachineUpgradeInfo* upgrade = character.machineUpgrades[i];
        EXPECT_GT(upgrade->cost, 0) << upgrade->name;
        // set::insert returns false in .second for a name already present, so a repeated upgrade
        // fails the check.
        EXPECT_TRUE(names.insert(upgrade->name).second) << upgrade->name;
        EXPECT_NE(data->FindMachine(upgrade->name), nullptr) << upgrade->name;
        if (i > 0) {
            const Mirabon::MachineUpgradeInfo* before = character.machineUpgrades[i - 1];
            // The pairs compare by qualification first and use cost only to break ties: (1, 50),
            // (1, 80), (2, 10) passes, while (2, 10) followed by (1, 99) fails.
            EXPECT_LE(std::make_pair(before->qualification, before->cost),
                      std::make_pair(upgrade->qualification, upgrade->cost))
                << upgrade->name;
        }
    }
    EXPECT_EQ(character.cafeClasses.size(), 16u);
    ASSERT_EQ(character.qualificationTips.size(), 8u);
    EXPECT_EQ(character.qualificationTips.front(), 0u);
    EXPECT_NE(data->FindMachine("dustbin"), nullptr);
    // Every machine plays a sound of its kind; one hands back what it gets.
    int passThrough = 0;
    for (const Mirabon::MachineInfo* machine : data->machines) {
        // The kinds are matched as substrings, so a machine named "coffee_black" counts as a
        // coffee machine.
        const std::vector<std::string> kinds = {"dustbin", "soda",       "coffee", "ice_cream",
                                                "cream",   "candyfloss", "popcorn"};
        EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const std::string& kind) {
            return machine->name.find(kind) != std::string::npos;
        })) << machine->name;
        // && binds tighter than ?:, so only a machine that is not the dustbin and has no inputs
        // adds 1; exactly one such machine is expected.
        passThrough += machine->name != "dustbin" && machine->inputs.empty() ? 1 : 0;
    }
    EXPECT_EQ(passThrough, 1);
    // The first day's lessons.
    const struct {
        const char* food;
        std::vector<std::string> ingredients;
        bool canOrder;
    } lessons[] = {{"cake_13", {"cracker_waffle", "jelly_green", "cracker_chocolate"}, true},
                   {"cake_07", {"cracker_fancy", "jelly_red", "cracker_fancy"}, true},
                   {"coffee_cup", {"coffee_cup"}, false}};
    for (const auto& lesson : lessons) {
        const Mirabon::FoodInfo* food = data->FindFood(lesson.food);
        ASSERT_NE(food, nullptr) << lesson.food;
        EXPECT_EQ(food->ingredients, lesson.ingredients) << lesson.food;
        EXPECT_EQ(food->canOrder, lesson.canOrder) << lesson.food;
    }
    // An ASSERT guards the dereference on the next line.
    ASSERT_NE(data->FindFood("coffee_black"), nullptr);
    EXPECT_FALSE(data->FindFood("coffee_black")->madeByHand);
    // At least one customer kind must have no true flag in mustOrder; an empty mustOrder also
    // passes, because none_of on an empty range is true.
    EXPECT_TRUE(std::any_of(data->customers.begin(), data->customers.end(), [](auto* kind) {
        return std::none_of(kind->mustOrder.begin(), kind->mustOrder.end(),
                            [](bool must) { return must; });
    }));
}

TEST_F(GameDataWalkTest, TheBackgroundsAndTheHousePackShowEveryLayer) {
    // Every window in this test is created under this parent, which is removed at the end.
    QuenzaEngine::GUIWindow* parent = gui->CreateWindow(5, nullptr);
    {
        // The inner block ends the lifetimes of room and the backgrounds before the parent window
        // is removed.
        Mirabon::Background room(data.get(), parent, {"dustbin"});
        // A room built with only the dustbin shows four layers.
        EXPECT_EQ(room.GetLayers().size(), 4u);
        for (const char* description :
             {"data\\ui\\background\\background.xml", "data\\final\\background.xml"}) {
            GUITools::GUIBackgroundBase background(data.get(), parent, description);
            // The basic layers are created before the additional ones, in the order the calls are
            // written.
            background.CreateBasicLayers();
            background.CreateAdditionalLayers();
            EXPECT_FALSE(background.GetLayers().empty()) << description;
        }
        ASSERT_NE(data->houseTextures, nullptr);
        EXPECT_FALSE(data->houseTextures->pages.empty());
        EXPECT_GE(data->houseTextures->pictures.size(), 6u);
        for (const auto& [name, picture] : data->houseTextures->pictures) {
            // Every picture in the pack must build a window wider than 10 units; each window is
            // removed at once, so they don't pile up under the parent.
            QuenzaEngine::GUIWindow* window =
                data->houseTextures->CreateWindow(name, 2, {0, 0}, {1, 1}, parent, false);
            EXPECT_GT(window->size.x, 10.0f) << name;
            gui->RemoveWindow(window);
        }
    }
    gui->RemoveWindow(parent);
    EXPECT_THAT(Complaints(), IsEmpty());
}

// The house-upgrades file places pictures the house pack holds, and every
// house upgrade the player can buy has a layer of the house to show.
TEST_F(GameDataWalkTest, TheHouseFileAndItsLayersMatchThePackAndTheUpgrades) {
    QuenzaEngine::GUIWindow* parent = gui->CreateWindow(5, nullptr);
    {
        // The house is built inside the block so it is destroyed before its parent window is
        // removed.
        Mirabon::HouseBackground house(nullptr, data.get(), parent);
        ASSERT_FALSE(house.GetPictures().empty());
        ASSERT_NE(data->houseTextures, nullptr);
        for (const auto& [key, picture] : house.GetPictures()) {
            // Each picture the house places must name a texture that the pack's picture map holds
            // exactly once.
            EXPECT_EQ(data->houseTextures->pictures.count(picture->texture), 1u) << key;
        }
        ASSERT_FALSE(data->houseUpgrades.empty());
        for (const Mirabon::HouseUpgradeInfo* upgrade : data->houseUpgrades) {
            const auto& layers = house.GetUpgradeLayers();
            EXPECT_TRUE(std::any_of(layers.begin(), layers.end(), [&](const auto* layer) {
                // A layer counts as the upgrade's layer when the upgrade's name appears anywhere
                // in the layer's name.
                return layer->GetName().find(upgrade->name) != std::string::npos;
            })) << upgrade->name;
        }
    }
    gui->RemoveWindow(parent);
    // Any warning or error logged while the house was built or torn down fails the test.
    EXPECT_THAT(Complaints(), IsEmpty());
}

}  // namespace
}  // namespace SampleData
