#pragma once
// The pictures compiled into the program: the window icon (101) and the
// 32 x 32 mouse cursor (1000, active point (1, 1)), drawn here and written as
// a C++ source that registers them with the platform.

#include <string>

namespace Tools {

// The text of the source defining ProgramIconPicture() and ProgramCursorPicture().
std::string MakeProgramResourcesSource();

}  // namespace Tools
