#pragma once
// Stand-in for GetModuleFileNameA: the program file's full path, in the
// program's internal form (backslashes as separators; "/opt/cafe/game"
// becomes "\opt\cafe\game").

#include <string>

#include "platform/Win32Base.h"

// Copies the full path of the module's file (a null module is the program) into `fileName` (room
// for `size` characters) and returns its length. A path that does not fit is cut to size - 1
// characters, terminated, and `size` is returned. Returns 0 when the path cannot be found or the
// module is not the program (only null is).
DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size);

namespace Platform::TestProgramPath {
// Makes the program file seem to be the given native path (tests of what
// lies beside the program).
void Set(const std::string& nativeProgramFile);
// Back to the real program file.
void Reset();
}  // namespace Platform::TestProgramPath
