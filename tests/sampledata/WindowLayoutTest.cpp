// The buttons of every window of the sample data lie apart: no two of one
// panel share a point, so each click reaches the button the player sees.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "guitools/GUIButtonControl.h"
#include "guitools/GUIFontTool.h"
#include "tests/sampledata/SampleDataSupport.h"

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

}  // namespace
}  // namespace SampleData
