#include "engine/input/Controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "InputTestSupport.h"
#include "tests/platform/KeyNameTestCodes.h"

namespace QuenzaEngine {
namespace {

using TestSupport::kLeftButton;
using TestSupport::kMiddleButton;
using TestSupport::kRightButton;
namespace Hooks = Platform::TestWindowing;

// The key of every keyboard name, in table order.
const auto& kKeysInTableOrder = KeyNameTestCodes::kNamedKeyCodes;
static_assert(std::size(kKeysInTableOrder) == KeyNameTable::Count - KeyNameTable::MouseButtonCount);

class ControlsTest : public TestSupport::ControlsFixture {};

TEST_F(ControlsTest, EveryKeyAndButtonAnswersToItsOwnName) {
    Start();
    const auto& names = KeyNameTable::GetNames();
    for (std::size_t i = 0; i < std::size(kKeysInTableOrder); ++i) {
        const std::string name = names[KeyNameTable::MouseButtonCount + i];
        Key(kKeysInTableOrder[i], true);
        Frame();
        EXPECT_EQ(PressedNames(), std::vector<std::string>{name});
        EXPECT_TRUE(controls->IsKeyDown(name));
        EndFrame();
        Key(kKeysInTableOrder[i], false);
        FullFrame();
    }
    // SDL's buttons in the order of the device's buttons 0 to 7.
    const int buttons[] = {kLeftButton, kRightButton, kMiddleButton, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < KeyNameTable::MouseButtonCount; ++i) {
        Button(buttons[i], true);
        Frame();
        EXPECT_EQ(PressedNames(), std::vector<std::string>{names[i]});
        EndFrame();
        Button(buttons[i], false);
        FullFrame();
    }
}

// Physical keys by their SDL scancodes (the USB usage numbers) written out
// here, so that a wrong entry of the platform's key table cannot hide behind
// the same table used the other way round.
TEST_F(ControlsTest, PhysicalKeysReachTheEngineUnderTheirNames) {
    Start();
    const struct {
        int scancode;
        const char* name;
    } keys[] = {
        {53, KeyNameTable::GRAVE},     {52, KeyNameTable::APOSTROPHE},
        {51, KeyNameTable::SEMICOLON}, {49, KeyNameTable::BACKSLASH},
        {47, KeyNameTable::LBRACKET},  {56, KeyNameTable::SLASH},
        {4, KeyNameTable::A},          {39, KeyNameTable::DIGIT_0},
        {30, KeyNameTable::DIGIT_1},   {98, KeyNameTable::NUMPAD_0},
        {89, KeyNameTable::NUMPAD_1},  {40, KeyNameTable::ENTER},
        {228, KeyNameTable::RCTRL},    {230, KeyNameTable::RALT},
        {229, KeyNameTable::RSHIFT},   {70, KeyNameTable::PRINTSCRN},
        {72, KeyNameTable::PAUSE},     {75, KeyNameTable::PAGEUP},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        ASSERT_TRUE(Hooks::PushKey(key.scancode, true));
        Frame();
        EXPECT_EQ(PressedNames(), std::vector<std::string>{key.name});
        EndFrame();
        ASSERT_TRUE(Hooks::PushKey(key.scancode, false));
        FullFrame();
    }
}

TEST_F(ControlsTest, NamesAreLookedUpUpperCasedAndUnknownNamesAreFalse) {
    Start();
    Key(DIK_RETURN, true);
    Key(DIK_GRAVE, true);
    Frame();
    EXPECT_TRUE(controls->IsKeyPressed("enter"));
    EXPECT_TRUE(controls->IsKeyDown("Enter"));
    EXPECT_TRUE(controls->IsKeyPressed("~"));
    for (const char* unknown : {"F13", "", "ENTER ", "KP_ENTER"}) {
        EXPECT_FALSE(controls->IsKeyPressed(unknown)) << unknown;
        EXPECT_FALSE(controls->IsKeyDown(unknown)) << unknown;
    }
}

TEST_F(ControlsTest, HeldKeyIsPressedInItsFirstFrameOnly) {
    Start();
    Key(DIK_SPACE, true);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(controls->IsKeyPressed("SPACE"), frame == 0) << frame;
        EXPECT_EQ(controls->IsAnyKeyPressed(), frame == 0) << frame;
        EXPECT_TRUE(controls->IsKeyDown("SPACE")) << frame;
        EXPECT_TRUE(controls->IsAnyKeyDown()) << frame;
        EndFrame();
    }
    Key(DIK_SPACE, false);
    Frame();
    EXPECT_FALSE(controls->IsKeyDown("SPACE"));
    EXPECT_FALSE(controls->IsAnyKeyDown());
}

TEST_F(ControlsTest, KeyDownAndUpWithinOneFrameCountsForThatFrame) {
    Start();
    Key(DIK_P, true);
    Key(DIK_P, false);
    Frame();
    EXPECT_TRUE(controls->IsKeyPressed("P"));
    EXPECT_TRUE(controls->IsKeyDown("P"));
    EXPECT_TRUE(controls->IsAnyKeyDown());
    EndFrame();
    Frame();
    EXPECT_FALSE(controls->IsKeyPressed("P"));
    EXPECT_FALSE(controls->IsKeyDown("P"));
}

TEST_F(ControlsTest, TypedKeyIsHandedOnUntilTheFrameEnds) {
    Start();
    std::uint16_t code = 0;
    bool isCharacter = true;
    Frame();
    EXPECT_FALSE(controls->GetTypedCharacter(code, isCharacter));
    ASSERT_TRUE(Hooks::PushText("\xD0\x96"));
    Frame();
    ASSERT_TRUE(controls->GetTypedCharacter(code, isCharacter));
    EXPECT_EQ(code, 0x0416);
    EXPECT_TRUE(isCharacter);
    ASSERT_TRUE(controls->GetTypedCharacter(code, isCharacter));  // every caller sees it
    EndFrame();
    Frame();
    EXPECT_FALSE(controls->GetTypedCharacter(code, isCharacter));
}

TEST_F(ControlsTest, KeysTypedBetweenTwoFramesAreHandedOnOneAFrameInOrder) {
    Start();
    const struct {
        BYTE key;
        const char* text;
    } strokes[] = {{DIK_H, "h"}, {DIK_I, "i"}, {DIK_BACK, ""}, {DIK_J, "j"}};
    for (const auto& stroke : strokes) {
        Key(stroke.key, true);
        if (*stroke.text != '\0') {
            ASSERT_TRUE(Hooks::PushText(stroke.text));
        }
        Key(stroke.key, false);
    }
    const std::pair<std::uint16_t, bool> expected[] = {
        {'h', true}, {'i', true}, {VK_BACK, false}, {'j', true}};
    std::uint16_t code = 0;
    bool isCharacter = false;
    for (const auto& [key, character] : expected) {
        Frame();
        ASSERT_TRUE(controls->GetTypedCharacter(code, isCharacter)) << key;
        EXPECT_EQ(code, key);
        EXPECT_EQ(isCharacter, character);
        EndFrame();
    }
    Frame();
    EXPECT_FALSE(controls->GetTypedCharacter(code, isCharacter));
    EndFrame();

    // Keys that wait while nobody reads them do not reach a later reader.
    ASSERT_TRUE(Hooks::PushText("x"));
    ASSERT_TRUE(Hooks::PushText("y"));
    FullFrame();
    Frame();
    EXPECT_FALSE(controls->GetTypedCharacter(code, isCharacter));
}

TEST_F(ControlsTest, LockHoldsUntilEverythingIsReleased) {
    Start();
    Key(DIK_A, true);
    Button(kLeftButton, true);
    Frame();
    controls->LockInput();
    EXPECT_FALSE(controls->IsKeyPressed("A"));
    EXPECT_FALSE(controls->IsKeyDown("A"));
    EXPECT_FALSE(controls->IsAnyKeyPressed());
    EXPECT_FALSE(controls->IsAnyKeyDown());
    EndFrame();

    Key(DIK_A, false);
    FullFrame();
    EXPECT_TRUE(controls->IsInputLocked());  // the button is still held
    Button(kLeftButton, false);
    ASSERT_TRUE(Hooks::PushText("x"));
    Frame();
    EXPECT_TRUE(controls->IsInputLocked());  // a typed key is pending
    std::uint16_t code = 0;
    bool isCharacter = false;
    EXPECT_FALSE(controls->GetTypedCharacter(code, isCharacter));
    EndFrame();
    Frame();
    EXPECT_FALSE(controls->IsInputLocked());

    // A key that goes down in the frame that ends the lock counts at once.
    controls->LockInput();
    EndFrame();
    Key(DIK_B, true);
    Frame();
    EXPECT_TRUE(controls->IsInputLocked());
    EndFrame();
    Key(DIK_B, false);
    FullFrame();
    EXPECT_FALSE(controls->IsInputLocked());

    // So does a key pressed and released within one read.
    controls->LockInput();
    EndFrame();
    Key(DIK_C, true);
    Key(DIK_C, false);
    Frame();
    EXPECT_TRUE(controls->IsInputLocked());
}

TEST_F(ControlsTest, StuckKeyEndsTheLockAfterTwoSecondsWhenNothingIsHeld) {
    Start();
    // The device's state says held, but the release never came.
    controls->SetKeyState("ESCAPE", true);
    controls->LockInput();
    for (int frame = 0; frame < 19; ++frame) {  // 1.9 s
        FullFrame(0.1);
    }
    EXPECT_TRUE(controls->IsInputLocked());
    // Past 2 s, while the system reports any key held, the lock stays.
    Button(kRightButton, true);
    FullFrame(0.1);
    FullFrame(0.1);
    FullFrame(0.1);
    EXPECT_TRUE(controls->IsInputLocked());
    Button(kRightButton, false);
    FullFrame(0.1);
    EXPECT_FALSE(controls->IsInputLocked());
    Frame();
    EXPECT_TRUE(controls->IsKeyDown("ESCAPE"));  // still held as the device said

    // The lock time starts again from 0 with the next lock.
    controls->LockInput();
    for (int frame = 0; frame < 19; ++frame) {
        FullFrame(0.1);
    }
    EXPECT_TRUE(controls->IsInputLocked());
}

TEST_F(ControlsTest, CursorDisplayCounterIsBroughtToTheWantedSide) {
    Start();
    const struct {
        bool visible;
        int before;
        int after;
    } cases[] = {
        {true, -3, 0},  {true, 0, 1},    {true, 10, 10},    {true, 25, 25},
        {false, 5, -1}, {false, -1, -2}, {false, -10, -10},
    };
    for (const auto& c : cases) {
        controls->SetCursorVisible(c.visible);
        Hooks::SetCursorDisplayCounter(c.before);
        controls->ApplyCursorVisibility();
        EXPECT_EQ(Hooks::GetCursorDisplayCounter(), c.after) << c.visible << " " << c.before;
        EXPECT_EQ(Hooks::IsSdlCursorShown(), c.visible);
    }
    // Applied every frame, the counter drifts to 10 and stays there.
    controls->SetCursorVisible(true);
    Hooks::SetCursorDisplayCounter(-3);
    for (int frame = 0; frame < 15; ++frame) {
        FullFrame();
    }
    EXPECT_EQ(Hooks::GetCursorDisplayCounter(), 10);
    // Hiding: the counter goes below 0 at once; ending the controls shows it again.
    controls->SetCursorVisible(false);
    EXPECT_EQ(Hooks::GetCursorDisplayCounter(), -1);
    controls.reset();
    EXPECT_GE(Hooks::GetCursorDisplayCounter(), 0);
    EXPECT_TRUE(Hooks::IsSdlCursorShown());
}

struct MappingCase {
    DWORD desktopWidth, desktopHeight;
    bool fullScreen;
    int clientX, clientY;
    float mappedX, mappedY;
};

TEST_F(ControlsTest, CursorIsMappedIntoTheFourThirdsAreaInFullScreen) {
    const MappingCase cases[] = {
        // Wider (aspect 1.6): the 4:3 area's border is 102.4 pixels on each side.
        {1600, 1000, true, 0, 0, -102.4f, 0.0f},
        {1600, 1000, true, 512, 300, 512.0f, 300.0f},
        {1600, 1000, true, 1024, 768, 1126.4f, 768.0f},
        // Narrower (aspect 1.25): 24 pixels above and below.
        {1280, 1024, true, 100, 0, 100.0f, -24.0f},
        {1280, 1024, true, 100, 768, 100.0f, 795.2f},
        // The border of the usual desktops, at the client's corner.
        {1920, 1080, true, 0, 0, -170.66667f, 0.0f},
        {1366, 768, true, 0, 0, -171.0f, 0.0f},
        {1024, 768, true, 0, 0, 0.0f, 0.0f},
        {1280, 960, true, 1023, 767, 1023.0f, 767.0f},
        // In a window nothing is mapped.
        {1600, 1000, false, 0, 0, 0.0f, 0.0f},
        {1280, 1024, false, 1000, 700, 1000.0f, 700.0f},
    };
    for (const MappingCase& c : cases) {
        Hooks::SetDesktopMode(c.desktopWidth, c.desktopHeight, 32);
        Start(true, c.fullScreen);
        ASSERT_TRUE(Hooks::PushMouseMotion(window->GetHandle(), c.clientX, c.clientY, 1, 1));
        Pump();
        const Vector2 mapped = controls->GetCursorPosition();
        const std::string what = std::to_string(c.desktopWidth) + "x" +
                                 std::to_string(c.desktopHeight) + (c.fullScreen ? " full" : "") +
                                 " at " + std::to_string(c.clientX) + "," +
                                 std::to_string(c.clientY);
        EXPECT_NEAR(mapped.x, c.mappedX, 0.01f) << what;
        EXPECT_NEAR(mapped.y, c.mappedY, 0.01f) << what;

        // Placing the cursor at the mapped position leaves it where it was.
        controls->SetCursorPosition(mapped);
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(window->GetHandle(), &point);
        EXPECT_NEAR(point.x, c.clientX, 1) << what;
        EXPECT_NEAR(point.y, c.clientY, 1) << what;
        controls.reset();
        window.Reset();
        Hooks::Reset();
    }
}

}  // namespace
}  // namespace QuenzaEngine
