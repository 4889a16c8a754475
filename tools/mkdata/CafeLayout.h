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

// Where a machine's food stands, both while the machine works on it and
// once it is done: the lower-left corner of the food's box from the slot's,
// the box centred across the slot and standing on its floor, in the bay the
// machine's picture leaves for it.
inline constexpr float kMachineFoodX = 22.0f;
inline constexpr float kMachineFoodY = 2.0f;

inline Rect DistributorPlace(int index) {
    return {6.0f + 79.0f * static_cast<float>(index), 12.0f, 74.0f, 130.0f};
}

inline Rect CustomerPlace(int place) {
    return {40.0f + 150.0f * static_cast<float>(place), 336.0f, 100.0f, 130.0f};
}

// How far a customer's hit area reaches into the gap left of its place, and
// how far short of its right side it stops.
inline constexpr float kHitLead = 32.0f;
inline constexpr float kHitTrail = 20.0f;

// The balloon's size and its lower-left corner above a customer place. The
// game prints the service lines in the middle of the balloon's text area,
// 81.5 units from its left edge, and the payment rises from the middle of the
// customer: the balloon stands to the right of its customer, its tail down
// to the customer's head, so that the rising payment passes beside the
// lines. Its tail takes the lowest 8 units. The game prints the first
// service line's top 71 units and a line's height above the lower-left
// corner; the balloon is tall enough to keep a margin above it.
inline constexpr float kBalloonWidth = 140.0f;
inline constexpr float kBalloonHeight = 100.0f;
inline constexpr float kBalloonTail = 8.0f;
// The body's outline: a rounded rectangle inset from the balloon's sides,
// its corners' radius and the outline's width, half of it inside the body.
inline constexpr float kBalloonInset = 3.0f;
inline constexpr float kBalloonCorner = 16.0f;
inline constexpr float kBalloonOutline = 2.5f;
// The balloon's left edge from its customer's.
inline constexpr float kBalloonShift = 14.0f;
// Where the tail points, from the balloon's left edge: the customer's middle.
inline constexpr float kBalloonTailX = 50.0f - kBalloonShift;
// The mood face, from the balloon's lower-left corner (the place the game
// puts it): right of the customer's head and left of the next balloon.
inline constexpr float kMoodFaceX = 75.0f;
// The balloons stand in one row, their tails just above the customers' heads
// and their tops below the HUD; the places lie far enough apart that
// neighbouring balloons keep a gap.
inline Rect BalloonPlace(int place) {
    return {CustomerPlace(place).x + kBalloonShift, 456.0f, kBalloonWidth, kBalloonHeight};
}

inline constexpr Rect kClockPlace{754.0f, 552.0f, 42.0f, 42.0f};

// The top of the service counter, the back counter and the front counter.
inline constexpr float kServiceCounterTop = 336.0f;
inline constexpr float kBackCounterTop = 176.0f;
inline constexpr float kFrontCounterTop = 150.0f;

}  // namespace Tools
