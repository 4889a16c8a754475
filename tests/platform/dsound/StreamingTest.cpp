#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "LoopbackSoundFixture.h"

namespace {

using namespace DirectSoundTesting;

// The n-th frame of an endless stream; distinct over any run of 30000 frames.
int StreamValue(std::uint64_t n) {
    return static_cast<int>(n % 30000) - 15000;
}

std::vector<std::int16_t> StreamFrames(std::uint64_t first, DWORD count) {
    std::vector<int> values;
    for (DWORD i = 0; i < count; ++i) {
        values.push_back(StreamValue(first + i));
    }
    return StereoFrames(values);
}

struct StreamCase {
    DWORD chunks;
    DWORD chunkFrames;
    int renderFrames;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.chunks << " chunks of " << c.chunkFrames << " frames, read " << c.renderFrames
         << " at a time";
}

class StreamingTest : public LoopbackSoundTest, public ::testing::WithParamInterface<StreamCase> {};

// The writer polls the play cursor and refills every chunk the cursor has left,
// as a streaming sound does; the listener must hear the stream in order.
TEST_P(StreamingTest, ChunksRefilledBehindTheCursorPlayInOrder) {
    const StreamCase c = GetParam();
    const DWORD ringFrames = c.chunks * c.chunkFrames;
    auto buffer = MakeBuffer(ringFrames, Controls);
    std::uint64_t written = 0;
    auto refill = [&] {
        DWORD chunk = static_cast<DWORD>(written / c.chunkFrames % c.chunks);
        Write(buffer.get(), chunk * c.chunkFrames * 4, StreamFrames(written, c.chunkFrames));
        written += c.chunkFrames;
    };
    for (DWORD i = 0; i < c.chunks; ++i) {
        refill();
    }
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    std::vector<int> heard;
    std::uint64_t played = 0;
    DWORD lastCursor = 0;
    while (heard.size() < 6 * ringFrames) {
        std::vector<int> left = RenderLeft(c.renderFrames);
        heard.insert(heard.end(), left.begin(), left.end());
        DWORD cursor = PlayCursor(buffer.get()) / 4;
        played += (cursor + ringFrames - lastCursor) % ringFrames;
        lastCursor = cursor;
        // The oldest chunk is free once every one of its frames has played.
        while (written - ringFrames + c.chunkFrames <= played) {
            refill();
        }
    }
    EXPECT_EQ(played, heard.size());
    for (std::size_t n = 0; n < heard.size(); ++n) {
        ASSERT_EQ(heard[n], StreamValue(n)) << "frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, StreamingTest,
                         ::testing::Values(StreamCase{2, 2048, 700}, StreamCase{24, 256, 333},
                                           StreamCase{4, 1024, 1500}),
                         [](const auto& info) {
                             return std::to_string(info.param.chunks) + "Chunks";
                         });

class RewriteTest : public LoopbackSoundTest, public ::testing::WithParamInterface<DWORD> {};

// Bytes written while the buffer plays are what plays next, even bytes that had
// already been handed to OpenAL.
TEST_P(RewriteTest, WritesAheadOfTheCursorAreHeardAtOnce) {
    auto buffer = MakeBuffer(2000, GetParam() | Controls);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(2000, 1000)));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    RenderLeft(100);
    std::vector<int> ramp;
    for (int i = 0; i < 2000; ++i) {
        ramp.push_back(i * 8 - 8000);
    }
    Write(buffer.get(), 0, StereoFrames(ramp));
    EXPECT_EQ(PlayCursor(buffer.get()), 100u * 4);
    std::vector<int> left = RenderLeft(4500);
    for (int k = 0; k < 4500; ++k) {
        ASSERT_EQ(left[k], ramp[(100 + k) % 2000]) << "frame " << k;
    }
    // Without looping it plays out this lap and stops.
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    left = RenderLeft(2000);
    EXPECT_EQ(left[1399], ramp[1999]);
    EXPECT_EQ(left[1400], 0);
    EXPECT_EQ(left[1999], 0);
    EXPECT_EQ(Status(buffer.get()), 0u);

    ASSERT_EQ(buffer->Stop(), DS_OK);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(2000, 3000)));
    ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(RenderLeft(100), std::vector<int>(100, 3000));
}

INSTANTIATE_TEST_SUITE_P(Buffers, RewriteTest, ::testing::Values(DSBCAPS_STATIC, DWORD{0}),
                         [](const auto& info) { return info.param != 0 ? "Static" : "Streaming"; });

}  // namespace
