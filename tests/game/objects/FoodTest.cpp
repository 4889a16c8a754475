// Foods assembled from ingredients: stacking places after the recipe, the
// name and price of a complete pile only, refusals, glides and blinks.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/Ingredient.h"
#include "tests/game/support/CafeObjectsFixture.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

class FoodTest : public CafeObjectsFixture {
protected:
    // Each ingredient's place: its picture's layer back to the place, and
    // whether the picture sits at the group's place model or out of sight.
    static std::vector<int> Places(const Food& food) {
        std::vector<int> places;
        for (const Ingredient* ingredient : food.GetIngredients()) {
            // Layers run two per place from 1, so integer division maps layers 1, 3 and 5 to
            // places 0, 1 and 2; an even layer such as 4 would also land on place 1.
            places.push_back((ingredient->GetPicture()->layer - 1) / 2);
        }
        return places;
    }
    // Picture heights come out in the order the ingredients were added, not in place order, so a
    // pile's list can read {10, 0}.
    static std::vector<float> Heights(const Food& food) {
        std::vector<float> heights;
        for (const Ingredient* ingredient : food.GetIngredients()) {
            heights.push_back(ingredient->GetPicture()->position.y);
        }
        return heights;
    }
};

// The cake_13 recipe seen here runs waffle, jelly, chocolate, and places are packed among the
// ingredients present, so chocolate moves when jelly arrives.
TEST_F(FoodTest, APileStacksInRecipeOrderAndIsNamedOnlyWhenComplete) {
    Load();
    Food food(gameData.get(), root);
    ASSERT_TRUE(food.CanAddIngredient("chocolate"));
    food.AddIngredient("chocolate");
    food.AddIngredient("waffle");
    // Chocolate was added first, yet it takes place 1 because the waffle comes before it in the
    // recipe and jelly is still absent.
    EXPECT_EQ(Places(food), (std::vector<int>{1, 0}));
    // Each place is 10 units higher, so place 1 sits at y 10.
    EXPECT_EQ(Heights(food), (std::vector<float>{10, 0}));
    // An incomplete pile carries no name and no price.
    EXPECT_EQ(food.name, "");
    EXPECT_EQ(food.price, 0);
    food.AddIngredient("jelly");
    // Jelly slots in at place 1, pushing chocolate from place 1 to place 2 and its height from 10
    // to 20.
    EXPECT_EQ(Places(food), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Heights(food), (std::vector<float>{20, 0, 10}));
    EXPECT_EQ(food.name, "cake_13");
    EXPECT_EQ(food.price, 20);
    // The cost is the sum of the ingredient costs, counted in the order they were added.
    EXPECT_EQ(food.cost, 4 + 2 + 3);
    EXPECT_FLOAT_EQ(food.size.x, 40.0f);
    // The height is three places of 10 units.
    EXPECT_FLOAT_EQ(food.size.y, 30.0f);

    // Clear zeroes price and cost but leaves the last name in place.
    food.Clear();
    EXPECT_TRUE(food.IsEmpty());
    EXPECT_EQ(food.name, "cake_13");
    EXPECT_EQ(food.price, 0);
    EXPECT_EQ(food.cost, 0);
}

TEST_F(FoodTest, ACompleteFoodThatGrowsIncompleteLosesNameAndPrice) {
    Load();
    Food food(gameData.get(), root);
    // A lone cup already completes its own recipe, so it is named and priced at once.
    food.AddIngredient("coffee_cup");
    EXPECT_EQ(food.name, "coffee_cup");
    EXPECT_EQ(food.price, 1);
    // Cream makes the pile incomplete again, so the name and price drop.
    food.AddIngredient("cream");
    EXPECT_EQ(food.name, "");
    EXPECT_EQ(food.price, 0);
    food.AddIngredient("coffee");
    EXPECT_EQ(food.name, "coffee_cream");
    EXPECT_EQ(food.price, 12);
}

