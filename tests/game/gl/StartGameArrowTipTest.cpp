// The start-of-day arrow on the sample data's layout, drawn with OpenGL on
// SDL's offscreen driver, in both languages: at each of its five places the
// arrow's tip (turned by its angle) lies on or nearest the control its place
// is for and on no other, the line it points along meets that control
// before any other, and the arrow lies on neither right-hand button but its
// own. The sample data draws the arrow's tip at the bottom of its picture.
// Each place's frame is written below <build>/start_arrow/ for people to
// look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/support/ScreenBench.h"
// clang-format off
#include "tests/engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/gui/GUIWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GameScreenIds.h"
#include "guitools/GUIControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/support/ProfileFixture.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Vector2;

class StartGameArrowTipTest : public ScreenBench,
                              public ::testing::WithParamInterface<std::string> {
protected:
    StartGameArrowTipTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        sampleData = true;
        language = GetParam();
    }

    // Writes the next frame, taken by the screenshot command, below
    // <build>/start_arrow/ for people to look at.
    void KeepPicture(const std::string& name) {
        QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
        RunFrames(1);
        const fs::path shot =
            UserFolder() / ("screenshots/screenshot_" + Numbered(++shots) + ".png");
        ASSERT_TRUE(fs::exists(shot)) << "no screenshot at " << shot;
        const fs::path folder = fs::absolute("start_arrow");
        fs::create_directories(folder);
        fs::copy_file(shot, folder / (name + "_" + GetParam() + ".png"),
                      fs::copy_options::overwrite_existing);
    }
    static std::string Numbered(int n) {
        std::string digits = std::to_string(n);
        return std::string(4 - digits.size(), '0') + digits;
    }
    int shots = 0;
};

// The sample data's arrow picture, 48 x 48 (y down, the tip at the bottom):
// its outline, tip first.
constexpr float kArrowDrawn[][2] = {{24, 44}, {44, 22}, {32, 22}, {32, 4},
                                    {16, 4},  {16, 22}, {4, 22}};

// A point of the picture turned by the angle about the widget's centre and
// scaled to the widget's size.
Vector2 TurnedPoint(const Vector2& corner, const Vector2& size, float angle, float px, float py) {
    const float scale = size.x / 48.0f;
    const float x = (px - 24) * scale;
    const float y = (24 - py) * scale;
    return Vector2(corner.x + size.x / 2 + x * std::cos(angle) - y * std::sin(angle),
                   corner.y + size.y / 2 + x * std::sin(angle) + y * std::cos(angle));
}

Vector2 ArrowTip(const Vector2& corner, const Vector2& size, float angle) {
    return TurnedPoint(corner, size, angle, kArrowDrawn[0][0], kArrowDrawn[0][1]);
}

// The outline's corners and the middles of its edges.
std::vector<Vector2> ArrowOutline(const Vector2& corner, const Vector2& size, float angle) {
    std::vector<Vector2> points;
    for (const auto& [px, py] : kArrowDrawn) {
        points.push_back(TurnedPoint(corner, size, angle, px, py));
    }
    const std::size_t corners = points.size();
    for (std::size_t i = 0; i < corners; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % corners];
        points.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    return points;
}

// A box on the screen, GUI units.
struct ScreenBox {
    float x, y, w, h;
};

bool BoxHolds(const ScreenBox& box, const Vector2& point) {
    return point.x >= box.x && point.x <= box.x + box.w && point.y >= box.y &&
           point.y <= box.y + box.h;
}

float GapTo(const ScreenBox& box, const Vector2& point) {
    const float dx = std::max({0.0f, box.x - point.x, point.x - (box.x + box.w)});
    const float dy = std::max({0.0f, box.y - point.y, point.y - (box.y + box.h)});
    return std::hypot(dx, dy);
}

// What the player sees of each control on the panel itself, on the screen:
// a text its printed line (left-aligned from the box's left edge, as wide as
// the text, an empty one nothing), anything else its box.
std::vector<std::pair<std::string, ScreenBox>> PanelShapesOf(GUIStartGameLogicWindow& screen) {
    const std::string prefix = "window_start_game/window/";
    const Vector2 panel =
        screen.GetControl("window_start_game/window")->GetWindow()->GetAbsolutePosition();
    std::vector<std::pair<std::string, ScreenBox>> shapes;
    for (const GUITools::GUIControl* control : screen.GetControls()) {
        const std::string& name = control->GetName();
        if (name.rfind(prefix, 0) != 0 || name.find('/', prefix.size()) != std::string::npos) {
            continue;
        }
        ScreenBox box{panel.x + control->GetPosition().x, panel.y + control->GetPosition().y,
                      control->GetSize().x, control->GetSize().y};
        if (const auto* text = dynamic_cast<const GUITools::GUITextControl*>(control)) {
            if (text->GetDisplayText().empty()) {
                continue;
            }
            EXPECT_EQ(text->GetHorizontalAlignment(), "left") << name;
            box.w = std::min(box.w, text->GetNaturalWidth());
        }
        shapes.emplace_back(name.substr(prefix.size()), box);
    }
    return shapes;
}

