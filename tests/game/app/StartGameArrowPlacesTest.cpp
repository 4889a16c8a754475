// The start-of-day arrow on the sample data's layout: at each of its places
// the arrow, turned by its angle, points into the display the scene talks
// about. The sample data draws the arrow's tip at the bottom of its picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gui/GUIWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GameScreenIds.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

class StartGameArrowPlacesTest : public ScreenBench {
protected:
    StartGameArrowPlacesTest() { sampleData = true; }
};

// A little beyond the tip of the turned picture: from the arrow's centre,
// down (the picture's own direction) turned by the angle, 40 units.
Vector2 PointedAt(const QuenzaEngine::GUIWindow& arrow, float angle) {
    const Vector2 corner = arrow.GetAbsolutePosition();
    const float reach = 40.0f;
    return Vector2(corner.x + arrow.size.x / 2 + reach * std::sin(angle),
                   corner.y + arrow.size.y / 2 - reach * std::cos(angle));
}

// Whether the point is inside the control's box of the description, placed
// in its parent's corner.
bool Inside(const GUITools::GUIControl& control, const Vector2& parentCorner,
            const Vector2& point) {
    const Vector2 corner(parentCorner.x + control.GetPosition().x,
                         parentCorner.y + control.GetPosition().y);
    return point.x >= corner.x && point.x <= corner.x + control.GetSize().x &&
           point.y >= corner.y && point.y <= corner.y + control.GetSize().y;
}

TEST_F(StartGameArrowPlacesTest, EachPlacePointsIntoItsDisplay) {
    struct Row {
        const char* scene;
        ProfileFixture profile;
        int opener;
        int place;
        const char* target;
    };
    const Row rows[] = {
        {"first_upgrade", ProfileFixture().Flags(0xF).Machines(2), ScreenUpgrade, 1,
         "/window/cafe_0"},
        {"qualification_changed_1",
         ProfileFixture().Flags(0x1F).Machines(2).Tips(60).LastDay(100, 50, 0.5f),
         ScreenDayComplete, 2, "/window/experience_progress"},
        {"first_build", ProfileFixture().Flags(0xFF).Machines(2).HouseUpgrades({"porch"}), 0, 3,
         "/window/building_status"},
    };
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        row.profile.Apply(CurrentProfile());
        screen.Show(row.opener);
        ASSERT_EQ(screen.GetSceneName(), row.scene);
        ASSERT_TRUE(RunUntil([&] { return screen.GetArrowShown() == row.place; }, 6.0));
        GUITools::GUIControl* target =
            screen.GetControl(std::string("window_start_game") + row.target);
        ASSERT_NE(target, nullptr);
        const Vector2 point = PointedAt(*screen.GetArrow()->GetWindow(), screen.GetArrowAngle());
        const Vector2 panel =
            screen.GetControl("window_start_game/window")->GetWindow()->GetAbsolutePosition();
        EXPECT_TRUE(Inside(*target, panel, point)) << point.x << ", " << point.y;
        screen.Hide();
        ASSERT_TRUE(RunUntil([&] { return !screen.IsShown(); }, 3.0));
    }
}

}  // namespace
}  // namespace Mirabon::Testing
