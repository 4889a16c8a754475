#include "gametools/RandomSelecter.h"

#include <climits>
#include <cstdint>

#include "engine/core/Random.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// Draws made in one call at most; after the last one the choice stands.
constexpr int kMaxDraws = 1000;

}  // namespace

RandomSelecter::RandomSelecter(int maxRepeats) : maxRepeats(maxRepeats) {}

// The total wraps like the unsigned sum it stands for.
void RandomSelecter::Add(int value, int weight) {
    entries.push_back({value, weight});
    totalWeight = static_cast<int>(static_cast<std::uint32_t>(totalWeight) +
                                   static_cast<std::uint32_t>(weight));
}

int RandomSelecter::Select() {
    if (entries.empty()) {
        return 0;
    }
    int choice = Draw();
    for (int draws = 1; choice == lastChoice &&
                        static_cast<unsigned>(repeatCount) >= static_cast<unsigned>(maxRepeats) &&
                        entries.size() > 1 && draws < kMaxDraws;
         ++draws) {
        choice = Draw();
    }
    if (choice == lastChoice) {
        ++repeatCount;
    } else {
        lastChoice = choice;
        repeatCount = 0;
    }
    return entries[static_cast<std::size_t>(choice)].value;
}

// The draw r runs from 0 to the total, both included; the first entry of
// non-zero weight whose running sum reaches r is chosen, else (all weights 0)
// a uniform one. A total read as unsigned beyond the int range covers every
// value the generator yields, as INT_MAX does.
int RandomSelecter::Draw() const {
    const int top = totalWeight < 0 ? INT_MAX : totalWeight;
    const std::uint32_t r = static_cast<std::uint32_t>(RandomIntRange(0, top));
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sum += static_cast<std::uint32_t>(entries[i].weight);
        if (sum >= r && entries[i].weight != 0) {
            return static_cast<int>(i);
        }
    }
    return RandomIntRange(0, static_cast<int>(entries.size()) - 1);
}

}  // namespace GameTools
