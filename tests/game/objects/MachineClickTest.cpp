// Automatic machines played by clicks: the dustbin, production with its
// animations by group and layer, swapping, merging and taking products, a
// hidden input, and the pass-through machine announcing its product.

#include <gtest/gtest.h>

#include "engine/core/MessageManager.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/Ingredient.h"
#include "game/gameplay/OrderManager.h"
#include "tests/game/support/CafeFixture.h"
#include "tests/game/support/CafePlayer.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

// The test below shows table row 1 to be the coffee machine's row.
CafeTables WithHiddenInput() {
    CafeTables tables = CafeObjectsFolder::Tables();
    tables.machines[1].hideInput = true;
    return tables;
}

class MachineClickTest : public ::testing::Test {
protected:
    // Derived fixtures pass altered tables or layouts; the defaults serve every other test.
    explicit MachineClickTest(const CafeTables& tables = CafeObjectsFolder::Tables(),
                              const CafeObjectsLayout& layout = CafeObjectsFolder::Layout())
        : player(tables, layout) {
        // The cursor and the order manager are built before the machines, which take cursor.get()
        // and orders.get().
        cursor = std::make_unique<CursorFood>(player.Data(), player.Root());
        // The order manager is given no tutorial and a day count of 3.
        orders = std::make_unique<OrderManager>(player.Data(), nullptr, 3);
        for (const FoodInfo* food : player.Data()->foods) {
            // Every food is registered so that a product handed to the order manager can be listed
            // as ready.
            orders->RegisterFood(food->name);
        }
        // The order of these names fixes the indices used by Dustbin, Coffee and IceCream below.
        for (const char* name : {"dustbin", "coffee_black", "ice_cream"}) {
            machines.push_back(std::make_unique<AutomaticMachine>(
                player.Audio(), player.Data(), cursor.get(), player.Root(), orders.get(), name));
        }
        // Each frame updates the machines first and then the cursor.
        player.update = [this] {
            for (auto& machine : machines) {
                machine->Update();
            }
            cursor->Update();
        };
        // One frame is run so the machines settle before a test clicks.
        player.RunFrames(1);
    }
    ~MachineClickTest() override {
        // The frame callback is dropped first so that no later frame reaches machines that are
        // being destroyed.
        player.update = nullptr;
        // The machines go before the order manager and the cursor, since they hold raw pointers to
        // both.
        machines.clear();
        orders.reset();
        cursor.reset();
    }
    AutomaticMachine& Dustbin() { return *machines[0]; }
    AutomaticMachine& Coffee() { return *machines[1]; }
    AutomaticMachine& IceCream() { return *machines[2]; }
    Food& Carry(const std::string& recipe) {
        // The cursor is emptied first, so the returned food holds exactly the recipe's
        // ingredients.
        cursor->Reset();
        cursor->GetFood()->AddRecipe(recipe);
        return *cursor->GetFood();
    }
    // Puts a coffee cup into the coffee machine and lets it make its coffee.
    void MakeCoffee() {
        Carry("coffee_cup");
        player.Click(Coffee().GetSelectionArea());
        // 1.5 s covers the glide and the processing, so a product is waiting afterwards.
        player.RunSeconds(1.5);
        ASSERT_NE(Coffee().GetOutput(), nullptr);
        // Sounds returns and drains the sounds recorded so far, so later checks see only new ones.
        player.Sounds();
    }

    CafePlayer player;
    std::unique_ptr<CursorFood> cursor;
    std::unique_ptr<OrderManager> orders;
    std::vector<std::unique_ptr<AutomaticMachine>> machines;
};

TEST_F(MachineClickTest, TheDustbinThrowsTheCarriedFoodAway) {
    Carry("tart");
    player.Sounds();
    player.Click(Dustbin().GetSelectionArea());
    EXPECT_TRUE(cursor->GetFood()->IsEmpty());
    // Only the click sound 19 plays here; the dustbin's own id 22, from SoundIdFor, is not heard
    // in this frame.
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
    EXPECT_EQ(Dustbin().GetSoundId(), 22);
}

