// The lessons of the working day played by the autopilot: the first day's
// tips 1 to 9 and the coffee lesson's tips 10 to 22, with the clock held
// still, the scripted customers and orders, the steps the tutorial window
// reads, and the right-button service the coffee lesson teaches.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Clock.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Food.h"
#include "tests/game/support/DayAutopilot.h"

namespace Mirabon::Testing {
namespace {

constexpr int kRefusedSound = 21;
// Every day the autopilot plays here starts from the same draws.
constexpr unsigned kSeed = 31;
// The first lesson's tips as profile bits: bit n stands for tip n, so 0x3FE sets bits 1 to 9 and
// marks that lesson as done.
constexpr std::uint32_t kFirstDayTips = 0x3FEu;
// The right click of tip 20 lands here; the test expects that click to serve nobody and keep the
// coffee on the cursor.
const QuenzaEngine::Vector2 kAside(400.0f, 180.0f);

// Collects, in log order, the text that follows the first colon and its space in every event
// holding "arrive place ". For example, an event ending in ": cake_13" gives "cake_13".
std::vector<std::string> Arrivals(const DayDriver& day) {
    std::vector<std::string> orders;
    for (const std::string& event : day.Events()) {
        const std::size_t at = event.find("arrive place ");
        if (at != std::string::npos) {
            orders.push_back(event.substr(event.find(':') + 2));
        }
    }
    return orders;
}

// Records the tips in the order they became active.
struct TipLog {
    // Holds a reference to the tutorial, so a TipLog must not outlive it.
    explicit TipLog(GameFramework::Tutorial& tutorial) : tutorial(tutorial) {}
    void Watch() {
        // An inactive tutorial counts as tip 0, which is never recorded.
        const int tip = tutorial.IsActive() ? tutorial.GetTip() : 0;
        // Only a change of tip is logged. A tip held for many frames appears once, but a tip that
        // comes back after another one is logged again.
        if (tip != 0 && (tips.empty() || tips.back() != tip)) {
            tips.push_back(tip);
        }
    }
    // Gives every tip from first to last, both included. Range(1, 9) has nine entries; a first
    // above last gives an empty list.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> range;
        for (int tip = first; tip <= last; ++tip) {
            range.push_back(tip);
        }
        return range;
    }
    GameFramework::Tutorial& tutorial;
    std::vector<int> tips;
};

TEST(TutorialDayTest, TheFirstDayTeachesTipsOneToNineWhileTheClockWaits) {
    DayDriver day;
    day.CreateProfile(L"Ann");

    QuenzaEngine::SetRandomSeed(kSeed);
    GameLogic& logic = day.StartDay();
    GameFramework::Tutorial& tutorial = day.TutorialTips();
    TipLog log(tutorial);
    bool stepInTipSix = false;
    float latest = 0.0f;
    day.afterFrame = [&] {
        log.Watch();
        // The |= keeps the flag set once step 0 of tip 6 was seen done on any frame.
        stepInTipSix |= tutorial.GetTip() == 6 && tutorial.IsStepDone(0);
        // Until tip 9 is shown, the clock must stay at fraction 0, and the latest level time is
        // kept for the check after the lesson.
        if (!tutorial.IsTipShown(9)) {
            latest = std::max(latest, logic.GetTime());
            EXPECT_FLOAT_EQ(logic.GetClock()->GetFraction(), 0.0f);
        }
    };
    DayAutopilot pilot(day);
    ASSERT_TRUE(pilot.PlayUntil([&] { return tutorial.IsTipShown(9); }, 300.0));
    EXPECT_EQ(log.tips, TipLog::Range(1, 9));
    EXPECT_LT(latest, 0.05f) << "the level timer stood still during the lesson";
    EXPECT_TRUE(stepInTipSix);
    EXPECT_EQ(Arrivals(day), (std::vector<std::string>{"cake_13", "cake_07"}));
    EXPECT_EQ(logic.GetCustomers()->GetCustomerCount(), 2u);

    day.RunSeconds(3.0);
    EXPECT_GT(logic.GetTime(), 2.9f) << "the day's clock runs after the lesson";
    ASSERT_TRUE(pilot.PlayDay(200.0));
    EXPECT_EQ(day.ReloadProfile()->daysCompleted, 1u);
    // The callback captures locals declared after day, which are destroyed before it; clearing it
    // leaves the driver holding no references to them.
    day.afterFrame = nullptr;
}

TEST(TutorialDayTest, TheCoffeeLessonTeachesTheMachineAndTheRightButton) {
    DayDriver day;
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 1;
    // With the first lesson marked done and the black coffee machine bought, this day starts at
    // the coffee lesson's tip 10.
    profile.tutorialBits = kFirstDayTips;
    profile.boughtMachines = {"coffee_black"};
    QuenzaEngine::SetRandomSeed(kSeed);
    GameLogic& logic = day.StartDay();
    GameFramework::Tutorial& tutorial = day.TutorialTips();
    // Dereferenced at once, so it relies on "coffee_black" being in the bought machines above.
    const AutomaticMachine& coffee = *logic.FindMachine("coffee_black");
    TipLog log(tutorial);
    bool servedWithTheProduct = false;
    bool tookWithoutServing = false;
    const Food* lastOutput = nullptr;
    float latest = 0.0f;
    day.afterFrame = [&] {
        log.Watch();
        const Food& carried = *logic.GetCursorFood()->GetFood();
        // An output present last frame and gone now means it was taken this frame. During tip 21,
        // an empty cursor then means the coffee was served in the same click.
        if (lastOutput != nullptr && coffee.GetOutput() == nullptr && log.tips.back() == 21) {
            // Taken by the right click and served in the same frame.
            servedWithTheProduct = carried.IsEmpty();
        }
        // A shown time of 0 picks the first frame of tip 20, right after the right click of tip
        // 19.
        if (log.tips.back() == 20 && tutorial.GetShownTime() == 0.0f) {
            tookWithoutServing = carried.name == "coffee_black";
        }
        // Updated after both checks, so the next frame compares against this frame's output.
        lastOutput = coffee.GetOutput();
        if (!tutorial.IsTipShown(22)) {
            latest = std::max(latest, logic.GetTime());
        }
    };
    DayAutopilot pilot(day);
    ASSERT_TRUE(pilot.PlayUntil(
        [&] { return tutorial.GetTip() == 20 && day.TutorialWindow().IsShown(); }, 300.0));
    EXPECT_TRUE(tookWithoutServing) << "the right click of tip 19 took the coffee, served nobody";
    ASSERT_EQ(logic.GetCursorFood()->GetFood()->name, "coffee_black");
    // Kept so the click below can be shown to change the served count not at all.
    const std::uint32_t served = logic.GetCustomers()->GetServedCount();
    day.Sounds();
    day.Click(kAside, true);
    EXPECT_EQ(logic.GetCursorFood()->GetFood()->name, "coffee_black") << "served nobody in tip 20";
    for (const Customer* customer : logic.GetCustomers()->GetCustomers()) {
        EXPECT_TRUE(customer->GetFlying().empty());
    }
    const std::vector<int> sounds = day.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kRefusedSound), 0) << "and played nothing";
    EXPECT_EQ(logic.GetCustomers()->GetServedCount(), served);

    ASSERT_TRUE(pilot.PlayUntil([&] { return tutorial.IsTipShown(22); }, 100.0));
    EXPECT_EQ(log.tips, TipLog::Range(10, 22));
    EXPECT_TRUE(servedWithTheProduct);
    EXPECT_LT(latest, 0.05f);
    ASSERT_TRUE(pilot.PlayDay(300.0));
    day.afterFrame = nullptr;
}

