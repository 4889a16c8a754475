/*
 * Plays a 1000-frame stereo ramp, distinct in every frame, through the loopback device and
 * compares rendered frames, for a static and a streaming buffer alike: one-shot and looping play,
 * Stop and resume, cursor moves, doubled and original frequency. Volume tests check the
 * hundredths-of-a-decibel scale, a change reaching a playing buffer, and which controls and
 * arguments are refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LoopbackSoundFixture.h"

namespace {

using namespace DirectSoundTesting;

constexpr DWORD Frames = 1000;

// Distinct values for every frame of the buffer.
std::vector<int> Ramp(DWORD frames) {
    std::vector<int> values;
    for (DWORD i = 0; i < frames; ++i) {
        // Steps of 16 from -16000 end at 15984 for frame 999, inside the 16-bit range.
        values.push_back(static_cast<int>(i) * 16 - 16000);
    }
    return values;
}

// Static buffers play whole from one OpenAL buffer, the others as a queue:
// both must behave the same.
class PlaybackTest : public LoopbackSoundTest, public ::testing::WithParamInterface<DWORD> {
protected:
    Owned<IDirectSoundBuffer> MakeRampBuffer() {
        auto buffer = MakeBuffer(Frames, GetParam() | Controls);
        Write(buffer.get(), 0, StereoFrames(Ramp(Frames)));
        return buffer;
    }
};

TEST_P(PlaybackTest, OneShotPlaysEverySampleOnceThenStopsRewound) {
    auto buffer = MakeRampBuffer();
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING);

    // The 200 extra frames show the buffer falls silent instead of repeating.
    std::vector<float> rendered = Platform::DirectSoundTest::RenderSamples(Frames + 200);
    std::vector<int> left = LeftChannel(rendered);
    std::vector<int> expected = Ramp(Frames);
    expected.resize(Frames + 200, 0);
    EXPECT_EQ(left, expected);
    // Index 21 is frame 10's right sample: -(10 * 16 - 16000) = 15840.
    EXPECT_FLOAT_EQ(rendered[2 * 10 + 1] * 32768.0f, 16000.0f - 160.0f);  // right = -left

    EXPECT_EQ(Status(buffer.get()), 0u);
    EXPECT_EQ(PlayCursor(buffer.get()), 0u);
}

TEST_P(PlaybackTest, LoopingWrapsAndStopKeepsThePosition) {
    auto buffer = MakeRampBuffer();
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    std::vector<int> left = RenderLeft(2500);
    std::vector<int> ramp = Ramp(Frames);
    for (int k : {0, 999, 1000, 1001, 2499}) {
        EXPECT_EQ(left[k], ramp[k % Frames]) << "frame " << k;
    }
    EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(Status(buffer.get()), 0u);
    // 2500 frames are two laps and 500 frames, so the cursor sits at 500 * 4 bytes.
    EXPECT_EQ(PlayCursor(buffer.get()), 500u * 4);
    EXPECT_EQ(RenderLeft(10), std::vector<int>(10, 0));

    // Play resumes where Stop left off, sample for sample.
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    left = RenderLeft(3);
    EXPECT_EQ(left, (std::vector<int>{ramp[500], ramp[501], ramp[502]}));

    // Turning looping off on the playing buffer lets it play out this lap.
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer.get()), DSBSTATUS_PLAYING);
    // Three resumed frames left the cursor at 503, so frame 999 comes 496 frames later and the
    // next one is silent.
    left = RenderLeft(600);
    EXPECT_EQ(left[496], ramp[999]);
    EXPECT_EQ(left[497], 0);
    EXPECT_EQ(Status(buffer.get()), 0u);
}

TEST_P(PlaybackTest, SetCurrentPositionMovesTheCursor) {
    auto buffer = MakeRampBuffer();
    // Frames are 4 bytes, so 495 rounds down to 492.
    ASSERT_EQ(buffer->SetCurrentPosition(123 * 4 + 3), DS_OK);  // rounded down to a frame
    EXPECT_EQ(PlayCursor(buffer.get()), 123u * 4);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    RenderLeft(100);
    EXPECT_EQ(PlayCursor(buffer.get()), 223u * 4);

    ASSERT_EQ(buffer->SetCurrentPosition(900 * 4), DS_OK);
    std::vector<int> left = RenderLeft(200);
    std::vector<int> ramp = Ramp(Frames);
    // From frame 900 the hundredth rendered frame is 999 and the next wraps to 0.
    EXPECT_EQ(left[99], ramp[999]);
    EXPECT_EQ(left[100], ramp[0]);

    // The size itself is one past the last valid byte position.
    EXPECT_EQ(buffer->SetCurrentPosition(Frames * 4), DSERR_INVALIDPARAM);
}

TEST_P(PlaybackTest, FrequencySetsThePlaybackRate) {
    auto buffer = MakeRampBuffer();
    // At twice the device rate each rendered frame steps two buffer frames, so frame k plays
    // ramp[2k] and the buffer lasts 500 frames.
    ASSERT_EQ(buffer->SetFrequency(2 * Rate), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::vector<int> left = RenderLeft(Frames / 2 + 50);
    std::vector<int> ramp = Ramp(Frames);
    for (int k : {1, 2, 100, 499}) {
        EXPECT_EQ(left[k], ramp[2 * k]) << "frame " << k;
    }
    EXPECT_EQ(left[Frames / 2 + 10], 0);
    EXPECT_EQ(Status(buffer.get()), 0u);

    // The original rate again.
    ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    // The one-shot end rewound the cursor, so frame 5 plays ramp[5] at the original rate.
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    left = RenderLeft(10);
    EXPECT_EQ(left[5], ramp[5]);
}

INSTANTIATE_TEST_SUITE_P(Buffers, PlaybackTest, ::testing::Values(DSBCAPS_STATIC, DWORD{0}),
                         [](const auto& info) { return info.param != 0 ? "Static" : "Streaming"; });

using VolumeTest = LoopbackSoundTest;

TEST_F(VolumeTest, VolumeIsHundredthsOfADecibel) {
    struct Case {
        LONG volume;
        double gain;
    };
    // Gain is 10^(volume / 2000): -600 is about 0.501 and -2000 is 0.1, while -10000 is silence
    // rather than 10^-5.
    for (Case c : {Case{0, 1.0}, Case{-600, std::pow(10.0, -0.3)}, Case{-2000, 0.1},
                   Case{-9999, std::pow(10.0, -9999 / 2000.0)}, Case{-10000, 0.0}}) {
        // A fresh buffer per case keeps one case's volume out of the next.
        auto buffer = MakeBuffer(400, DSBCAPS_STATIC | Controls);
        Write(buffer.get(), 0, StereoFrames(std::vector<int>(400, 20000)));
        ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
        LONG read = 1;
        ASSERT_EQ(buffer->GetVolume(&read), DS_OK);
        EXPECT_EQ(read, c.volume);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        std::vector<float> rendered = Platform::DirectSoundTest::RenderSamples(400);
        // Index 400 is frame 200's left sample, mid-buffer.
        EXPECT_NEAR(rendered[2 * 200] * 32768.0, 20000.0 * c.gain, 0.5) << c.volume;
    }
}

TEST_F(VolumeTest, VolumeChangesReachAPlayingBuffer) {
    auto buffer = MakeBuffer(400, Controls);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(400, 20000)));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    RenderLeft(100);
    ASSERT_EQ(buffer->SetVolume(-2000), DS_OK);
    std::vector<int> left = RenderLeft(300);
    // A gain of 0.1 turns 20000 into 2000; only the last frame is checked, so the change has up to
    // 300 frames to arrive.
    EXPECT_EQ(left[299], 2000);
}

TEST_F(VolumeTest, ControlsAndArgumentsAreChecked) {
    auto plain = MakeBuffer(100, 0);
    // Without the control flags the setters report the control as unavailable.
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetFrequency(Rate), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetFormat(nullptr), DSERR_INVALIDCALL);

    auto buffer = MakeBuffer(100, Controls);
    // Volume must lie in -10000..0 and frequency in DSBFREQUENCY_MIN..DSBFREQUENCY_MAX.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MIN - 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MAX + 1), DSERR_INVALIDPARAM);
    // Play refuses flags 2 and a nonzero first argument, and a refused Play leaves the buffer
    // stopped.
    EXPECT_EQ(buffer->Play(0, 0, 2), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Play(1, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(Status(buffer.get()), 0u);
    EXPECT_EQ(buffer->GetStatus(nullptr), DSERR_INVALIDPARAM);
}

}  // namespace
