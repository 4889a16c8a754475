// Orders over many seeds: the drink rule, the item counts of the size cycle,
// the ready products, the cream rule and the tutorial's scripted orders.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "framework/Tutorial.h"
#include "game/gameplay/Order.h"
#include "game/gameplay/OrderManager.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/game/support/CafeFixture.h"

namespace Mirabon::Testing {
namespace {

// Each statistical test repeats over this many seeds, reseeding the random generator each time.
constexpr int kSeeds = 500;

class OrderManagerTest : public CafeFixture {
protected:
    void SetUp() override {
        CafeFixture::SetUp();
        // The profile manager needs its save folder to exist, and the tutorial reads tips through
        // the selected profile.
        std::filesystem::create_directories(temp.Native("save"));
        profiles = std::make_unique<GameFramework::Testing::TestProfileManager>(temp.Path("save"));
        profiles->SelectProfile(profiles->CreateProfile(L"Tester"), false);
        tutorial = std::make_unique<GameFramework::Tutorial>(profiles.get());
    }
    void DestroyServices() override {
        // The tutorial goes before the profiles, since it was built with profiles.get().
        tutorial.reset();
        profiles.reset();
        CafeFixture::DestroyServices();
    }

    // Foods of the groups cake, jelly, soda and coffee (or the given foods);
    // balloons of three places.
    void LoadFoods(const std::vector<CustomerRow>& customers, std::vector<FoodRow> foods = {}) {
        CafeTables tables;
        tables.ingredients = {{"a"}, {"b"}};
        if (foods.empty()) {
            foods = {{"cake", "cake", 5, {{"a"}}},
                     {"cake_big", "cake", 5, {{"a"}, {"a"}}},
                     {"jelly", "jelly", 5, {{"b"}}},
                     {"soda", "soda", 5, {{"b"}, {"b"}}},
                     {"coffee_black", "coffee", 5, {{"a"}, {"a"}, {"b"}}}};
        }
        tables.foods = foods;
        tables.customers = customers;
        // One default cafe class entry is given.
        tables.cafeClasses = {{}};
        folder.WriteGameObjects(tables);
        ResourceList list;
        // This writes the balloon pictures for places 00, 01 and 02, one quad each, all named
        // cake.
        for (int place = 0; place < 3; ++place) {
            folder.AddQuad(list, "game_objects",
                           "customers/balloon/place_0" + std::to_string(place) + "/cake",
                           {0, 0, 1, 1}, {0, 0, 0});
        }
        folder.WriteList("game_objects/customers_resources.xml", list);
        LoadGameData(Loading::AllAtOnce, {"data\\game_objects\\customers_resources.xml"});
    }
    // A manager of a later day with every tip shown and all foods registered.
    std::unique_ptr<OrderManager> Manager(int days = 3) {
        // Tips 3, 6 and 16 gate the scripted tutorial orders, so marking them shown lets a manager
        // draw random orders.
        for (int tip : {3, 6, 16}) {
            // Only tips not yet shown are marked.
            if (!tutorial->IsTipShown(tip)) {
                tutorial->MarkTipShown(tip);
            }
        }
        auto manager = std::make_unique<OrderManager>(gameData.get(), tutorial.get(), days);
        for (const FoodInfo* food : gameData->foods) {
            manager->RegisterFood(food->name);
        }
        return manager;
    }
    std::string GroupOf(const std::string& food) const { return gameData->FindFood(food)->group; }
    bool Has(const Order& order, const std::string& group) const {
        return std::any_of(order.foods.begin(), order.foods.end(),
                           [&](const std::string& f) { return GroupOf(f) == group; });
    }

