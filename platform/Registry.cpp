/*
 * Implements the read-only registry calls over one of two backends: an in-memory test table, or
 * text files parsed again on every open. RegOpenKeyExA joins the parent path and sub-key, and
 * OpenKey either uses the table or reads the root's file through GetRegistryFilePath. OpenFrom
 * then builds a heap HKEY__ holding a snapshot of the values found exactly at that key. Each
 * handle goes into the shared openKeys set. RegQueryValueExA and RegCloseKey accept only roots or
 * handles in that set, so a handle is usable from its open until its close, which deletes it.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/FileSystem.h"
#include "platform/ProgramPath.h"

// An open key: its root, its full path below the root and a copy of the values
// directly under it, taken when it was opened. The value is a member type:
// HKEY__, which the header names, has external linkage, and so must the
// types of its fields.
struct HKEY__ {
    // One named value. For strings, data holds the bytes with their terminating zero, as both
    // ParseLine and SetString append it.
    struct Value {
        std::string name;
        DWORD type = REG_SZ;
        std::vector<BYTE> data;
    };

    // One of the predefined roots; path is empty when a root itself is opened with no sub-key.
    HKEY root;
    std::string path;
    // A snapshot: changes to the table or the file after the open are not seen through this
    // handle.
    std::vector<Value> values;
};

namespace {

using RegistryValue = HKEY__::Value;

// A flat list of values. A key exists only because some value lies at or below it.
struct TableEntry {
    HKEY root;
    std::string key;
    RegistryValue value;
};

// Empty file paths mean the usual place. openKeys holds the handles given out and not yet closed.
struct RegistryState {
    bool useTable = false;
    std::vector<TableEntry> table;
    std::string localMachineFile;
    std::string currentUserFile;
    std::set<HKEY> openKeys;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// Compares the pointer with the five predefined constants; roots are never put in openKeys and
// never deleted.
bool IsRoot(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS || key == HKEY_CURRENT_CONFIG;
}

// Lower-cases ASCII only, so letters outside A-Z must match byte for byte.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool SameName(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

// Whether `path` is the key itself or lies below it.
bool IsAtOrBelow(const std::string& path, const std::string& key) {
    // Example: path "Software\Maker\Game" is below "software\maker", because the prefix matches
    // and the next character is a backslash. "Software\MakerX" is not. An empty key takes in every
    // path.
    const std::string p = Lower(path);
    const std::string k = Lower(key);
    if (k.empty()) {
        return true;
    }
    return p == k || (p.size() > k.size() && p.compare(0, k.size(), k) == 0 && p[k.size()] == '\\');
}

// Example: "a\b" gives "a" and "b". An empty key gives one empty part, and a doubled or trailing
// backslash gives an empty part.
std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = key.find('\\', start);
        parts.push_back(
            key.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A folder name that stays one component below the configuration folder.
bool IsSafeComponent(const std::string& name) {
    // The leading dot rules out ".", ".." and hidden names; separators and control bytes are ruled
    // out as well.
    if (name.empty() || name.front() == '.') {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || std::strchr("/\\<>:\"|?*", c) != nullptr;
    });
}

// Only absolute values are used; an unset or relative variable counts as missing.
std::string EnvironmentFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return std::string();
    }
    return value;
}

std::string ConfigHome() {
    std::string folder = EnvironmentFolder("XDG_CONFIG_HOME");
    if (!folder.empty()) {
        return folder;
    }
    folder = EnvironmentFolder("HOME");
    return folder.empty() ? folder : folder + "/.config";
}

// A returned length as large as the buffer means GetModuleFileNameA cut the path short, so no
// folder is given rather than a wrong one. Example: "\opt\cafe\game" becomes "/opt/cafe/game",
// which gives "/opt/cafe".
std::string ProgramFolderNative() {
    std::vector<char> buffer(4096);
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) {
        return std::string();
    }
    const std::string file = Platform::ToNativePath(std::string(buffer.data(), length));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// Example: "SOFTWARE\Maker\Game" with only HOME set gives "$HOME/.config/Maker/registry.ini". A
// key with one part, or one not under "software", gives no file.
std::string CurrentUserFile(const std::string& key) {
    const std::vector<std::string> parts = SplitKey(key);
    if (parts.size() < 2 || !SameName(parts[0], "software") || !IsSafeComponent(parts[1])) {
        return std::string();
    }
    const std::string home = ConfigHome();
    return home.empty() ? home : home + "/" + parts[1] + "/registry.ini";
}

std::string TrimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Adds the value of one "key\path\value = text" line; other lines are passed by.
void ParseLine(HKEY root, const std::string& line, std::vector<TableEntry>& entries) {
    // Splits at the first '=', so the text may itself contain '='. Example:
    // "Software\Maker\Game\Volume = 80" gives key "Software\Maker\Game", value "Volume" and data
    // "80" plus a zero, 3 bytes in all. A left side ending in a backslash gives the empty
    // (default) value name.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return;
    }
    const std::string left = TrimBlanks(line.substr(0, equals));
    const std::size_t separator = left.rfind('\\');
    if (separator == std::string::npos) {
        return;
    }
    // Trimming also drops the '\r' of lines ending in CR LF.
    const std::string text = TrimBlanks(line.substr(equals + 1));
    TableEntry entry{root, left.substr(0, separator), {left.substr(separator + 1), REG_SZ, {}}};
    entry.value.data.assign(text.begin(), text.end());
    entry.value.data.push_back(0);
    entries.push_back(std::move(entry));
}

// The values of the root's file that stands for the key; empty when there is no file.
std::vector<TableEntry> ReadFileEntries(HKEY root, const std::string& key) {
    // For HKEY_CURRENT_USER the file depends on the key. A missing file makes the stream fail, so
    // the loop never runs.
    std::vector<TableEntry> entries;
    const std::string path = Platform::GetRegistryFilePath(root, key);
    if (path.empty()) {
        return entries;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        ParseLine(root, line, entries);
    }
    return entries;
}

// Opens the key from a list of entries: null when no value lies at or below it.
HKEY OpenFrom(HKEY root, const std::string& path, const std::vector<TableEntry>& entries) {
    // The key is made at the first entry at or below it, but only entries exactly at it become
    // values. Opening "Software\Maker" over values stored at "Software\Maker\Game" gives a key
    // with no values. The caller owns a non-null result.
    std::unique_ptr<HKEY__> key;
    for (const TableEntry& entry : entries) {
        if (entry.root != root || !IsAtOrBelow(entry.key, path)) {
            continue;
        }
        if (!key) {
            key = std::make_unique<HKEY__>(HKEY__{root, path, {}});
        }
        if (SameName(entry.key, path)) {
            key->values.push_back(entry.value);
        }
    }
    return key.release();
}

HKEY OpenKey(HKEY root, const std::string& path) {
    RegistryState& state = State();
    if (state.useTable) {
        return OpenFrom(root, path, state.table);
    }
    return OpenFrom(root, path, ReadFileEntries(root, path));
}

// A null or empty sub-key reopens the parent's path. Below a root, whose path is empty, the
// sub-key stands alone.
std::string JoinKey(const std::string& parent, const char* subKey) {
    const std::string sub = subKey == nullptr ? std::string() : subKey;
    if (parent.empty() || sub.empty()) {
        return parent + sub;
    }
    return parent + "\\" + sub;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD /*options*/, REGSAM /*desired*/,
                      PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    RegistryState& state = State();
    const bool isRoot = IsRoot(key);
    // The handle is checked against the set before anything is read through it.
    if (!isRoot && state.openKeys.count(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    const HKEY root = isRoot ? key : key->root;
    const std::string path = JoinKey(isRoot ? std::string() : key->path, subKey);
    const HKEY opened = OpenKey(root, path);
    if (opened == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Each open makes a distinct handle, even for the same key, and each must be closed on its
    // own.
    state.openKeys.insert(opened);
    *result = opened;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, LPDWORD reserved, LPDWORD type,
                         LPBYTE data, LPDWORD dataSize) {
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    if (IsRoot(key)) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (State().openKeys.count(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    // A null name asks for the default value, which is the empty name.
    const std::string name = valueName == nullptr ? std::string() : valueName;
    const auto found = std::find_if(key->values.begin(), key->values.end(),
                                    [&](const RegistryValue& v) { return SameName(v.name, name); });
    if (found == key->values.end()) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (type != nullptr) {
        *type = found->type;
    }
    if (dataSize == nullptr) {
        return ERROR_SUCCESS;
    }
    const auto size = static_cast<DWORD>(found->data.size());
    // Example: data "80" plus its zero is 3 bytes; with *dataSize 2 the result is ERROR_MORE_DATA,
    // *dataSize becomes 3 and nothing is copied. With null data the size comes back with
    // ERROR_SUCCESS.
    if (data != nullptr && size > *dataSize) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr) {
        std::copy(found->data.begin(), found->data.end(), data);
    }
    *dataSize = size;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (IsRoot(key)) {
        return ERROR_SUCCESS;
    }
    // Erasing before deleting means a second close of the same handle gives ERROR_INVALID_HANDLE
    // and never deletes twice.
    if (State().openKeys.erase(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

namespace Platform {

// The key matters only for HKEY_CURRENT_USER; HKEY_LOCAL_MACHINE has one file for every key.
std::string GetRegistryFilePath(HKEY root, const std::string& key) {
    const RegistryState& state = State();
    if (root == HKEY_LOCAL_MACHINE) {
        if (!state.localMachineFile.empty()) {
            return state.localMachineFile;
        }
        const std::string folder = ProgramFolderNative();
        return folder.empty() ? folder : folder + "/registry.ini";
    }
    if (root == HKEY_CURRENT_USER) {
        return state.currentUserFile.empty() ? CurrentUserFile(key) : state.currentUserFile;
    }
    return std::string();
}

namespace TestRegistry {

void UseTable() {
    State().useTable = true;
    State().table.clear();
}

void SetValue(HKEY root, const std::string& key, const std::string& valueName, DWORD type,
              const std::vector<BYTE>& data) {
    State().useTable = true;
    // Appends without replacing. With a duplicate, both copies are in the key's values and find_if
    // returns the one stored first.
    State().table.push_back(TableEntry{root, key, RegistryValue{valueName, type, data}});
}

void SetString(HKEY root, const std::string& key, const std::string& valueName,
               const std::string& text) {
    std::vector<BYTE> data(text.begin(), text.end());
    data.push_back(0);
    SetValue(root, key, valueName, REG_SZ, data);
}

void UseFiles(const std::string& localMachineFile, const std::string& currentUserFile) {
    // The table keeps its entries but is ignored while useTable is false.
    State().useTable = false;
    State().localMachineFile = localMachineFile;
    State().currentUserFile = currentUserFile;
}

void Reset() {
    RegistryState& state = State();
    state.useTable = false;
    state.table.clear();
    state.localMachineFile.clear();
    state.currentUserFile.clear();
}

}  // namespace TestRegistry

}  // namespace Platform
