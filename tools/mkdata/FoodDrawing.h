#pragma once
// The café's foods drawn in a 48 x 48 unit box (y down): each ingredient by
// its silhouette and colours, standing on the box's bottom edge, outlined in
// cocoa, or in gold for its highlight.

#include <cstdint>

namespace Tools {

class Canvas;
struct IngredientEntry;

// The side of an ingredient's box in GUI units.
inline constexpr double kIngredientSide = 48.0;

void DrawIngredient(Canvas& canvas, const IngredientEntry& ingredient, bool highlighted);

}  // namespace Tools
