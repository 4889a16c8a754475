#include "platform/d3d7/PixelFormat.h"

namespace Platform::D3D7Impl {

namespace {

DDPIXELFORMAT EmptyFormat() {
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    return format;
}

DWORD BlockBytes(DWORD fourCC) {
    // A DXT1 block of 4x4 texels takes 8 bytes; any other code is sized at 16.
    return fourCC == MAKEFOURCC('D', 'X', 'T', '1') ? 8 : 16;
}

}  // namespace

DDPIXELFORMAT RgbFormat(DWORD bits, DWORD red, DWORD green, DWORD blue, DWORD alpha) {
    DDPIXELFORMAT format = EmptyFormat();
    // DDPF_ALPHAPIXELS is set only for a nonzero alpha mask.
    format.dwFlags = DDPF_RGB | (alpha != 0 ? DDPF_ALPHAPIXELS : 0);
    format.dwRGBBitCount = bits;
    format.dwRBitMask = red;
    format.dwGBitMask = green;
    format.dwBBitMask = blue;
    format.dwRGBAlphaBitMask = alpha;
    return format;
}

DDPIXELFORMAT FourCcFormat(DWORD fourCC) {
    DDPIXELFORMAT format = EmptyFormat();
    format.dwFlags = DDPF_FOURCC;
    format.dwFourCC = fourCC;
    return format;
}

DDPIXELFORMAT DepthFormat(DWORD depthBits, DWORD depthMask, DWORD stencilBits) {
    DDPIXELFORMAT format = EmptyFormat();
    format.dwFlags = DDPF_ZBUFFER | (stencilBits != 0 ? DDPF_STENCILBUFFER : 0);
    format.dwZBufferBitDepth = depthBits;
    format.dwStencilBitDepth = stencilBits;
    format.dwZBitMask = depthMask;
    // The stencil mask covers the low `stencilBits` bits, so 8 gives 0xFF.
    format.dwStencilBitMask = stencilBits != 0 ? (1u << stencilBits) - 1 : 0;
    return format;
}

DDPIXELFORMAT DisplayFormat(DWORD bitsPerPixel) {
    switch (bitsPerPixel) {
        case 16:
            return FormatR5G6B5();
        case 24:
            return RgbFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        case 32:
            return FormatX8R8G8B8();
        // Any other depth, such as 8, is taken as palette-indexed with that bit count and no
        // masks.
        default: {
            DDPIXELFORMAT format = EmptyFormat();
            format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
            format.dwRGBBitCount = bitsPerPixel;
            return format;
        }
    }
}

DDPIXELFORMAT FormatA8R8G8B8() {
    return RgbFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
}
DDPIXELFORMAT FormatX8R8G8B8() {
    return RgbFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
}
DDPIXELFORMAT FormatR5G6B5() {
    return RgbFormat(16, 0xF800, 0x07E0, 0x001F, 0);
}
DDPIXELFORMAT FormatA4R4G4B4() {
    return RgbFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
}

bool SameColorFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b) {
    // A FourCC format equals only another FourCC format with the same code.
    if ((a.dwFlags & DDPF_FOURCC) || (b.dwFlags & DDPF_FOURCC)) {
        return (a.dwFlags & DDPF_FOURCC) && (b.dwFlags & DDPF_FOURCC) && a.dwFourCC == b.dwFourCC;
    }
    const DWORD kinds = DDPF_RGB | DDPF_ALPHAPIXELS | DDPF_PALETTEINDEXED8;
    // An alpha mask counts only when DDPF_ALPHAPIXELS is set, so a mask left in a format without
    // alpha does not make the formats differ.
    DWORD alphaA = (a.dwFlags & DDPF_ALPHAPIXELS) ? a.dwRGBAlphaBitMask : 0;
    DWORD alphaB = (b.dwFlags & DDPF_ALPHAPIXELS) ? b.dwRGBAlphaBitMask : 0;
    return (a.dwFlags & kinds) == (b.dwFlags & kinds) && a.dwRGBBitCount == b.dwRGBBitCount &&
           a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask &&
           a.dwBBitMask == b.dwBBitMask && alphaA == alphaB;
}

bool IsCompressed(const DDPIXELFORMAT& format) {
    return (format.dwFlags & DDPF_FOURCC) != 0;
}

bool IsDepth(const DDPIXELFORMAT& format) {
    return (format.dwFlags & DDPF_ZBUFFER) != 0;
}

Layout LayoutOf(const DDPIXELFORMAT& format, DWORD width, DWORD height) {
    Layout layout;
    if (IsCompressed(format)) {
        // Rounded up to whole blocks: a 5x3 DXT1 level is 2x1 blocks, 16 bytes, and its pitch
        // stays 0.
        std::size_t blocksWide = (static_cast<std::size_t>(width) + 3) / 4;
        std::size_t blocksHigh = (static_cast<std::size_t>(height) + 3) / 4;
        layout.size = blocksWide * blocksHigh * BlockBytes(format.dwFourCC);
        return layout;
    }
    DWORD bits = format.dwRGBBitCount;
    // A bit count that is not a whole number of bytes from 8 to 32 has no layout, so the size is
    // 0.
    if (bits == 0 || bits % 8 != 0 || bits > 32) {
        return layout;
    }
    // Rows start on 4-byte boundaries.
    std::size_t rowBytes = (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~std::size_t{3};
    layout.pitch = static_cast<LONG>(rowBytes);
    layout.size = rowBytes * height;
    return layout;
}

}  // namespace Platform::D3D7Impl
