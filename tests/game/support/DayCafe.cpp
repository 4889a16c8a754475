/*
 * Builds the data of a café for whole working days. Tables returns the ingredient, food, stand,
 * machine and customer rows, the day's timing and the upgrade rows. Layout places six stands, the
 * coffee machine, the dustbin and four customer places on the GUI. WriteRoom writes the room's
 * background quads and the clock atlas, with their two resource lists, into a folder, and kLists
 * names those two lists so that a caller can load them after writing them (DayDriver's constructor
 * does this).
 */
#include "tests/game/support/DayCafe.h"

namespace Mirabon::Testing {

// These must stay the paths of the two lists WriteRoom writes under the data folder; if one side
// is renamed without the other, that list is never loaded.
const std::vector<std::string> DayCafe::kLists = {"data\\background\\resources.xml",
                                                  "data\\game_objects\\clock_resources.xml"};

CafeTables DayCafe::Tables() {
    CafeTables tables;
    // Every ingredient that a recipe, stand or machine row below names is listed here; "coffee"
    // has no stand, and only the coffee machine's row mentions it.
    tables.ingredients = {{"cracker_waffle", 2}, {"jelly_green", 3}, {"cracker_chocolate", 4},
                          {"cracker_fancy", 3},  {"jelly_red", 2},   {"coffee_cup", 1},
                          {"coffee", 2}};
    // A recipe may repeat an ingredient (cake_07 takes cracker_fancy twice); coffee_black is a
    // coffee_cup plus coffee, so it needs both a stand and the machine.
    tables.foods = {
        {"cake_13", "cake", 20, {{"cracker_waffle"}, {"jelly_green"}, {"cracker_chocolate"}}},
        {"cake_07", "cake", 18, {{"cracker_fancy"}, {"jelly_red"}, {"cracker_fancy"}}},
        {"jelly_cup", "jelly", 8, {{"jelly_green"}, {"jelly_red"}}},
        {"coffee_cup", "coffee", 1, {{"coffee_cup"}}, false},
        {"coffee_black", "coffee", 9, {{"coffee_cup"}, {"coffee"}}}};
    // Each stand gives out the ingredient of its own name; only the coffee_cup stand carries an
    // extra list, which names coffee_black.
    tables.distributors = {{"cracker_waffle", "cracker_waffle"},
                           {"jelly_green", "jelly_green"},
                           {"cracker_chocolate", "cracker_chocolate"},
                           {"cracker_fancy", "cracker_fancy"},
                           {"jelly_red", "jelly_red"},
                           {"coffee_cup", "coffee_cup", std::vector<std::string>{"coffee_black"}}};
    // The coffee machine's row pairs coffee_cup with coffee_black and carries the "coffee" part;
    // the dustbin's row has empty lists.
    tables.machines = {{"dustbin", 6, {}, {}, {}},
                       {"coffee_black",
                        2,
                        false,
                        {{"coffee_cup", "coffee_black"}},
                        {{"coffee", "lower", 0, 5, 1.0f}}}};
    // The walker's row names cake and jelly, the runner's cake only, and the sipper's coffee only,
    // with an extra flag.
    tables.customers = {
        {"walker", {{"cake"}, {"jelly"}}}, {"runner", {{"cake"}}}, {"sipper", {{"coffee", true}}}};
    tables.dayTime = 60.0f;
    tables.minMoodTime = 20.0f;
    tables.maxMoodTime = 40.0f;
    tables.qualificationTips = {0, 50};
    tables.machineUpgrades = {{"coffee_black", 0, 200}};
    tables.cafeClasses = {{1.0f, 1.0f}, {1.25f, 1.1f}, {1.5f, 1.2f}};
    tables.houseUpgrades = {{"porch", 400, {"porch_left"}}};
    return tables;
}

CafeObjectsLayout DayCafe::Layout() {
    CafeObjectsLayout layout;
    const char* stands[] = {"cracker_waffle", "jelly_green", "cracker_chocolate",
                            "cracker_fancy",  "jelly_red",   "coffee_cup"};
    // x starts at 15 and steps by 100, so the stands span 15–105, 115–205 … 515–605, which leaves
    // the last one short of the coffee machine at 620.
    float x = 15.0f;
    for (const char* name : stands) {
        // Both slots are 40 wide, at x+5 and x+45, so they fill the 90-wide stand's front: for the
        // first stand they span 20–60 and 60–100.
        layout.distributors.push_back(
            {name, {x, 40, 90, 70}, {{0, {x + 5, 70, 40, 10}}, {1, {x + 45, 70, 40, 10}}}});
        x += 100.0f;
    }
    // The machine spans 620–710 and the dustbin 720–790, both to the right of the stands and at
    // the same height.
    layout.machines = {{"coffee_black",
                        {620, 40, 90, 130},
                        {{"input", {630, 80, 40, 20}}, {"output", {660, 125, 40, 20}}}},
                       {"dustbin", {720, 40, 70, 60}, {}, 1, true, false}};
    // Each balloon opens to the right of its customer, above the next one.
    layout.customers = {
        {10, 250, 60, 100}, {195, 250, 60, 100}, {380, 250, 60, 100}, {555, 250, 60, 100}};
    return layout;
}

void DayCafe::WriteRoom(const CafeFolder& folder, unsigned clockFrames) {
    ResourceList room;
    // Each quad is named with the room prefix that background.xml below declares, so these three
    // names must match its model names.
    folder.AddQuad(room, "background", "room/wall", {0, 0, 800, 600}, {96, 72, 60});
    folder.AddQuad(room, "background", "room/counter", {0, 0, 800, 120}, {150, 110, 80});
    // This placeholder starts at y 180, just above the coffee machine, which ends at 40+130=170.
    folder.AddQuad(room, "background", "room/frame_coffee", {620, 180, 90, 60}, {60, 60, 70});
    folder.WriteDataText("background/background.xml",
                         "<background resources_prefix=\"room\">\n"
                         "  <model name=\"wall\" additional=\"0\"/>\n"
                         "  <model name=\"counter\" additional=\"0\"/>\n"
                         "  <model name=\"frame_coffee\" additional=\"0\"/>\n"
                         "</background>\n");
    folder.WriteList("background/resources.xml", room);
    ResourceList clock;
    // The clock is an atlas quad with clockFrames face frames; it goes into its own list under
    // game_objects, the second path in kLists.
    CafeObjectsFolder(folder).AddAtlasQuad(clock, "game_objects", "room/clock/model",
                                           {700, 500, 80, 80}, {235, 235, 220}, clockFrames);
    folder.WriteList("game_objects/clock_resources.xml", clock);
}

}  // namespace Mirabon::Testing
