#pragma once
// Pixel formats the stand-in knows and the memory layout of its surfaces.

#include <cstddef>

#include "platform/d3d7/D3DTypes.h"

namespace Platform::D3D7Impl {

// An uncompressed RGB format (alpha mask 0: no DDPF_ALPHAPIXELS).
DDPIXELFORMAT RgbFormat(DWORD bits, DWORD red, DWORD green, DWORD blue, DWORD alpha);
// A compressed format named by its four-character code.
DDPIXELFORMAT FourCcFormat(DWORD fourCC);
// A depth format with `depthBits` in all (stencil bits included).
DDPIXELFORMAT DepthFormat(DWORD depthBits, DWORD depthMask, DWORD stencilBits);
// The format of a display mode of that many bits per pixel.
DDPIXELFORMAT DisplayFormat(DWORD bitsPerPixel);

DDPIXELFORMAT FormatA8R8G8B8();
DDPIXELFORMAT FormatX8R8G8B8();
DDPIXELFORMAT FormatR5G6B5();
DDPIXELFORMAT FormatA4R4G4B4();

// Whether two colour formats describe the same pixels.
bool SameColorFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b);
// Whether the format is a DXT format.
bool IsCompressed(const DDPIXELFORMAT& format);
// Whether the format is a depth format.
bool IsDepth(const DDPIXELFORMAT& format);

// Memory layout of one surface level.
struct Layout {
    LONG pitch = 0;        // bytes from one row to the next (0 for compressed)
    std::size_t size = 0;  // bytes of the whole level
};

// Layout of a width x height level; size 0 when the format has no layout.
Layout LayoutOf(const DDPIXELFORMAT& format, DWORD width, DWORD height);

}  // namespace Platform::D3D7Impl