// Removing the "cracker_fancy" stand makes tip 6 impossible. The lesson must skip it, log why, and
// still reach tip 9.
TEST(TutorialDayTest, ATipWhoseStandIsMissingIsPassedOver) {
    CafeTables tables = DayCafe::Tables();
    std::erase_if(tables.distributors,
                  [](const DistributorRow& row) { return row.name == "cracker_fancy"; });
    DayDriver day(tables, DayCafe::Layout());
    day.CreateProfile(L"Ann");
    QuenzaEngine::SetRandomSeed(kSeed);
    day.StartDay();
    GameFramework::Tutorial& tutorial = day.TutorialTips();
    TipLog log(tutorial);
    day.afterFrame = [&] { log.Watch(); };
    DayAutopilot pilot(day);
    ASSERT_TRUE(pilot.PlayUntil([&] { return tutorial.IsTipShown(9); }, 300.0));
    EXPECT_EQ(log.tips, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_NE(day.Player().Driver().ReadLog().find(
                  "Tutorial tip 6 is skipped: there is no \"cracker_fancy\" distributor"),
              std::string::npos);
    day.afterFrame = nullptr;
}

// Left in the middle or at its last tip, a lesson is not done.
TEST(TutorialDayTest, ALessonLeftHalfwayStartsAgainFromItsFirstTip) {
    // For each case, a day and its tip bits, the tip at which the day is ended, and the tip the
    // rebuilt day must start from.
    const struct {
        std::uint32_t day;
        std::uint32_t shown;
        int leaveAt;
        int first;
    } cases[] = {
        {0, 0, 4, 1}, {0, 0, 9, 1}, {2, kFirstDayTips, 14, 10}, {2, kFirstDayTips, 22, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaveAt);
        DayDriver day;
        Profile& profile = day.CreateProfile(L"Ann");
        profile.daysCompleted = c.day;
        profile.tutorialBits = c.shown;
        // The coffee machine is bought in every case, so the day-2 cases can reach the coffee
        // lesson.
        profile.boughtMachines = {"coffee_black"};
        QuenzaEngine::SetRandomSeed(kSeed);
        day.StartDay();
        DayAutopilot pilot(day);
        GameFramework::Tutorial& tutorial = day.TutorialTips();
        ASSERT_TRUE(pilot.PlayUntil([&] { return tutorial.GetTip() == c.leaveAt; }, 200.0));
        // The day is ended and two frames are run before the same profile starts a new day.
        day.EndDay();
        day.RunFrames(2);
        day.StartDay();
        TipLog log(tutorial);
        day.afterFrame = [&] { log.Watch(); };
        // Two tips are needed to check both the first tip and the one after it.
        ASSERT_TRUE(pilot.PlayUntil([&] { return log.tips.size() >= 2; }, 60.0));
        EXPECT_EQ(log.tips[0], c.first);
        EXPECT_EQ(log.tips[1], c.first + 1);
        day.afterFrame = nullptr;
    }
}

TEST(TutorialDayTest, APauseDuringALessonLeavesTheClockStill) {
    DayDriver day;
    day.CreateProfile(L"Ann");
    QuenzaEngine::SetRandomSeed(kSeed);
    GameLogic& logic = day.StartDay();
    DayAutopilot pilot(day);
    ASSERT_TRUE(pilot.PlayUntil([&] { return day.TutorialTips().GetTip() == 3; }, 60.0));
    // The level time at tip 3, while the lesson holds the clock.
    const float time = logic.GetTime();
    logic.SetPaused(true);
    day.RunFrames(30);
    // Closing the pause resumes the level timer; the lesson stops it again.
    bool resumed = false;
    // The pause is lifted on the first frame only. Over the next two seconds, the time must not
    // move and the timer must read paused again.
    day.beforeFrame = [&] {
        if (!resumed) {
            logic.SetPaused(false);
            resumed = true;
        }
    };
    day.RunSeconds(2.0);
    day.beforeFrame = nullptr;
    EXPECT_FLOAT_EQ(logic.GetTime(), time);
    EXPECT_TRUE(logic.IsTimerPaused());
}

}  // namespace
}  // namespace Mirabon::Testing
