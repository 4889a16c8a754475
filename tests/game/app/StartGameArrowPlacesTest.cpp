// The start-of-day screen on the sample data's layout: nothing it shows
// lies under the owner's or the girl's words or under a place of the arrow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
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

// A box on the screen, GUI units.
struct Box {
    float x, y, w, h;
};

// Whether two boxes share more than an edge.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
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
