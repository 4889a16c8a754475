#include "platform/FileSystem.h"

#include <algorithm>

namespace Platform {

namespace {

bool HasDrive(const std::string& path) {
    return path.size() > 1 && path[1] == ':';
}

// glibc has no text mode: the Windows 't' letter is dropped, every other
// letter is passed on unchanged.
std::string ToNativeMode(const char* mode) {
    std::string native(mode);
    native.erase(std::remove(native.begin(), native.end(), 't'), native.end());
    return native;
}

}  // namespace

bool IsRootedPath(const std::string& path) {
    return HasDrive(path) || (!path.empty() && path[0] == '\\');
}

std::string ToNativePath(const std::string& path) {
    std::string native = HasDrive(path) ? path.substr(2) : path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    if (mode == nullptr) {
        return nullptr;
    }
    return std::fopen(ToNativePath(path).c_str(), ToNativeMode(mode).c_str());
}

}  // namespace Platform
