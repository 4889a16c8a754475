// Building a working day from the profile and the game data: which
// machines, stands, products and customers the day has, its length, the
// fallbacks for a profile the data does not match, and the lessons rearmed.

#include <gtest/gtest.h>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/GameDataRecords.h"
#include "game/gameplay/OrderManager.h"
#include "tests/game/support/DayDriver.h"

namespace Mirabon::Testing {
namespace {

using Names = std::vector<std::string>;

// The day café with a cream coffee made from the black coffee by a machine
// of its own, a cream stand that needs that machine, and a second waffle
// stand that stands only beside the black coffee machine.
CafeTables CreamCafe() {
    CafeTables tables = DayCafe::Tables();
    tables.ingredients.push_back({"cream", 2});
    tables.foods.push_back({"coffee_cream", "coffee", 12, {{"coffee_cup"}, {"coffee"}, {"cream"}}});
    tables.distributors.push_back({"cream", "cream", Names{"coffee_cream"}});
    tables.distributors.push_back({"waffle_box", "cracker_waffle", Names{"coffee_black"}});
    tables.machines.push_back({"coffee_cream", 2, false, {{"coffee_black", "coffee_cream"}}, {}});
    return tables;
}

CafeObjectsLayout CreamLayout() {
    CafeObjectsLayout layout = DayCafe::Layout();
    layout.distributors.push_back({"waffle_box", {520, 300, 90, 70}, {{0, {525, 330, 40, 10}}}});
    layout.machines.push_back({"coffee_cream",
                               {520, 180, 90, 130},
                               {{"input", {530, 220, 40, 20}}, {"output", {560, 260, 40, 20}}}});
    return layout;
}

Names KindNames(const CustomerManager& flow) {
    Names names;
    for (const CustomerInfo* kind : flow.GetKinds()) {
        names.push_back(kind->name);
    }
    return names;
}

TEST(GameLogicTest, TheDayIsBuiltFromTheMachinesBought) {
    const Names hand = {"cracker_waffle", "jelly_green", "cracker_chocolate", "cracker_fancy",
                        "jelly_red"};
    // The waffles are needed on every day, but their box comes only with its machine.
    Names withCups = hand;
    withCups.push_back("coffee_cup");
    withCups.push_back("waffle_box");
    const struct {
        const char* name;
        Names bought;
        Names room;
        Names stands;
        Names groups;
        Names kinds;
        float length;
        const char* logged;
    } cases[] = {
        {"nothing bought",
         {},
         {"dustbin"},
         hand,
         {"cake", "jelly"},
         {"walker", "runner"},
         60.0f,
         nullptr},
        {"the coffee machine",
         {"coffee_black"},
         {"dustbin", "coffee_black"},
         withCups,
         {"cake", "coffee", "jelly"},
         {"walker", "runner", "sipper"},
         66.0f,
         nullptr},
        // Its input comes from a machine that is not there: nothing of it is sold.
        {"the cream machine alone",
         {"coffee_cream"},
         {"dustbin", "coffee_cream"},
         hand,
         {"cake", "jelly"},
         {"walker", "runner"},
         66.0f,
         nullptr},
        // No food that goes into a machine or a hand needs cream: no cream stand.
        {"both coffee machines",
         {"coffee_black", "coffee_cream"},
         {"dustbin", "coffee_black", "coffee_cream"},
         withCups,
         {"cake", "coffee", "jelly"},
         {"walker", "runner", "sipper"},
         72.0f,
         nullptr},
        {"a machine the data does not know",
         {"coffee_black", "popcorn"},
         {"dustbin", "coffee_black"},
         withCups,
         {"cake", "coffee", "jelly"},
         {"walker", "runner", "sipper"},
         72.0f,
         "The bought machine \"popcorn\" is unknown; it stays out of the room"},
        {"more machines than cafe classes",
         {"coffee_black", "coffee_cream", "coffee_black"},
         {"dustbin", "coffee_black", "coffee_cream", "coffee_black"},
         withCups,
         {"cake", "coffee", "jelly"},
         {"walker", "runner", "sipper"},
         72.0f,
         "There is no cafe class 3; the last one is used"},
    };
    DayDriver day(CreamCafe(), CreamLayout());
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile.boughtMachines = c.bought;
        GameLogic& logic = day.StartDay();
        EXPECT_EQ(logic.GetRoomNames(), c.room);
        EXPECT_EQ(logic.GetMachines().size(), c.room.size());
        EXPECT_EQ(logic.GetDistributorNames(), c.stands);
        EXPECT_EQ(logic.GetOrders()->GetGroups(), c.groups);
        EXPECT_EQ(KindNames(*logic.GetCustomers()), c.kinds);
        EXPECT_FLOAT_EQ(logic.GetDayLength(), c.length);
        EXPECT_EQ(logic.GetDayNumber(), 4u);
        EXPECT_FALSE(logic.IsTimerPaused());
        if (c.logged != nullptr) {
            EXPECT_NE(day.Player().Driver().ReadLog().find(c.logged), std::string::npos);
        }
    }
}

TEST(GameLogicTest, TheRoomObjectsAreDrawnOverTheRoomsPicture) {
    DayDriver day;
    day.CreateProfile(L"Ann").daysCompleted = 1;
    GameLogic& logic = day.StartDay();
    EXPECT_EQ(logic.GetRootWindow()->parent, logic.GetBackground()->GetFrontWindow());
}

TEST(GameLogicTest, AnUnfinishedLessonIsRearmedWhenTheDayIsBuilt) {
    const std::uint32_t firstDay = 0x3FEu;                 // tips 1 to 9
    const std::uint32_t coffeeBegun = firstDay | 0x1C00u;  // and tips 10 to 12
    const std::uint32_t everything = 0x7FFFFEu;            // tips 1 to 22
    const struct {
        std::uint32_t day;
        std::uint32_t shown;
        std::uint32_t after;
    } cases[] = {{0, firstDay, 0},
                 {0, 0x2u, 0},
                 {3, coffeeBegun, 0},
                 {3, firstDay, firstDay},
                 {3, everything, everything},
                 {0, 0, 0}};
    DayDriver day;
    Profile& profile = day.CreateProfile(L"Ann");
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " tips " + std::to_string(c.shown));
        profile.daysCompleted = c.day;
        profile.tutorialBits = c.shown;
        profile.Save();
        day.StartDay();
        EXPECT_EQ(profile.tutorialBits, c.after);
        EXPECT_EQ(day.ReloadProfile()->tutorialBits, c.after) << "saved";
    }
}

}  // namespace
}  // namespace Mirabon::Testing
