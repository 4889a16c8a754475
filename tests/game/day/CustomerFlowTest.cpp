// The customer flow of a working day: how many customers may wait at once,
// the first customer of the first day, the time between customers, and
// serving with the right mouse button.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/CustomerMood.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/Food.h"
#include "tests/game/support/DayDriver.h"

namespace Mirabon::Testing {
namespace {

// A day of `kinds` kinds of customer (each ordering cakes) on `places` places.
CafeTables KindsCafe(std::size_t kinds) {
    // Patience of 200 s outlasts every run in these tests, so no customer leaves on their own
    // unless a test sets shorter times.
    CafeTables tables = DayCafe::Tables();
    tables.minMoodTime = 200.0f;
    tables.maxMoodTime = 200.0f;
    // Only six names exist, so kinds must be at most 6.
    const char* names[] = {"walker", "runner", "sipper", "strider", "dancer", "sleeper"};
    tables.customers.clear();
    for (std::size_t i = 0; i < kinds; ++i) {
        // Every kind orders only from the cake group.
        tables.customers.push_back({names[i], {{"cake"}}});
    }
    return tables;
}

// Places are set 130 apart along x, starting at x 10.
CafeObjectsLayout PlacesLayout(std::size_t places) {
    CafeObjectsLayout layout = DayCafe::Layout();
    layout.customers.clear();
    for (std::size_t i = 0; i < places; ++i) {
        layout.customers.push_back({10.0f + 130.0f * static_cast<float>(i), 260, 80, 160});
    }
    return layout;
}

// Every tutorial tip seen, so that the day runs without lessons (on the
// first day, once the day has been built: building it rearms the lesson).
void SkipLessons(Profile& profile) {
    profile.tutorialBits = 0xFFFFFFFEu;
    profile.Save();
}

// For one to six kinds the cap is 1, 2, 2, 3, 5 and 5. On the first day (daysCompleted 0) the cap
// is 1 even with four kinds.
TEST(CustomerFlowTest, TheWaitingCapFollowsTheKindsOfCustomerAndTheFirstDay) {
    const struct {
        std::size_t kinds;
        std::uint32_t day;
        std::uint32_t cap;
    } cases[] = {{1, 3, 1}, {2, 3, 2}, {3, 3, 2}, {4, 3, 3}, {5, 3, 5}, {6, 3, 5}, {4, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kinds) + " kinds, day " + std::to_string(c.day));
        DayDriver day(KindsCafe(c.kinds), PlacesLayout(5));
        Profile& profile = day.CreateProfile(L"Ann");
        profile.daysCompleted = c.day;
        GameLogic& logic = day.StartDay();
        SkipLessons(profile);
        CustomerManager& flow = *logic.GetCustomers();
        ASSERT_EQ(flow.GetKinds().size(), c.kinds);
        // Patience never runs out on the first day; on later days it lasts
        // longer than the test.
        std::uint32_t most = 0;
        // The predicate never returns true, so the run lasts the full 40 s and samples the waiting
        // count on every frame.
        day.RunUntil(
            [&] {
                most = std::max(most, flow.CountWaiting());
                return false;
            },
            40.0);
        EXPECT_EQ(most, c.cap);
        // No one leaves during the run, so the number of customers who ever came equals the most
        // seen waiting. The flow fills up to the cap and then stops.
        EXPECT_EQ(flow.GetCustomerCount(), c.cap);
    }
}

TEST(CustomerFlowTest, FirstCountdownGrowsWithTheMachinesBought) {
    const struct {
        std::size_t machines;
        float countdown;
    } cases[] = {{0, 3.0f}, {5, 3.0f}, {10, 4.0f}, {15, 5.0f}, {20, 5.0f}};
    // Zero or five machines give 3 s, ten give 4 s, and fifteen or twenty give 5 s.
    DayDriver day;
    Profile& profile = day.CreateProfile(L"Ann");
    SkipLessons(profile);
    profile.daysCompleted = 2;
    for (const auto& c : cases) {
        // Only the number of bought machines matters here, so one unknown name is repeated.
        profile.boughtMachines.assign(c.machines, "unknown_machine");
        // Each StartDay on the same driver builds a new day from the current profile, so one
        // driver serves every case.
        EXPECT_FLOAT_EQ(day.StartDay().GetCustomers()->spawnCountdown, c.countdown) << c.machines;
    }
}

// The wait drawn after each customer, over many draws: within its bounds
// and reaching near both.
TEST(CustomerFlowTest, TheWaitBetweenCustomersShortensTowardsClosing) {
    const struct {
        std::size_t machines;
        float fraction;
        float lo, hi;
    } cases[] = {{1, 0.0f, 4.9f, 5.8f},
                 {1, 1.0f, 1.3f, 2.6f},
                 {16, 0.0f, 5.25f, 6.15f},
                 {16, 1.0f, 2.35f, 3.65f},
                 // Between: a weight of 6/9 for seven machines, 1/3 + 1/4 for fourteen.
                 {7, 0.0f, 5.133f, 6.034f},
                 {14, 1.0f, 2.174f, 3.476f},
                 // Twelve machines still weigh in full, thirteen 1/6 + 1/4.
                 {12, 1.0f, 1.3f, 2.6f},
                 {13, 0.0f, 5.308f, 6.209f}};
    DayDriver day(KindsCafe(5), PlacesLayout(5));
    Profile& profile = day.CreateProfile(L"Ann");
    SkipLessons(profile);
    profile.daysCompleted = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.machines) + " machines at " + std::to_string(c.fraction));
        profile.boughtMachines.assign(c.machines, "unknown_machine");
        CustomerManager* flow = day.StartDay().GetCustomers();
        float least = 100.0f;
        float most = 0.0f;
        for (int draw = 0; draw < 300; ++draw) {
            // A negative countdown makes Update bring a customer in and draw the next wait. That
            // wait is then read back from spawnCountdown.
            flow->spawnCountdown = -1.0f;
            flow->Update(c.fraction, false, false, false);
            least = std::min(least, flow->spawnCountdown);
            most = std::max(most, flow->spawnCountdown);
            // With five places, a sixth customer cannot come in, so a fresh day is started to keep
            // drawing waits.
            if (flow->GetCustomers().size() == 5) {
                flow = day.StartDay().GetCustomers();
            }
        }
        // Every draw must lie within the bounds, and both ends must be reached to within 0.05, so
        // the 300 draws must cover the whole range.
        EXPECT_GE(least, c.lo);
        EXPECT_LE(most, c.hi);
        EXPECT_LT(least, c.lo + 0.05f);
        EXPECT_GT(most, c.hi - 0.05f);
    }
}

