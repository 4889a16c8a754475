/*
 * Checks the DirectInput 7 controls through the shared controls fixture: the exact log written on
 * start-up and shutdown, a fatal error for each failed set-up step, the fall-back from buffered to
 * immediate reading, the cap on buffered events per frame, overflow, unnamed keys and lost
 * devices. Failures are injected per call with Hooks::FailCall before the controls are built or
 * before a frame reads input. Each test drives input with Key and Button, then reads the result
 * between Frame and EndFrame, so the checks see one frame's state.
 */
#include "engine/input/Controls_DI7.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Error.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FreshLog;
using TestSupport::kLeftButton;
using TestSupport::kRightButton;
using TestSupport::LogText;
namespace Hooks = Platform::TestWindowing;

class Controls_DI7Test : public TestSupport::ControlsFixture {
protected:
    // Counts every match in the log, overlapping ones included, since the search goes on from one
    // past each hit: "aa" in "aaa" counts 2.
    std::size_t Count(const std::string& text) const {
        const std::string log = LogText();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos;
             at = log.find(text, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(Controls_DI7Test, StartUpAndShutdownAreLoggedInOrder) {
    OpenWindow(640, 480);
    FreshLog();
    controls = std::make_unique<Controls_DI7>(true);
    EXPECT_TRUE(controls->IsKeyboardBuffered());
    EXPECT_TRUE(controls->IsMouseBuffered());
    // Destroying the controls writes the shutdown lines after the start-up ones; the comparison is
    // exact, so an extra, missing or reordered line fails.
    controls.reset();
    EXPECT_EQ(LogText(),
              "Initialization of DirectInput devices...\n"
              "...Creating a DirectInput object...\n"
              "...Keyboard:\n"
              "......Obtaining an interface to the system keyboard device...\n"
              "......Setting the data format...\n"
              "......Setting the cooperativity level...\n"
              "......Setting the buffered mode...\n"
              "...Mouse:\n"
              "......Obtaining an interface to the system mouse device...\n"
              "......Setting the data format...\n"
              "......Setting the cooperativity level...\n"
              "......Setting the buffered mode...\n"
              "\nDirectInput devices destroying:\n"
              "...Keyboard...\n"
              "...Mouse...\n"
              "...DirectInput object...\n");
}

TEST_F(Controls_DI7Test, EachFailedStepIsFatal) {
    OpenWindow(640, 480);
    const struct {
        const char* call;
        const char* text;
    } cases[] = {
        {"DirectInputCreateEx", "Failed to create a DirectInput object"},
        {"Keyboard.CreateDeviceEx", "Failed to obtain an interface to the system keyboard device"},
        {"Keyboard.SetDataFormat", "Failed to set the data format"},
        {"Keyboard.SetCooperativeLevel", "Failed to set the cooperativity level"},
        {"Mouse.CreateDeviceEx", "Failed to obtain an interface to the system mouse device"},
        {"Mouse.SetDataFormat", "Failed to set the data format"},
        {"Mouse.SetCooperativeLevel", "Failed to set the cooperativity level"},
    };
    for (const auto& c : cases) {
        FreshLog();
        // One step fails per case, and the constructor must throw a FatalError with that step's
        // text.
        Hooks::FailCall(c.call, DIERR_GENERIC);
        try {
            Controls_DI7 failing(true);
            ADD_FAILURE() << c.call << " did not fail";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.GetText(), c.text) << c.call;
        }
        // The abort line must appear exactly once, so a failure reported twice is caught too.
        EXPECT_EQ(Count(std::string("PROGRAM ABORTING: ") + c.text), 1u) << c.call;
    }
    // The failures gave back what they had opened: devices open again.
    controls = std::make_unique<Controls_DI7>(true);
}

TEST_F(Controls_DI7Test, KeyboardWithoutABufferIsReadImmediatelyAndTheMouseStaysBuffered) {
    OpenWindow(640, 480);
    FreshLog();
    // Only the keyboard's buffer property fails, and not fatally: construction goes on, the
    // keyboard reads immediately and the mouse keeps its buffer.
    Hooks::FailCall("Keyboard.SetProperty", DIERR_UNSUPPORTED);
    controls = std::make_unique<Controls_DI7>(true);
    EXPECT_FALSE(controls->IsKeyboardBuffered());
    EXPECT_TRUE(controls->IsMouseBuffered());
    EXPECT_EQ(Count("Error: Failed to set the buffered mode, switching to the immediate mode!"),
              1u);

    // A short press is lost on the keyboard and seen on the mouse.
    Key(DIK_Q, true);
    // Q goes down and up before the frame, so an immediate read sees it up, while the mouse's
    // buffered events still show the click.
    Key(DIK_Q, false);
    Button(kLeftButton, true);
    Button(kLeftButton, false);
    Frame();
    EXPECT_EQ(PressedNames(), std::vector<std::string>{"MOUSE1"});
    EndFrame();
    // A held key is seen by the immediate read.
    Key(DIK_Q, true);
    Frame();
    EXPECT_TRUE(controls->IsKeyPressed("Q"));
}

TEST_F(Controls_DI7Test, ImmediateModeWhenAskedReadsHeldStatesOnly) {
    Start(false);
    EXPECT_FALSE(controls->IsKeyboardBuffered());
    EXPECT_FALSE(controls->IsMouseBuffered());
    // With buffering turned off at construction, no buffered-mode step is tried or logged.
    EXPECT_EQ(LogText().find("buffered mode"), std::string::npos);
    Key(DIK_W, true);
    Key(DIK_E, true);
    // E is released before the read, so only the held W and right button count.
    Key(DIK_E, false);
    Button(kRightButton, true);
    Frame();
    EXPECT_EQ(PressedNames(), (std::vector<std::string>{"MOUSE2", "W"}));
}

TEST_F(Controls_DI7Test, AtMostEightEventsAreAppliedPerFrame) {
    Start();
    // Eight events of the left button, then two of the right one.
    for (int click = 0; click < 4; ++click) {
        Button(kLeftButton, true);
        Button(kLeftButton, false);
    }
    Button(kRightButton, true);
    Button(kRightButton, false);
    Frame();
    EXPECT_EQ(PressedNames(), std::vector<std::string>{"MOUSE1"});
    EndFrame();
    Frame();
    EXPECT_EQ(PressedNames(), std::vector<std::string>{"MOUSE2"});
    EndFrame();
    Frame();
    EXPECT_TRUE(PressedNames().empty());
}

TEST_F(Controls_DI7Test, OverflowMakesThatFrameReadImmediately) {
    Start();
    Key(DIK_A, true);
    // A plus five down-and-up pairs gives 11 events, more than the buffer's 8.
    for (int press = 0; press < 5; ++press) {  // 11 events: more than the 8 the buffer holds
        Key(DIK_SPACE, true);
        Key(DIK_SPACE, false);
    }
    // On overflow this frame reads the current state, in which only A is held; the SPACE presses
    // are lost.
    Frame();
    // The state as it is now, not the buffered events.
    EXPECT_EQ(PressedNames(), std::vector<std::string>{"A"});
    EndFrame();
    // The next frame reads the buffer again.
    Key(DIK_S, true);
    Key(DIK_S, false);
    Frame();
    EXPECT_EQ(PressedNames(), std::vector<std::string>{"S"});
    // A stays down because the overflow frame's immediate read recorded it held.
    EXPECT_TRUE(controls->IsKeyDown("A"));
}

TEST_F(Controls_DI7Test, KeysWithoutANameChangeNothing) {
    Start();
    // These keys have no name in the key table, so they change no state.
    Key(DIK_LWIN, true);
    Key(DIK_APPS, true);
    Key(DIK_NUMPADENTER, true);
    Frame();
    EXPECT_FALSE(controls->IsAnyKeyPressed());
    EXPECT_FALSE(controls->IsAnyKeyDown());
    // An unknown name given to SetKeyState is ignored as well.
    controls->SetKeyState("KP_ENTER", true);
    EXPECT_FALSE(controls->IsAnyKeyDown());
}

TEST_F(Controls_DI7Test, LostDevicesAreAcquiredAgainAndFailedReadsLeaveEverythingUp) {
    Start();
    Key(DIK_D, true);
    Button(kLeftButton, true);
    FullFrame();

    // The devices are taken away and the immediate reads fail too.
    Hooks::LoseInputDevices();
    // With the buffers lost and the immediate reads failing as well, the frame cannot read the
    // devices and reports D and the button up.
    Hooks::FailCall("Keyboard.GetDeviceState", DIERR_INPUTLOST);
    Hooks::FailCall("Mouse.GetDeviceState", DIERR_INPUTLOST);
    Hooks::FailCall("Keyboard.Acquire", DIERR_INPUTLOST, 2);
    Frame();
    EXPECT_FALSE(controls->IsKeyDown("D"));
    EXPECT_FALSE(controls->IsKeyDown("MOUSE1"));
    EndFrame();

    // The next read that sees them held reports them held, and pressed, again.
    Hooks::FailCall("Keyboard.GetDeviceData", DIERR_INPUTLOST);
    Hooks::FailCall("Mouse.GetDeviceData", DIERR_INPUTLOST);
    Frame();
    EXPECT_EQ(PressedNames(), (std::vector<std::string>{"MOUSE1", "D"}));
    EndFrame();
    // Reading from the buffers again: still held, no longer pressed.
    Frame();
    EXPECT_TRUE(PressedNames().empty());
    EXPECT_TRUE(controls->IsKeyDown("D"));
}

}  // namespace
}  // namespace QuenzaEngine
