/*
 * Tests for the game cursor on a ScreenBench whose every frame calls the cursor's Update. They
 * cover the start-up cursor mode against the config file, the particle trail and click burst that
 * follow the mouse, and the trail switch and input lock that stop them. They also register the
 * program cursor resource and check which system cursor becomes current. Mouse moves and button
 * presses go through FrameDriver and take effect in the frames run after them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Config.h"
#include "engine/core/Window.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/ProgramResources.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriver;

// A picture of the given size filled with one pixel value, for the resource registration test.
ProgramPicture Picture(int width, int height) {
    // The width is widened before the multiply, so the pixel count is computed in size_t.
    return {width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0xFF336699u)};
}

class GameCursorTest : public ScreenBench {
protected:
    void SetUp() override {
        ScreenBench::SetUp();
        cursor = std::make_unique<GUIGameCursor>();
        // Each bench frame updates the cursor once.
        eachFrame = [this] { cursor->Update(); };
    }
    void TearDown() override {
        cursor.reset();
        ScreenBench::TearDown();
    }
    // Where the GUI manager places the cursor, which the particle positions are measured against.
    QuenzaEngine::Vector2 Mouse() const {
        return QuenzaEngine::GUIManager::GetInstance()->GetCursorPosition();
    }
    // Presses the left button on the next frame and holds it for the frames.
    void Press(int heldFrames = 1) {
        FrameDriver::MouseButton(FrameDriver::kLeftButton, true);
        RunFrames(heldFrames);
        FrameDriver::MouseButton(FrameDriver::kLeftButton, false);
        // One more frame after the release lets the cursor see the button go up.
        RunFrames(1);
    }

    std::unique_ptr<GUIGameCursor> cursor;
};

TEST_F(GameCursorTest, AStartAlwaysUsesTheWindowsCursor) {
    // The fixture's cursor is dropped so that the next one is built after the config is loaded.
    cursor.reset();
    QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance();
    {
        // The file closes at the end of this block, before Load reads it.
        std::ofstream ini(driver->GetFolder().Native("user/Driver.ini"));
        ini << "ui_custom_cursor 1\n";
    }
    config->Load();
    cursor = std::make_unique<GUIGameCursor>();
    // Even with 1 in the file, a new cursor starts in the system cursor mode and writes 0 back
    // into the config.
    EXPECT_FALSE(cursor->IsCustomMode());
    EXPECT_EQ(config->GetValueText("ui_custom_cursor"), "0");
    EXPECT_EQ(cursor->GetCursorKind(), 0);
    // The console switches to the drawn picture.
    cursor->Show(true);
    // Setting the value through the console switches the mode within the next two frames.
    config->Execute("ui_custom_cursor 1");
    RunFrames(2);
    EXPECT_TRUE(cursor->IsCustomMode());
}

TEST_F(GameCursorTest, TheTrailFollowsTheMouseAndEachPressStartsOneBurst) {
    // The particles need the data set, and until they exist GetTrail returns null.
    cursor->CreateParticles(&Data());
    cursor->Show(true);
    QuenzaEngine::ParticleSystem* trail = cursor->GetTrail();
    QuenzaEngine::ParticleSystem* burst = cursor->GetClickBurst();
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(trail->looping);
    EXPECT_FALSE(burst->looping);
    EXPECT_FALSE(burst->emitting);

    FrameDriver::MoveMouse(300, 200);
    RunFrames(2);
    const QuenzaEngine::Vector2 at = Mouse();
    // The trail sits at an offset of (+13, -16) from the mouse.
    EXPECT_FLOAT_EQ(trail->GetPosition().x, at.x + 13.0f);
    EXPECT_FLOAT_EQ(trail->GetPosition().y, at.y - 16.0f);

    // Held for six frames, the burst's cycle time keeps growing past 5.5 frames, so holding the
    // button does not restart it.
    Press(6);
    EXPECT_TRUE(burst->emitting);
    EXPECT_FLOAT_EQ(burst->GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(burst->GetPosition().y, at.y);
    EXPECT_GT(burst->GetCycleTime(), 5.5f * static_cast<float>(driverOptions.frameSeconds))
        << "a held button starts no second burst";

    FrameDriver::MoveMouse(500, 100);
    RunFrames(1);
    Press();
    // A new press resets the cycle time below 2.5 frames and moves the burst to the new mouse
    // position.
    EXPECT_LT(burst->GetCycleTime(), 2.5f * static_cast<float>(driverOptions.frameSeconds))
        << "a second press restarts the burst";
    EXPECT_FLOAT_EQ(burst->GetPosition().x, Mouse().x);
}

TEST_F(GameCursorTest, NoBurstWhileTheSwitchIsOffOrInputIsLocked) {
    cursor->CreateParticles(&Data());
    cursor->Show(true);
    FrameDriver::MoveMouse(300, 200);
    RunFrames(2);
    // The trail's position before the switch is turned off, to show that it no longer follows the
    // mouse.
    const QuenzaEngine::Vector3 kept = cursor->GetTrail()->GetPosition();

    cursor->SetTrailEnabled(false);
    EXPECT_FALSE(cursor->GetTrail()->emitting);
    FrameDriver::MoveMouse(600, 500);
    RunFrames(1);
    Press();
    EXPECT_FALSE(cursor->GetClickBurst()->emitting);
    EXPECT_FLOAT_EQ(cursor->GetTrail()->GetPosition().x, kept.x) << "the trail stays where it was";

    cursor->SetTrailEnabled(true);
    FrameDriver::MouseButton(FrameDriver::kLeftButton, true);
    // The button goes down and input is locked before the frames run, and the release afterwards
    // still starts no burst.
    QuenzaEngine::Controls::GetInstance()->LockInput();
    RunFrames(2);
    FrameDriver::MouseButton(FrameDriver::kLeftButton, false);
    RunFrames(1);
    EXPECT_FALSE(cursor->GetClickBurst()->emitting);
}

TEST_F(GameCursorTest, HidingSilencesTheTrailAndShowingFollowsTheSwitch) {
    cursor->CreateParticles(&Data());
    cursor->Show(true);
    // Hiding stops the trail, showing again with the switch off keeps it stopped, and turning the
    // switch on while hidden restarts emission at once.
    cursor->Show(false);
    EXPECT_FALSE(cursor->GetTrail()->emitting);
    cursor->SetTrailEnabled(false);
    cursor->Show(true);
    EXPECT_FALSE(cursor->GetTrail()->emitting);
    cursor->Show(false);
    cursor->SetTrailEnabled(true);
    EXPECT_TRUE(cursor->GetTrail()->emitting) << "the switch acts while hidden";
}

TEST_F(GameCursorTest, BeforeTheParticlesOnlyTheBaseAndTheSwitchAct) {
    cursor->Show(true);
    EXPECT_TRUE(cursor->IsVisible());
    cursor->SetTrailEnabled(false);
    EXPECT_FALSE(cursor->IsTrailEnabled());
    // Without particles, a press still goes through, and Update returns true while shown and false
    // once hidden.
    Press();
    EXPECT_TRUE(cursor->Update());
    cursor->Show(false);
    EXPECT_FALSE(cursor->Update());
    EXPECT_EQ(cursor->GetTrail(), nullptr);
}

TEST_F(GameCursorTest, TheProgramCursorIsResource1000) {
    // A 16 x 16 second picture is rejected, the right pair is accepted once, and registering it
    // again is refused.
    EXPECT_FALSE(RegisterProgramResources(Picture(32, 32), Picture(16, 16)))
        << "the cursor is 32 x 32";
    ASSERT_TRUE(RegisterProgramResources(Picture(32, 32), Picture(32, 32)));
    EXPECT_FALSE(RegisterProgramResources(Picture(32, 32), Picture(32, 32))) << "one image per id";
    cursor = std::make_unique<GUIGameCursor>();
    cursor->Show(true);
    QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
    const HCURSOR program = window->LoadMouseCursor(kProgramCursorResource);
    ASSERT_NE(program, nullptr);
    // SetCursor returns the cursor it replaces, so passing null reads which cursor Show made
    // current.
    const HCURSOR shown = SetCursor(nullptr);
    EXPECT_EQ(shown, program);
}

}  // namespace
}  // namespace Mirabon::Testing