TEST(CustomerFlowTest, TheFirstDaysFirstCustomerTakesPlaceZeroAndIsOfTheFirstKind) {
    DayDriver day(KindsCafe(5), PlacesLayout(5));
    Profile& profile = day.CreateProfile(L"Ann");
    // Set when, on the later day, some seed puts the first customer away from place 0.
    bool laterDayElsewhere = false;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        for (std::uint32_t dayNumber : {0u, 4u}) {
            // The seed is set before each StartDay, so every case starts from a known random
            // state.
            QuenzaEngine::SetRandomSeed(seed);
            profile.daysCompleted = dayNumber;
            CustomerManager& flow = *day.StartDay().GetCustomers();
            // Called after StartDay, because building a first day rearms the lesson.
            SkipLessons(profile);
            // Waits at most 10 s for the first customer to arrive.
            ASSERT_TRUE(day.RunUntil([&] { return flow.GetCustomerCount() == 1; }, 10.0));
            const Customer& first = *flow.GetCustomers().front();
            if (dayNumber == 0) {
                EXPECT_EQ(first.GetPlace(), 0u) << "seed " << seed;
                EXPECT_EQ(first.GetKind(), flow.GetKinds().front()) << "seed " << seed;
            } else if (first.GetPlace() != 0) {
                laterDayElsewhere = true;
            }
        }
    }
    EXPECT_TRUE(laterDayElsewhere) << "on later days the first place is drawn";
}

