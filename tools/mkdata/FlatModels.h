#pragma once
// Flat models for the GUI: quads in the x-y plane, textured over their whole
// picture, static or animated by their vertices (one set per frame). A model
// of a control lies in 0..1 and is scaled by the control's size; a model
// whose place matters itself (a path, a café object) lies in GUI units.

#include <vector>

#include "tools/common/ModelWriter.h"

namespace Tools {

// A rectangle: lower-left corner and size (GUI units or 0..1).
struct Rect {
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;
};

// The part of the picture a quad shows: texture coordinates of its
// lower-left and upper-right corners (v = 0 is the picture's bottom row).
struct TexRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

// One still quad.
ModelFile StillQuad(const Rect& rect = {}, const TexRect& tex = {});
// A quad per frame, frames[i] in frame i, all with the same texture part;
// `speed` is in frames per second.
ModelFile MovingQuad(const std::vector<Rect>& frames, float speed, const TexRect& tex = {});
// A unit quad that grows from 85% to its full size about its centre over the
// frames (a panel popping in).
ModelFile PopIn(unsigned frames, float speed);
// A bar filling from the left: frame i shows the left i / (frames - 1) of the
// unit quad and of its picture.
ModelFile Bar(unsigned frames);
// A small square of the side whose centre runs along the points (a closed
// path when the last point equals the first) over the frames.
ModelFile PathSquare(const std::vector<Rect>& points, unsigned frames, float side, float speed);

}  // namespace Tools
