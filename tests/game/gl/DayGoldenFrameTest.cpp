// One frame of a seeded working day played by the autopilot, drawn with
// OpenGL on SDL's offscreen driver: the room, the stands, the coffee
// machine, the customers with their balloons and the clock, twenty seconds
// into the day. The picture is kept as a golden image; probes back it up.

#include <gtest/gtest.h>

#include <filesystem>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/DayAutopilot.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"

namespace Mirabon::Testing {
namespace {

using namespace QuenzaEngine;
namespace fs = std::filesystem;

constexpr const char* kGoldenName = "working_day.png";
constexpr int kFrame = 1200;

TEST(DayGoldenFrameTest, ASeededDayMatchesTheGoldenImage) {
    TestSupport::FrameDriverOptions options;
    options.video = TestSupport::FrameDriverOptions::Video::OpenGL;
    DayDriver day(DayCafe::Tables(), DayCafe::Layout(), options);
    Profile& profile = day.CreateProfile(L"Ann");
    profile.daysCompleted = 2;
    profile.tutorialBits = 0xFFFFFFFEu;
    profile.boughtMachines = {"coffee_black"};
    SetRandomSeed(2718);
    GameLogic& logic = day.StartDay();
    DayAutopilot pilot(day);
    // The player leaves the last place alone, so a customer waits there.
    pilot.ignore = [](const Customer& customer) { return customer.GetPlace() == 3; };
    ASSERT_TRUE(pilot.PlayUntil([&] { return day.Player().Driver().GetFrame() >= kFrame; }, 60.0));
    ASSERT_GE(logic.GetCustomers()->GetCustomers().size(), 2u);

    Image captured;
    RenderSystem::GetInstance()->CaptureScreen(captured);
    Image frame;
    captured.ConvertBits(24, &frame);
    ASSERT_EQ(frame.GetWidth(), 800u);
    ASSERT_EQ(frame.GetHeight(), 600u);
    auto expectNear = [&](const char* where, std::uint32_t x, std::uint32_t y, const Rgb& c) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], c[i], 6) << where << " at " << x << ", " << y;
        }
    };
    expectNear("wall", 400, 590, {96, 72, 60});
    expectNear("clock", 740, 540, {235, 235, 220});
    if (HasFailure()) {
        TestSupport::WriteBytes(fs::absolute(std::string("golden-failed-") + kGoldenName),
                                TestSupport::EncodeFrame(frame));
    }
    TestSupport::ExpectFrameMatchesGolden(
        frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) {
            TestSupport::WriteNative(day.Player().Driver().GetFolder().Native("data/golden.png"),
                                     bytes);
            return std::string("data\\golden.png");
        });
}

}  // namespace
}  // namespace Mirabon::Testing
