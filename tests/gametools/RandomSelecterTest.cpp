#include "gametools/RandomSelecter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"

namespace GameTools {
namespace {

using QuenzaEngine::Random;
using QuenzaEngine::SetRandomSeed;

// The longest run of one value over the draws, and how often each value came.
struct Runs {
    int longest = 0;
    std::map<int, int> counts;
};

Runs Draw(RandomSelecter& selecter, int draws) {
    Runs runs;
    int last = 0;
    int length = 0;
    for (int i = 0; i < draws; ++i) {
        const int value = selecter.Select();
        length = (i > 0 && value == last) ? length + 1 : 1;
        last = value;
        runs.longest = std::max(runs.longest, length);
        ++runs.counts[value];
    }
    return runs;
}

TEST(RandomSelecterTest, EmptyAndSingleEntries) {
    RandomSelecter empty(0);
    EXPECT_EQ(empty.Select(), 0);

    SetRandomSeed(3);
    RandomSelecter single(0);
    single.Add(42, 0);
    const Runs runs = Draw(single, 50);
    EXPECT_EQ(runs.counts, (std::map<int, int>{{42, 50}}));
}

// The bound is reached but never passed: m repeats after a choice, m + 1 in a row.
TEST(RandomSelecterTest, RunsStayWithinTheRepeatBound) {
    for (const int maxRepeats : {0, 1, 2, 5}) {
        SCOPED_TRACE(maxRepeats);
        SetRandomSeed(12345);
        RandomSelecter selecter(maxRepeats);
        selecter.Add(1, 5);
        selecter.Add(2, 5);
        const Runs runs = Draw(selecter, 100000);
        EXPECT_EQ(runs.longest, maxRepeats + 1);
        EXPECT_EQ(runs.counts.size(), 2u);
    }
}

TEST(RandomSelecterTest, ZeroWeightsAlternateUniformly) {
    SetRandomSeed(7);
    RandomSelecter selecter(0);
    selecter.Add(7, 0);
    selecter.Add(9, 0);
    const Runs runs = Draw(selecter, 1000);
    EXPECT_EQ(runs.longest, 1);
    EXPECT_EQ(runs.counts.at(7) + runs.counts.at(9), 1000);
}

// The draw runs from 0 to the total, both included, so the first entry gets
// one chance more than its weight.
TEST(RandomSelecterTest, FirstEntryGetsOneExtraChance) {
    SetRandomSeed(99);
    RandomSelecter selecter(1000000);
    selecter.Add(1, 1);
    selecter.Add(2, 1);
    selecter.Add(3, 0);
    const Runs runs = Draw(selecter, 30000);
    EXPECT_NEAR(runs.counts.at(1), 20000, 600);
    EXPECT_NEAR(runs.counts.at(2), 10000, 600);
    EXPECT_EQ(runs.counts.count(3), 0u);
}

// An entry of weight 0 is never drawn by weight: once the repeat bound is
// reached, a call makes its 1000 draws and returns the repeat anyway.
TEST(RandomSelecterTest, RepeatStandsAfterAThousandDraws) {
    SetRandomSeed(5);
    RandomSelecter selecter(1);
    selecter.Add(1, 10);
    selecter.Add(2, 0);
    EXPECT_EQ(selecter.Select(), 1);
    EXPECT_EQ(selecter.Select(), 1);
    EXPECT_EQ(selecter.Select(), 1);
    const int next = Random();

    // Two calls of one draw each, then one of a thousand.
    SetRandomSeed(5);
    for (int i = 0; i < 1002; ++i) {
        Random();
    }
    EXPECT_EQ(Random(), next);
}

}  // namespace
}  // namespace GameTools
