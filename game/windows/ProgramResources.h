#pragma once
// The program's own resources: the window icon and the colour cursor that
// the game's cursor uses as its Windows form. The program entry registers
// them before the game starts; test harnesses register them once their
// platform is set up (a platform reset forgets them).

#include <cstdint>
#include <vector>

namespace Mirabon {

// A picture of 32-bit ARGB pixels, rows top first.
struct ProgramPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The resource ids.
inline constexpr int kProgramIconResource = 101;
inline constexpr int kProgramCursorResource = 1000;
// The cursor picture's size and hot spot.
inline constexpr int kProgramCursorSize = 32;
inline constexpr int kProgramCursorHotSpot = 1;

// Registers the icon 101 and the 32 x 32 cursor 1000 with its hot spot at
// (1, 1). False when a picture is empty or does not hold width x height
// pixels, when the cursor is not 32 x 32, or when the platform already holds
// an image under either id (a second registration changes nothing).
bool RegisterProgramResources(const ProgramPicture& icon, const ProgramPicture& cursor);

}  // namespace Mirabon
