#include "platform/ProgramPath.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The program file tests put in place of the real one; empty when none.
std::string& ProgramFileOverride() {
    static std::string path;
    return path;
}

// The target of /proc/self/exe, read with a buffer that grows until it fits;
// empty when it cannot be read.
std::string ReadProgramFile() {
    if (!ProgramFileOverride().empty()) {
        return ProgramFileOverride();
    }
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size) {
    if (module != nullptr || fileName == nullptr || size == 0) {
        return 0;
    }
    std::string path = ReadProgramFile();
    if (path.empty()) {
        fileName[0] = '\0';
        return 0;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = '\0';
        return size;
    }
    std::memcpy(fileName, path.data(), path.size());
    fileName[path.size()] = '\0';
    return static_cast<DWORD>(path.size());
}

namespace Platform::TestProgramPath {

void Set(const std::string& nativeProgramFile) {
    ProgramFileOverride() = nativeProgramFile;
}

void Reset() {
    ProgramFileOverride().clear();
}

}  // namespace Platform::TestProgramPath
