#pragma once
// Checks of the size field that callers set in DirectDraw structures.

#include "platform/d3d7/DDrawTypes.h"

namespace Platform::D3D7Impl {

// Sizes of the structures on the original platform, which callers may give.
constexpr DWORD kOriginalSurfaceDescSize = 124;
constexpr DWORD kOriginalCapsSize = 380;

// Whether the size field is sizeof the structure here or its original size.
inline bool HasValidSize(const DDSURFACEDESC2& d) {
    return d.dwSize == sizeof(DDSURFACEDESC2) || d.dwSize == kOriginalSurfaceDescSize;
}
inline bool HasValidSize(const DDCAPS& caps) {
    return caps.dwSize == sizeof(DDCAPS) || caps.dwSize == kOriginalCapsSize;
}

}  // namespace Platform::D3D7Impl
