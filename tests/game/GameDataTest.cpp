// The café's game data: the five game-object files read in the keeper's one
// custom step (once, step by step or all at once), the records and their
// defaults, the derived values, the counted places, the qualification
// levels, the small publisher logos, and every fatal text of the files.

#include "game/gameplay/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/TexturePack.h"
#include "tests/game/support/CafeFixture.h"

namespace Mirabon::Testing {
namespace {

// Resource list that holds the customer and balloon models used to count places.
const char kCustomerList[] = "data\\game_objects\\customers_resources.xml";

class GameDataTest : public CafeFixture {
protected:
    // The tables of the main tests: every optional attribute present and
    // absent at least once.
    static CafeTables Tables() {
        CafeTables tables;
        // "jelly" is listed twice with different costs. Loading keeps all four entries, and
        // FindIngredient returns the first one, cost 3.
        tables.ingredients = {{"cracker", 2}, {"jelly", 3}, {"coffee_cup", 1}, {"jelly", 9}};
        tables.foods = {{"cake", "cake", 15, {{"cracker"}, {"jelly", false}}},
                        {"coffee_cup", "coffee", 1, {{"coffee_cup"}}, false},
                        {"coffee_black", "coffee", 8, {{"coffee_cup", true}}, true}};
        tables.dayTime = 90.0f;
        tables.distributors = {
            {"cracker", "cracker"},
            {"coffee_cup", "coffee_cup", std::vector<std::string>{"coffee_black", "dustbin"}}};
        // "dustbin" relies on the defaults for everything but its name. The coffee machine sets
        // layer, hideInput, inputs, outputs and two animations; the first animation has no group.
        tables.machines = {{"dustbin"},
                           {"coffee_black",
                            2,
                            true,
                            {{"coffee_cup", "coffee_black"}},
                            {{"", "lower", 10, 30, 2.0f}, {"coffee", "upper", 0, 5, 0.5f}}}};
        tables.minMoodTime = 25.0f;
        tables.maxMoodTime = 50.0f;
        tables.customers = {{"walker", {{"cake"}, {"coffee", true}}}, {"walker", {}}};
        tables.dayMoodChange = -0.05f;
        tables.buildMoodChange = 0.25f;
        // Tips are given per level and loaded as running sums: 0, 0+50 and 50+100 give 0, 50 and
        // 150.
        tables.qualificationTips = {0, 50, 100};
        tables.machineUpgrades = {{"coffee_black", 1, 200}};
        tables.cafeClasses = {{1.0f, 1.0f}, {1.25f, 1.5f}};
        tables.houseUpgrades = {{"porch", 400, {"porch_left", "porch_right"}}, {"roof", 900}};
        return tables;
    }

