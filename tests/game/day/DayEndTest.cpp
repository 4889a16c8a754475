// The end of a working day and the pause: the day ends a second after the
// last customer has left the closed café, writes its results into the
// profile (saved, so the reloaded file holds them) and is won once; a
// paused day stands still but for the floating texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Timer.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Clock.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GUIGameLogicText.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "tests/game/support/DayDriver.h"
#include "tests/game/support/WatchedProfile.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::GameLogicBase;

// Sound id of the completed day, counted to check that it plays once.
constexpr int kDayCompleteSound = 15;
// The bit of progressFlags that these tests call the house's bit.
constexpr std::uint32_t kHouseBit = 0x40;
// A point of the room where no click lands, as in the customer tests.
const QuenzaEngine::Vector2 kAside(400.0f, 180.0f);

int Count(const std::vector<int>& sounds, int id) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

// The day café whose customers (of two kinds) all order the jelly cup.
CafeTables JellyCafe() {
    // Unlike the customer tests' café, this keeps the default patience and has exactly two kinds,
    // both ordering cake.
    CafeTables tables = DayCafe::Tables();
    tables.foods.erase(tables.foods.begin(), tables.foods.begin() + 3);
    tables.foods.push_back({"jelly_cup", "cake", 8, {{"jelly_green"}, {"jelly_red"}}});
    tables.customers = {{"walker", {{"cake"}}}, {"runner", {{"cake"}}}};
    return tables;
}

// A later day for "Ann" with tutorialBits set as in the customer tests. The profile is saved so
// the day starts from the stored values.
Profile& LaterDay(DayDriver& day, std::uint32_t number = 3) {
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = number;
    profile.tutorialBits = 0xFFFFFFFEu;
    profile.Save();
    return profile;
}

// The café closes at once; the day has no customer.
void CloseNow(GameLogic& logic) {
    // Closing falls 2.5 s plus the day length into the day. Setting the time 3 s past the length
    // therefore puts it half a second past closing.
    logic.GetLevelTimer()->SetTime(logic.GetDayLength() + 3.0f);
}

TEST(DayEndTest, TheDayEndsASecondAfterTheLastCustomerLeavesTheClosedCafe) {
    CafeTables tables = JellyCafe();
    // A single porch upgrade with a price of 10, which one day's earnings can reach.
    tables.houseUpgrades = {{"porch", 10, {}}};
    DayDriver day(tables, DayCafe::Layout());
    LaterDay(day);
    {
        // The day starts with 50 money, 7 tips and two bought machines, saved before the watched
        // profile is made.
        Profile& before = day.CurrentProfile();
        before.money = 50;
        before.tipsTotal = 7;
        before.boughtMachines = {"coffee_black", "a"};
        before.Save();
    }
    WatchedProfile profile(day.Profiles());
    // Each save of the day's end, as written: days, money, tips, story bits, mood.
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, float>>
        saves;
    profile.onSave = [&] {
        saves.emplace_back(profile.daysCompleted, profile.money, profile.tipsTotal,
                           profile.progressFlags, profile.mood);
    };
    GameLogic& logic = day.StartDay();
    CustomerManager& flow = *logic.GetCustomers();
    // Waits for one waiting customer, so that closing leaves the café busy.
    ASSERT_TRUE(day.RunUntil(
        [&] {
            return flow.CountWaiting() == 1 &&
                   flow.GetCustomers()[0]->GetState() == Customer::kWaiting;
        },
        20.0));
    CloseNow(logic);
    day.RunSeconds(3.0);
    EXPECT_TRUE(logic.GetClock()->IsOver());
    EXPECT_EQ(logic.GetState(), GameLogicBase::Running) << "a customer keeps the cafe busy";
    // The end timer does not run while a customer is still present.
    EXPECT_FLOAT_EQ(logic.GetEndTimer(), 0.0f);

    day.TakeServing("jelly_green");
    day.TakeServing("jelly_red");
    // The click on kAside serves the only waiting customer.
    day.Click(kAside, true);
    ASSERT_TRUE(day.RunUntil([&] { return flow.GetCustomers().empty(); }, 20.0));
    // Only the saves made at the day's end are kept.
    saves.clear();
    const int left = day.Player().Driver().GetFrame();
    ASSERT_TRUE(day.RunUntilWon(3.0));
    // Frames are counted at 60 a second, so the win must come 59 to 62 frames after the customer
    // left.
    const double waited = (day.Player().Driver().GetFrame() - left) / 60.0;
    // The frame the customer left in counts as the first of the second.
    EXPECT_GE(waited, 0.98);
    EXPECT_LT(waited, 1.05);
    EXPECT_TRUE(logic.IsStateChanged());
    // A further second after the win: the state stays Won and the completion sound has still
    // played only once.
    day.RunSeconds(1.0);
    EXPECT_EQ(logic.GetState(), GameLogicBase::Won);
    EXPECT_EQ(Count(day.Sounds(), kDayCompleteSound), 1) << "once";

    const Finances& money = logic.GetFinances();
    ASSERT_GT(money.earned, 0u);
    const DayResults& results = profile.dayResults;
    EXPECT_EQ(results.resultsEmpty, 0);
    EXPECT_EQ(results.sales + results.tips, money.earned);
    EXPECT_EQ(results.tips, money.tips);
    EXPECT_EQ(results.customerCount, 1u);
    EXPECT_EQ(results.servedCustomers, 1u);
    EXPECT_LE(results.averageGrade, 2u);
    // The profile is read back from storage, which shows the results were saved and not just held
    // in memory.
    const std::unique_ptr<Profile> saved = day.ReloadProfile();
    EXPECT_EQ(saved->daysCompleted, 4u);
    EXPECT_EQ(saved->money, 50u + money.earned);
    EXPECT_EQ(saved->tipsTotal, 7u + money.tips);
    // Each change is saved as soon as it is made, so that an interruption
    // leaves the changes before it: the day, the money, the tips, then the
    // house's bit (the price of 10 is reached) and the day's mood.
    const std::uint32_t paid = 50 + money.earned;
    const std::uint32_t tips = 7 + money.tips;
    const float mood = 0.5f + tables.dayMoodChange;
    // Five saves in all, each adding one change to the save before it, with the mood saved last.
    const decltype(saves) expected = {{4, 50, 7, 0, 0.5f},
                                      {4, paid, 7, 0, 0.5f},
                                      {4, paid, tips, 0, 0.5f},
                                      {4, paid, tips, kHouseBit, 0.5f},
                                      {4, paid, tips, kHouseBit, mood}};
    EXPECT_EQ(saves, expected);
}

