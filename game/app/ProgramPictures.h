#pragma once
// The program's own pictures, drawn at build time: the window icon and the
// 32 x 32 colour cursor. The program entry and the test harnesses hand them to
// RegisterProgramResources.

#include "game/windows/ProgramResources.h"

namespace Mirabon {

// The window icon (resource 101).
const ProgramPicture& ProgramIconPicture();
// The cursor (resource 1000), its hot spot at (1, 1).
const ProgramPicture& ProgramCursorPicture();

}  // namespace Mirabon