    // Customer places 00, 01 and 03 (02 missing) and balloon place 00.
    void WriteCustomerModels(bool withFirstPlace = true) {
        ResourceList list;
        // With withFirstPlace false only places 01 and 03 are written, so counting finds nothing
        // at 00.
        for (const char* place : {"00", "01", "03"}) {
            if (withFirstPlace || std::string(place) != "00") {
                folder.AddQuad(list, "game_objects",
                               std::string("customers/models/") + place + "/customer",
                               {100, 40, 80, 160}, {200, 90, 60});
            }
        }
        folder.AddQuad(list, "game_objects", "customers/balloon/place_00/cake", {10, 10, 20, 20},
                       {255, 255, 255});
        folder.WriteList("game_objects\\customers_resources.xml", list);
    }
};

TEST_F(GameDataTest, TheFilesLoadOnceStepByStepAndAllAtOnce) {
    folder.WriteGameObjects(Tables());
    WriteCustomerModels();
    // The same files are loaded both ways, and every check below must hold for each.
    for (Loading loading : {Loading::StepByStep, Loading::AllAtOnce}) {
        SCOPED_TRACE(loading == Loading::StepByStep ? "step by step" : "all at once");
        GameData& data = LoadGameData(loading, {kCustomerList});
        EXPECT_EQ(data.GetProgress(), 1.0f);
        ASSERT_EQ(data.foods.size(), 3u);
        // A later custom step reads nothing: the foods would be duplicated.
        EXPECT_TRUE(data.LoadCustomStep(-1));
        EXPECT_EQ(data.foods.size(), 3u);

        const FoodInfo& cake = *data.FindFood("cake");
        EXPECT_EQ(cake.group, "cake");
        EXPECT_EQ(cake.cost, 15);
        EXPECT_TRUE(cake.canOrder);
        EXPECT_TRUE(cake.madeByHand);
        EXPECT_EQ(cake.ingredients, (std::vector<std::string>{"cracker", "jelly"}));
        EXPECT_EQ(cake.ingredientVisible, (std::vector<bool>{true, false}));
        EXPECT_FALSE(data.FindFood("coffee_cup")->canOrder);
        EXPECT_TRUE(data.FindFood("coffee_cup")->madeByHand);
        EXPECT_FALSE(data.FindFood("coffee_black")->madeByHand);
        // Food names are matched by case, so "Cake" finds nothing.
        EXPECT_EQ(data.FindFood("Cake"), nullptr);

        ASSERT_EQ(data.ingredients.size(), 4u);
        EXPECT_EQ(data.FindIngredient("jelly")->cost, 3);

        EXPECT_EQ(data.dayTime, 90.0f);
        EXPECT_TRUE(data.FindDistributor("cracker")->requiredMachines.empty());
        EXPECT_EQ(data.FindDistributor("coffee_cup")->ingredient, "coffee_cup");
        EXPECT_EQ(data.FindDistributor("coffee_cup")->requiredMachines,
                  (std::vector<std::string>{"coffee_black", "dustbin"}));

        const MachineInfo& dustbin = *data.FindMachine("dustbin");
        EXPECT_EQ(dustbin.layer, 0);
        EXPECT_FALSE(dustbin.hideInput);
        EXPECT_TRUE(dustbin.inputs.empty());
        const MachineInfo& coffee = *data.FindMachine("coffee_black");
        EXPECT_EQ(coffee.layer, 2);
        EXPECT_TRUE(coffee.hideInput);
        EXPECT_EQ(coffee.inputs, std::vector<std::string>{"coffee_cup"});
        EXPECT_EQ(coffee.outputs, std::vector<std::string>{"coffee_black"});
        ASSERT_EQ(coffee.animations.size(), 2u);
        EXPECT_EQ(coffee.animations[0]->layer, "lower");
        EXPECT_EQ(coffee.animations[0]->startFrame, 10u);
        EXPECT_EQ(coffee.animations[0]->endFrame, 30u);
        // Both animations are expected at 10 frames per second, whatever their last table value.
        EXPECT_FLOAT_EQ(coffee.animations[0]->framesPerSecond, 10.0f);
        EXPECT_EQ(coffee.animations[1]->group, "coffee");
        EXPECT_FLOAT_EQ(coffee.animations[1]->framesPerSecond, 10.0f);

        EXPECT_EQ(data.minMoodTime, 25.0f);
        EXPECT_EQ(data.maxMoodTime, 50.0f);
        ASSERT_EQ(data.customers.size(), 2u);
        EXPECT_EQ(data.customers[0]->groups, (std::vector<std::string>{"cake", "coffee"}));
        EXPECT_EQ(data.customers[0]->mustOrder, (std::vector<bool>{false, true}));
        EXPECT_TRUE(data.customers[1]->groups.empty());
        // Places 00 and 01 are counted, and the missing 02 stops the count before 03.
        EXPECT_EQ(data.customerModelCount, 2);
        EXPECT_EQ(data.balloonPlaceCount, 1);

        EXPECT_FLOAT_EQ(data.character.dayMoodChange, -0.05f);
        EXPECT_FLOAT_EQ(data.character.buildMoodChange, 0.25f);
        EXPECT_EQ(data.character.qualificationTips, (std::vector<std::uint32_t>{0, 50, 150}));
        ASSERT_EQ(data.character.machineUpgrades.size(), 1u);
        EXPECT_EQ(data.character.machineUpgrades[0]->qualification, 1);
        EXPECT_EQ(data.character.machineUpgrades[0]->cost, 200);
        ASSERT_EQ(data.character.cafeClasses.size(), 2u);
        EXPECT_FLOAT_EQ(data.character.cafeClasses[1]->costMultiplier, 1.25f);
        EXPECT_FLOAT_EQ(data.character.cafeClasses[1]->dayMultiplier, 1.5f);
        ASSERT_EQ(data.houseUpgrades.size(), 2u);
        EXPECT_EQ(data.houseUpgrades[0]->parts,
                  (std::vector<std::string>{"porch_left", "porch_right"}));
        EXPECT_EQ(data.houseUpgrades[1]->cost, 900);
        EXPECT_TRUE(data.houseUpgrades[1]->parts.empty());

        ASSERT_NE(data.houseTextures, nullptr);
        EXPECT_EQ(data.houseTextures->path, "data\\house\\textures\\texture_pack.tpf");
        ASSERT_NE(data.roomWindow, nullptr);
        EXPECT_EQ(data.roomWindow->model, nullptr);
        EXPECT_EQ(data.roomWindow->parent, nullptr);
        EXPECT_EQ(data.roomWindow->flags, 5u);
    }
}

// Without a keeper step, steps 5 and 101 read nothing and return false. Only -1 reads the files
// here.
TEST_F(GameDataTest, OnlyItsOwnStepReadsTheFiles) {
    folder.WriteGameObjects(Tables());
    gameData = std::make_unique<GameData>("en");
    EXPECT_FALSE(gameData->LoadCustomStep(5));
    EXPECT_FALSE(gameData->LoadCustomStep(101));  // the keeper is not at step 101
    EXPECT_TRUE(gameData->foods.empty());
    EXPECT_EQ(gameData->roomWindow, nullptr);
    EXPECT_TRUE(gameData->LoadCustomStep(-1));
    EXPECT_EQ(gameData->foods.size(), 3u);
}

// With place 00 missing the count stops at once, even though 01 and 03 exist.
TEST_F(GameDataTest, PlacesAreCountedUpToTheFirstGap) {
    folder.WriteGameObjects(Tables());
    WriteCustomerModels(false);
    EXPECT_EQ(LoadGameData(Loading::AllAtOnce, {kCustomerList}).customerModelCount, 0);
}

TEST_F(GameDataTest, TheQualificationLevelIsTheLastThresholdReached) {
    CafeTables tables = Tables();
    // Per-level tips 0, 100, 150 become thresholds 0, 100, 250. The level is the index of the last
    // threshold reached: 99 gives 0, 100 gives 1, 249 gives 1 and 250 gives 2.
    tables.qualificationTips = {0, 100, 150};
    folder.WriteGameObjects(tables);
    const GameData& data = LoadGameData();
    ASSERT_EQ(data.character.qualificationTips, (std::vector<std::uint32_t>{0, 100, 250}));
    const std::pair<std::uint32_t, std::int32_t> levels[] = {{0, 0},   {99, 0},  {100, 1},
                                                             {249, 1}, {250, 2}, {1000, 2}};
    for (const auto& [tips, level] : levels) {
        EXPECT_EQ(data.GetQualificationLevel(tips), level) << tips;
    }

    // With no thresholds any tip count gives level 0. With {10, 5} the sums are 10 and 15, and 9
    // reaches neither, so the level is again 0.
    tables.qualificationTips = {};
    folder.WriteGameObjects(tables);
    EXPECT_EQ(LoadGameData().GetQualificationLevel(1000), 0);
    tables.qualificationTips = {10, 5};
    folder.WriteGameObjects(tables);
    EXPECT_EQ(LoadGameData().GetQualificationLevel(9), 0);
}

// Logo 0 lacks its alpha picture and is not loaded. Logo 1 has both and comes out with one stage.
TEST_F(GameDataTest, OnlyASmallLogoWithBothPicturesIsLoaded) {
    folder.WritePicture("ui/textures/publishers/0_logo_small.jpg", 4, 4, {10, 20, 30});
    folder.WritePicture("ui/textures/publishers/1_logo_small.jpg", 4, 4, {10, 20, 30});
    folder.WritePicture("ui/textures/publishers/1_logo_small_alpha.jpg", 4, 4, {255, 255, 255});
    GameData data("en");
    EXPECT_EQ(data.publisherLogos[0], nullptr);
    ASSERT_NE(data.publisherLogos[1], nullptr);
    EXPECT_EQ(data.publisherLogos[1]->GetStageCount(), 1u);
}

// One broken file each: the run ends with the text, logged as fatal.
TEST_F(GameDataTest, EveryFaultOfTheFilesEndsTheRunWithItsText) {
    using TableDamage = std::function<void(CafeTables&)>;
    using FileDamage = std::function<void(CafeFolder&)>;
    // A fault comes either from changed tables before writing or from a changed file after
    // writing. The expected fatal text is compared whole.
    struct Case {
        std::string text;
        TableDamage tables;
        FileDamage files;
    };
    const auto rewrite = [](const char* name, const char* text) -> FileDamage {
        return [=](CafeFolder& folder) { folder.WriteDataText(name, text); };
    };
    const auto remove = [](const char* name) -> FileDamage {
        return [=](CafeFolder& folder) { folder.RemoveData(name); };
    };
    const Case cases[] = {
        {"Failed to open \"" + temp.Native("data/game_objects/customers.xml").string() + "\" file",
         {},
         remove("game_objects/customers.xml")},
        {"XML format error at line 1: code 2",
         {},
         rewrite("game_objects/character.xml", "<c><d></c>")},
        {"Failed to find \"/room/distributors\" node",
         {},
         rewrite("game_objects/room.xml", "<room day_time=\"1\"><automatic_machines/></room>")},
        {"Failed to find \"cost\" attribute in \"/provisions/ingredients/jelly\" node",
         {},
         rewrite("game_objects/provisions.xml",
                 "<provisions><ingredients><jelly/></ingredients><food/></provisions>")},
        {"Can't find \"food\" node",
         {},
         rewrite("game_objects/provisions.xml", "<provisions><ingredients/></provisions>")},
        {"Food \"cake\" is duplicated", [](CafeTables& t) { t.foods.push_back(t.foods[0]); }, {}},
        {"Food \"plate\" have no ingredients",
         [](CafeTables& t) {
             // A food with an empty ingredient list.
             t.foods.push_back({"plate", "cake", 1, {}});
         },
         {}},
        {"Distributor \"cracker\" is duplicated",
         [](CafeTables& t) { t.distributors.push_back(t.distributors[0]); },
         {}},
        {"Automatic machine \"dustbin\" is duplicated",
         [](CafeTables& t) { t.machines.push_back(t.machines[0]); },
         {}},
        {"Can't find \"upgrades\" node", {}, rewrite("house/upgrades.xml", "<house/>")},
        {"Failed to open \"" + temp.Native("data/house/textures/texture_pack.tpf").string() +
             "\" file",
         {},
         remove("house/textures/texture_pack.tpf")},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh tables, so one case's damage does not carry into the next.
        CafeTables tables = Tables();
        if (c.tables) {
            c.tables(tables);
        }
        // An empty texture pack is written before every case, so the one case that removes it
        // finds it there again.
        folder.WriteData("house/textures/texture_pack.tpf", TexturePackBytes(0, {}));
        folder.WriteGameObjects(tables);
        if (c.files) {
            // File damage comes after WriteGameObjects; otherwise the rewritten file would be
            // written over again.
            c.files(folder);
        }
        // A fresh GameData loads everything, and the text it ends the run with must equal the
        // case's text.
        EXPECT_EQ(FatalText([] {
                      GameData data("en");
                      data.LoadAll();
                  }),
                  c.text);
    }
}

}  // namespace
}  // namespace Mirabon::Testing