TEST_F(MachineClickTest, AnInputGlidesInPlaysTheAnimationsOfItsGroupAndBecomesTheProduct) {
    Carry("coffee_cup");
    player.Sounds();
    player.Click(Coffee().GetSelectionArea());
    ASSERT_NE(Coffee().GetProcessing(), nullptr);
    EXPECT_TRUE(cursor->GetFood()->IsEmpty());
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
    // The loop waits at most 60 frames for the input to reach its place and the lower animation to
    // start.
    for (int frame = 0; frame < 60 && !Coffee().GetLowerLayer().animation->IsPlaying(); ++frame) {
        player.RunFrames(1);
    }
    // Sound 24, the coffee_black machine's id, plays once the animations start.
    EXPECT_EQ(player.Sounds(), std::vector<int>{24});
    EXPECT_EQ(Coffee().GetProcessing()->GetPosition(), Vector2(600, 60));
    // The lower and upper layers each play the animation listed for the input's group.
    EXPECT_EQ(Coffee().GetLowerLayer().animation->GetCurrentAnimation(), 0);
    EXPECT_EQ(Coffee().GetUpperLayer().animation->GetCurrentAnimation(), 2);
    EXPECT_TRUE(Coffee().GetUpperLayer().animation->IsPlaying());
    player.RunSeconds(0.6);
    EXPECT_EQ(Coffee().GetProcessing(), nullptr);
    ASSERT_NE(Coffee().GetOutput(), nullptr);
    EXPECT_EQ(Coffee().GetOutput()->name, "coffee_black");
    // The finished product is placed at the output point.
    EXPECT_EQ(Coffee().GetOutput()->GetPosition(), Vector2(630, 100));
    // A product made by this machine is not announced to the order manager as ready.
    EXPECT_TRUE(orders->GetReadyFoods(2).empty());
}

TEST_F(MachineClickTest, ACarriedProductSwapsWithTheWaitingOne) {
    MakeCoffee();
    Food* old = Coffee().GetOutput();
    Food& carried = Carry("coffee_black");
    player.Click(Coffee().GetSelectionArea());
    // The carried food object itself becomes the waiting output, while the cursor receives a
    // different Food object that carries the product.
    EXPECT_EQ(Coffee().GetOutput(), &carried);
    EXPECT_EQ(cursor->GetFood()->name, "coffee_black");
    EXPECT_NE(cursor->GetFood(), old);
    // The lower layer is set to position 5 while a product waits; taking the product returns it to
    // 0.
    EXPECT_EQ(Coffee().GetLowerLayer().animation->GetPosition(), 5.0f);
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
}

TEST_F(MachineClickTest, AnInputThatDoesNotCombineGoesInAndTheProductComesOut) {
    MakeCoffee();
    Food& cup = Carry("coffee_cup");
    player.Click(Coffee().GetSelectionArea());
    // A cup cannot combine with the waiting coffee, so the cup starts processing and the coffee
    // goes to the cursor.
    EXPECT_EQ(Coffee().GetProcessing(), &cup);
    EXPECT_EQ(Coffee().GetOutput(), nullptr);
    EXPECT_EQ(cursor->GetFood()->name, "coffee_black");
}

TEST_F(MachineClickTest, ARightClickTakesTheProductOnlyWithAnEmptyCursor) {
    MakeCoffee();
    Carry("tart");
    // With a food carried, a right click changes nothing and plays no sound.
    player.Click(Coffee().GetSelectionArea(), true);
    EXPECT_NE(Coffee().GetOutput(), nullptr);
    EXPECT_EQ(cursor->GetFood()->name, "tart");
    EXPECT_EQ(player.Sounds(), std::vector<int>{});
    cursor->Reset();
    // With an empty cursor, the right click takes the product and plays the click sound.
    player.Click(Coffee().GetSelectionArea(), true);
    EXPECT_EQ(Coffee().GetOutput(), nullptr);
    EXPECT_EQ(cursor->GetFood()->name, "coffee_black");
    EXPECT_EQ(Coffee().GetLowerLayer().animation->GetPosition(), 0.0f);
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
}

TEST_F(MachineClickTest, APassThroughProductIsAnnouncedAndMergesIntoTheCarriedFood) {
    Carry("coffee_black");
    player.Click(IceCream().GetSelectionArea());
    // The pass-through machine outputs the same food it received, after 0.5 s.
    player.RunSeconds(0.5);
    ASSERT_NE(IceCream().GetOutput(), nullptr);
    EXPECT_EQ(IceCream().GetOutput()->name, "coffee_black");
    // Unlike the coffee machine's own product, this one is listed as ready in group 2, the coffee
    // group.
    EXPECT_EQ(orders->GetReadyFoods(2), std::vector<std::string>{"coffee_black"});
    EXPECT_EQ(player.Sounds(), (std::vector<int>{19, 26}));
    cursor->Reset();
    cursor->GetFood()->AddIngredient("cream");
    // Clicking cream onto the waiting coffee merges it into the cursor's pile, emptying the
    // output.
    player.Click(IceCream().GetSelectionArea());
    EXPECT_EQ(IceCream().GetOutput(), nullptr);
    EXPECT_EQ(cursor->GetFood()->name, "coffee_cream");
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
}

class HiddenInputTest : public MachineClickTest {
protected:
    HiddenInputTest() : MachineClickTest(WithHiddenInput()) {}
};

