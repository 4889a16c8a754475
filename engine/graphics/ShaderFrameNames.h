#pragma once
// Names of the frames of a texture series: the last digits before a name's
// extension are replaced by the zero-padded frame number, as wide as the
// number of the last frame ("fire07.png" with 12 frames names fire00.png to
// fire11.png).

#include <cstdint>
#include <string>

namespace QuenzaEngine {

// The number of digits of the last frame's number (at least 1).
std::size_t FrameNumberWidth(std::uint32_t frameCount);
// Whether the name's file part (after its folder) holds, before its extension
// and the dot, as many characters as the frame number replaces.
bool HoldsFrameNumber(const std::string& name, std::uint32_t frameCount);
// The name of frame `frame` of a series of `frameCount` frames.
std::string FrameFileName(const std::string& name, std::uint32_t frameCount, std::uint32_t frame);

}  // namespace QuenzaEngine
