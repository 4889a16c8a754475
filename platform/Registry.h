#pragma once
// Stand-in for the Win32 registry calls that read values: RegOpenKeyExA,
// RegQueryValueExA and RegCloseKey. Keys and value names are compared without
// regard to case, as in the Windows registry.
//
// The real backend reads text files of "key\path\value = text" lines, every
// value a REG_SZ:
// - HKEY_LOCAL_MACHINE: "registry.ini" in the program folder;
// - HKEY_CURRENT_USER: "registry.ini" in the folder named after the maker (the
//   key's component after "SOFTWARE", used only when it is one safe path
//   component) below $XDG_CONFIG_HOME (default ~/.config).
// Other roots hold nothing. A missing file, key or value cannot be read.
//
// Tests replace the backend with an in-memory table of typed values, or point
// the two files at paths of their own (Platform::TestRegistry).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Win32Types.h"

// Opaque registry key handle.
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using LSTATUS = LONG;
using REGSAM = DWORD;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

// The predefined root keys.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000u});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002u});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003u});
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(std::uintptr_t{0x80000005u});

// Access rights.
constexpr REGSAM KEY_READ = 0x20019;

// Value types.
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_DWORD = 4;

// Result codes.
constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;

// Opens the sub-key below an open key or a root; the handle goes to `result`
// and must be closed with RegCloseKey. ERROR_FILE_NOT_FOUND when the key does
// not exist.
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM desired, PHKEY result);

// Reads a value of an open key: its type into `type` and its bytes into `data`
// (room for *dataSize bytes); *dataSize receives the value's size. A value
// larger than the room gives ERROR_MORE_DATA and copies nothing; null `data`
// only asks for the type and size. ERROR_FILE_NOT_FOUND for a missing value.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, LPDWORD reserved, LPDWORD type,
                         LPBYTE data, LPDWORD dataSize);

// Closes a key opened with RegOpenKeyExA; closing a root does nothing.
LSTATUS RegCloseKey(HKEY key);

namespace Platform {

// The file that the real backend reads for a key below a root; empty when the
// root has no file or no usable folder can be named for the key.
std::string GetRegistryFilePath(HKEY root, const std::string& key);

// Test controls of the registry stand-in.
namespace TestRegistry {
// Replaces the backend with an empty in-memory table.
void UseTable();
// Stores a value in the in-memory table (the table is switched on when it is not).
void SetValue(HKEY root, const std::string& key, const std::string& valueName, DWORD type,
              const std::vector<BYTE>& data);
// Stores a REG_SZ value with its terminating zero in the in-memory table.
void SetString(HKEY root, const std::string& key, const std::string& valueName,
               const std::string& text);
// Reads the text files, taking them from the given native paths instead of the
// usual places; an empty path keeps the usual place for that root.
void UseFiles(const std::string& localMachineFile, const std::string& currentUserFile);
// Back to the real backend with its usual files; the table is emptied.
void Reset();
}  // namespace TestRegistry

}  // namespace Platform
