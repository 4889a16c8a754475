#pragma once
// Where the café's objects stand, in GUI units (800 x 600, y up): the
// distributors along the front counter, the machines in two rows of eight
// slots on the back counter and the shelf above it, the customers along the
// service counter with their balloons above them, the clock top right.

#include "tools/mkdata/FlatModels.h"

namespace Tools {

inline Rect MachineSlot(int slot) {
    return {8.0f + 98.0f * static_cast<float>(slot % 8), slot < 8 ? 176.0f : 258.0f, 92.0f, 76.0f};
}

inline Rect DistributorPlace(int index) {
    return {6.0f + 79.0f * static_cast<float>(index), 12.0f, 74.0f, 130.0f};
}

inline Rect CustomerPlace(int place) {
    return {30.0f + 122.0f * static_cast<float>(place), 336.0f, 100.0f, 130.0f};
}

// The balloon's size and its lower-left corner above a customer place.
inline constexpr float kBalloonWidth = 140.0f;
inline constexpr float kBalloonHeight = 104.0f;
inline Rect BalloonPlace(int place) {
    // Neighbours' balloons are staggered up and down so that both read.
    return {10.0f + 122.0f * static_cast<float>(place), place % 2 == 0 ? 494.0f : 456.0f,
            kBalloonWidth, kBalloonHeight};
}

inline constexpr Rect kClockPlace{754.0f, 552.0f, 42.0f, 42.0f};

// The top of the service counter, the back counter and the front counter.
inline constexpr float kServiceCounterTop = 336.0f;
inline constexpr float kBackCounterTop = 176.0f;
inline constexpr float kFrontCounterTop = 150.0f;

}  // namespace Tools
