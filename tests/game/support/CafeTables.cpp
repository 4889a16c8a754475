/*
 * Turns the café tables into XML text by plain string building. Small helpers write one attribute,
 * an optional attribute or a run of empty elements. Row writers build one food, distributor or
 * machine element, and the five file functions wrap the rows in their root and section elements.
 * Values go through an ostringstream in its default format, so numbers and bools appear as the
 * stream prints them. Small fills one set of tables that all five functions can write.
 */
#include "tests/game/support/CafeTables.h"

#include <sstream>

namespace Mirabon::Testing {

namespace {

// name="value" with a leading blank.
template <class T>
std::string Attribute(const std::string& name, const T& value) {
    // In the default stream format, 2.0f is written as "2", -0.05f as "-0.05", and a bool as "1"
    // or "0" rather than "true" or "false".
    std::ostringstream text;
    text << ' ' << name << "=\"" << value << '"';
    return text.str();
}

template <class T>
std::string OptionalAttribute(const std::string& name, const std::optional<T>& value) {
    // An empty optional gives an empty string, so the attribute, leading blank included, is left
    // out.
    return value ? Attribute(name, *value) : std::string();
}

std::string EmptyElements(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        // For example, {"porch_left", "porch_right"} gives "<porch_left/><porch_right/>"; an empty
        // list gives nothing.
        text += "<" + name + "/>";
    }
    return text;
}

std::string Food(const FoodRow& food) {
    // The food's name is the element's tag and each ingredient is an empty child. The cake of
    // Small gives <cake group="cake" cost="15"><cracker/><jelly/></cake>, indented four blanks and
    // ending the line.
    std::string text = "    <" + food.name + Attribute("group", food.group) +
                       Attribute("cost", food.cost) +
                       OptionalAttribute("can_order", food.canOrder) + ">";
    for (const RecipeRow& ingredient : food.ingredients) {
        text += "<" + ingredient.name + OptionalAttribute("visible", ingredient.visible) + "/>";
    }
    return text + "</" + food.name + ">\n";
}

std::string Distributor(const DistributorRow& distributor) {
    std::string text = "    <" + distributor.name + Attribute("ingredient", distributor.ingredient);
    // With no list at all, the element is self-closing. A list, even an empty one, gives the
    // nested element, as in the coffee cup's
    // <automatic_machines><coffee_black/></automatic_machines>.
    if (!distributor.requiredMachines) {
        return text + "/>\n";
    }
    return text + "><automatic_machines>" + EmptyElements(*distributor.requiredMachines) +
           "</automatic_machines></" + distributor.name + ">\n";
}

std::string Machine(const MachineRow& machine) {
    // layer and hide_input appear only when set. The dustbin of Small writes layer="6" and no
    // hide_input, while the coffee machine writes layer="2" hide_input="0".
    std::string text = "    <" + machine.name + OptionalAttribute("layer", machine.layer) + ">\n";
    text += "      <productions" + OptionalAttribute("hide_input", machine.hideInput) + ">";
    for (const ProductionRow& production : machine.productions) {
        text += "<p" + Attribute("input", production.input) +
                Attribute("output", production.output) + "/>";
    }
    text += "</productions>\n      <animations>";
    // Each animation writes all five attributes, an empty group as group="". The coffee machine's
    // row gives <a group="" layer="lower upper" start_frame="0" end_frame="20" time="2"/>.
    for (const AnimationRow& animation : machine.animations) {
        text += "<a" + Attribute("group", animation.group) + Attribute("layer", animation.layer) +
                Attribute("start_frame", animation.startFrame) +
                Attribute("end_frame", animation.endFrame) + Attribute("time", animation.time) +
                "/>";
    }
    return text + "</animations>\n    </" + machine.name + ">\n";
}

}  // namespace

