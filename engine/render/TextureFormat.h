#pragma once

#include <cstdint>

namespace QuenzaEngine {

// The pixel format of a texture surface, shared by the textures and the render system.
// The render system keeps the formats its device offers as a bit set: bit k for code k.
enum TextureFormat : std::uint32_t {
    TextureFormatNone = 0,
    TextureFormatR8G8B8 = 1,
    TextureFormatA8R8G8B8 = 3,
    TextureFormatA4R4G4B4 = 4,
    TextureFormatR5G6B5 = 5,
    TextureFormatDXT1 = 6,
    TextureFormatDXT2 = 7,
    TextureFormatDXT3 = 8,
    TextureFormatDXT4 = 9,
    TextureFormatDXT5 = 10,
};

// The bit that stands for the format in a set of formats.
constexpr std::uint32_t TextureFormatBit(TextureFormat format) {
    return 1u << (static_cast<std::uint32_t>(format) % 32);
}

}  // namespace QuenzaEngine
