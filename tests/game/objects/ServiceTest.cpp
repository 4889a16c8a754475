// A whole service played by clicks: a customer orders a hand-made cake and a
// machine's coffee; the player takes the servings, runs the machine, serves
// both and is paid.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/gameplay/Food.h"
#include "game/gameplay/GUIGameLogicText.h"
#include "tests/game/support/CafeScene.h"

namespace Mirabon::Testing {
namespace {

TEST(ServiceTest, ACustomerServedByClicksPaysTheClassPriceAndTip) {
    CafePlayer player;
    CafeScene scene(player);
    // The 1.5 passed here is the factor in the price comment below.
    Customer& customer = scene.AddCustomer(0, {"cake_13", "coffee_black"}, 1.5f);
    // The customer gets at most 3 s to reach the waiting state; sound 16 comes with the order.
    scene.RunUntilState(customer, Customer::kWaiting, 3.0);
    EXPECT_EQ(player.Sounds(), std::vector<int>{16});

    // The servings are taken in cake_13's recipe order, one click sound each.
    for (const char* stand : {"waffle", "jelly", "chocolate"}) {
        scene.TakeServing(stand);
    }
    EXPECT_EQ(scene.cursor->GetFood()->name, "cake_13");
    player.Click(customer.GetModelWindow());
    EXPECT_TRUE(customer.GetItems()[0]->IsDone());
    EXPECT_TRUE(scene.cursor->GetFood()->IsEmpty());
    // Three taking sounds, then 20 for the served item.
    EXPECT_EQ(player.Sounds(), (std::vector<int>{19, 19, 19, 20}));

    scene.TakeServing("coffee_cup");
    player.Click(scene.Machine("coffee_black").GetSelectionArea());
    player.RunSeconds(1.5);
    player.Click(scene.Machine("coffee_black").GetSelectionArea());
    EXPECT_EQ(scene.cursor->GetFood()->name, "coffee_black");
    player.Click(customer.GetModelWindow());
    // The sounds are: cup taken, cup into the machine, machine 24, coffee taken, served 20, then
    // 17 once the order is complete.
    EXPECT_EQ(player.Sounds(), (std::vector<int>{19, 19, 24, 19, 20, 17}));

    // (20 + 8) x 1.5; the tip from the mood the payment stopped at.
    const std::uint32_t price = 42;
    // Mood is mapped from 0.34–0.82 onto 0–1; at mood 0.82, c = 1 and the tip is floor(0.32 × 42 +
    // 0.5) = 13.
    const float c = std::clamp((customer.GetMood() - 0.34f) / 0.48f, 0.0f, 1.0f);
    std::uint32_t tip = static_cast<std::uint32_t>(c * 0.32f * 42.0f + 0.5f);
    // Any mood above the lower bound earns a tip of at least 1.
    tip = c > 0.0001f && tip == 0 ? 1 : tip;
    EXPECT_GT(tip, 0u);
    EXPECT_EQ(customer.GetPrice(), price);
    EXPECT_EQ(customer.GetTip(), tip);
    EXPECT_EQ(scene.finances.earned, price + tip);
    EXPECT_EQ(scene.finances.tips, tip);
    ASSERT_EQ(scene.texts->GetTexts().size(), 1u);
    // The payment shows as one floating text line, "+" and the total.
    EXPECT_EQ(scene.texts->GetTexts()[0]->GetLines(),
              std::vector<std::wstring>{L"+" + std::to_wstring(price + tip)});
    EXPECT_EQ(customer.GetState(), Customer::kBalloonClosing);
}

TEST(ServiceTest, AWrongFoodClickedOnTheCustomerBlinksAndPlaysTheBadSound) {
    CafePlayer player;
    CafeScene scene(player);
    Customer& customer = scene.AddCustomer(1, {"cake_13"});
    scene.RunUntilState(customer, Customer::kWaiting, 3.0);
    scene.TakeServing("coffee_cup");
    player.Sounds();
    // A cup does not match the ordered cake, so sound 21 plays and the item stays open.
    player.Click(customer.GetModelWindow());
    EXPECT_EQ(player.Sounds(), std::vector<int>{21});
    EXPECT_FALSE(customer.GetItems()[0]->IsDone());
    // The wrong food stays on the cursor.
    EXPECT_EQ(scene.cursor->GetFood()->name, "coffee_cup");
}

}  // namespace
}  // namespace Mirabon::Testing
