// The buttons of every window of the sample data lie apart: no two of one
// panel share a point, so each click reaches the button the player sees. The
// HUD leaves the café's balloons, distributors, machines and clock in sight.

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "guitools/GUIButtonControl.h"
#include "guitools/GUIFontTool.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using ::testing::IsEmpty;

using WindowLayoutTest = SampleDataFixture;

std::string Parent(const GUITools::GUIControl* control) {
    return control->GetName().substr(0, control->GetName().rfind('/'));
}

// Whether two controls of one parent share a point (edges that touch do not).
bool Overlap(const GUITools::GUIControl* a, const GUITools::GUIControl* b) {
    const QuenzaEngine::Vector2 p = a->GetPosition();
    const QuenzaEngine::Vector2 q = b->GetPosition();
    return Parent(a) == Parent(b) && p.x < q.x + b->GetSize().x && q.x < p.x + a->GetSize().x &&
           p.y < q.y + b->GetSize().y && q.y < p.y + a->GetSize().y;
}

TEST_F(WindowLayoutTest, NoTwoButtonsOfAWindowOverlap) {
    for (const char* list : {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                             "data\\ui\\resources_introduction_comics.xml"}) {
        keeper->LoadResources(list, true);
    }
    Tools().GetFontTool()->LoadAdditionalFonts();
    for (const std::string& name : WindowNames()) {
        std::vector<GUITools::GUIButtonControl*> buttons;
        for (GUITools::GUIControl* control : Build(name).GetControls()) {
            if (auto* button = dynamic_cast<GUITools::GUIButtonControl*>(control)) {
                buttons.push_back(button);
            }
        }
        std::vector<std::string> overlaps;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                if (Overlap(buttons[i], buttons[j])) {
                    overlaps.push_back(buttons[i]->GetName() + " " + buttons[j]->GetName());
                }
            }
        }
        EXPECT_THAT(overlaps, IsEmpty()) << name;
    }
    EXPECT_THAT(Complaints(), IsEmpty());
}

// Whether two rectangles share a point (edges that touch do not).
bool Overlap(const Tools::Rect& a, const Tools::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The HUD stays up over the whole working day: none of its controls may hide
// what the player serves from and to.
TEST_F(WindowLayoutTest, TheHudLeavesTheCafesObjectsInSight) {
    std::vector<std::pair<std::string, Tools::Rect>> objects;
    for (int place = 0; place < Tools::kCustomerPlaces; ++place) {
        objects.emplace_back("balloon " + std::to_string(place), Tools::BalloonPlace(place));
    }
    for (int index = 0; index < 10; ++index) {
        objects.emplace_back("distributor " + std::to_string(index),
                             Tools::DistributorPlace(index));
    }
    for (int slot = 0; slot < 16; ++slot) {
        objects.emplace_back("machine slot " + std::to_string(slot), Tools::MachineSlot(slot));
    }
    objects.emplace_back("clock", Tools::kClockPlace);

    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    const std::vector<GUITools::GUIControl*> controls = Build("window_game_logic").GetControls();
    ASSERT_GT(controls.size(), 5u);
    std::map<std::string, const GUITools::GUIControl*> byName;
    for (const GUITools::GUIControl* control : controls) {
        byName[control->GetName()] = control;
    }
    std::vector<std::string> covered;
    for (const GUITools::GUIControl* control : controls) {
        if (control->GetName() == "window_game_logic") {
            continue;  // the root spans the screen and shows nothing
        }
        // A control's position is its parent's plus its own.
        Tools::Rect box{0, 0, control->GetSize().x, control->GetSize().y};
        std::string name = control->GetName();
        for (;;) {
            box.x += byName.at(name)->GetPosition().x;
            box.y += byName.at(name)->GetPosition().y;
            if (name.find('/') == std::string::npos) {
                break;
            }
            name.erase(name.rfind('/'));
        }
        // Within the screen, too.
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 800 && box.y + box.h <= 600)
            << control->GetName();
        for (const auto& [object, place] : objects) {
            if (Overlap(box, place)) {
                covered.push_back(control->GetName() + " covers " + object);
            }
        }
    }
    EXPECT_THAT(covered, IsEmpty());
    EXPECT_THAT(Complaints(), IsEmpty());
}

// Every place may be taken at once: each balloon lies in the screen and
// clear of every other, so that all orders read.
TEST(CafeLayoutTest, EveryPlacesBalloonStandsApartFromTheOthers) {
    std::vector<std::string> faults;
    for (int place = 0; place < Tools::kCustomerPlaces; ++place) {
        const Tools::Rect balloon = Tools::BalloonPlace(place);
        if (balloon.x < 0 || balloon.y < 0 || balloon.x + balloon.w > 800 ||
            balloon.y + balloon.h > 600) {
            faults.push_back("balloon " + std::to_string(place) + " leaves the screen");
        }
        for (int other = place + 1; other < Tools::kCustomerPlaces; ++other) {
            if (Overlap(balloon, Tools::BalloonPlace(other))) {
                faults.push_back("balloons " + std::to_string(place) + " and " +
                                 std::to_string(other) + " overlap");
            }
        }
    }
    EXPECT_THAT(faults, IsEmpty());
}

}  // namespace
}  // namespace SampleData
