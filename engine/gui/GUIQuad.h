#pragma once

#include <cstdint>

#include "engine/graphics/Model.h"

namespace QuenzaEngine {

// Model settings of a GUI picture: drawn in the GUI's list, back to front,
// at the depth its widget gives it.
constexpr std::uint32_t kGuiModelFlags = ModelSortDescending | ModelFixedDepth;
// Flags a GUI picture never keeps: the widget decides its visibility, and
// GUI pictures are neither depth-tested nor lit.
constexpr std::uint32_t kGuiHiddenFlags = ModelVisible | ModelDepthTest | ModelLighting;

// Fills the model with one quad as a triangle strip of four corners, each
// given as x, y, u, v.
void FillQuadStrip(Model& quad, const float corners[4][4]);

}  // namespace QuenzaEngine
