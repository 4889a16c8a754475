#pragma once
// How far a draw steps through a stage's texture from one pixel to the next.
// Where a draw never steps over more than one texel a pixel, every pixel of
// it magnifies the texture: its mip levels are never sampled, and the plain
// linear (or nearest) filter draws exactly what the mipmapped one draws, at
// a lower cost on a software rasterizer.

#include <limits>

#include "platform/d3d7/DeviceState.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

// Texels of a texture of `width` x `height` texels on the stage that one
// pixel of the draw steps over at most, in either direction on the screen
// (the longer of the two texture-space steps, as OpenGL measures its level
// of detail). Infinity where that is not known from the positions alone: a
// projective transform, a point behind the eye.
float MostTexelsPerPixel(const DeviceState& state, const DrawCall& call, DWORD stage, float width,
                         float height);

// One bit per stage whose texture has a mip filter and that the draw
// samples at no more than one texel a pixel.
unsigned MagnifiedStages(const DeviceState& state, const DrawCall& call);

}  // namespace Platform::D3D7Impl
