// A customer's visit: arrival, patience, serving, paying and leaving.

#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GUIGameLogicText.h"
#include "game/gameplay/Ingredient.h"
#include "tests/game/objects/CustomerTestSupport.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

using CustomerTest = CustomerFixture;

TEST_F(CustomerTest, WithNineteenSecondsOfPatienceACustomerGivesUpAfter247Seconds) {
    Customer& c = Make({"cake_13"});
    RunUntilState(Customer::kBalloonAppearing, 2.0);
    // The ring is full 1.68 s after the mood starts; the levels last 4, 7
    // and 8 s with a pause of 2 s (the ring out and in again) between them.
    double waited = 0.0;
    double levelOne = 0.0;
    double levelTwo = 0.0;
    // The loop is capped at 40 s of simulated time, so a customer that never closes its balloon
    // fails the expectations below instead of hanging the test.
    while (c.GetState() != Customer::kBalloonClosing && waited < 40.0) {
        Tick();
        waited += kCafeFrame;
        const std::uint32_t level = c.GetCustomerMood()->GetLevel();
        // Only the first frame at each level is kept: after the first tick waited is always
        // positive, so a non-zero value means that level's time is already recorded.
        levelOne = level == 1 && levelOne == 0.0 ? waited : levelOne;
        levelTwo = level == 2 && levelTwo == 0.0 ? waited : levelTwo;
    }
    EXPECT_NEAR(levelOne, 6.68, 0.05);
    EXPECT_NEAR(levelTwo, 15.68, 0.05);
    EXPECT_NEAR(waited, 24.68, 0.05);
    // The mood has run all the way down to zero when the customer gives up.
    EXPECT_EQ(c.GetMood(), 0.0f);
    // Each call returns the sounds requested so far, in order: here none belongs to a served food.
    EXPECT_EQ(recorder->PlayedSounds(), (std::vector<int>{16, 18}));
    RunUntilState(Customer::kServiceText, 2.0);
    // Giving up yields grade 3 and the bad effect; a fully served customer gets grade 0 (see
    // below).
    EXPECT_EQ(c.GetGrade(), 3u);
    EXPECT_TRUE(c.GetBadEffect()->emitting);
    EXPECT_FALSE(c.GetGoodEffect()->emitting);
    EXPECT_EQ(c.GetLine(0), L"Goodbye!");
    EXPECT_EQ(c.GetLine(1), L"");
    EXPECT_EQ(finances.earned, 0u);
    RunUntilState(Customer::kLeaving, 3.0);
    double left = 0.0;
    // Counts how long the customer takes to leave once in kLeaving, capped at 3 s.
    while (c.IsPresent() && left < 3.0) {
        Tick();
        left += kCafeFrame;
    }
    EXPECT_FALSE(c.IsPresent());
    EXPECT_NEAR(left, 50.0 / 95.0, 0.05);
}

TEST_F(CustomerTest, WithoutRunningMoodsACustomerWaitsForever) {
    Customer& c = Make({"cake_13"});
    RunUntilState(Customer::kWaiting, 3.0, false);
    Frames(40.0, [&] { c.Update(false); });
    EXPECT_EQ(c.GetState(), Customer::kWaiting);
    // The mood reads 1.0 although Make passed 0.5, so GetMood is not the constructor's mood
    // argument; without running moods it never drops and no level is reached.
    EXPECT_EQ(c.GetMood(), 1.0f);
    EXPECT_EQ(c.GetCustomerMood()->GetLevel(), 0u);
}

TEST_F(CustomerTest, TipsGrowWithTheMood) {
    // The tip rises in steps with the mood at a base of 20: 0.34 still gives nothing, while 0.35
    // already gives 1.
    const std::pair<float, std::uint32_t> table[] = {
        {0.34f, 0}, {0.35f, 1}, {0.58f, 3}, {0.82f, 6}};
    for (const auto& [mood, tip] : table) {
        EXPECT_EQ(Customer::TipFor(20, mood), tip) << mood;
    }
}

