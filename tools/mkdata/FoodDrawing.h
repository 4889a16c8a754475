#pragma once
// The café's foods drawn in a 48 x 48 unit box (y down): each ingredient by
// its silhouette and colours, standing on the box's bottom edge, outlined in
// cocoa; and the highlight a food's picture gets, a glow round its shape.

#include <cstdint>

#include "tools/common/ImageWriters.h"

namespace Tools {

class Canvas;
struct IngredientEntry;

// The side of an ingredient's box in GUI units.
inline constexpr double kIngredientSide = 48.0;

void DrawIngredient(Canvas& canvas, const IngredientEntry& ingredient);

// The highlight of a food's picture (RGBA, alpha not premultiplied): a white
// glow, which the game tints, round the picture's opaque shape, that reaches
// a little way over the shape's edge and leaves its inside clear, so that the
// food stays in sight under it.
Picture GlowAround(const Picture& food);

}  // namespace Tools