TEST_F(FoodTest, ARecipeInsideAnEarlierOneIsNamedWhenWhole) {
    CafeTables tables = CafeObjectsFolder::Tables();
    // This adds a two-entry cake-group recipe, chocolate then waffle, priced 11.
    tables.foods.push_back({"sandwich", "cake", 11, {{"chocolate"}, {"waffle"}}});
    Load(tables);
    // The order of a customer, built whole from its recipe.
    Food ordered(gameData.get(), root);
    ordered.AddRecipe("sandwich");
    EXPECT_EQ(ordered.name, "sandwich");
    EXPECT_EQ(ordered.price, 11);
    // AddRecipe adds in recipe order, so chocolate lands at place 0 and waffle at place 1.
    EXPECT_EQ(Places(ordered), (std::vector<int>{0, 1}));
    // A pile on its way to the longer recipe is the shorter one meanwhile.
    Food pile(gameData.get(), root);
    pile.AddIngredient("waffle");
    pile.AddIngredient("chocolate");
    // Waffle plus chocolate wholly matches sandwich, so the pile takes that name even though it
    // was built in cake_13's order.
    EXPECT_EQ(pile.name, "sandwich");
    pile.AddIngredient("jelly");
    EXPECT_EQ(pile.name, "cake_13");
    // Once jelly makes cake_13 whole, the places follow cake_13: waffle 0, jelly 1, chocolate 2.
    EXPECT_EQ(Places(pile), (std::vector<int>{0, 2, 1}));
}

TEST_F(FoodTest, ASecondCopyIsRefusedUnlessARecipeListsItTwice) {
    Load();
    Food waffle(gameData.get(), root);
    waffle.AddIngredient("waffle");
    // No recipe here lists waffle twice, so a second waffle is refused.
    EXPECT_FALSE(waffle.CanAddIngredient("waffle"));
    EXPECT_TRUE(waffle.CanAddIngredient("cherry"));
    Food jelly(gameData.get(), root);
    jelly.AddIngredient("jelly");
    // jelly_pair lists jelly twice, so one more is allowed; after that a third is refused.
    EXPECT_TRUE(jelly.CanAddIngredient("jelly"));
    jelly.AddIngredient("jelly");
    EXPECT_FALSE(jelly.CanAddIngredient("jelly"));
    EXPECT_EQ(jelly.name, "jelly_pair");
    Food empty(gameData.get(), root);
    EXPECT_TRUE(empty.CanAddIngredient("cream"));
    // On an empty food, an ingredient is accepted only if some recipe lists it; salt is in none.
    EXPECT_FALSE(empty.CanAddIngredient("salt"));
}

// The visible flags are read at the place an ingredient takes, not at its
// recipe entry: cherry (entry 1, hidden) shows alone at place 0 and hides
// at place 1 beside the waffle.
TEST_F(FoodTest, AHiddenPlaceShowsItsIngredientOnlyAlone) {
    Load();
    Food food(gameData.get(), root);
    // Alone, the cherry takes place 0 at height 0 and stays in view.
    food.AddIngredient("cherry");
    EXPECT_EQ(Heights(food), (std::vector<float>{0}));
    food.AddIngredient("waffle");
    EXPECT_EQ(Places(food), (std::vector<int>{1, 0}));
    // At place 1 beside the waffle, the cherry's picture is moved far off to (20000, 20000).
    EXPECT_EQ(food.GetIngredients()[0]->GetPicture()->position, Vector2(20000, 20000));
    EXPECT_EQ(food.name, "tart");
    // Only the waffle's place counts toward the height, so it is 10, not 20.
    EXPECT_FLOAT_EQ(food.size.y, 10.0f);
}

TEST_F(FoodTest, ARecipeLongerThanAThousandEntriesIsMatchedWhole) {
    CafeTables tables = CafeObjectsFolder::Tables();
    FoodRow longRecipe{"banquet", "feast", 500, {}};
    // This builds 1001 jellies, then cherry at index 1001.
    longRecipe.ingredients.assign(1001, {"jelly"});
    longRecipe.ingredients.push_back({"cherry"});
    tables.foods.push_back(longRecipe);
    Load(tables);
    Food other(gameData.get(), root);
    other.AddIngredient("jelly");
    other.AddIngredient("jelly");
    // The answer is true only if the check reads the banquet recipe through to its last entry,
    // past the first thousand.
    EXPECT_TRUE(other.CanAddIngredient("cherry"));
}

