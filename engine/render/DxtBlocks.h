#pragma once
// Decoders of the S3TC (DXT) 4 x 4 pixel blocks. Decoded pixels are 16 pixels of
// red, green, blue and alpha bytes (64 bytes), row by row from the block's top row,
// each row from its left pixel.

#include <cstdint>

namespace QuenzaEngine {

// Changes a channel value of `bits` bits to `toBits` bits; widening repeats the value's
// bits downwards (the 5-bit value 22 becomes the 8-bit value 181).
std::uint32_t ExpandBits(std::uint32_t value, std::uint32_t bits, std::uint32_t toBits);

// Decodes an 8-byte colour block into the 16 pixels, alpha included (255, or 0 for the
// transparent colour of a three-colour block).
void DecodeDXTColorBlock(const std::uint8_t* block, std::uint8_t* pixels);
// Sets the alpha byte of the 16 pixels from an 8-byte block of 4-bit alpha values.
void DecodeDXT3AlphaBlock(const std::uint8_t* block, std::uint8_t* pixels);
// Sets the alpha byte of the 16 pixels from an 8-byte block of interpolated alpha values.
void DecodeDXT5AlphaBlock(const std::uint8_t* block, std::uint8_t* pixels);
// Decodes a 16-byte DXT2 or DXT3 block (alpha block, then colour block).
void DecodeDXT3Block(const std::uint8_t* block, std::uint8_t* pixels);
// Decodes a 16-byte DXT4 or DXT5 block (alpha block, then colour block).
void DecodeDXT5Block(const std::uint8_t* block, std::uint8_t* pixels);

// Reverses the order of the first `rows` pixel rows (at most 4) of an 8-byte colour block.
void FlipDXTColorBlock(std::uint8_t* block, std::uint32_t rows);
// Reverses the first `rows` pixel rows of an 8-byte block of 4-bit alpha values.
void FlipDXT3AlphaBlock(std::uint8_t* block, std::uint32_t rows);
// Reverses the first `rows` pixel rows of an 8-byte block of interpolated alpha values.
void FlipDXT5AlphaBlock(std::uint8_t* block, std::uint32_t rows);

}  // namespace QuenzaEngine
