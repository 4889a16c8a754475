#include "engine/graphics/ShaderFrameNames.h"

#include "engine/core/Paths.h"
#include "engine/core/Strings.h"

namespace QuenzaEngine {

namespace {

// The characters the frame number and the dot before the extension replace.
std::size_t ReplacedLength(const std::string& name, std::uint32_t frameCount) {
    return GetFileExtension(name).size() + FrameNumberWidth(frameCount) + 1;
}

}  // namespace

std::size_t FrameNumberWidth(std::uint32_t frameCount) {
    return UnsignedToString(frameCount == 0 ? 0 : frameCount - 1).size();
}

bool HoldsFrameNumber(const std::string& name, std::uint32_t frameCount) {
    return GetFileName(name).size() >= ReplacedLength(name, frameCount);
}

std::string FrameFileName(const std::string& name, std::uint32_t frameCount, std::uint32_t frame) {
    const std::size_t replaced = ReplacedLength(name, frameCount);
    // A name too short for the number keeps no characters rather than wrapping.
    const std::size_t kept = name.size() > replaced ? name.size() - replaced : 0;
    const int width = static_cast<int>(FrameNumberWidth(frameCount));
    return name.substr(0, kept) + UnsignedToString(frame, width) + "." + GetFileExtension(name);
}

}  // namespace QuenzaEngine
