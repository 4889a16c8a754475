// Whole working days played by the autopilot: a seeded day played twice
// logs the same events and saves the same profile bytes, every customer let
// in is counted once as served or unserved and the earnings are the sum of
// the payments; twenty days in a row leave no window, model or error behind.

#include <gtest/gtest.h>

#include <map>

#include "engine/core/FileTestSupport.h"
#include "engine/core/Random.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIManager.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Finances.h"
#include "tests/game/support/DayAutopilot.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriverOptions;

CafeTables HurriedCafe(float dayTime) {
    CafeTables tables = DayCafe::Tables();
    tables.dayTime = dayTime;
    tables.minMoodTime = 5.0f;
    tables.maxMoodTime = 9.0f;
    return tables;
}

Profile& Experienced(DayDriver& day) {
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 2;
    profile.tutorialBits = 0xFFFFFFFEu;
    profile.boughtMachines = {"coffee_black"};
    profile.Save();
    return profile;
}

// Counts each customer once when it goes, by the grade it left with.
struct Departures {
    void Watch(const CustomerManager& flow) {
        std::map<const Customer*, std::uint32_t> now;
        for (const Customer* customer : flow.GetCustomers()) {
            now[customer] = customer->GetGrade();
        }
        for (const auto& [customer, grade] : present) {
            if (now.count(customer) == 0) {
                (grade < 3 ? served : unserved) += 1;
                grades += grade;
            }
        }
        present = now;
    }
    std::map<const Customer*, std::uint32_t> present;
    std::uint32_t served = 0;
    std::uint32_t unserved = 0;
    std::uint32_t grades = 0;
};

struct DayRecord {
    std::vector<std::string> events;
    QuenzaEngine::TestSupport::Bytes profile;
};

DayRecord PlaySeededDay(unsigned seed) {
    DayDriver day(HurriedCafe(60.0f), DayCafe::Layout());
    Experienced(day);
    QuenzaEngine::SetRandomSeed(seed);
    GameLogic& logic = day.StartDay();
    Departures departures;
    day.afterFrame = [&] { departures.Watch(*logic.GetCustomers()); };
    DayAutopilot pilot(day);
    // The player never looks at the last place: its customers leave unserved.
    pilot.ignore = [](const Customer& customer) { return customer.GetPlace() == 3; };
    EXPECT_TRUE(pilot.PlayDay(400.0));
    day.afterFrame = nullptr;

    const CustomerManager& flow = *logic.GetCustomers();
    EXPECT_GT(flow.GetCustomerCount(), 5u);
    EXPECT_EQ(departures.served + departures.unserved, flow.GetCustomerCount());
    EXPECT_EQ(departures.served, flow.GetServedCount());
    EXPECT_FLOAT_EQ(static_cast<float>(departures.grades), flow.GetGradeSum());
    EXPECT_GT(departures.served, 0u);
    EXPECT_GT(departures.unserved, 0u);
    std::uint32_t paid = 0;
    for (const std::string& event : day.Events()) {
        const std::size_t at = event.find(" pay ");
        if (at != std::string::npos) {
            paid += static_cast<std::uint32_t>(std::stoul(event.substr(at + 5)));
        }
    }
    EXPECT_EQ(logic.GetFinances().earned, paid);
    EXPECT_EQ(day.ReloadProfile()->money, paid);
    return {day.Events(), QuenzaEngine::TestSupport::ReadNative(day.ProfilePath())};
}

TEST(WholeDayTest, ASeededDayPlaysTheSameTwice) {
    const DayRecord first = PlaySeededDay(2718);
    const DayRecord second = PlaySeededDay(2718);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.profile, second.profile);
    EXPECT_FALSE(first.profile.empty());
}

TEST(WholeDayTest, TwentyDaysInARowLeaveNothingBehind) {
    FrameDriverOptions options;
    options.frameSeconds = 1.0 / 30.0;
    DayDriver day(HurriedCafe(8.0f), DayCafe::Layout(), options);
    Profile& profile = Experienced(day);
    QuenzaEngine::SetRandomSeed(20);
    const int windows = QuenzaEngine::GUIManager::GetInstance()->GetWindows().GetLiveCount();
    const int models = QuenzaEngine::ModelManager::GetInstance()->GetModels().GetLiveCount();
    DayAutopilot pilot(day);
    for (int n = 0; n < 20; ++n) {
        day.StartDay();
        ASSERT_TRUE(pilot.PlayDay(120.0)) << "day " << n;
        day.EndDay();
        day.RunFrames(1);
        EXPECT_EQ(QuenzaEngine::GUIManager::GetInstance()->GetWindows().GetLiveCount(), windows);
        EXPECT_EQ(QuenzaEngine::ModelManager::GetInstance()->GetModels().GetLiveCount(), models);
    }
    EXPECT_EQ(profile.daysCompleted, 22u);
    EXPECT_EQ(day.ReloadProfile()->daysCompleted, 22u);
    // Errors after the engine's start (which runs without a sound device).
    const std::string log = day.Player().Driver().ReadLog();
    const std::string days = log.substr(log.find("Loading level"));
    EXPECT_EQ(days.find("Error"), std::string::npos) << days;
}

}  // namespace
}  // namespace Mirabon::Testing