TEST_F(CustomerTest, ServedFoodsArePaidAtTheClassPriceWithTipAndMoneyText) {
    Customer& c = Make({"cake_13", "jelly_pair"}, 1.5f);
    RunUntilState(Customer::kWaiting, 3.0);
    // The foods are sent in the reverse of the order's list, so matching does not depend on the
    // items' order.
    for (const char* name : {"jelly_pair", "cake_13"}) {
        Food* food = new Food(gameData.get(), root);
        food->AddRecipe(name);
        ASSERT_NE(c.FindMatchingItem(food), nullptr);
        c.SendFood(food);
        // Once a food is sent for an item, that item is taken and no longer matches.
        EXPECT_EQ(c.FindMatchingItem(food), nullptr);
        // 0.8 s lets the flying food reach the customer.
        Frames(0.8, [&] { c.Update(true); });
    }
    EXPECT_EQ(c.GetState(), Customer::kBalloonClosing);
    // Between the 16 and the 17 come two 20s, one for each food served.
    EXPECT_EQ(recorder->PlayedSounds(), (std::vector<int>{16, 20, 20, 17}));
    EXPECT_EQ(c.GetPrice(), 40u);  // (20 + 7) x 1.5, truncated
    EXPECT_EQ(c.GetTip(), 13u);    // 32 % of 40, rounded
    EXPECT_EQ(finances.earned, 53u);
    EXPECT_EQ(finances.tips, 13u);
    ASSERT_EQ(texts->GetTexts().size(), 1u);
    // The single money text shows price plus tip: 40 + 13 = 53.
    EXPECT_EQ(texts->GetTexts()[0]->GetLines(), std::vector<std::wstring>{L"+53"});
    RunUntilState(Customer::kServiceText, 2.0);
    EXPECT_EQ(c.GetGrade(), 0u);
    EXPECT_TRUE(c.GetGoodEffect()->emitting);
    EXPECT_EQ(c.GetLine(0), L"Thank");
    EXPECT_EQ(c.GetLine(1), L"you!");
    EXPECT_EQ(c.GetLine(2), L"Tip: 13");
}

// The whole order's sum is multiplied and truncated once: two servings of
// 7 at 1.5 pay 21, where truncating each would pay 20.
TEST_F(CustomerTest, TheWholeOrderIsPricedAndTruncatedOnce) {
    Customer& c = Make({"jelly_pair", "jelly_pair"}, 1.5f);
    RunUntilState(Customer::kWaiting, 3.0);
    for (int i = 0; i < 2; ++i) {
        Food* food = new Food(gameData.get(), root);
        food->AddRecipe("jelly_pair");
        c.SendFood(food);
        Frames(0.8, [&] { c.Update(true); });
    }
    ASSERT_EQ(c.GetState(), Customer::kBalloonClosing);
    EXPECT_EQ(c.GetPrice(), 21u);
    // The tip is read back from the customer, so only the truncated price is pinned here.
    EXPECT_EQ(finances.earned, 21u + c.GetTip());
}

TEST_F(CustomerTest, ADoneItemOrAFoodOnItsWayRefusesAnother) {
    Customer& c = Make({"jelly_pair", "jelly_pair"});
    RunUntilState(Customer::kWaiting, 3.0);
    Food probe(gameData.get(), root);
    probe.AddRecipe("jelly_pair");
    Food* first = new Food(gameData.get(), root);
    first->AddRecipe("jelly_pair");
    EXPECT_EQ(c.FindMatchingItem(first), c.GetItems()[0]);
    c.SendFood(first);
    // While the first food flies, even the free second item is not offered.
    EXPECT_EQ(c.FindMatchingItem(&probe), nullptr);
    Frames(0.8, [&] { c.Update(true); });
    EXPECT_TRUE(c.GetItems()[0]->IsDone());
    EXPECT_EQ(c.FindMatchingItem(&probe), c.GetItems()[1]);
    // Marking the second item done leaves nothing for another jelly_pair.
    c.GetItems()[1]->ShowDone();
    EXPECT_EQ(c.FindMatchingItem(&probe), nullptr);
}

