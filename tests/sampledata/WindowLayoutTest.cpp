// The buttons of every window of the sample data lie apart: no two of one
// panel share a point, so each click reaches the button the player sees. The
// HUD leaves the café's balloons, distributors, machines and clock in sight.
// The tip panel's text keeps even margins beside the mouse and without it,
// and the mouse of the right-button tips marks the right button. On the
// start of day, each bar's name stands nearer its own bar than any other,
// and the panel's content reaches up to its top.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/app/GUITutorialWindow.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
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

// The gap between two rectangles (0 when they share a point).
float Gap(const Tools::Rect& a, const Tools::Rect& b) {
    const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::hypot(dx, dy);
}

TEST_F(WindowLayoutTest, TheStartOfDaysLabelsStandByTheirBarsOverTheWholePanel) {
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    keeper->LoadResources("data\\ui\\resources_additional.xml", true);
    GUITools::GUIWindowBase& screen = Build("window_start_game");
    const std::string panel = "window_start_game/window";
    const auto box = [&](const std::string& name) {
        const GUITools::GUIControl* control = screen.GetControl(panel + name);
        EXPECT_NE(control, nullptr) << name;
        if (control == nullptr) {
            return Tools::Rect{};
        }
        return Tools::Rect{control->GetPosition().x, control->GetPosition().y, control->GetSize().x,
                           control->GetSize().y};
    };
    // Each bar and its name; the mood's word, which the screen sets, is no name.
    const std::pair<const char*, const char*> bars[] = {
        {"/experience_progress", "/experience_label"},
        {"/mood_progress", "/mood_label"},
    };
    for (const auto& [bar, label] : bars) {
        const float own = Gap(box(label), box(bar));
        EXPECT_LE(own, 6.0f) << label << " stands apart from " << bar;
        for (const auto& [other, otherLabel] : bars) {
            if (other != bar) {
                EXPECT_LT(2 * own, Gap(box(label), box(other)))
                    << label << " is nearly as near " << other << " as " << bar;
            }
        }
        const auto* text =
            dynamic_cast<const GUITools::GUITextControl*>(screen.GetControl(panel + label));
        ASSERT_NE(text, nullptr) << label;
        EXPECT_FALSE(text->GetDisplayText().empty()) << label;
    }
    // No wide empty band at the panel's top: its highest control ends within
    // a tenth of its height of the top.
    const QuenzaEngine::Vector2 size = screen.GetControl(panel)->GetSize();
    float highest = 0;
    for (const GUITools::GUIControl* control : screen.GetControls()) {
        const std::string& name = control->GetName();
        if (name.rfind(panel + "/", 0) == 0 &&
            name.find('/', panel.size() + 1) == std::string::npos) {
            highest = std::max(highest, control->GetPosition().y + control->GetSize().y);
        }
    }
    EXPECT_GT(highest, size.y * 0.9f) << "the panel's top is empty above " << highest;
    EXPECT_THAT(Complaints(), IsEmpty());
}

// Each tip as the tutorial window shows it: the text's box keeps the margin
// the mouse keeps from the panel's left edge on its right, and on its left
// from the mouse when it shows, from the panel's edge when it does not.
TEST_F(WindowLayoutTest, TheTipTextKeepsEvenMarginsBesideTheMouseAndWithoutIt) {
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    GameFramework::Tutorial tutorial(nullptr);
    GameFramework::AudioManager audio(1.0f, 1.0f);
    Mirabon::GUITutorialWindow window(&tutorial, &audio, keeper, &Tools(), nullptr);
    const std::string name = Mirabon::GUITutorialWindow::kWindowName;
    const GUITools::GUIControl& panel = *window.GetWindowControl(name + "/window");
    const GUITools::GUIControl& mouse = *window.GetWindowControl(name + "/window/mouse");
    const GUITools::GUIControl& text = *window.GetTextControl(name + "/window/text");
    const float margin = mouse.GetPosition().x;
    ASSERT_GT(margin, 8.0f);
    bool besideSeen = false;
    bool acrossSeen = false;
    for (int tip = 1; tip <= Mirabon::GUITutorialWindow::kTipCount; ++tip) {
        SCOPED_TRACE("tip " + std::to_string(tip));
        tutorial.StartTip(tip, 0.0f);
        window.Show();
        const bool beside = window.IsControlEnabled(name + "/window/mouse");
        EXPECT_EQ(beside, Mirabon::GUITutorialWindow::GetTip(tip).withMouse);
        const float left = text.GetPosition().x;
        const float right = panel.GetSize().x - left - text.GetSize().x;
        const float from = beside ? mouse.GetPosition().x + mouse.GetSize().x : 0.0f;
        EXPECT_NEAR(left - from, margin, 0.01f);
        EXPECT_NEAR(right, margin, 0.01f);
        // Within the panel's height, too.
        EXPECT_GE(text.GetPosition().y, 0.0f);
        EXPECT_LE(text.GetPosition().y + text.GetSize().y, panel.GetSize().y);
        besideSeen = besideSeen || beside;
        acrossSeen = acrossSeen || !beside;
        window.Hide();
    }
    EXPECT_TRUE(besideSeen && acrossSeen);
    EXPECT_THAT(Complaints(), IsEmpty());
}

// The picture's marked pixels (a strong colour, neither the white body nor
// the dark outline): how many, and their mean column over the width.
struct Marked {
    int count = 0;
    float column = 0.0f;
};

Marked MarkedPixels(const std::string& file) {
    QuenzaEngine::Image picture;
    if (!picture.Load("data\\" + file, true) || picture.GetBits() < 24) {
        ADD_FAILURE() << "no picture " << file;
        return {};
    }
    Marked marked;
    double columns = 0.0;
    for (std::uint32_t y = 0; y < picture.GetHeight(); ++y) {
        for (std::uint32_t x = 0; x < picture.GetWidth(); ++x) {
            const std::uint8_t* p = picture.GetPixel(x, y);
            const int high = std::max({p[0], p[1], p[2]});
            const int low = std::min({p[0], p[1], p[2]});
            const bool opaque = picture.GetBits() < 32 || p[3] > 128;
            if (opaque && high > 150 && high - low > 100) {
                ++marked.count;
                columns += x;
            }
        }
    }
    if (marked.count > 0) {
        marked.column = static_cast<float>(columns / marked.count / picture.GetWidth());
    }
    return marked;
}

// The mouse on the panel of the right-button tips shows the picture of the
// small right-button icon, which marks the right button (the right half of
// the picture), and the left-button icon's the left one.
TEST_F(WindowLayoutTest, TheRightButtonTipsMouseMarksItsRightButton) {
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    auto& window = Build(Mirabon::GUITutorialWindow::kWindowName);
    const auto picture = [&](const std::string& control) {
        const GUITools::GUIControl* found = window.GetWindowControl(
            std::string(Mirabon::GUITutorialWindow::kWindowName) + "/" + control);
        const QuenzaEngine::ShaderUser* shader =
            found != nullptr ? found->GetWindow()->GetShaderUser() : nullptr;
        return shader != nullptr ? shader->GetStage(0).diffuseName : std::string();
    };
    const std::string right = picture("mouse_right_small");
    const std::string left = picture("mouse_left_small");
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(picture("window/mouse"), right);
    EXPECT_NE(left, right);
    const Marked rightMarks = MarkedPixels(right);
    const Marked leftMarks = MarkedPixels(left);
    EXPECT_GT(rightMarks.count, 100);
    EXPECT_GT(leftMarks.count, 100);
    EXPECT_GT(rightMarks.column, 0.55f);
    EXPECT_LT(leftMarks.column, 0.45f);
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
