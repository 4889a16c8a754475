#pragma once
// Chooses one of several integer values at random, each with its own weight,
// keeping one value from coming up more than a set number of times in a row.
// Draws come from the engine's random generator, so a run repeats with its seed.

#include <vector>

namespace GameTools {

class RandomSelecter {
public:
    // No entries; the last choice may be repeated maxRepeats times in a row.
    explicit RandomSelecter(int maxRepeats);
    virtual ~RandomSelecter() = default;

    // Appends the value with its weight.
    void Add(int value, int weight);
    // The value of an entry chosen by weight (0 when there are no entries).
    int Select();

private:
    struct Entry {
        int value;
        int weight;
    };

    int Draw() const;

    int maxRepeats;
    int totalWeight = 0;
    std::vector<Entry> entries;
    int lastChoice = -1;
    int repeatCount = 0;
};

}  // namespace GameTools