// The first shape the line from the tip along the arrow's direction meets
// within the reach, or "" when none.
std::string FirstMetAlong(const std::vector<std::pair<std::string, ScreenBox>>& shapes,
                          const Vector2& tip, const Vector2& direction, float reach) {
    for (float t = 0; t <= reach; t += 0.25f) {
        const Vector2 at(tip.x + direction.x * t, tip.y + direction.y * t);
        for (const auto& [name, box] : shapes) {
            if (BoxHolds(box, at)) {
                return name;
            }
        }
    }
    return "";
}

TEST_P(StartGameArrowTipTest, EachPlacesTipLiesNearestItsOwnControlAndPointsIntoIt) {
    struct Row {
        const char* why;
        ProfileFixture profile;
        int opener;
        int place;
        const char* own;
    };
    const Row rows[] = {
        {"first_upgrade", ProfileFixture().Flags(0xF).Machines(2), ScreenUpgrade, 1, "cafe_0"},
        {"qualification_changed_1",
         ProfileFixture().Flags(0x1F).Machines(2).Tips(60).LastDay(100, 50, 0.5f),
         ScreenDayComplete, 2, "experience_progress"},
        {"first_build", ProfileFixture().Flags(0xFF).Machines(2).HouseUpgrades({"porch"}), 0, 3,
         "building_status"},
        {"the girl wants an upgrade", ProfileFixture().Flags(0x17).Money(100000), 0, 4, "button_0"},
        // The small café's porch waits for its two halves.
        {"the girl wants to build",
         ProfileFixture().Flags(0x137).Money(100000).Mood(0.1f).HouseUpgrades(
             {"porch_left", "porch_right"}),
         0, 5, "button_1"},
    };
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        row.profile.Apply(CurrentProfile());
        screen.Show(row.opener);
        ASSERT_TRUE(RunUntil([&] { return screen.GetArrowShown() == row.place; }, 6.0))
            << screen.GetArrowWanted() << " " << screen.GetArrowShown();
        RunFrames(30);
        ASSERT_NO_FATAL_FAILURE(KeepPicture("place_" + std::to_string(row.place)));
        const QuenzaEngine::GUIWindow& arrow = *screen.GetArrow()->GetWindow();
        const float angle = screen.GetArrowAngle();
        const Vector2 corner = arrow.GetAbsolutePosition();
        const Vector2 tip = ArrowTip(corner, arrow.size, angle);
        const std::vector<std::pair<std::string, ScreenBox>> shapes = PanelShapesOf(screen);
        float own = -1;
        float nearestOther = std::numeric_limits<float>::max();
        std::string nearestName;
        for (const auto& [name, box] : shapes) {
            if (name == row.own) {
                own = GapTo(box, tip);
                continue;
            }
            EXPECT_FALSE(BoxHolds(box, tip)) << "the tip lies on " << name;
            if (GapTo(box, tip) < nearestOther) {
                nearestOther = GapTo(box, tip);
                nearestName = name;
            }
        }
        ASSERT_GE(own, 0.0f) << row.own << " is not on the panel";
        EXPECT_LT(own, nearestOther)
            << "the tip " << tip.x << ", " << tip.y << " lies nearer " << nearestName;
        // The arrow's direction: from its centre towards its tip.
        const Vector2 centre(corner.x + arrow.size.x / 2, corner.y + arrow.size.y / 2);
        const float length = std::hypot(tip.x - centre.x, tip.y - centre.y);
        const Vector2 direction((tip.x - centre.x) / length, (tip.y - centre.y) / length);
        EXPECT_EQ(FirstMetAlong(shapes, tip, direction, 60.0f), row.own);
        // The arrow lies on no other button.
        for (const auto& [name, box] : shapes) {
            if (name.rfind("button_", 0) == 0 && name != row.own) {
                for (const Vector2& at : ArrowOutline(corner, arrow.size, angle)) {
                    EXPECT_FALSE(BoxHolds(box, at))
                        << "on " << name << " at " << at.x << ", " << at.y;
                }
            }
        }
        screen.Hide();
        ASSERT_TRUE(RunUntil([&] { return !screen.IsShown(); }, 3.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartGameArrowTipTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace Mirabon::Testing
