#pragma once
// Blending that cannot change the picture. A draw blended by its own alpha
// (source alpha over inverse source alpha) whose alpha is full on every pixel
// writes its own colour, as it would without blending; without it a software
// rasterizer does not read the target back for every pixel.

#include "platform/d3d7/DeviceState.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

// Whether the draw is blended by its own alpha and that alpha is full
// wherever it draws, as this backend works out the alpha: unlit, coloured
// vertices whose alpha is full, and, where the first stage takes alpha from
// its texture, a texture without a texel below full (`textureOpaque`); no
// later stage with a texture.
bool BlendKeepsSource(const DeviceState& state, const DrawCall& call, bool textureOpaque);

// Whether no texel of a level in this format has an alpha below full: true
// for formats without alpha; false for compressed and unknown formats.
bool LevelIsOpaque(const DDPIXELFORMAT& format, const std::uint8_t* pixels, DWORD width,
                   DWORD height, LONG pitch);

}  // namespace Platform::D3D7Impl