// No customer can be built: the countdown stays negative (so one comes as
// soon as one can), one error is logged for the day, and the day still ends.
TEST(CustomerFlowTest, NoKindOrNoOrderMeansNoCustomerAndOneError) {
    // In both rows the only kind orders coffee. The first row's extra flag is expected to keep the
    // kind away today, and the second row's kind is expected to come but find nothing it can
    // order.
    const struct {
        const char* name;
        std::vector<CustomerRow> kinds;
        const char* logged;
    } cases[] = {
        {"no kind comes",
         {{"sipper", {{"coffee", true}}}},
         "No customer can come in: no kind of customer comes today"},
        {"nothing to order",
         {{"sipper", {{"coffee"}}}},
         "No food group of the \"sipper\" customer can be ordered today"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CafeTables tables = DayCafe::Tables();
        tables.customers = c.kinds;
        DayDriver day(tables, DayCafe::Layout());
        Profile& profile = day.CreateProfile(L"Ann");
        profile.daysCompleted = 3;
        SkipLessons(profile);
        GameLogic& logic = day.StartDay();
        day.RunSeconds(10.0);
        EXPECT_EQ(logic.GetCustomers()->GetCustomerCount(), 0u);
        EXPECT_LT(logic.GetCustomers()->spawnCountdown, 0.0f);
        const std::string log = day.Player().Driver().ReadLog();
        const std::size_t first = log.find(c.logged);
        EXPECT_NE(first, std::string::npos);
        // A second search starting past the first match must fail. This shows the message is
        // logged once over the 10 s, not once per frame.
        EXPECT_EQ(log.find(c.logged, first + 1), std::string::npos) << "once";
        // With no customer ever built, closing must still end the day within 2 s.
        logic.GetLevelTimer()->SetTime(logic.GetDayLength() + 3.0f);
        EXPECT_TRUE(day.RunUntilWon(2.0));
    }
}

TEST(CustomerFlowTest, ACustomerForcedInWhileEveryPlaceIsTakenWaitsForAPlace) {
    CafeTables tables = KindsCafe(5);
    // Four seconds of patience, so a customer leaves and frees a place soon.
    tables.minMoodTime = 4.0f;
    tables.maxMoodTime = 4.0f;
    DayDriver day(tables, PlacesLayout(2));
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 3;
    SkipLessons(profile);
    CustomerManager& flow = *day.StartDay().GetCustomers();
    // Waits until both of the two places are taken.
    ASSERT_TRUE(day.RunUntil([&] { return flow.GetCustomers().size() == 2; }, 20.0));
    const std::uint32_t count = flow.GetCustomerCount();
    // Forces a customer to come now, even though no place is free.
    flow.spawnCountdown = -1.0f;
    day.RunFrames(5);
    EXPECT_EQ(flow.GetCustomerCount(), count);
    EXPECT_LT(flow.spawnCountdown, 0.0f);
    EXPECT_NE(day.Player().Driver().ReadLog().find("No customer can come in: every place is taken"),
              std::string::npos);
    // The first to leave makes room, and the waiting customer comes in at once.
    ASSERT_TRUE(day.RunUntil([&] { return flow.GetCustomers().size() < 2; }, 30.0));
    day.RunFrames(1);
    // One frame after a place frees, the held-back customer enters and a fresh positive wait is
    // drawn.
    EXPECT_EQ(flow.GetCustomerCount(), count + 1);
    EXPECT_GT(flow.spawnCountdown, 0.0f);
}

// A café whose customers all order the one jelly cup.
CafeTables JellyCafe() {
    // Thirty seconds of patience keep customers waiting through a serving. The first three foods
    // of the day tables are removed, and a cake-group jelly cup made from green and red jelly is
    // added.
    CafeTables tables = KindsCafe(2);
    tables.minMoodTime = 30.0f;
    tables.maxMoodTime = 30.0f;
    tables.foods.erase(tables.foods.begin(), tables.foods.begin() + 3);
    tables.foods.push_back({"jelly_cup", "cake", 8, {{"jelly_green"}, {"jelly_red"}}});
    return tables;
}

// A point of the room where nothing takes a click.
const QuenzaEngine::Vector2 kAside(400.0f, 180.0f);

class RightClickTest : public ::testing::Test {
protected:
    // The run ends once two customers are present, the second already waiting, and the first's
    // mood lies more than 0.05 below the second's. This fixes which customer is the least patient.
    void SetUp() override {
        Profile& profile = day.CreateProfile(L"Ann");
        profile.daysCompleted = 3;
        SkipLessons(profile);
        logic = &day.StartDay();
        flow = logic->GetCustomers();
        // Two customers waiting, the first with less patience left.
        ASSERT_TRUE(day.RunUntil(
            [&] {
                const auto& present = flow->GetCustomers();
                return present.size() == 2 && present[1]->GetState() == Customer::kWaiting &&
                       present[0]->GetMood() < present[1]->GetMood() - 0.05f;
            },
            40.0));
        // The sounds are read and dropped here, so later reads in each test hold only that test's
        // sounds.
        day.Sounds();
    }
    void Take(const char* stand) { day.TakeServing(stand); }
    // A customer counts as served when food is flying to them or their first ordered item is done.
    bool Served(const Customer& customer) const {
        return !customer.GetFlying().empty() || customer.GetItems()[0]->IsDone();
    }

    DayDriver day{JellyCafe(), DayCafe::Layout()};
    GameLogic* logic = nullptr;
    CustomerManager* flow = nullptr;
};

// The last item served by a click in the very frame the patience runs out:
// the customer pays and leaves with the good sound, and the bad one too.
TEST(CustomerGiveUpTest, ServedInTheFrameItsPatienceRunsOutTheCustomerPaysAndGivesUp) {
    CafeTables tables = JellyCafe();
    // Six seconds of patience, so the mood runs out well within the 20 s search below.
    tables.minMoodTime = 6.0f;
    tables.maxMoodTime = 6.0f;
    DayDriver day(tables, DayCafe::Layout());
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 3;
    SkipLessons(profile);
    GameLogic& logic = day.StartDay();
    CustomerManager& flow = *logic.GetCustomers();
    ASSERT_TRUE(day.RunUntil(
        [&] {
            return !flow.GetCustomers().empty() &&
                   flow.GetCustomers()[0]->GetState() == Customer::kWaiting;
        },
        20.0));
    Customer& customer = *flow.GetCustomers()[0];
    // The two jellies together make the jelly cup.
    day.TakeServing("jelly_green");
    day.TakeServing("jelly_red");
    ASSERT_EQ(logic.GetCursorFood()->GetFood()->name, "jelly_cup");
    // Aims at the centre of the model window, or at the centre of its selection area when it has
    // one. The selection position is added to the window's absolute position.
    const QuenzaEngine::GUIWindow& model = *customer.GetModelWindow();
    QuenzaEngine::Vector2 lower = model.GetAbsolutePosition();
    QuenzaEngine::Vector2 size = model.size;
    if (model.hasSelectionArea) {
        lower += model.selectionPosition;
        size = model.selectionSize;
    }
    day.Player().MoveTo({lower.x + size.x * 0.5f, lower.y + size.y * 0.5f});
    // The mood falls evenly in its last level: press in the frame it ends.
    float mood = customer.GetMood();
    bool pressed = false;
    // 60 * 20 frames limits the search to 20 s at the 60 frames a second the tests count with.
    for (int frame = 0; frame < 60 * 20 && !pressed; ++frame) {
        day.RunFrames(1);
        const float step = mood - customer.GetMood();
        mood = customer.GetMood();
        // Patience must not have run out before the press.
        ASSERT_EQ(customer.GetState(), Customer::kWaiting);
        if (step > 0.0f && mood - step < 0.0001f) {
            day.Sounds();
            // The button is held only for the one frame in which the patience ends, then released.
            QuenzaEngine::TestSupport::FrameDriver::MouseButton(
                QuenzaEngine::TestSupport::FrameDriver::kLeftButton, true);
            day.RunFrames(1);
            QuenzaEngine::TestSupport::FrameDriver::MouseButton(
                QuenzaEngine::TestSupport::FrameDriver::kLeftButton, false);
            pressed = true;
        }
    }
    ASSERT_TRUE(pressed);
    EXPECT_LT(customer.GetMood(), 0.0001f);
    EXPECT_EQ(customer.GetState(), Customer::kBalloonClosing);
    const std::vector<int> sounds = day.Sounds();
    // Each of these three sounds plays exactly once: the serving's sounds and the giving up's
    // sound are not repeated.
    for (int id : {20, 17, 18}) {
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), id), 1) << id;
    }
    // The customer still pays, even though they also give up.
    EXPECT_GT(logic.GetFinances().earned, 0u);
    // The grade is read only once the service text is showing.
    ASSERT_TRUE(day.RunUntil([&] { return customer.GetState() == Customer::kServiceText; }, 3.0));
    EXPECT_EQ(customer.GetGrade(), 3u);
}

