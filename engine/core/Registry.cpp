#include "engine/core/Registry.h"

#include <algorithm>
#include <array>

namespace QuenzaEngine {

namespace {

constexpr DWORD kValueBufferSize = 4096;

// Queries the value of an open key; true with the text before the first zero
// byte (or all returned bytes when there is none) for a REG_SZ that fits.
bool QueryString(HKEY key, const std::string& valueName, std::string& value) {
    std::array<BYTE, kValueBufferSize> buffer{};
    DWORD type = 0;
    DWORD size = kValueBufferSize;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    // Stored data need not end in a zero byte: never look past what was returned.
    const auto end = buffer.begin() + std::min(size, kValueBufferSize);
    value.assign(buffer.begin(), std::find(buffer.begin(), end, BYTE{0}));
    return true;
}

}  // namespace

HKEY GetRegistryRoot(int index) {
    switch (index) {
        case 0:
            return HKEY_CLASSES_ROOT;
        case 1:
            return HKEY_CURRENT_CONFIG;
        case 3:
            return HKEY_LOCAL_MACHINE;
        case 4:
            return HKEY_USERS;
        default:
            return HKEY_CURRENT_USER;
    }
}

bool ReadRegistryString(int rootIndex, const std::string& key, const std::string& valueName,
                        std::string& value) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(GetRegistryRoot(rootIndex), key.c_str(), 0, KEY_READ, &opened) !=
        ERROR_SUCCESS) {
        return false;
    }
    const bool read = QueryString(opened, valueName, value);
    RegCloseKey(opened);
    return read;
}

bool ReadRegistryString(const std::string& key, const std::string& valueName, std::string& value) {
    return ReadRegistryString(3, key, valueName, value) ||
           ReadRegistryString(2, key, valueName, value);
}

}  // namespace QuenzaEngine
