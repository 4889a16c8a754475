/*
 * Tests the engine's global seeded generator. It pins exact sequences for known seeds and keeps
 * raw values within 15 bits. It checks that every helper draws exactly one raw value, and how
 * floats, integers, booleans and ranges are derived from that value. The generator is shared
 * state, so the fixture reseeds it with 0 before and after each test. The start-of-process check
 * runs in a freshly started child process instead, so nothing can have drawn from it first.
 * Expected values are written from the raw values: seed 0 first gives 15496, so RandomInt(1000) is
 * 496.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace {

using namespace QuenzaEngine;

// Seeds whose first raw value is 0 and 32767, worked out from the generator's constants.
constexpr unsigned kSeedGivingZero = 634785764u;
constexpr unsigned kSeedGivingMax = 1292963812u;

// Draws in call order, so the vector is the generator's sequence from its current state.
std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random());
    }
    return values;
}

// Matching the seed-0 sequence shows that an unseeded generator starts as if seeded with 0.
bool StartsLikeAFreshProcess() {
    return Draw(5) == std::vector<int>{15496, 24200, 278, 13427, 3312};
}

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { SetRandomSeed(0); }
    // Leaves the generator as it is at program start for whatever runs next.
    void TearDown() override { SetRandomSeed(0); }
};

// Not on the fixture: its SetUp would seed the generator before the body runs.
TEST(RandomStartTest, SequenceAtProgramStart) {
    // A freshly started process, so no earlier test has drawn from the generator.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the threadsafe style, Google Test re-runs the test binary for the child, so the child's
    // generator is untouched. It exits with 0 only when the sequence matches.
    EXPECT_EXIT(std::exit(StartsLikeAFreshProcess() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(RandomTest, SeededSequences) {
    SetRandomSeed(0);
    EXPECT_EQ(Draw(5), (std::vector<int>{15496, 24200, 278, 13427, 3312}));
    SetRandomSeed(1000);
    EXPECT_EQ(Draw(3), (std::vector<int>{8126, 4786, 13927}));
    SetRandomSeed(UINT_MAX);  // state wraps to 0
    // State 0 steps to just the added constant, and the expected raw value is bits 16 to 30 of
    // that new state.
    EXPECT_EQ(Random(), (1013904223u >> 16) % 32768u);
}

TEST_F(RandomTest, RawValuesStayInFifteenBits) {
    // Each of 100000 draws must lie in 0 to 32767.
    for (int i = 0; i < 100000; ++i) {
        const int value = Random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

TEST_F(RandomTest, EveryDrawAdvancesTheSequenceOnce) {
    // The list includes degenerate ranges, such as 5 to 5 and the full int range, which must still
    // consume a value.
    const std::vector<std::pair<std::string, std::function<void()>>> draws = {
        {"Random", [] { Random(); }},
        {"RandomFloat", [] { RandomFloat(); }},
        {"RandomInt", [] { RandomInt(7); }},
        {"RandomBool", [] { RandomBool(); }},
        {"RandomIntRange", [] { RandomIntRange(-3, 9); }},
        {"RandomIntRange(5, 5)", [] { RandomIntRange(5, 5); }},
        {"RandomIntRange(full)", [] { RandomIntRange(INT_MIN, INT_MAX); }},
        {"RandomFloatRange", [] { RandomFloatRange(1.0f, 2.0f); }},
        {"RandomSigned", [] { RandomSigned(); }},
        {"RandomCentered", [] { RandomCentered(0.0f, 1.0f); }},
    };
    for (const auto& [name, draw] : draws) {
        SetRandomSeed(0);
        draw();
        // After one draw from seed 0, the next raw value must be the second one in the sequence,
        // 24200.
        EXPECT_EQ(Random(), 24200) << name;
    }
}

TEST_F(RandomTest, RandomFloatReachesBothEndsExactly) {
    SetRandomSeed(kSeedGivingZero);
    EXPECT_EQ(Random(), 0);
    SetRandomSeed(kSeedGivingZero);
    // RandomFloat divides by 32767, not 32768, so raw 0 gives exactly 0 and raw 32767 exactly 1.
    EXPECT_EQ(RandomFloat(), 0.0f);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(Random(), 32767);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(RandomFloat(), 1.0f);
    SetRandomSeed(0);
    EXPECT_EQ(RandomFloat(), 15496.0f / 32767.0f);
}

TEST_F(RandomTest, DerivedFloats) {
    const float first = 15496.0f / 32767.0f;  // raw value from a seed of 0
    SetRandomSeed(0);
    // RandomSigned maps the float to 2f - 1, spanning -1 to 1, and RandomCentered scales that by
    // the spread and adds the centre.
    EXPECT_EQ(RandomSigned(), 2.0f * first - 1.0f);
    SetRandomSeed(0);
    EXPECT_EQ(RandomCentered(10.0f, 4.0f), (2.0f * first - 1.0f) * 4.0f + 10.0f);
    SetRandomSeed(kSeedGivingZero);
    // Raw 0 gives -1 * 4 + 10 = 6, and raw 32767 gives 1 * 4 + 10 = 14.
    EXPECT_EQ(RandomCentered(10.0f, 4.0f), 6.0f);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(RandomCentered(10.0f, 4.0f), 14.0f);
}

TEST_F(RandomTest, RandomFloatRangeInEitherOrder) {
    SetRandomSeed(kSeedGivingZero);
    // The result starts at the first argument: raw 0 gives 3 and raw 32767 gives 1. A reversed
    // range therefore still stays between the two bounds.
    EXPECT_EQ(RandomFloatRange(3.0f, 1.0f), 3.0f);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(RandomFloatRange(3.0f, 1.0f), 1.0f);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(RandomFloatRange(1.0f, 3.0f), 3.0f);
    SetRandomSeed(0);
    for (int i = 0; i < 1000; ++i) {
        const float value = RandomFloatRange(3.0f, 1.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 3.0f);
    }
}

// 15496, 24200, 278, 13427 and 3312 modulo 1000 give the listed values.
TEST_F(RandomTest, RandomIntIsRawValueModuloN) {
    SetRandomSeed(0);
    std::vector<unsigned> small;
    for (int i = 0; i < 5; ++i) {
        small.push_back(RandomInt(1000));
    }
    EXPECT_EQ(small, (std::vector<unsigned>{496, 200, 278, 427, 312}));

    SetRandomSeed(0);
    // For n above 32767 the modulo leaves the raw value unchanged, so results never exceed 32767.
    EXPECT_EQ(RandomInt(100000), 15496u);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_LE(RandomInt(100000), 32767u);
    }
}

// Relies on SetUp having seeded with 0.
TEST_F(RandomTest, RandomBoolIsTrueForEvenRawValues) {
    std::vector<bool> values;
    for (int i = 0; i < 5; ++i) {
        values.push_back(RandomBool());
    }
    // 15496, 24200, 278 are even; 13427, 3312 odd and even.
    EXPECT_EQ(values, (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(RandomTest, RandomIntRangeIncludesBothEnds) {
    for (int i = 0; i < 100; ++i) {
        // A range of one value always gives that value.
        ASSERT_EQ(RandomIntRange(5, 5), 5);
    }
    SetRandomSeed(0);
    // The span is b - a + 1 = 21 and 15496 % 21 = 19, so the result is -10 + 19 = 9.
    EXPECT_EQ(RandomIntRange(-10, 10), -10 + 15496 % 21);
    SetRandomSeed(kSeedGivingMax);
    EXPECT_EQ(RandomIntRange(0, 32767), 32767);
    SetRandomSeed(kSeedGivingZero);
    EXPECT_EQ(RandomIntRange(-7, -3), -7);

    // Wider than the raw values: never above a + 32767.
    SetRandomSeed(0);
    // A span of 200001 is larger than any raw value, so the modulo changes nothing and results
    // cover only the lowest 32768 values of the range.
    EXPECT_EQ(RandomIntRange(-100000, 100000), -100000 + 15496);
    for (int i = 0; i < 10000; ++i) {
        const int value = RandomIntRange(-100000, 100000);
        ASSERT_GE(value, -100000);
        ASSERT_LE(value, -100000 + 32767);
    }
    SetRandomSeed(0);
    // The full range has a span of 2^32, which must not overflow; the result is INT_MIN plus the
    // raw value.
    EXPECT_EQ(RandomIntRange(INT_MIN, INT_MAX), INT_MIN + 15496);
    SetRandomSeed(kSeedGivingMax);
    // 32767 % 3 = 1, so the result is INT_MAX - 1.
    EXPECT_EQ(RandomIntRange(INT_MAX - 2, INT_MAX), INT_MAX - 2 + 32767 % 3);
}

TEST_F(RandomTest, EmptyRangesAreRefusedWithoutDrawing) {
    // An empty range, n of 0 or b below a, throws Error.
    EXPECT_THROW(RandomInt(0), Error);
    EXPECT_THROW(RandomIntRange(5, 4), Error);
    EXPECT_THROW(RandomIntRange(INT_MAX, INT_MIN), Error);
    try {
        RandomIntRange(3, -2);
        FAIL() << "no error for a reversed range";
    } catch (const Error& error) {
        // The error text includes the bounds given.
        EXPECT_NE(error.GetText().find("-2"), std::string::npos) << error.GetText();
    }
    // The refused calls drew nothing, so seed 0's first value is still next.
    EXPECT_EQ(Random(), 15496);
}

}  // namespace