CafeTables CafeTables::Small() {
    CafeTables tables;
    tables.ingredients = {{"cracker", 2}, {"jelly", 3}, {"coffee_cup", 1}};
    tables.foods = {{"cake", "cake", 15, {{"cracker"}, {"jelly"}}},
                    {"coffee_cup", "coffee", 1, {{"coffee_cup"}}, false},
                    {"coffee_black", "coffee", 8, {{"coffee_cup"}}}};
    tables.distributors = {{"cracker", "cracker", {}},
                           {"jelly", "jelly", {}},
                           {"coffee_cup", "coffee_cup", std::vector<std::string>{"coffee_black"}}};
    // The positional fields follow MachineRow: name, layer, hideInput, productions, animations.
    // The dustbin's empty braces leave hide_input unset and its lists empty.
    tables.machines = {{"dustbin", 6, {}, {}, {}},
                       {"coffee_black",
                        2,
                        false,
                        {{"coffee_cup", "coffee_black"}},
                        {{"", "lower upper", 0, 20, 2.0f}}}};
    // mustOrder true is written as must_order="1"; the cake groups leave the attribute out.
    tables.customers = {{"walker", {{"cake"}, {"coffee", true}}}, {"runner", {{"cake"}}}};
    tables.qualificationTips = {0, 50, 100};
    tables.machineUpgrades = {{"coffee_black", 0, 200}};
    tables.cafeClasses = {{1.0f, 1.0f}, {1.2f, 1.1f}};
    tables.houseUpgrades = {{"porch", 400, {"porch_left", "porch_right"}}};
    return tables;
}

std::string ProvisionsXml(const CafeTables& tables) {
    std::string text = "<provisions>\n  <ingredients>\n";
    for (const IngredientRow& ingredient : tables.ingredients) {
        text += "    <" + ingredient.name + Attribute("cost", ingredient.cost) + "/>\n";
    }
    text += "  </ingredients>\n  <food>\n";
    for (const FoodRow& food : tables.foods) {
        text += Food(food);
    }
    return text + "  </food>\n</provisions>\n";
}

std::string RoomXml(const CafeTables& tables) {
    // Distributors come before machines, with each section indented two blanks and each row four.
    std::string text = "<room" + Attribute("day_time", tables.dayTime) + ">\n  <distributors>\n";
    for (const DistributorRow& distributor : tables.distributors) {
        text += Distributor(distributor);
    }
    text += "  </distributors>\n  <automatic_machines>\n";
    for (const MachineRow& machine : tables.machines) {
        text += Machine(machine);
    }
    return text + "  </automatic_machines>\n</room>\n";
}

std::string CustomersXml(const CafeTables& tables) {
    std::string text = "<customers" + Attribute("min_mood_time", tables.minMoodTime) +
                       Attribute("max_mood_time", tables.maxMoodTime) + ">\n";
    for (const CustomerRow& customer : tables.customers) {
        text += "  <customer" + Attribute("name", customer.name) + ">";
        for (const CustomerGroupRow& group : customer.groups) {
            text += "<g" + Attribute("group", group.group) +
                    OptionalAttribute("must_order", group.mustOrder) + "/>";
        }
        text += "</customer>\n";
    }
    return text + "</customers>\n";
}

std::string CharacterXml(const CafeTables& tables) {
    std::string text = "<character>\n  <mood" + Attribute("day_change", tables.dayMoodChange) +
                       Attribute("build_change", tables.buildMoodChange) + "/>\n  <qualification>";
    // Each level is written as given, one <l> per entry, in order.
    for (unsigned tips : tables.qualificationTips) {
        text += "<l" + Attribute("tips", tips) + "/>";
    }
    text += "</qualification>\n  <automatic_machines>";
    for (const MachineUpgradeRow& upgrade : tables.machineUpgrades) {
        text += "<" + upgrade.name + Attribute("qualification", upgrade.qualification) +
                Attribute("cost", upgrade.cost) + "/>";
    }
    text += "</automatic_machines>\n  <cafe_classes>";
    for (const CafeClassRow& cafeClass : tables.cafeClasses) {
        // The second class of Small writes cost_multiplier="1.2" day_multiplier="1.1".
        text += "<c" + Attribute("cost_multiplier", cafeClass.costMultiplier) +
                Attribute("day_multiplier", cafeClass.dayMultiplier) + "/>";
    }
    return text + "</cafe_classes>\n</character>\n";
}

std::string HouseUpgradesXml(const CafeTables& tables) {
    std::string text = "<upgrades>\n";
    for (const HouseUpgradeRow& upgrade : tables.houseUpgrades) {
        // A house upgrade lists its parts as empty children of its element, as in <porch
        // cost="400"><porch_left/><porch_right/></porch>.
        text += "  <" + upgrade.name + Attribute("cost", upgrade.cost) + ">" +
                EmptyElements(upgrade.parts) + "</" + upgrade.name + ">\n";
    }
    return text + "</upgrades>\n";
}

}  // namespace Mirabon::Testing