// Holding the jelly cup, a click on kAside serves the first customer, who has less patience, and
// not the second. The cursor's food empties and sound 21 is not played.
TEST_F(RightClickTest, TheMatchingCustomerWithTheLeastPatienceIsServed) {
    Take("jelly_green");
    Take("jelly_red");
    ASSERT_EQ(logic->GetCursorFood()->GetFood()->name, "jelly_cup");
    day.Click(kAside, true);
    const Customer& impatient = *flow->GetCustomers()[0];
    const Customer& patient = *flow->GetCustomers()[1];
    EXPECT_TRUE(Served(impatient));
    EXPECT_FALSE(Served(patient));
    EXPECT_TRUE(logic->GetCursorFood()->GetFood()->IsEmpty());
    const std::vector<int> sounds = day.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 21), 0);
}

TEST_F(RightClickTest, TheLeastPatientIsServedEvenWhenItCameLater) {
    Customer& first = *flow->GetCustomers()[0];
    Customer& second = *flow->GetCustomers()[1];
    // The first one's patience stands still while the second's runs below it.
    first.GetCustomerMood()->Stop();
    ASSERT_TRUE(day.RunUntil([&] { return second.GetMood() < first.GetMood() - 0.05f; }, 40.0));
    Take("jelly_green");
    Take("jelly_red");
    day.Click(kAside, true);
    EXPECT_TRUE(Served(second));
    EXPECT_FALSE(Served(first));
}

TEST_F(RightClickTest, NothingToServePlaysTheRefusalAndChangesNothing) {
    // The first case clicks with empty hands, and the second holds only green jelly, an unfinished
    // cup. Each click must play sound 21 once and leave the held ingredients and all customers
    // untouched.
    const struct { const char* stand; } cases[] = {{nullptr}, {"jelly_green"}};
    for (const auto& c : cases) {
        if (c.stand != nullptr) {
            Take(c.stand);
        }
        const int carried = logic->GetCursorFood()->GetFood()->GetIngredientCount();
        day.Click(kAside, true);
        const std::vector<int> sounds = day.Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 21), 1);
        EXPECT_EQ(logic->GetCursorFood()->GetFood()->GetIngredientCount(), carried);
        for (const Customer* customer : flow->GetCustomers()) {
            EXPECT_FALSE(Served(*customer));
        }
    }
}

}  // namespace
}  // namespace Mirabon::Testing
