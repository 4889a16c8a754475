// Two screens of the sample data drawn with OpenGL on SDL's offscreen driver
// at 1024 x 768 over the menu background: the main menu's panel, and the
// meeting dialogue with the owner and the girl in their portrait slots and
// a speech balloon each. Both pictures are kept as golden images. In the
// dialogue, every balloon's tail shows in front of the portraits and ends
// just above its speaker's head, and the plate of the balloons' prompt
// lies whole inside the picture, its outline along its foot, only while a
// balloon asks for a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::TestSupport;

class ScreenGoldenFrameTest : public TestSupport::SampleSceneFixture {
protected:
    void SetUp() override {
        SampleSceneFixture::SetUp();
        OpenScene("en", {"data\\ui\\background\\resources_basic.xml",
                         "data\\ui\\background\\resources_additional.xml",
                         "data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml"});
    }
    void EndScene() override {
        balloons.clear();
        portraits.clear();
        SampleSceneFixture::EndScene();
    }

    // The window, with the title's placeholder filled as its screen fills it.
    void Open(const std::string& name, const std::wstring& variable, const std::wstring& value) {
        OpenWindow(name);
        GUITools::GUITextControl* title = window->GetTextControl(name + "/title");
        ASSERT_NE(title, nullptr);
        title->SetVariable(variable, value);
    }

    void Portrait(const std::string& slot, const std::string& picture) {
        portraits.push_back(std::make_unique<Mirabon::GUICharacterWindow>(
            keeper.get(), background->GetFrontWindow(), slot));
        portraits.back()->SetCharacter(picture);
    }

    void Balloon(int kind, const std::string& key) {
        balloons.push_back(std::make_unique<Mirabon::GUITextBalloonWindow>(
            nullptr, keeper.get(), tools.get(), background->GetFrontWindow(), "main_menu", kind,
            false));
        balloons.back()->AddTextByKey("center", "center", true, {0, 0}, {1, 1}, key, 0);
        balloons.back()->Show(0.0f);
    }

    void UpdateWindows() override {
        for (auto& portrait : portraits) {
            portrait->Update();
        }
        for (auto& balloon : balloons) {
            balloon->Update();
        }
    }

    void ExpectGolden(const std::string& name) {
        Image frame;
        Capture(32, frame);
        GameFolderSceneFixture::ExpectGolden(frame, name);
    }

    std::vector<std::unique_ptr<Mirabon::GUICharacterWindow>> portraits;
    std::vector<std::unique_ptr<Mirabon::GUITextBalloonWindow>> balloons;
};

// The frame's pixels per GUI unit; its rows count from the bottom, as the
// GUI's y does.
constexpr float kScale = 1024.0f / 800.0f;

bool Differ(const Image& a, const Image& b, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = a.GetPixel(x, y);
    const std::uint8_t* q = b.GetPixel(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
}

bool Dark(const Image& frame, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = frame.GetPixel(x, y);
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] < 110;
}

// A balloon's tail as the player sees it: the pixels the balloon changes in
// the picture with the portraits (`all` against `people`) below the body's
// foot, between the columns given (units); and the lowest of them.
struct Tail {
    int pixels = 0;
    std::uint32_t tipX = 0;
    std::uint32_t tipY = 0;
};

Tail VisibleTail(const Image& all, const Image& people, float left, float right, float foot) {
    Tail tail;
    tail.tipY = static_cast<std::uint32_t>(foot * kScale);
    // The 80 units under the foot: the prompt at the picture's foot is no tail.
    for (auto y = static_cast<std::uint32_t>(foot * kScale);
         y-- > static_cast<std::uint32_t>((foot - 80) * kScale);) {
        for (auto x = static_cast<std::uint32_t>(left * kScale);
             x < static_cast<std::uint32_t>(right * kScale); ++x) {
            if (Differ(all, people, x, y)) {
                ++tail.pixels;
                if (y < tail.tipY) {
                    tail.tipX = x;
                    tail.tipY = y;
                }
            }
        }
    }
    return tail;
}

