/*
 * Builds five XML documents as strings from the catalogue's tables, plus a fixed levels document,
 * and adds each one to the data set as a packed file. Number and Attribute format every value, and
 * each …Xml function walks one or more catalogue lists in order and concatenates elements.
 * Catalogue names become element names, and names and values go into the text as they stand, so
 * each must already be valid XML. AddGameObjects is the only entry point and runs the builders one
 * after another.
 */
#include "tools/mkdata/GameObjects.h"

#include <cstdio>
#include <string>

#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/DataSet.h"

namespace Tools {

namespace {

// Formats with %g: at most six significant digits and no trailing zeros, so 2.5 gives "2.5" and
// 30.0 gives "30". Thirty-two characters hold any float written this way.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Yields ` name="value"` with a leading space, so calls can be appended straight after a tag name
// or after one another.
std::string Attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + value + "\"";
}

std::string Attribute(const std::string& name, int value) {
    return Attribute(name, std::to_string(value));
}

// Ingredients become empty elements carrying their cost. Each food holds one child element per
// ingredient, each with visible="1".
std::string ProvisionsXml() {
    std::string text = "<provisions>\n  <ingredients>\n";
    for (const IngredientEntry& ingredient : Ingredients()) {
        text += "    <" + ingredient.name + Attribute("cost", ingredient.cost) + "/>\n";
    }
    text += "  </ingredients>\n  <food>\n";
    for (const FoodEntry& food : Foods()) {
        // The boolean is written as 0 or 1, as must_order is in CustomersXml.
        text += "    <" + food.name + Attribute("group", food.group) +
                Attribute("cost", food.cost) + Attribute("can_order", food.canOrder ? 1 : 0) + ">";
        for (const std::string& ingredient : food.ingredients) {
            text += "<" + ingredient + Attribute("visible", 1) + "/>";
        }
        text += "</" + food.name + ">\n";
    }
    return text + "  </food>\n</provisions>\n";
}

std::string MachineXml(const std::string& name, int layer,
                       const std::vector<std::pair<std::string, std::string>>& productions,
                       bool animated) {
    // Every food stays in view: the input while the machine works on it, the
    // product until it is taken.
    std::string text = "    <" + name + Attribute("layer", layer) + ">\n      <productions" +
                       Attribute("hide_input", 0) + ">";
    for (const auto& [input, output] : productions) {
        text += "<p" + Attribute("input", input) + Attribute("output", output) + "/>";
    }
    text += "</productions>\n      <animations>";
    // Machines without animation still get an empty <animations> element. With animation, the
    // frames run from 0 to kMachineFrames - 1: eight frames would give end_frame="7".
    if (animated) {
        text += "<a" + Attribute("group", "") + Attribute("layer", "lower") +
                Attribute("start_frame", 0) +
                Attribute("end_frame", static_cast<int>(kMachineFrames - 1)) +
                Attribute("time", Number(kMachineTime)) + "/>";
    }
    return text + "</animations>\n    </" + name + ">\n";
}

// The room's day length, then a distributor for each ingredient marked distributed, named after
// and serving that ingredient.
std::string RoomXml() {
    std::string text = "<room" + Attribute("day_time", Number(kDayTime)) + ">\n  <distributors>\n";
    for (const IngredientEntry& ingredient : Ingredients()) {
        if (ingredient.distributed) {
            text += "    <" + ingredient.name + Attribute("ingredient", ingredient.name) + "/>\n";
        }
    }
    text += "  </distributors>\n  <automatic_machines>\n";
    // The dustbin comes first, on layer 6, with no productions and no animation. Every catalogue
    // machine follows on layer 2 and is animated.
    text += MachineXml("dustbin", 6, {}, false);
    for (const MachineEntry& machine : Machines()) {
        text += MachineXml(machine.name, 2, machine.productions, true);
    }
    return text + "  </automatic_machines>\n</room>\n";
}

// The mood time range comes first, then each customer kind with the food groups it picks from and
// whether an order from each group is required.
std::string CustomersXml() {
    std::string text = "<customers" + Attribute("min_mood_time", Number(kMinMoodTime)) +
                       Attribute("max_mood_time", Number(kMaxMoodTime)) + ">\n";
    for (const CustomerEntry& kind : CustomerKinds()) {
        text += "  <customer" + Attribute("name", kind.name) + ">";
        for (const CustomerGroup& group : kind.groups) {
            text += "<g" + Attribute("group", group.group) +
                    Attribute("must_order", group.mustOrder ? 1 : 0) + "/>";
        }
        text += "</customer>\n";
    }
    return text + "</customers>\n";
}

std::string CharacterXml() {
    std::string text = "<character>\n  <mood" + Attribute("day_change", Number(kDayMoodChange)) +
                       Attribute("build_change", Number(kBuildMoodChange)) +
                       "/>\n  <qualification>\n";
    // One <l> per qualification step, in catalogue order. The unsigned tip count is cast to int to
    // choose the integer Attribute overload.
    for (unsigned tips : QualificationSteps()) {
        text += "    <l" + Attribute("tips", static_cast<int>(tips)) + "/>\n";
    }
    text += "  </qualification>\n  <automatic_machines>\n";
    for (const MachineEntry& machine : Machines()) {
        text += "    <" + machine.name + Attribute("qualification", machine.qualification) +
                Attribute("cost", machine.cost) + "/>\n";
    }
    // Each café class becomes an unnamed <c> element, so its position in the list is all that
    // tells the classes apart.
    text += "  </automatic_machines>\n  <cafe_classes>\n";
    for (const CafeClassEntry& cafeClass : CafeClasses()) {
        text += "    <c" + Attribute("cost_multiplier", Number(cafeClass.costMultiplier)) +
                Attribute("day_multiplier", Number(cafeClass.dayMultiplier)) + "/>\n";
    }
    return text + "  </cafe_classes>\n</character>\n";
}

std::string HouseUpgradesXml() {
    std::string text = "<upgrades>\n";
    for (const HouseUpgradeEntry& upgrade : HouseUpgrades()) {
        text += "  <" + upgrade.name + Attribute("cost", upgrade.cost) + ">";
        // Prerequisites are written as empty child elements named after the required upgrades.
        for (const std::string& required : upgrade.prerequisites) {
            text += "<" + required + "/>";
        }
        text += "</" + upgrade.name + ">\n";
    }
    return text + "</upgrades>\n";
}

// All five game-object documents share one description and the "GameData" type.
void AddXml(DataSet& dataSet, const std::string& path, const std::string& text) {
    dataSet.AddPacked(path, "game objects", "GameData", text);
}

}  // namespace

void AddGameObjects(DataSet& dataSet) {
    AddXml(dataSet, "game_objects\\provisions.xml", ProvisionsXml());
    AddXml(dataSet, "game_objects\\room.xml", RoomXml());
    AddXml(dataSet, "game_objects\\customers.xml", CustomersXml());
    AddXml(dataSet, "game_objects\\character.xml", CharacterXml());
    AddXml(dataSet, "house\\upgrades.xml", HouseUpgradesXml());
    // Paths use backslashes as separators. The levels document is fixed text: a single "cafe"
    // stage with a single "day" level, loaded by "LevelManager".
    dataSet.AddPacked("levels\\levels.xml", "levels", "LevelManager",
                      "<levels>\n  <stage name=\"cafe\">\n    <level name=\"day\"/>\n  </stage>\n"
                      "</levels>\n");
}

}  // namespace Tools
