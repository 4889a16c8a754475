// The start-of-day arrow on the sample data's layout: at each of its places
// the arrow, turned by its angle, points into the display the scene talks
// about, and the two places on the right, close together, each point into
// their own button without the arrow lying on the other one. Nothing the
// screen shows lies under the owner's or the girl's words or under a place
// of the arrow. The sample data draws the arrow's tip at the bottom of its
// picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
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

// The outline of the arrow as the sample data draws it in its 48 x 48
// picture (y down, the tip at the bottom), turned by the angle about the
// widget's centre, scaled to the widget's size.
std::vector<Vector2> Outline(const Vector2& corner, const Vector2& size, float angle) {
    const float scale = size.x / 48.0f;
    const float drawn[][2] = {{24, 44}, {44, 22}, {32, 22}, {32, 4}, {16, 4}, {16, 22}, {4, 22}};
    std::vector<Vector2> points;
    for (const auto& [px, py] : drawn) {
        const float x = (px - 24) * scale;
        const float y = (24 - py) * scale;
        points.emplace_back(corner.x + size.x / 2 + x * std::cos(angle) - y * std::sin(angle),
                            corner.y + size.y / 2 + x * std::sin(angle) + y * std::cos(angle));
    }
    // The middles of the edges too.
    const std::size_t corners = points.size();
    for (std::size_t i = 0; i < corners; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % corners];
        points.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    return points;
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

// A box on the screen, GUI units.
struct Box {
    float x, y, w, h;
};

// Whether two boxes share more than an edge.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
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

// The places of the upgrade shop (4) and of the house building (5), as the
// screen sets them, 28 units apart and turned alike: each points into its
// own button, not into the other, and the arrow does not lie on the other.
TEST_F(StartGameArrowPlacesTest, TheRightPlacesPointAtTheirOwnButtonsOnly) {
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    ProfileFixture().Flags(0x37).Apply(CurrentProfile());
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 3.0));
    const Vector2 panel =
        screen.GetControl("window_start_game/window")->GetWindow()->GetAbsolutePosition();
    const Vector2 size = screen.GetArrow()->GetSize();
    const float angle = 9.95f;
    struct Place {
        Vector2 corner;
        const char* own;
        const char* other;
    };
    const Place places[] = {{{558, 119}, "/window/button_0", "/window/button_1"},
                            {{558, 147}, "/window/button_1", "/window/button_0"}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.own);
        GUITools::GUIControl* own = screen.GetControl(std::string("window_start_game") + place.own);
        GUITools::GUIControl* other =
            screen.GetControl(std::string("window_start_game") + place.other);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(other, nullptr);
        const Vector2 point(place.corner.x + size.x / 2 + 40 * std::sin(angle),
                            place.corner.y + size.y / 2 - 40 * std::cos(angle));
        EXPECT_TRUE(Inside(*own, panel, point)) << point.x << ", " << point.y;
        EXPECT_FALSE(Inside(*other, panel, point)) << point.x << ", " << point.y;
        for (const Vector2& at : Outline(place.corner, size, angle)) {
            EXPECT_FALSE(Inside(*other, panel, at)) << at.x << ", " << at.y;
        }
    }
}

// The displays and buttons of the panel against the places where the
// balloons print the owner's and the girl's words and the places of the
// arrow (its size from the description).
TEST_F(StartGameArrowPlacesTest, NothingLiesUnderTheWordsOrTheArrow) {
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    ProfileFixture().Flags(0x37).Apply(CurrentProfile());
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 3.0));
    std::vector<std::pair<std::string, Box>> covers;
    const auto boxOf = [](const QuenzaEngine::GUIWindow& widget) {
        const Vector2 at = widget.GetAbsolutePosition();
        return Box{at.x, at.y, widget.size.x, widget.size.y};
    };
    covers.emplace_back("the owner's small balloon",
                        boxOf(*screen.GetOwnerBalloon(false).GetTextArea()));
    covers.emplace_back("the owner's big balloon",
                        boxOf(*screen.GetOwnerBalloon(true).GetTextArea()));
    covers.emplace_back("the girl's balloon", boxOf(*screen.GetGirlBalloon(0).GetTextArea()));
    const Vector2 arrowSize = screen.GetArrow()->GetSize();
    const Vector2 places[] = {{191, 355}, {191, 234}, {191, 134}, {558, 119}, {558, 147}};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        covers.emplace_back("arrow place " + std::to_string(i + 1),
                            Box{places[i].x, places[i].y, arrowSize.x, arrowSize.y});
    }
    const std::string prefix = "window_start_game/window/";
    const Vector2 panel =
        screen.GetControl("window_start_game/window")->GetWindow()->GetAbsolutePosition();
    int checked = 0;
    for (const GUITools::GUIControl* control : screen.GetControls()) {
        const std::string& name = control->GetName();
        if (name.rfind(prefix, 0) != 0 || name.find('/', prefix.size()) != std::string::npos) {
            continue;  // not on the panel itself
        }
        ++checked;
        const Box box{panel.x + control->GetPosition().x, panel.y + control->GetPosition().y,
                      control->GetSize().x, control->GetSize().y};
        for (const auto& [what, cover] : covers) {
            EXPECT_FALSE(Overlap(box, cover)) << name << " under " << what;
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace Mirabon::Testing