TEST_F(CustomerTest, AMismatchBlinksExactlyTheDifferingIngredients) {
    Customer& c = Make({"jelly_pair", "cake_13"});
    RunUntilState(Customer::kWaiting, 3.0);
    Food tart(gameData.get(), root);
    tart.AddRecipe("tart");
    // For the tart, the blink falls on the food itself: its second ingredient differs, its first
    // does not.
    c.ShowMismatch(&tart);
    EXPECT_FALSE(tart.GetIngredients()[0]->IsBlinking());
    EXPECT_TRUE(tart.GetIngredients()[1]->IsBlinking());
    Food waffle(gameData.get(), root);
    waffle.AddIngredient("waffle");
    // For the lone waffle, the food's ingredient stays still. The blink instead goes to the cake
    // item's second and third ingredients, and never to the jelly item.
    c.ShowMismatch(&waffle);
    EXPECT_FALSE(waffle.GetIngredients()[0]->IsBlinking());
    const Food& cake = *c.GetItems()[1];
    EXPECT_FALSE(cake.GetIngredients()[0]->IsBlinking());
    EXPECT_TRUE(cake.GetIngredients()[1]->IsBlinking());
    EXPECT_TRUE(cake.GetIngredients()[2]->IsBlinking());
    for (const Ingredient* ingredient : c.GetItems()[0]->GetIngredients()) {
        EXPECT_FALSE(ingredient->IsBlinking());
    }
}

TEST_F(CustomerTest, AFoodArrivingAfterTheCustomerGaveUpIsThrownAwayUnpaid) {
    Customer& c = Make({"tart"});
    RunUntilState(Customer::kBalloonAppearing, 2.0);
    RunUntilState(Customer::kWaiting, 2.0);
    // 23.5 s keeps the customer waiting just short of giving up; in the first test it gives up
    // about 24.7 s after the balloon appears.
    Frames(23.5, [&] { c.Update(true); });
    ASSERT_EQ(c.GetState(), Customer::kWaiting);
    Food* food = new Food(gameData.get(), root);
    food->AddRecipe("tart");
    // Sent from far off, the food is still flying when the patience runs out 0.9 s later.
    food->SetPosition(Vector2(-1500, 300));
    c.SendFood(food);
    Frames(0.9, [&] { c.Update(true); });
    EXPECT_EQ(c.GetState(), Customer::kBalloonClosing);
    EXPECT_EQ(c.GetFlying().size(), 1u);
    Frames(1.0, [&] { c.Update(true); });
    // The late food is dropped from the flying list without completing the item or paying.
    EXPECT_EQ(c.GetFlying().size(), 0u);
    EXPECT_FALSE(c.GetItems()[0]->IsDone());
    EXPECT_EQ(finances.earned, 0u);
    RunUntilState(Customer::kServiceText, 2.0);
    EXPECT_EQ(c.GetGrade(), 3u);
}

// The ring's alpha is kept whole: a frame's step of a thousandth would
// round to nothing in the window's colour bytes.
TEST_F(CustomerTest, AtAThousandFramesASecondTheRingStillFills) {
    Customer& c = Make({"cake_13"});
    RunUntilState(Customer::kWaiting, 3.0);
    // A 1 ms frame step: after 1.5 s the ring is fully shown, while the mood has already begun to
    // fall.
    Frames(
        1.5, [&] { c.Update(true); }, 0.001);
    EXPECT_GT(c.GetCustomerMood()->GetRingWindow()->GetAlpha(), 0.99f);
    EXPECT_LT(c.GetMood(), 1.0f);
}

TEST_F(CustomerTest, APatienceTimeRunsFromTheMinimumToTheMaximumByMood) {
    CafeTables tables = CafeObjectsFolder::Tables();
    tables.minMoodTime = 10.0f;
    tables.maxMoodTime = 30.0f;
    Load(tables);
    // The patience time runs linearly from minimum to maximum: at mood 0.25 it is 10 + 0.25 × (30
    // − 10) = 15 s.
    const std::pair<float, float> table[] = {{0.0f, 10.0f}, {1.0f, 30.0f}, {0.25f, 15.0f}};
    for (const auto& [mood, time] : table) {
        CustomerMood patience(gameData.get(), root, 0, mood);
        EXPECT_FLOAT_EQ(patience.GetPatienceTime(), time);
    }
    // Changing the loaded data directly affects moods made afterwards; with both limits at zero
    // the time floors at 0.001 s rather than 0.
    gameData->minMoodTime = 0.0f;
    gameData->maxMoodTime = 0.0f;
    CustomerMood none(gameData.get(), root, 0, 0.5f);
    EXPECT_FLOAT_EQ(none.GetPatienceTime(), 0.001f);
}

}  // namespace
}  // namespace Mirabon::Testing
