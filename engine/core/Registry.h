#pragma once
// Reading text values from the system registry. Every failure is an answer of
// false; nothing is thrown or logged.

#include <string>

#include "platform/Registry.h"

namespace QuenzaEngine {

// The root key of an index: 0 HKEY_CLASSES_ROOT, 1 HKEY_CURRENT_CONFIG,
// 3 HKEY_LOCAL_MACHINE, 4 HKEY_USERS, any other HKEY_CURRENT_USER.
HKEY GetRegistryRoot(int index);

// Reads the REG_SZ value of the key below the indexed root into `value`; false
// (and `value` untouched) when the key or value is missing, the value is not a
// REG_SZ or does not fit 4096 bytes.
bool ReadRegistryString(int rootIndex, const std::string& key, const std::string& valueName,
                        std::string& value);

// Reads the value from HKEY_LOCAL_MACHINE, or from HKEY_CURRENT_USER when that fails.
bool ReadRegistryString(const std::string& key, const std::string& valueName, std::string& value);

}  // namespace QuenzaEngine
