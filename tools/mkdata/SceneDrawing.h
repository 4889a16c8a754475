#pragma once
// Small scenes drawn in any box (units, y down): the café's front on its
// street, used by the introduction and the covers of the game's screens.

namespace Tools {

class Canvas;

// The café front seen from the street, filling w x h.
void DrawCafeFront(Canvas& canvas, double w, double h);

}  // namespace Tools