    std::unique_ptr<GameFramework::Testing::TestProfileManager> profiles;
    std::unique_ptr<GameFramework::Tutorial> tutorial;
};

TEST_F(OrderManagerTest, SodaAndCoffeeComeTogetherOnlyWhenBothMustBeOrdered) {
    // The second field of each group entry marks it as one that must be ordered.
    LoadFoods({{"optional", {{"soda"}, {"coffee"}}},
               {"soda_first", {{"soda", true}, {"coffee"}}},
               {"both", {{"soda", true}, {"coffee", true}}}});
    int bothTogether = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        QuenzaEngine::SetRandomSeed(static_cast<unsigned>(seed));
        auto manager = Manager();
        const Order* optional = manager->CreateOrder(*gameData->customers[0]);
        EXPECT_FALSE(Has(*optional, "soda") && Has(*optional, "coffee"));
        const Order* sodaFirst = manager->CreateOrder(*gameData->customers[1]);
        EXPECT_TRUE(Has(*sodaFirst, "soda"));
        EXPECT_FALSE(Has(*sodaFirst, "coffee"));
        const Order* both = manager->CreateOrder(*gameData->customers[2]);
        // With both groups required, soda and coffee must appear together for at least one seed.
        bothTogether += Has(*both, "soda") && Has(*both, "coffee") ? 1 : 0;
    }
    EXPECT_GT(bothTogether, 0);
}

TEST_F(OrderManagerTest, ItemCountsFollowTheTwoGroupCycleWithinTheUsableCount) {
    LoadFoods({{"two", {{"cake"}, {"jelly"}}}, {"one", {{"soda"}}}});
    // The 18-step cycle of item counts; the starting step varies by seed.
    const std::vector<std::size_t> cycle = {1, 2, 1, 2, 2, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2, 2};
    for (int seed = 0; seed < kSeeds; ++seed) {
        QuenzaEngine::SetRandomSeed(static_cast<unsigned>(seed));
        auto manager = Manager();
        std::vector<std::size_t> counts;
        for (int i = 0; i < 18; ++i) {
            const Order* order = manager->CreateOrder(*gameData->customers[0]);
            counts.push_back(order->foods.size());
            if (order->foods.size() == 2) {
                // A two-item order keeps the customer's group order, cake then jelly.
                EXPECT_EQ(GroupOf(order->foods[0]), "cake");
                EXPECT_EQ(GroupOf(order->foods[1]), "jelly");
            }
        }
        bool found = false;
        // Every rotation is tried; for example, start 1 expects the counts 2, 1, 2, 2 and so on.
        for (std::size_t start = 0; start < 18 && !found; ++start) {
            bool same = true;
            for (std::size_t i = 0; i < 18 && same; ++i) {
                same = counts[i] == cycle[(start + i) % 18];
            }
            found = same;
        }
        EXPECT_TRUE(found) << "seed " << seed;
        // A customer with a single group gets one item even where the cycle says two.
        EXPECT_EQ(manager->CreateOrder(*gameData->customers[1])->foods.size(), 1u);
    }
}

TEST_F(OrderManagerTest, AReadyProductIsTakenAboutHalfTheTimeAndPopped) {
    LoadFoods({{"coffee_only", {{"coffee"}}}});
    int taken = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        QuenzaEngine::SetRandomSeed(static_cast<unsigned>(seed));
        auto manager = Manager();
        manager->AddReadyFood("coffee_black");
        manager->AddReadyFood("unknown");
        // The unknown and empty names are not kept, so only coffee is ready.
        manager->AddReadyFood("");
        const std::size_t coffee = 3;
        // Index 3 is the coffee group in the manager's group list.
        ASSERT_EQ(manager->GetGroups()[coffee], "coffee");
        ASSERT_EQ(manager->GetReadyFoods(coffee).size(), 1u);
        manager->CreateOrder(*gameData->customers[0]);
        taken += manager->GetReadyFoods(coffee).empty() ? 1 : 0;
    }
    // Taking the ready coffee must happen on more than 200 and fewer than 300 of the 500 seeds.
    EXPECT_GT(taken, kSeeds * 4 / 10);
    EXPECT_LT(taken, kSeeds * 6 / 10);
}

// Each group has a cream food and a plain one: three cream items would stay
// three if none were redrawn and fall to one if all were.
TEST_F(OrderManagerTest, OfThreeCreamItemsExactlyOneIsRedrawn) {
    std::vector<FoodRow> foods;
    for (const std::string group : {"x", "y", "z"}) {
        foods.push_back({group + "_with_cream_", group, 5, {{"a"}}});
        foods.push_back({group + "_plain", group, 5, {{"b"}}});
    }
    LoadFoods({{"sweet", {{"x", true}, {"y", true}, {"z", true}}}}, foods);
    int twoCream = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        QuenzaEngine::SetRandomSeed(static_cast<unsigned>(seed));
        auto manager = Manager();
        const Order* order = manager->CreateOrder(*gameData->customers[0]);
        const auto cream = std::count_if(
            order->foods.begin(), order->foods.end(),
            [](const std::string& f) { return f.find("_with_cream_") != std::string::npos; });
        // No seed may keep all three cream foods.
        EXPECT_LE(cream, 2) << "seed " << seed;
        // At least one seed must redraw exactly one item and still keep three items.
        twoCream += cream == 2 && order->foods.size() == 3 ? 1 : 0;
    }
    EXPECT_GT(twoCream, 0);
}

TEST_F(OrderManagerTest, TheTutorialOrdersComeFirst) {
    LoadFoods({{"any", {{"cake"}}}}, {{"cake_13", "cake", 5, {{"a"}}},
                                      {"cake_07", "cake", 5, {{"b"}}},
                                      {"coffee_black", "coffee", 5, {{"a"}, {"b"}}}});
    // Day 0 with no tips marked gets the scripted orders, one per tip step.
    OrderManager first(gameData.get(), tutorial.get(), 0);
    first.RegisterFood("coffee_black");
    EXPECT_EQ(first.CreateOrder(*gameData->customers[0])->foods,
              std::vector<std::string>{"cake_13"});
    tutorial->MarkTipShown(3);
    EXPECT_EQ(first.CreateOrder(*gameData->customers[0])->foods,
              std::vector<std::string>{"cake_07"});
    tutorial->MarkTipShown(6);
    // The scripted coffee follows tip 6, after the two cakes.
    EXPECT_EQ(first.CreateOrder(*gameData->customers[0])->foods,
              std::vector<std::string>{"coffee_black"});
    tutorial->MarkTipShown(16);
    // Once tip 16 is shown, the script is over and this day-0 manager returns no order.
    EXPECT_EQ(first.CreateOrder(*gameData->customers[0]), nullptr);
    // Only the three scripted orders were kept.
    EXPECT_EQ(first.GetOrders().size(), 3u);
}

TEST_F(OrderManagerTest, ACustomerWithoutAGroupOfTodayGetsNoOrderAndOneError) {
    LoadFoods({{"picky", {{"pasta"}}}});
    auto manager = Manager();
    // The log is cleared after Manager so only CreateOrder's errors are counted.
    QuenzaEngine::TestSupport::FreshLog();
    EXPECT_EQ(manager->CreateOrder(*gameData->customers[0]), nullptr);
    EXPECT_EQ(manager->CreateOrder(*gameData->customers[0]), nullptr);
    // The second failing call adds no further error.
    EXPECT_EQ(LoggedErrors().size(), 1u);
    EXPECT_TRUE(manager->GetOrders().empty());
}

}  // namespace
}  // namespace Mirabon::Testing
