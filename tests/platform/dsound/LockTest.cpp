/*
 * Checks Lock and Unlock on a 1000-byte stereo buffer: how a range running past the end splits
 * into a part at the offset and a part from the start, which ranges, pointers, lengths and flags
 * are refused, and that a write split this way plays on from frame 0 of a looping buffer.
 */
#include <gtest/gtest.h>

#include "LoopbackSoundFixture.h"

namespace {

using namespace DirectSoundTesting;

using LockTest = LoopbackSoundTest;

constexpr DWORD Size = 1000;  // 250 stereo frames

TEST_F(LockTest, RangesPastTheEndSplitIntoTwoParts) {
    struct Case {
        DWORD offset;
        DWORD bytes;
        bool wantsSecond;
        DWORD bytes1;
        DWORD bytes2;
    };
    auto buffer = MakeBuffer(Size / 4, 0);
    // 800+400 leaves 200 bytes before the end and 200 from the start, and 999+1000 gives 1 then
    // 999; without a second pointer the wrapped part is dropped and bytes2 reported as 0.
    for (Case c : {Case{0, Size, true, Size, 0}, Case{200, 300, true, 300, 0},
                   Case{800, 200, true, 200, 0}, Case{800, 400, true, 200, 200},
                   Case{999, Size, true, 1, 999}, Case{800, 400, false, 200, 0}}) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.bytes);
        LPVOID part1 = nullptr;
        // The non-zero starting values show that Lock writes bytes2, and part2 when asked, even
        // with no second part.
        LPVOID part2 = reinterpret_cast<LPVOID>(1);
        DWORD bytes1 = 0;
        DWORD bytes2 = 12345;
        ASSERT_EQ(buffer->Lock(c.offset, c.bytes, &part1, &bytes1, c.wantsSecond ? &part2 : nullptr,
                               &bytes2, 0),
                  DS_OK);
        EXPECT_EQ(bytes1, c.bytes1);
        EXPECT_EQ(bytes2, c.bytes2);
        // Stepping back by the offset from part1 gives the buffer's start, where a second part
        // must begin.
        BYTE* start = static_cast<BYTE*>(part1) - c.offset;
        if (c.wantsSecond) {
            EXPECT_EQ(part2, c.bytes2 > 0 ? start : nullptr);
        }
        ASSERT_EQ(buffer->Unlock(part1, bytes1, c.bytes2 > 0 ? part2 : nullptr, bytes2), DS_OK);
    }
}

TEST_F(LockTest, BadRangesAndUnlocksAreRefused) {
    auto buffer = MakeBuffer(Size / 4, 0);
    LPVOID part1 = nullptr;
    LPVOID part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    // An offset equal to the size, a zero length, a length above the size, a null first pointer
    // and flags 2 are each refused.
    EXPECT_EQ(buffer->Lock(Size, 4, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 0, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, Size + 1, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 4, nullptr, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 4, &part1, &bytes1, &part2, &bytes2, 2), DSERR_INVALIDPARAM);

    ASSERT_EQ(buffer->Lock(900, 200, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    BYTE* foreign = static_cast<BYTE*>(part1) + 4;
    EXPECT_EQ(buffer->Unlock(foreign, 4, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(part1, bytes1 + 1, part2, bytes2), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2 + 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DSERR_INVALIDPARAM);  // not locked now
}

TEST_F(LockTest, AWrappedWriteContinuesAtTheStartOfTheBuffer) {
    auto buffer = MakeBuffer(Size / 4, DSBCAPS_STATIC);
    std::vector<int> sequence;
    for (int i = 0; i < 20; ++i) {
        sequence.push_back(1000 + i);
    }
    // Byte 960 is frame 240: values 1000..1009 fill frames 240..249 and 1010..1019 wrap to frames
    // 0..9.
    Write(buffer.get(), Size - 10 * 4, StereoFrames(sequence));  // 10 frames at the end, 10 at 0
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::vector<int> left = RenderLeft(260);
    // Frame 250 is frame 0 again on the second lap.
    for (int k : {0, 9, 250, 259}) {
        EXPECT_EQ(left[k], 1010 + k % 250) << "frame " << k;
    }
    EXPECT_EQ(left[10], 0);
    for (int k : {240, 249}) {
        EXPECT_EQ(left[k], 1000 + k - 240) << "frame " << k;
    }
}

}  // namespace