TEST_F(FoodTest, AnIngredientWithoutRecordCostsNothingAndIsLoggedOnce) {
    Load();
    // The log is cleared first so that only this test's errors are counted.
    QuenzaEngine::TestSupport::FreshLog();
    Food food(gameData.get(), root);
    food.AddIngredient("salt");
    // The second salt must not add a second error line.
    food.AddIngredient("salt");
    EXPECT_EQ(food.cost, 0);
    int logged = 0;
    for (const std::string& error : LoggedErrors()) {
        logged += error == "Ingredient \"salt\" has no record" ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
}

TEST_F(FoodTest, AGlideOf600UnitsTakesHalfASecondAndArrivesInOneFrame) {
    Load();
    // The parent sits at (100, 50), so the food's container coordinates are offset by that amount
    // from the positions read through GetPosition.
    QuenzaEngine::GUIWindow* parent = gui->CreateWindow(QuenzaEngine::GUIWindowShown, root);
    parent->position = Vector2(100, 50);
    Food food(gameData.get(), parent);
    food.AddIngredient("waffle");
    // This puts the container at the parent's origin, which is screen (100, 50); the glide to x
    // 700 is then 600 units.
    food.SetPosition(Vector2(0, 0));
    food.MoveTo(Vector2(700, 50));
    int arrivals = 0;
    double arrivedAt = 0.0;
    double time = 0.0;
    for (int frame = 0; frame < 100; ++frame) {
        Frame([&] { food.Update(); });
        time += kCafeFrame;
        // Arrived is set in a single frame only; the count of 1 checks it does not stay raised.
        if (food.arrived) {
            ++arrivals;
            arrivedAt = time;
        }
        // This picks the frame nearest 0.25 s, where a straight half-second glide from x 100 to x
        // 700 is halfway, at 400.
        if (std::fabs(time - 0.25) < kCafeFrame / 2) {
            EXPECT_NEAR(food.GetPosition().x, 400.0f, 12.0f);
        }
    }
    EXPECT_EQ(arrivals, 1);
    // The 1e-4 slack absorbs rounding in the summed frame times.
    EXPECT_GE(arrivedAt, 0.5 - 1e-4);
    EXPECT_LT(arrivedAt, 0.5 + kCafeFrame);
    EXPECT_EQ(food.GetPosition(), Vector2(700, 50));
    // 700 − 100 and 50 − 50 give the container's place inside the parent.
    EXPECT_EQ(food.GetContainer()->position, Vector2(600, 0));

    // A move to the spot the food already occupies still reports arrival after one frame.
    food.MoveTo(Vector2(700, 50));
    Frame([&] { food.Update(); });
    EXPECT_TRUE(food.arrived);
    gui->RemoveWindow(parent);
}

TEST_F(FoodTest, ABlinkPulsesRedForAbout118SecondsThenHoverTurnsGreen) {
    Load();
    Food food(gameData.get(), root);
    food.AddIngredient("jelly");
    Ingredient& jelly = *food.GetIngredients()[0];
    // The blink targets the ingredient at index 0, the only one in the pile.
    food.BlinkIngredient(0);
    double time = 0.0;
    double endedAt = 0.0;
    float peak = 0.0f;
    // The loop stops at the first frame after the blink ends, or after 150 frames.
    for (int frame = 0; frame < 150 && endedAt == 0.0; ++frame) {
        Frame([&] {
            // Highlight is called every frame as a hover would be; during the blink the colour
            // stays red.
            food.Highlight();
            food.Update();
        });
        time += kCafeFrame;
        peak = std::max(peak, jelly.GetHighlight());
        if (jelly.IsBlinking()) {
            EXPECT_EQ(jelly.GetSelection()->GetColor().r, 1.0f);
            EXPECT_EQ(jelly.GetSelection()->GetColor().g, 0.0f);
        } else {
            endedAt = time;
        }
    }
    // The pulse must reach almost full strength at least once.
    EXPECT_GT(peak, 0.99f);
    // 3 × 1.5707964 / 4 ≈ 1.178 s is the expected blink length, within one frame.
    EXPECT_NEAR(endedAt, 3.0 * 1.5707964 / 4.0, kCafeFrame);
    // After the blink, 0.3 s of hover is long enough for the highlight to reach 1 and the colour
    // to turn green.
    Frames(0.3, [&] {
        food.Highlight();
        food.Update();
    });
    EXPECT_EQ(jelly.GetHighlight(), 1.0f);
    EXPECT_EQ(jelly.GetSelection()->GetColor().g, 1.0f);
    EXPECT_TRUE(jelly.GetSelection()->visible);
}

}  // namespace
}  // namespace Mirabon::Testing