// The highest row of a portrait between the columns given (units) and
// under the row given (above it the clouds move), and the columns its head
// takes in the rows below that.
struct Head {
    std::uint32_t top = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

// Fails the test, rather than reading rows outside the picture, when no
// portrait pixel lies there or the top lies too low for the row under it.
void HeadOf(const Image& people, const Image& bare, float left, float right, float below,
            Head& head) {
    const auto from = static_cast<std::uint32_t>(std::max(0.0f, left * kScale));
    const auto to = static_cast<std::uint32_t>(std::min(800.0f, right) * kScale);
    bool found = false;
    for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(below * kScale); ++y) {
        for (std::uint32_t x = from; x < to; ++x) {
            if (Differ(people, bare, x, y)) {
                head.top = y;
                found = true;
            }
        }
    }
    // The head's columns, 20 units under its top.
    const auto under = static_cast<std::uint32_t>(20 * kScale);
    ASSERT_TRUE(found) << "no portrait pixel between the columns " << left << " and " << right
                       << " under the row " << below;
    ASSERT_GE(head.top, under) << "the portrait's top lies less than 20 units above the foot";
    head.left = to;
    const std::uint32_t row = head.top - under;
    for (std::uint32_t x = from; x < to; ++x) {
        if (Differ(people, bare, x, row)) {
            head.left = std::min(head.left, x);
            head.right = std::max(head.right, x + 1);
        }
    }
}

TEST_F(ScreenGoldenFrameTest, TheMainMenuPanelMatchesTheGoldenImage) {
    Open("window_main_menu", L"PROFILE_NAME", L"Anna");
    ExpectGolden("main_menu.png");
}

TEST_F(ScreenGoldenFrameTest, TheMeetingDialogueMatchesTheGoldenImage) {
    Open("window_meeting", L"DAY", L"3");
    Portrait("main_menu_npc", "owner_hello");
    Portrait("main_menu_girl", "girl_look");
    Balloon(0, "meeting/girl_how_fly");
    Balloon(3, "meeting/owner_hello");
    ExpectGolden("meeting_dialogue.png");
}

// The share of the columns in the middle of the picture's foot in which a
// dark line lies in the rows up to the height given (units): up to 6 units,
// the outline along the prompt plate's foot; up to 40, any of its outline.
float DarkColumns(const Image& frame, float units) {
    const auto rows = static_cast<std::uint32_t>(units * kScale);
    int dark = 0;
    int columns = 0;
    for (auto x = static_cast<std::uint32_t>(290 * kScale); x < 510 * kScale; ++x) {
        ++columns;
        for (std::uint32_t y = 0; y < rows; ++y) {
            if (Dark(frame, x, y)) {
                ++dark;
                break;
            }
        }
    }
    return static_cast<float>(dark) / static_cast<float>(columns);
}

TEST_F(ScreenGoldenFrameTest, EachTailShowsAboveItsSpeakersHeadAndThePlateLiesInThePicture) {
    Open("window_meeting", L"DAY", L"3");
    Image bare;
    Capture(32, bare);
    // No plate while nothing asks for a click.
    EXPECT_LT(DarkColumns(bare, 40), 0.05f) << "an empty plate";

    Portrait("main_menu_npc", "owner_hello");
    Portrait("main_menu_girl", "girl_look");
    Image people;
    Capture(32, people);
    // The girl's balloon on the left with each of the owner's on the right:
    // the shape, the text area's left, right and bottom (the body's foot
    // lies under it), and the speaker's slot.
    struct Shape {
        int kind;
        float left, right, bottom;
        float slotLeft, slotRight;
    };
    const Shape girl{0, 90, 297, 390, -10, 240};
    for (const Shape& owner :
         {Shape{2, 508, 715, 369, 560, 810}, Shape{3, 462, 715, 368, 560, 810}}) {
        SCOPED_TRACE(owner.kind);
        balloons.clear();
        Balloon(girl.kind, "meeting/girl_how_fly");
        Balloon(owner.kind, "meeting/owner_hello");
        Image all;
        Capture(32, all);
        // The plate under the balloons' prompt: its outline runs along its
        // foot, inside the picture, in every column of its middle.
        EXPECT_GE(DarkColumns(all, 6), 0.95f) << "the plate's foot runs off the picture";
        for (const Shape& shape : {girl, owner}) {
            SCOPED_TRACE(shape.left);
            const Tail tail =
                VisibleTail(all, people, shape.left - 20, shape.right + 20, shape.bottom - 12);
            Head head;
            ASSERT_NO_FATAL_FAILURE(
                HeadOf(people, bare, shape.slotLeft, shape.slotRight, shape.bottom - 12, head));
            // A tail of a few units' width and more than ten units' length.
            EXPECT_GT(tail.pixels, 250) << "the tail is hidden";
            EXPECT_GT(tail.tipY, head.top) << "the tail reaches into the head";
            EXPECT_LT(static_cast<float>(tail.tipY - head.top), 24 * kScale)
                << "the tail ends far from the head";
            EXPECT_GE(tail.tipX, head.left);
            EXPECT_LT(tail.tipX, head.right);
        }
    }
}

}  // namespace
}  // namespace SampleData
