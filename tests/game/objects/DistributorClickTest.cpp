// Distributors played by clicks: servings onto the carried food, the refill
// and its fade-in, the stand's click area, and the slots' layers.

#include <gtest/gtest.h>

#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "tests/game/support/CafeFixture.h"
#include "tests/game/support/CafePlayer.h"

namespace Mirabon::Testing {
namespace {

class DistributorClickTest : public ::testing::Test {
protected:
    DistributorClickTest() {
        cursor = std::make_unique<CursorFood>(player.Data(), player.Root());
        // Each player frame updates every stand, then the carried food.
        player.update = [this] {
            for (auto& stand : stands) {
                stand->Update();
            }
            cursor->Update();
        };
    }
    ~DistributorClickTest() override {
        // The update hook is cleared first because its lambda reaches into stands and cursor. The
        // stands go before the cursor, since each was given its raw pointer.
        player.update = nullptr;
        stands.clear();
        cursor.reset();
    }
    Distributor& Stand(const std::string& name) {
        stands.push_back(std::make_unique<Distributor>(player.Audio(), player.Data(), cursor.get(),
                                                       player.Root(), name));
        // One frame runs so the new stand has had its first update before any click.
        player.RunFrames(1);
        return *stands.back();
    }
    // One entry per slot in slot order: true while the slot still holds a serving.
    std::vector<bool> Full(const Distributor& stand) const {
        std::vector<bool> full;
        for (const Food* slot : stand.GetSlots()) {
            full.push_back(!slot->IsEmpty());
        }
        return full;
    }

    CafePlayer player;
    std::unique_ptr<CursorFood> cursor;
    std::vector<std::unique_ptr<Distributor>> stands;
};

TEST_F(DistributorClickTest, TheLastServingRefillsTheStandWhichIgnoresClicksForHalfASecond) {
    Distributor& waffle = Stand("waffle");
    ASSERT_EQ(waffle.GetSlots().size(), 2u);
    EXPECT_EQ(waffle.GetSlotWindows()[0]->layer, 2);
    EXPECT_EQ(waffle.GetSlotWindows()[1]->layer, 12);
    // Each call returns the sounds played since the previous call, so this one drops whatever the
    // set-up played.
    player.Sounds();
    player.Click(*waffle.GetSlots()[1]);
    EXPECT_EQ(Full(waffle), (std::vector<bool>{true, false}));
    EXPECT_TRUE(cursor->GetFood()->HasIngredient("waffle"));
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
    cursor->Reset();
    // Taking the last serving shows both slots full again at once, with the refill under way.
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_EQ(Full(waffle), (std::vector<bool>{true, true}));
    EXPECT_TRUE(waffle.IsRefilling());
    cursor->Reset();
    // While refilling, the click gives nothing and plays no sound.
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_TRUE(cursor->GetFood()->IsEmpty());
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
    // A click in the middle of the fade-in is not taken either.
    player.RunSeconds(0.2);
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_TRUE(waffle.IsRefilling());
    EXPECT_TRUE(cursor->GetFood()->IsEmpty());
    EXPECT_EQ(player.Sounds(), std::vector<int>{});
    // 0.2 + 0.3 s: the refill ends half a second after it started.
    player.RunSeconds(0.3);
    EXPECT_FALSE(waffle.IsRefilling());
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_TRUE(cursor->GetFood()->HasIngredient("waffle"));
    EXPECT_EQ(player.Sounds(), std::vector<int>{19});
}

// The mouse cursor is hidden while food is carried and comes back in the
// first update after the food is thrown away or handed over.
TEST_F(DistributorClickTest, TheMouseCursorIsHiddenWhileFoodIsCarried) {
    const QuenzaEngine::Controls& controls = *QuenzaEngine::Controls::GetInstance();
    Distributor& waffle = Stand("waffle");
    ASSERT_TRUE(controls.IsCursorVisible());
    player.Click(*waffle.GetSlots()[1]);
    ASSERT_FALSE(cursor->GetFood()->IsEmpty());
    EXPECT_FALSE(controls.IsCursorVisible());
    cursor->Reset();
    player.RunFrames(1);
    EXPECT_TRUE(controls.IsCursorVisible());
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_FALSE(controls.IsCursorVisible());
    // The handed-over food is held here so that it is deleted when the test ends.
    const std::unique_ptr<Food> handedOver(cursor->GetFood());
    cursor->Release();
    player.RunFrames(1);
    EXPECT_TRUE(controls.IsCursorVisible());
}

TEST_F(DistributorClickTest, AStandWithAClickAreaHandsOutItsHighestFullSlot) {
    Distributor& jelly = Stand("jelly");
    ASSERT_NE(jelly.GetSelectionArea(), nullptr);
    // The last serving taken, the stand refills in the next frame.
    const std::vector<std::vector<bool>> after = {
        {true, true, false}, {true, false, false}, {true, true, true}};
    // The click area empties the slots from the highest index down. The third click takes slot 0,
    // and the stand is shown full again.
    for (const std::vector<bool>& full : after) {
        cursor->Reset();
        player.Click(jelly.GetSelectionArea());
        EXPECT_EQ(Full(jelly), full);
        EXPECT_TRUE(cursor->GetFood()->HasIngredient("jelly"));
    }
    EXPECT_TRUE(jelly.IsRefilling());
}

TEST_F(DistributorClickTest, AFoodNoRecipeLetsTakeTheIngredientTakesNothing) {
    Distributor& waffle = Stand("waffle");
    cursor->GetFood()->AddIngredient("coffee_cup");
    player.Sounds();
    // The carried coffee cup takes no waffle: no slot empties, no ingredient is added and no sound
    // plays.
    player.Click(*waffle.GetSlots()[0]);
    EXPECT_EQ(Full(waffle), (std::vector<bool>{true, true}));
    EXPECT_EQ(cursor->GetFood()->GetIngredientCount(), 1);
    EXPECT_EQ(player.Sounds(), std::vector<int>{});
}

using DistributorDataTest = CafeFixture;

TEST_F(DistributorDataTest, AStandWithoutRecordIsFatal) {
    // Only the tables are written, so "salt" has no distributor record.
    folder.WriteGameObjects(CafeObjectsFolder::Tables());
    LoadGameData();
    EXPECT_EQ(FatalText([&] { Distributor(nullptr, gameData.get(), nullptr, nullptr, "salt"); }),
              "Can't find \"salt\" distributor");
}

}  // namespace
}  // namespace Mirabon::Testing