// The bit is set only with the two machines and the money at the default price (400 does, 399 does
// not), and never without house data. The mood takes the change only while the bit is set and the
// house is unfinished: 0.5 goes to 0.45 and 0.7 to 0.65, with no change once the porch is bought.
// The mood is held at 0 from below, a mood above 1 is first taken as 1 (1.5 goes to 0.95), and a
// rise may pass 1 (0.9 + 0.3 gives 1.2).
TEST(DayEndTest, TheHouseBitAndTheMoodFollowTheirRules) {
    const struct {
        const char* name;
        std::vector<std::string> machines;
        std::uint32_t money;
        std::uint32_t flags;
        std::vector<std::string> upgrades;
        float mood;
        bool houses;
        std::uint32_t flagsAfter;
        float moodAfter;
        // Every case but the rising one uses a change of -0.05.
        float change = -0.05f;
    } cases[] = {
        {"two machines and the price",
         {"coffee_black", "a"},
         400,
         0,
         {},
         0.5f,
         true,
         kHouseBit,
         0.45f},
        {"one machine", {"coffee_black"}, 900, 0, {}, 0.5f, true, 0, 0.5f},
        {"short of the price", {"coffee_black", "a"}, 399, 0, {}, 0.5f, true, 0, 0.5f},
        {"set before, the house unfinished",
         {},
         0,
         kHouseBit | 1,
         {},
         0.7f,
         true,
         kHouseBit | 1,
         0.65f},
        {"the mood never below 0", {}, 0, kHouseBit, {}, 0.02f, true, kHouseBit, 0.0f},
        {"a mood above 1 counts as 1", {}, 0, kHouseBit, {}, 1.5f, true, kHouseBit, 0.95f},
        {"the house finished", {}, 0, kHouseBit, {"porch"}, 0.5f, true, kHouseBit, 0.5f},
        {"a rising mood passes 1", {}, 0, kHouseBit, {}, 0.9f, true, kHouseBit, 1.2f, 0.3f},
        {"no house in the data", {"coffee_black", "a"}, 9000, 0, {}, 0.5f, false, 0, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CafeTables tables = DayCafe::Tables();
        if (!c.houses) {
            tables.houseUpgrades.clear();
        }
        tables.dayMoodChange = c.change;
        DayDriver day(tables, DayCafe::Layout());
        Profile& profile = LaterDay(day);
        profile.boughtMachines = c.machines;
        profile.money = c.money;
        profile.progressFlags = c.flags;
        profile.boughtUpgrades = c.upgrades;
        profile.mood = c.mood;
        profile.Save();
        GameLogic& logic = day.StartDay();
        // The day has no customers, so the money stays as it was set.
        CloseNow(logic);
        ASSERT_TRUE(day.RunUntilWon(1.5));
        const std::unique_ptr<Profile> saved = day.ReloadProfile();
        EXPECT_EQ(saved->progressFlags, c.flagsAfter);
        EXPECT_NEAR(saved->mood, c.moodAfter, 0.0001f);
        EXPECT_EQ(saved->daysCompleted, 4u);
        EXPECT_EQ(saved->money, c.money);
        EXPECT_EQ(profile.dayResults.customerCount, 0u);
        EXPECT_EQ(profile.dayResults.averageGrade, 0u) << "a day without customers";
        // The mood the day ended with, before the day's change, at most 1:
        // the start of the next day animates from it.
        EXPECT_FLOAT_EQ(profile.dayResults.endMood, std::min(c.mood, 1.0f));
    }
}

// The mean grade plus 0.35, truncated: a mean of 0.6 is still the best
// grade, a mean of two thirds already the next one.
TEST(DayEndTest, TheAverageGradeIsTheMeanPlusAThirdAndABitTruncated) {
    const struct {
        float sum;
        std::uint32_t count;
        std::uint32_t grade;
    } cases[] = {{0, 0, 0}, {0, 4, 0}, {3, 5, 0}, {2, 3, 1}, {3, 2, 1}, {5, 3, 2}, {9, 3, 3}};
    for (const auto& c : cases) {
        // A count of 0 gives grade 0. For example, 5 / 3 is about 1.667, plus 0.35 is 2.017,
        // truncated to 2; 9 / 3 is 3, plus 0.35 is 3.35, truncated to 3.
        EXPECT_EQ(GameLogic::AverageGrade(c.sum, c.count), c.grade) << c.sum << " / " << c.count;
    }
}

TEST(DayEndTest, APausedDayStandsStillButItsTextsAge) {
    DayDriver day;
    LaterDay(day).boughtMachines = {"coffee_black"};
    GameLogic& logic = day.StartDay();
    CustomerManager& flow = *logic.GetCustomers();
    ASSERT_TRUE(day.RunUntil([&] { return flow.GetCustomerCount() == 1; }, 10.0));
    // Filling the coffee machine and holding green jelly give a running machine animation and a
    // food on the cursor to check while paused.
    day.TakeServing("coffee_cup");
    day.Player().Click(logic.FindMachine("coffee_black")->GetSelectionArea());
    day.RunFrames(20);
    const AutomaticMachine& machine = *logic.FindMachine("coffee_black");
    ASSERT_NE(machine.GetProcessing(), nullptr);
    day.TakeServing("jelly_green");
    // A floating text, to show that texts keep ageing while the day is paused.
    logic.GetTexts()->AddText(L"+5", {300, 300});
    day.RunFrames(1);

    logic.SetPaused(true);
    // One paused frame runs before the values are taken.
    day.RunFrames(1);
    const float time = logic.GetTime();
    const float stateTime = flow.GetCustomers()[0]->GetStateTime();
    const float animation = machine.GetLowerLayer().animation->GetPosition();
    const float age = logic.GetTexts()->GetTexts()[0]->GetAge();
    const float countdown = flow.spawnCountdown;
    day.RunFrames(300);
    EXPECT_FLOAT_EQ(logic.GetTime(), time);
    EXPECT_FLOAT_EQ(flow.GetCustomers()[0]->GetStateTime(), stateTime);
    EXPECT_FLOAT_EQ(machine.GetLowerLayer().animation->GetPosition(), animation);
    EXPECT_FLOAT_EQ(flow.spawnCountdown, countdown);
    // The text may have expired during the 300 frames. An empty list counts as having aged.
    EXPECT_GT(
        logic.GetTexts()->GetTexts().empty() ? 99.0f : logic.GetTexts()->GetTexts()[0]->GetAge(),
        age);
    // While paused, the food on the cursor is parked at 10000, 10000, outside the room. After the
    // pause it comes back left of x 800.
    const QuenzaEngine::Vector2 parked = logic.GetCursorFood()->GetFood()->GetContainer()->position;
    EXPECT_FLOAT_EQ(parked.x, 10000.0f);
    EXPECT_FLOAT_EQ(parked.y, 10000.0f);

    logic.SetPaused(false);
    day.RunFrames(10);
    EXPECT_GT(logic.GetTime(), time);
    EXPECT_LT(logic.GetCursorFood()->GetFood()->GetContainer()->position.x, 800.0f);
}

TEST(DayEndTest, APauseStopsTheEndTimer) {
    DayDriver day;
    LaterDay(day);
    GameLogic& logic = day.StartDay();
    CloseNow(logic);
    // Half a second past closing with no customer present, the end timer is running.
    day.RunSeconds(0.5);
    const float waited = logic.GetEndTimer();
    ASSERT_GT(waited, 0.4f);
    logic.SetPaused(true);
    day.RunFrames(300);
    EXPECT_FLOAT_EQ(logic.GetEndTimer(), waited);
    EXPECT_EQ(logic.GetState(), GameLogicBase::Paused);
    logic.SetPaused(false);
    // About 0.5 s has already passed, so at most 0.6 s more after the pause is lifted brings the
    // one-second wait to its end.
    EXPECT_TRUE(day.RunUntilWon(0.6));
}

}  // namespace
}  // namespace Mirabon::Testing
