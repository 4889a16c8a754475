/*
 * Names the fixed colours that the picture-drawing code fills and outlines with. Each is a
 * compile-time 24-bit value with red in the high byte, and the drawing files reach them through
 * using namespace Palette.
 */
#pragma once
// The colours of the data set's pictures, as 0xRRGGBB.

#include <cstdint>

namespace Tools::Palette {

inline constexpr std::uint32_t kCream = 0xFFF3DC;
inline constexpr std::uint32_t kCreamLight = 0xFFFAEE;
inline constexpr std::uint32_t kCreamDark = 0xF2DDB6;
// kCocoa is the outline and line colour the drawing code passes to FillOutline and Colour
// throughout.
inline constexpr std::uint32_t kCocoa = 0x5A3825;
inline constexpr std::uint32_t kCocoaLight = 0x8A6248;
inline constexpr std::uint32_t kCaramel = 0xE39B45;
inline constexpr std::uint32_t kCaramelLight = 0xF4BE72;
inline constexpr std::uint32_t kCaramelDark = 0xB8721F;
inline constexpr std::uint32_t kBerry = 0xC8435A;
inline constexpr std::uint32_t kBerryLight = 0xE57A8B;
inline constexpr std::uint32_t kMint = 0x7CCFB0;
inline constexpr std::uint32_t kMintDark = 0x3E9C7C;
inline constexpr std::uint32_t kSky = 0x8CC8EC;
inline constexpr std::uint32_t kSkyDark = 0x4D8DBA;
inline constexpr std::uint32_t kGold = 0xFFC93C;
inline constexpr std::uint32_t kGrey = 0xB9AFA4;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
// kShadow serves with an alpha below one, as in the dim cover cleared at 0.55.
inline constexpr std::uint32_t kShadow = 0x2B1A10;

}  // namespace Tools::Palette
