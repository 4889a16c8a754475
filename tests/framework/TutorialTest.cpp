/*
 * Tests the tutorial's tip timing and its step and tip bits against a test clock and a scoped
 * timer manager. The fixture builds a profile manager on a temporary save folder and a tutorial on
 * that manager. Each frame advances the clock, updates the timers and then updates the tutorial,
 * so the tutorial sees the time the timers have just measured.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/TimerManager.h"
#include "framework/Tutorial.h"
#include "platform/Clock.h"

namespace GameFramework {
namespace {

using namespace Testing;

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::TestClock::Enable();
        timers.Emplace();
        timers->Update();
    }
    void TearDown() override {
        // The timer service is dropped before the test clock is turned off, which reverses the
        // order used in SetUp.
        timers.Reset();
        Platform::TestClock::Disable();
    }
    // One frame of the given length.
    void Frame(double seconds) {
        Platform::TestClock::Advance(seconds);
        timers->Update();
        tutorial.Update();
    }

    FrameworkFiles files;
    QuenzaEngine::TestSupport::ScopedService<QuenzaEngine::TimerManager> timers;
    TestProfileManager profiles{files.SaveFolder()};
    Tutorial tutorial{&profiles};
};

TEST_F(TutorialTest, TheDelayRunsDownThenTheShownTimeUp) {
    EXPECT_TRUE(tutorial.IsWindowDone());
    // This is tip 3 with a 0.1 s delay. After one 0.05 s frame, 0.05 s of delay remain and nothing
    // is shown yet. After three frames, the delay is at or below zero and the test expects 0.1 s
    // of shown time.
    tutorial.StartTip(3, 0.1f);
    EXPECT_FALSE(tutorial.IsWindowDone());
    EXPECT_TRUE(tutorial.IsActive());
    Frame(0.05);
    EXPECT_NEAR(tutorial.GetDelay(), 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(tutorial.GetShownTime(), 0.0f);
    Frame(0.05);
    Frame(0.05);
    EXPECT_LE(tutorial.GetDelay(), 0.0f);
    EXPECT_NEAR(tutorial.GetShownTime(), 0.1f, 1e-4f);
}

TEST_F(TutorialTest, StepsAndTipsAddressBitsModulo32) {
    // Steps and tips wrap at 32. Step 33 is bit 1, the same as step 1, so the step bits are 2.
    // Clearing step 65 also clears bit 1. Tip 35 is recorded as tip 3, which is bit value 8.
    tutorial.StartTip(35, 0.0f);
    tutorial.SetStep(1);
    tutorial.SetStep(33);
    EXPECT_TRUE(tutorial.IsStepDone(1));
    EXPECT_EQ(tutorial.GetStepBits(), 2u);
    tutorial.ClearStep(65);
    EXPECT_FALSE(tutorial.IsStepDone(1));
    // The profile is selected only after the tip started, and FinishTip still records the tip in
    // it.
    profiles.SelectProfile(profiles.CreateProfile(L"Bob"), true);
    tutorial.FinishTip();
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_EQ(tutorial.GetTip(), 0);
    EXPECT_TRUE(tutorial.IsTipShown(3));
    // A fresh manager on the same folder reads the bits back, so FinishTip wrote them to disk with
    // no separate save call.
    TestProfileManager reread(files.SaveFolder());
    EXPECT_EQ(reread.GetCurrentProfile()->tutorialBits, 8u) << "saved at once";
    tutorial.ResetShownTips();
    EXPECT_FALSE(tutorial.IsTipShown(3));
    EXPECT_EQ(TestProfileManager(files.SaveFolder()).GetCurrentProfile()->tutorialBits, 0u);
}

TEST_F(TutorialTest, WithoutAProfileTipsAreNeverShownAndNothingIsSaved) {
    // With no profile selected, marking and resetting shown tips have no visible effect, yet
    // FinishTip still ends the tip.
    tutorial.StartTip(2, 0.0f);
    EXPECT_FALSE(tutorial.IsTipShown(2));
    tutorial.MarkTipShown(2);
    tutorial.ResetShownTips();
    tutorial.FinishTip();
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_FALSE(tutorial.IsTipShown(2));
}

}  // namespace
}  // namespace GameFramework
