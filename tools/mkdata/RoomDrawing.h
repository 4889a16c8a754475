#pragma once
// The café room's pictures, each drawn in a box of GUI units (y down):
// the room behind everything, the placeholders of empty machine slots, a
// machine at a frame of its working animation, a distributor's crate, the
// clock at a fraction of the day.

#include <cstdint>
#include <string>

namespace Tools {

class Canvas;
struct IngredientEntry;

// The whole room, 800 x 600.
void DrawRoom(Canvas& canvas);
// An empty slot's dashed frame, w x h.
void DrawEmptySlot(Canvas& canvas, double w, double h);
// A potted palm, w x h.
void DrawPalm(Canvas& canvas, double w, double h);
// The machine of the name (its kind read from the name) in 92 x 76, at
// frame `frame` of `frames` (frame 0 at rest).
void DrawMachine(Canvas& canvas, const std::string& name, std::uint32_t colour, unsigned frame);
// A distributor's crate in 74 x 130, marked with its ingredient.
void DrawCrate(Canvas& canvas, const IngredientEntry& ingredient);
// The clock face in 52 x 52 units (scaled to its place) with its hands at the fraction of the day.
void DrawClock(Canvas& canvas, double fraction);

}  // namespace Tools
