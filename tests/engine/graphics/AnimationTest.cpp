/*
 * Tests AnimationControl playback on a counter clock where every update is exactly 1/16 s, so 4
 * frames per second moves the position a quarter frame per update. A TimerManager service is
 * published for the length of each test. Step advances the clock, updates the timers and then
 * updates the control. The cases cover both wrap modes, forward and backward ranges, repeat and
 * its limit, delays, unknown ids, interpolation, speeds that must not advance, huge speeds,
 * degenerate ranges, copying between controls and random starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/AnimationControl.h"
#include "platform/Clock.h"

namespace {

using QuenzaEngine::AnimationControl;
using QuenzaEngine::TimerManager;

// Every update is 1/16 s on the counter clock, so positions stay exact in float.
class AnimationControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::TestClock::Enable();
        // Making the capabilities query fail keeps the timers on the counter clock, whose 1/16 s
        // steps stay exact, instead of the whole-millisecond source.
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
    }

    void TearDown() override {
        timers.Reset();
        Platform::TestClock::Disable();
    }

    void Step(AnimationControl& control, int frames) {
        for (int i = 0; i < frames; ++i) {
            Platform::TestClock::Advance(1.0 / 16);
            // The timers are updated before the control, so each control update follows the frame
            // just measured.
            timers->Update();
            control.Update();
        }
    }

    // A playing control over 8 frames at 4 frames per second: a quarter frame per update.
    static std::unique_ptr<AnimationControl> Playing(std::int32_t wrapMode, bool repeat) {
        auto control = std::make_unique<AnimationControl>(wrapMode, 8);
        control->speed = 4.0f;
        control->repeat = repeat;
        control->Play();
        return control;
    }

    QuenzaEngine::TestSupport::ScopedService<TimerManager> timers;
};

void ExpectFrames(const AnimationControl& control, std::uint32_t a, std::uint32_t b, float blend) {
    EXPECT_EQ(control.GetFrameA(), a);
    EXPECT_EQ(control.GetFrameB(), b);
    EXPECT_FLOAT_EQ(control.GetBlend(), blend);
}

TEST_F(AnimationControlTest, StartsStoppedOnTheRangeOverAllFrames) {
    AnimationControl control(0, 8);
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(control.GetCurrentAnimation(), -1);
    // A new control has speed 0 and interpolation on, with playback not started and no animation
    // chosen.
    EXPECT_EQ(control.speed, 0.0f);
    EXPECT_TRUE(control.interpolate);
    control.speed = 4.0f;
    Step(control, 4);  // a stopped control does not move but still yields its frames
    EXPECT_EQ(control.GetPosition(), 0.0f);
    ExpectFrames(control, 0, 1, 0.0f);
}

TEST_F(AnimationControlTest, WrapModeZeroCyclesInOneStepFewerThanTheFrames) {
    auto control = Playing(0, true);
    Step(*control, 26);
    // Wrap mode 0 over 8 frames cycles through positions 0 to 7, which is seven steps: 26 updates
    // × 0.25 = 6.5, between frames 6 and 7.
    EXPECT_FLOAT_EQ(control->GetPosition(), 6.5f);
    ExpectFrames(*control, 6, 7, 0.5f);

    control->speed = 12.0f;  // one update to 7.25
    Step(*control, 1);
    // At speed 12 one update adds 0.75: 6.5 + 0.75 = 7.25 wraps by 7 to 0.25 and counts one loop.
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.25f);
    EXPECT_EQ(control->GetLoopCounter(), 1u);
    ExpectFrames(*control, 0, 1, 0.25f);
    EXPECT_TRUE(control->IsPlaying());
}

TEST_F(AnimationControlTest, WrapModeOneBlendsTheLastFrameIntoTheFirst) {
    auto control = Playing(1, true);
    Step(*control, 30);
    // Wrap mode 1 cycles through 8 steps, so 30 × 0.25 = 7.5 lies between frame 7 and frame 0; two
    // more updates reach 8 and wrap to 0.
    EXPECT_FLOAT_EQ(control->GetPosition(), 7.5f);
    ExpectFrames(*control, 7, 0, 0.5f);
    Step(*control, 2);
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.0f);
    EXPECT_EQ(control->GetLoopCounter(), 1u);
}

TEST_F(AnimationControlTest, WrapModeOneRangeElsewhereBlendsIntoItsOwnFirstFrame) {
    auto control = Playing(1, true);
    control->AddAnimation(1, 2, 4);
    control->SetAnimation(1);
    Step(*control, 10);
    // The range 2 to 4 in wrap mode 1 spans 3 steps. Ten updates give 2.5, which lies between
    // frame 4 and the range's own first frame, 2.
    EXPECT_FLOAT_EQ(control->GetPosition(), 2.5f);
    ExpectFrames(*control, 4, 2, 0.5f);

    control->AddAnimation(2, 4, 2);  // backwards, too, stays inside its range
    control->SetAnimation(2);
    for (int i = 0; i < 24; ++i) {
        Step(*control, 1);
        EXPECT_GE(control->GetFrameA(), 2u);
        EXPECT_LE(control->GetFrameA(), 4u);
        EXPECT_GE(control->GetFrameB(), 2u);
        EXPECT_LE(control->GetFrameB(), 4u);
    }
}

TEST_F(AnimationControlTest, ABackwardsRangeMirrorsTheFrames) {
    auto control = Playing(0, false);
    control->AddAnimation(1, 5, 2);
    control->SetAnimation(1);
    Step(*control, 1);
    // Going from 5 down to 2, position 0.25 is 5 − 0.25 = 4.75, reported as frames 4 and 5 with a
    // blend of 0.75.
    ExpectFrames(*control, 4, 5, 0.75f);
    Step(*control, 11);  // the end: frame 2 held
    // Twelve updates in all give 3.0, the whole span from 5 to 2, so without repeat the end is
    // reached and held.
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_EQ(control->GetFrameA(), 2u);
    EXPECT_EQ(control->GetFrameB(), 2u);
}

TEST_F(AnimationControlTest, WithoutRepeatTheLastFrameHoldsAndPlayingStops) {
    auto control = Playing(0, false);
    // 27 updates give 6.75; the 28th reaches 7, the last frame, where playing stops with repeat
    // off, and later updates leave it there.
    Step(*control, 27);
    EXPECT_TRUE(control->IsPlaying());
    Step(*control, 1);
    EXPECT_FALSE(control->IsPlaying());
    ExpectFrames(*control, 7, 7, 0.0f);
    Step(*control, 5);
    EXPECT_FLOAT_EQ(control->GetPosition(), 7.0f);
    ExpectFrames(*control, 7, 7, 0.0f);

    // Stop returns the position to 0, and playing again moves on from there: 2 × 0.25 = 0.5.
    control->Stop();
    EXPECT_EQ(control->GetPosition(), 0.0f);
    control->Play();
    Step(*control, 2);
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.5f);
}

TEST_F(AnimationControlTest, RepeatLimitEndsAfterThatManyPasses) {
    auto control = Playing(0, true);
    control->repeatLimit = 3;
    Step(*control, 83);  // three passes of 28 updates
    EXPECT_TRUE(control->IsPlaying());
    // After two full passes of 28 updates plus 27 more, the counter reads 2; the update that
    // finishes the third pass stops play without counting it.
    EXPECT_EQ(control->GetLoopCounter(), 2u);
    Step(*control, 1);
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_EQ(control->GetLoopCounter(), 2u);
    ExpectFrames(*control, 7, 7, 0.0f);
}

TEST_F(AnimationControlTest, ADelayHoldsTheStartAndTheEnd) {
    auto limited = Playing(0, true);
    limited->repeatLimit = 1;
    // A 0.5 s delay is eight updates, so after seven the position has not moved.
    limited->delayMinimum = limited->delayMaximum = 0.5f;
    limited->Play();
    EXPECT_FLOAT_EQ(limited->GetDelayTimer(), 0.5f);
    Step(*limited, 7);
    EXPECT_EQ(limited->GetPosition(), 0.0f);  // waiting for the delay
    // The expected 27 × 0.25 = 6.75 means the update that uses up the delay also moves the
    // control.
    Step(*limited, 27);
    EXPECT_FLOAT_EQ(limited->GetPosition(), 6.75f);
    EXPECT_TRUE(limited->IsPlaying());
    Step(*limited, 1);  // the first arrival at the end stops it
    EXPECT_FALSE(limited->IsPlaying());

    auto endless = Playing(0, true);
    endless->delayMinimum = endless->delayMaximum = 0.5f;
    endless->Play();
    // Eight updates of delay, the eighth of them moving, plus 27 more make 28 moves, exactly 7.0,
    // the end, where the delay is set again.
    Step(*endless, 35);
    EXPECT_FLOAT_EQ(endless->GetPosition(), 7.0f);
    EXPECT_FLOAT_EQ(endless->GetDelayTimer(), 0.5f);  // renewed at the end
    Step(*endless, 20);
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_FLOAT_EQ(endless->GetPosition(), 7.0f);
    EXPECT_EQ(endless->GetLoopCounter(), 0u);
}

TEST_F(AnimationControlTest, AnIdNeverAddedPlaysFrameZeroOnly) {
    auto control = Playing(0, true);
    // Choosing an id that was never added leaves a range of frame 0 to frame 0, so only frame 0
    // shows and the position stays 0.
    control->SetAnimation(42);
    Step(*control, 6);
    ExpectFrames(*control, 0, 0, 0.0f);
    EXPECT_EQ(control->GetPosition(), 0.0f);

    control->AddAnimation(42, 3, 6);  // the id now exists and keeps (0, 0)
    control->SetAnimation(42);
    Step(*control, 6);
    ExpectFrames(*control, 0, 0, 0.0f);
}

TEST_F(AnimationControlTest, InterpolateOffForcesTheBlendToZero) {
    auto control = Playing(0, true);
    control->interpolate = false;
    // Seven updates give 1.75, still reported as frames 1 and 2, but with the blend forced to 0.
    Step(*control, 7);
    ExpectFrames(*control, 1, 2, 0.0f);
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.75f);
}

TEST_F(AnimationControlTest, SpeedsThatAreTinyNegativeOrNotFiniteNeverAdvance) {
    const float inf = std::numeric_limits<float>::infinity();
    // Each of these speeds must leave the position at exactly 0 over five updates, including
    // 0.0001, which would move only a tiny fraction.
    for (float speed : {0.0001f, 0.0f, -3.0f, std::nanf(""), inf, -inf}) {
        auto control = Playing(0, true);
        control->speed = speed;
        Step(*control, 5);
        EXPECT_EQ(control->GetPosition(), 0.0f) << speed;
        ExpectFrames(*control, 0, 1, 0.0f);
    }
}

TEST_F(AnimationControlTest, HugeSpeedsWrapInOneStep) {
    for (float speed : {1e30f, std::numeric_limits<float>::max()}) {
        auto looping = Playing(0, true);
        looping->speed = speed;
        // A huge speed wraps back inside the cycle instead of leaving it. The loop counter is
        // expected at the largest 32-bit value, and both frames must stay within the 8.
        Step(*looping, 3);
        EXPECT_GE(looping->GetPosition(), 0.0f) << speed;
        EXPECT_LT(looping->GetPosition(), 7.0f) << speed;
        EXPECT_EQ(looping->GetLoopCounter(), std::numeric_limits<std::uint32_t>::max());
        EXPECT_LT(looping->GetFrameA(), 8u);
        EXPECT_LT(looping->GetFrameB(), 8u);

        auto once = Playing(1, false);
        once->speed = speed;
        // Without repeat, one update at a huge speed in wrap mode 1 stops on the last frame.
        Step(*once, 1);
        EXPECT_FALSE(once->IsPlaying());
        ExpectFrames(*once, 7, 7, 0.0f);
    }
}

// A cycle without steps: one frame in wrap mode 0, or a frame count of 0 (taken as 1).
TEST_F(AnimationControlTest, SingleFrameRangesStayOnTheirFrame) {
    struct Case {
        std::int32_t wrapMode;
        std::uint32_t frameCount;
        std::uint32_t first, last;
    };
    // Zero frames in either mode, and the single frame 4 of 8 in either mode.
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 0}, Case{0, 8, 4, 4}, Case{1, 8, 4, 4}}) {
        AnimationControl control(c.wrapMode, c.frameCount);
        EXPECT_GE(control.GetFrameCount(), 1u);
        control.AddAnimation(1, c.first, c.last);
        control.SetAnimation(1);
        control.speed = 4.0f;
        control.repeat = true;
        control.Play();
        Step(control, 9);
        EXPECT_TRUE(control.IsPlaying());
        // The blend is passed back as read, so only the frames are checked while repeating.
        ExpectFrames(control, c.first, c.first, control.GetBlend());
        EXPECT_LT(control.GetPosition(), 1.0f);

        control.repeat = false;
        Step(control, 1);
        EXPECT_FALSE(control.IsPlaying());
        ExpectFrames(control, c.first, c.first, 0.0f);
    }
}

TEST_F(AnimationControlTest, AssignCopiesOnlyBetweenControlsOfTheSameShape) {
    auto source = Playing(0, true);
    source->AddAnimation(3, 1, 4);
    source->SetAnimation(3);
    source->repeatLimit = 5;
    Step(*source, 3);

    AnimationControl longer(0, 9);
    // Nine frames against the source's eight: the copy is refused, and the target keeps a new
    // control's state.
    longer.Assign(*source);
    EXPECT_FALSE(longer.IsPlaying());
    EXPECT_EQ(longer.speed, 0.0f);
    EXPECT_EQ(longer.GetCurrentAnimation(), -1);

    AnimationControl otherMode(1, 8);
    // Same frame count but a different wrap mode: this copy is refused too.
    otherMode.Assign(*source);
    EXPECT_FALSE(otherMode.IsPlaying());

    AnimationControl same(0, 8);
    same.Assign(*source);
    const AnimationControl copy(*source);
    for (const AnimationControl* c : {static_cast<const AnimationControl*>(&same), &copy}) {
        EXPECT_TRUE(c->IsPlaying());
        EXPECT_EQ(c->speed, 4.0f);
        EXPECT_EQ(c->repeatLimit, 5u);
        EXPECT_EQ(c->GetCurrentAnimation(), 3);
        EXPECT_FLOAT_EQ(c->GetPosition(), 0.75f);
        ExpectFrames(*c, 1, 2, 0.75f);
    }
    // Choosing the range again restarts it, so 4 updates give 1.0 past frame 1: frames 2 and 3
    // with a blend of 0.
    same.SetAnimation(3);  // the copied range
    Step(same, 4);
    ExpectFrames(same, 2, 3, 0.0f);
}

TEST_F(AnimationControlTest, RandomizeStartPicksADelayOrAPositionInsideTheRange) {
    bool sawDelay = false;
    bool sawStartAtOnce = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        AnimationControl control(0, 8);
        control.AddAnimation(1, 6, 2);  // backwards: the span is 4 frames
        control.SetAnimation(1);
        QuenzaEngine::SetRandomSeed(seed);
        control.RandomizeStart();
        // With no delay range set, the random start is a position within the 4-frame span and no
        // delay.
        EXPECT_EQ(control.GetDelayTimer(), 0.0f);
        EXPECT_GE(control.GetPosition(), 0.0f);
        EXPECT_LE(control.GetPosition(), 4.0f);

        control.delayMinimum = control.delayMaximum = 2.0f;
        control.RandomizeStart();
        // With a 2 s delay range, each seed gives either a delay of at most 2 s with the position
        // at 0, or no delay with a position in the span; 0.0001 tells the two apart.
        if (control.GetDelayTimer() >= 0.0001f) {
            sawDelay = true;
            EXPECT_LE(control.GetDelayTimer(), 2.0f);
            EXPECT_EQ(control.GetPosition(), 0.0f);
        } else {
            sawStartAtOnce = true;
            EXPECT_LE(control.GetPosition(), 4.0f);
        }
    }
    // Across the 40 seeds, both outcomes must have appeared.
    EXPECT_TRUE(sawDelay);
    EXPECT_TRUE(sawStartAtOnce);
}

}  // namespace
