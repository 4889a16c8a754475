#pragma once
// The file layer between the program's backslash-separated paths and the
// Linux file system. Inside the program a path keeps the Windows form; it is
// converted only at the operating-system call.

#include <cstdio>
#include <string>

namespace Platform {

// Whether the path is rooted: a drive ("C:...") or a leading backslash, which
// stands for the Linux root.
bool IsRootedPath(const std::string& path);

// The native form of a program path: a leading drive letter and colon are
// dropped and every backslash becomes '/'.
std::string ToNativePath(const std::string& path);

// Opens a program path with a C library mode ("rb", "wt", "at", ...); the
// text-mode letter 't' is accepted. Returns null when the file cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace Platform