TEST_F(HiddenInputTest, TheInputVanishesAndTheHiddenProductCanStillBeTaken) {
    Carry("coffee_cup");
    player.Click(Coffee().GetSelectionArea());
    for (int frame = 0; frame < 60 && !Coffee().GetLowerLayer().animation->IsPlaying(); ++frame) {
        player.RunFrames(1);
    }
    // A hidden input is moved far off to (10000, 10000) instead of gliding in view.
    EXPECT_EQ(Coffee().GetProcessing()->GetPosition(), Vector2(10000, 10000));
    // Started at frame 1, then one frame of 10 frames per second.
    EXPECT_NEAR(Coffee().GetLowerLayer().animation->GetPosition(), 1.0f + 10.0f / 60.0f, 0.01f);
    player.RunSeconds(0.6);
    ASSERT_NE(Coffee().GetOutput(), nullptr);
    // The hidden product's picture is fully transparent, yet a left click with the now empty
    // cursor still takes it.
    EXPECT_EQ(Coffee().GetOutput()->GetIngredients()[0]->GetPicture()->GetAlpha(), 0.0f);
    player.Click(Coffee().GetSelectionArea());
    EXPECT_EQ(cursor->GetFood()->name, "coffee_black");
}

CafeTables WithAnimatedPassThrough() {
    CafeTables tables = CafeObjectsFolder::Tables();
    // Row 2 is the ice cream machine's; the second entry has an empty group, so it plays for piles
    // with no group.
    tables.machines[2].animations = {{"cake", "lower", 0, 3, 0.5f}, {"", "lower", 0, 2, 0.5f}};
    return tables;
}

CafeObjectsLayout WithoutDefaultInput() {
    CafeObjectsLayout layout = CafeObjectsFolder::Layout();
    // This layout has a cake input point and an output point, but no default input point.
    layout.machines[1].points = {{"input_cake", {710, 60, 40, 20}}, {"output", {740, 100, 40, 20}}};
    return layout;
}

class PassThroughTest : public MachineClickTest {
protected:
    PassThroughTest() : MachineClickTest(WithAnimatedPassThrough(), WithoutDefaultInput()) {}
};

// A pile that is no food has no group: only animations without a group
// play; with no place of its group and no default place it glides to the
// middle of the click area, which is logged once.
TEST_F(PassThroughTest, AFoodWithoutRecordOrPlaceGoesToTheMiddleAndPlaysGrouplessAnimations) {
    // The engine clears the log's records every frame: count them as they come.
    int logged = 0;
    // The fixture's frame callback is kept and chained so the machines still update.
    const std::function<void()> play = player.update;
    player.update = [&] {
        play();
        const QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
        for (unsigned i = 0; i < log->GetLogRecordCount(); ++i) {
            const std::string& text = log->GetLogRecord(i)->text;
            logged += text.find("\"ice_cream\" machine has no place") != std::string::npos ? 1 : 0;
        }
    };
    cursor->Reset();
    cursor->GetFood()->AddIngredient("cream");
    // A lone cream is not a food, so it has no group.
    player.Click(IceCream().GetSelectionArea());
    ASSERT_NE(IceCream().GetProcessing(), nullptr);
    for (int frame = 0; frame < 60 && !IceCream().GetLowerLayer().animation->IsPlaying(); ++frame) {
        player.RunFrames(1);
    }
    EXPECT_EQ(IceCream().GetProcessing()->GetPosition(), Vector2(745, 85));
    // The groupless entry, index 1, plays; the cake entry at index 0 is skipped.
    EXPECT_EQ(IceCream().GetLowerLayer().animation->GetCurrentAnimation(), 1);
    player.RunSeconds(0.5);
    cursor->Reset();
    cursor->GetFood()->AddIngredient("jelly");
    // A second groupless input must not log again, so the count must stay at 1.
    player.Click(IceCream().GetSelectionArea());
    EXPECT_EQ(logged, 1);
}

using MachineDataTest = CafeFixture;

TEST_F(MachineDataTest, AMachineWithoutRecordIsFatalAndSoundsFollowTheName) {
    folder.WriteGameObjects(CafeObjectsFolder::Tables());
    LoadGameData();
    // An unknown machine name is fatal, and the exact text is compared.
    EXPECT_EQ(FatalText([&] {
                  AutomaticMachine(nullptr, gameData.get(), nullptr, nullptr, nullptr, "press");
              }),
              "Can't find \"press\"machine");
    const std::pair<const char*, int> sounds[] = {
        {"dustbin", 22},          {"soda_fresh", 23}, {"coffee_black", 24}, {"cream_top", 25},
        {"ice_cream_cherry", 26}, {"candyfloss", 27}, {"popcorn_big", 28},  {"toaster", -1}};
    for (const auto& [name, id] : sounds) {
        // Each name maps to its id; toaster gets −1.
        EXPECT_EQ(AutomaticMachine::SoundIdFor(name), id) << name;
    }
}

}  // namespace
}  // namespace Mirabon::Testing
