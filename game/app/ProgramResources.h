#pragma once
// The pictures compiled into the program: its window icon and its mouse
// cursor. The program's entry and the test harnesses register them before
// the window opens.

namespace Mirabon {

// The resource identifiers the window code asks for.
inline constexpr unsigned short kIconId = 101;
inline constexpr unsigned short kCursorId = 1000;

// Adds the icon and the 32 x 32 cursor (active point (1, 1)) to the
// program's resources; a second call changes nothing.
void RegisterProgramResources();

}  // namespace Mirabon
