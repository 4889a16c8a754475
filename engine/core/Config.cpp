/*
 * Keeps a name-to-record map of console variables whose values live in their owners' storage, and
 * moves values between that storage and text. Register creates a record, writes its default and
 * then replays any ".ini" line that arrived before the name existed; Unregister keeps the record
 * but parks its value as text until the name is registered again. Load resets everything and then
 * executes the file's lines through Execute; lines for unknown names wait in pendingLines for
 * Register. Update, called each frame, runs a raised reset_config and compares tracked storage
 * with snapshots to set the changed flags, which stay set until ClearChangedFlags. Save writes
 * back the saved variables.
 */
#include "engine/core/Config.h"

#include <cmath>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileNotices.h"
#include "engine/core/FileTextual.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "platform/CodePage.h"

namespace QuenzaEngine {

namespace {

const char* const kDefaultName = "Quenza Engine";
const char* const kDefaultMode = "800x600x32";
// RenewSnapshot treats float differences up to this as no change and then keeps the old snapshot,
// so small steps add up: from a snapshot of 1.0, a value of 1.00005 is not a change, but a later
// 1.0002 is.
constexpr float kFloatTolerance = 0.0001f;

// Backslashes and narrow white space around the name are skipped; the first one after the name
// ends it.
bool IsNameSeparator(char c) {
    return c == '\\' || Platform::IsSpaceNarrow(c);
}

// A line that Config::Save cannot have written: it holds a control character
// other than a tab.
bool IsDamagedLine(const std::string& line) {
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1F other than tab, and 0x7F, mark a line as damaged; bytes from 0x80 up
        // pass.
        if ((u < 0x20 && c != '\t') || u == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

Config::Config(const std::string& folder, const std::string& name, bool forceMode,
               const std::string& defaultMode, bool forceFullScreen, bool fullScreenDefault)
    : forceMode(forceMode), forceFullScreen(forceFullScreen) {
    const std::string baseName = name.empty() ? kDefaultName : name;
    // For example, folder "cfg" and an empty name give "cfg\Quenza Engine.ini"; an empty folder
    // gives just "Quenza Engine.ini".
    iniPath = folder.empty() ? baseName + ".ini" : folder + "\\" + baseName + ".ini";
    std::string mode = defaultMode;
    if (mode.empty()) {
        mode = kDefaultMode;
        // Without a mode from the caller, v_mode is not forced, so Load keeps the file's value
        // instead of resetting it to "800x600x32".
        this->forceMode = false;
    }
    RegisterOwnVariables(mode, fullScreenDefault);
}

Config::~Config() = default;

void Config::RegisterOwnVariables(const std::string& defaultMode, bool fullScreenDefault) {
    using T = ConfigVariableType;
    EngineVariables& v = engineVariables;
    // A raised reset_config makes the next Update call ResetAll.
    Register("reset_config", T::Command, false, false, nullptr, "", false);
    Register("v_mode", T::String, false, true, &v.v_mode, defaultMode, false);
    Register("v_fullscreen", T::Bool, false, true, &v.v_fullscreen, fullScreenDefault ? "1" : "0",
             false);
    Register("v_vsync", T::Bool, false, true, &v.v_vsync, "1", false);
    Register("v_brightness", T::Float, false, true, &v.v_brightness, "1.0", false);
    Register("v_contrast", T::Float, false, true, &v.v_contrast, "1.0", false);
    Register("v_gamma", T::Float, false, true, &v.v_gamma, "1.0", false);
    Register("v_window_change_mode", T::Command, false, false, nullptr, "", false);
    Register("r_use_mip_mapping", T::Bool, false, true, &v.r_use_mip_mapping, "1", false);
    Register("r_show_octree_nodes", T::Bool, false, true, &v.r_show_octree_nodes, "0", false);
    Register("r_show_faces_edges", T::Bool, false, true, &v.r_show_faces_edges, "0", false);
    Register("r_show_faces_normals", T::Bool, false, true, &v.r_show_faces_normals, "0", false);
    Register("r_show_mip_maps", T::Bool, false, true, &v.r_show_mip_maps, "0", false);
    Register("r_texture_anisotropy", T::Int, false, true, &v.r_texture_anisotropy, "1", false);
    Register("c_invert_mouse", T::Bool, false, true, &v.c_invert_mouse, "0", false);
    Register("sc_take_screenshot", T::Command, false, false, nullptr, "", false);
    Register("sc_take_screenshot_tga", T::Command, false, false, nullptr, "", false);
    Register("sc_take_screenshot_jpg", T::Command, false, false, nullptr, "", false);
    Register("sc_take_screenshot_format", T::Int, false, true, &v.sc_take_screenshot_format, "0",
             false);
    Register("sc_start_movie_record", T::Command, false, false, nullptr, "", false);
    Register("sc_stop_movie_record", T::Command, false, false, nullptr, "", false);
    Register("exit", T::Command, false, false, nullptr, "", false);
}

ConfigVariable* Config::Find(const std::string& name) const {
    // Keys are stored lower-cased, so lookups ignore case: "V_Mode" finds "v_mode".
    const auto found = variables.find(ToLower(name));
    return found == variables.end() ? nullptr : found->second.get();
}

ConfigVariable* Config::FindAttached(const std::string& name) const {
    ConfigVariable* variable = Find(name);
    // Detached records stay in the map so their kept text survives; this lookup hides them from
    // everything that needs live storage.
    return variable != nullptr && !variable->detached ? variable : nullptr;
}

void Config::Register(const std::string& name, ConfigVariableType type, bool readOnly, bool saved,
                      void* storage, const std::string& defaultText, bool trackChanges) {
    const std::string key = ToLower(name);
    if (ConfigVariable* existing = Find(key)) {
        // Reattaching keeps the first registration's type, default, read-only and saved flags; of
        // this call only the storage is used, and it receives the kept value.
        if (existing->detached) {
            existing->storage = storage;
            existing->detached = false;
            // A tracked variable counts as changed on reattaching, just as at first registration.
            existing->changed = existing->trackChanges;
            SetValueText(key, existing->keptText);
        }
        // An attached name ignores the call entirely, including the new storage pointer.
        return;
    }
    auto variable = std::make_unique<ConfigVariable>();
    variable->type = type;
    variable->readOnly = readOnly;
    variable->saved = saved;
    variable->storage = storage;
    variable->defaultText = defaultText;
    // Commands start idle; plain variables never use this flag.
    variable->commandIdle = type == ConfigVariableType::Command;
    variable->trackChanges = trackChanges;
    // The snapshots start at zero, false and empty, and the flag starts set, so a tracking owner
    // sees its variable as changed until the first ClearChangedFlags.
    variable->changed = trackChanges;
    variables[key] = std::move(variable);
    // ResetToDefault finds the record through the map, so the record must be stored before the
    // default can be written.
    ResetToDefault(key);

    const auto pending = pendingLines.find(key);
    if (pending != pendingLines.end()) {
        // The line is copied before erasing, because erasing destroys the map's string.
        const std::string line = pending->second;
        pendingLines.erase(pending);
        Execute(line);
    }
}

void Config::Unregister(const std::string& name) {
    if (ConfigVariable* variable = FindAttached(name)) {
        // The text is taken before storage is cleared, because GetValueText reads the storage.
        variable->keptText = GetValueText(name);
        variable->detached = true;
        variable->storage = nullptr;
    }
}

ConfigResult Config::Execute(const std::string& line, std::string* name) {
    if (name != nullptr) {
        name->clear();
    }
    std::string copy = line;
    Trim(copy);
    TrimLeadingChar(copy, '\\');
    RemoveAll(copy, "  ");
    if (copy.empty()) {
        return ConfigResult::EmptyLine;
    }

    std::string word;
    std::size_t end = 0;
    // For "v_gamma 1.5" the loop stops at index 7 with word "v_gamma"; the value is then " 1.5",
    // trimmed below to "1.5". A line holding only a name leaves end at the line's length and so no
    // value.
    for (; end < copy.size(); ++end) {
        if (IsNameSeparator(copy[end])) {
            if (!word.empty()) {
                break;
            }
        } else {
            word.push_back(copy[end]);
        }
    }
    MakeLower(word);
    if (name != nullptr) {
        *name = word;
    }

    ConfigVariable* variable = FindAttached(word);
    if (variable == nullptr) {
        return ConfigResult::UnknownName;
    }
    if (variable->type == ConfigVariableType::Command) {
        // A command ignores anything after its name and is raised even if it is read-only.
        SetCommandIdle(word, false);
        return ConfigResult::Done;
    }
    std::string value = copy.substr(end);
    const std::size_t remark = value.find("\\\\");
    if (remark != std::string::npos) {
        value.erase(remark);
    }
    Trim(value);
    // The missing value is checked first, so naming a read-only variable alone gives NoValue
    // rather than ReadOnly.
    if (value.empty()) {
        return ConfigResult::NoValue;
    }
    if (variable->readOnly) {
        return ConfigResult::ReadOnly;
    }
    SetValueText(word, value);
    return ConfigResult::Done;
}

void Config::SetValueText(const std::string& name, const std::string& text) {
    ConfigVariable* variable = FindAttached(name);
    // Commands, detached names and unknown names take no value.
    if (variable == nullptr || variable->storage == nullptr) {
        return;
    }
    switch (variable->type) {
        case ConfigVariableType::Int:
            *static_cast<std::int32_t*>(variable->storage) = StringToInt(text, 10);
            break;
        case ConfigVariableType::Float:
            *static_cast<float*>(variable->storage) = StringToFloat(text);
            break;
        case ConfigVariableType::Bool:
            *static_cast<bool*>(variable->storage) = StringToBool(text);
            break;
        case ConfigVariableType::String:
            *static_cast<std::string*>(variable->storage) = text;
            break;
        case ConfigVariableType::Command:
            break;
    }
}

std::string Config::GetValueText(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    if (variable == nullptr) {
        return std::string();
    }
    // A detached variable still reports the value it had when unregistered.
    if (variable->detached) {
        return variable->keptText;
    }
    if (variable->storage == nullptr) {
        return std::string();
    }
    switch (variable->type) {
        case ConfigVariableType::Int:
            return IntToString(*static_cast<const std::int32_t*>(variable->storage));
        case ConfigVariableType::Float:
            return FloatToString(*static_cast<const float*>(variable->storage), 6);
        case ConfigVariableType::Bool:
            return BoolToString(*static_cast<const bool*>(variable->storage));
        case ConfigVariableType::String:
            return *static_cast<const std::string*>(variable->storage);
        case ConfigVariableType::Command:
            break;
    }
    return std::string();
}

std::string Config::GetDefaultValue(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    return variable == nullptr ? std::string() : variable->defaultText;
}

void Config::ResetToDefault(const std::string& name) {
    ConfigVariable* variable = FindAttached(name);
    if (variable == nullptr) {
        return;
    }
    SetValueText(name, variable->defaultText);
    // For a command this lowers a raised command; the text written above does nothing for it.
    variable->commandIdle = variable->type == ConfigVariableType::Command;
}

void Config::ResetAll() {
    // The map is ordered by name, so variables reset in name order; read-only variables keep their
    // values, also through Load.
    for (const auto& [name, variable] : variables) {
        if (!variable->readOnly) {
            ResetToDefault(name);
        }
    }
}

bool Config::IsCommandIdle(const std::string& name) const {
    const ConfigVariable* variable = FindAttached(name);
    return variable != nullptr && variable->commandIdle;
}

void Config::SetCommandIdle(const std::string& name, bool idle) {
    if (ConfigVariable* variable = FindAttached(name)) {
        variable->commandIdle = idle;
    }
}

bool Config::IsChanged(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    return variable != nullptr && variable->changed;
}

void Config::ClearChangedFlags() {
    for (const auto& entry : variables) {
        entry.second->changed = false;
    }
}

void Config::Update() {
    if (!IsCommandIdle("reset_config")) {
        // It is set idle before ResetAll, which sets every command idle anyway, so any command
        // raised before this Update is dropped along with the reset.
        SetCommandIdle("reset_config", true);
        ResetAll();
    }
    for (const auto& entry : variables) {
        ConfigVariable& variable = *entry.second;
        if (variable.trackChanges && !variable.detached && variable.storage != nullptr &&
            RenewSnapshot(variable)) {
            // Flags are only ever set here; a flag set in one frame stays until ClearChangedFlags,
            // even if the value goes back.
            variable.changed = true;
        }
    }
}

// Copies the storage into the snapshot when it differs; true when it did.
bool Config::RenewSnapshot(ConfigVariable& variable) {
    switch (variable.type) {
        case ConfigVariableType::Int: {
            // Int and bool snapshots are always overwritten, unlike the float one, which only
            // moves on a change beyond the tolerance.
            const std::int32_t value = *static_cast<const std::int32_t*>(variable.storage);
            const bool differs = value != variable.snapshotInt;
            variable.snapshotInt = value;
            return differs;
        }
        case ConfigVariableType::Float: {
            const float value = *static_cast<const float*>(variable.storage);
            if (std::fabs(value - variable.snapshotFloat) <= kFloatTolerance) {
                return false;
            }
            variable.snapshotFloat = value;
            return true;
        }
        case ConfigVariableType::Bool: {
            const bool value = *static_cast<const bool*>(variable.storage);
            const bool differs = value != variable.snapshotBool;
            variable.snapshotBool = value;
            return differs;
        }
        case ConfigVariableType::String: {
            const std::string& value = *static_cast<const std::string*>(variable.storage);
            if (value == variable.snapshotString) {
                return false;
            }
            variable.snapshotString = value;
            return true;
        }
        case ConfigVariableType::Command:
            break;
    }
    return false;
}

void Config::GetNames(std::vector<std::string>& names) const {
    names.clear();
    for (const auto& [name, variable] : variables) {
        // Detached names are left out, though their records remain.
        if (!variable->detached) {
            names.push_back(name);
        }
    }
}

void Config::WriteIniLines(FileTextual& file) const {
    for (const auto& [name, variable] : variables) {
        // Detached variables still pass this test and are written with their kept text, so an
        // unregistered variable keeps its last value in the file. Each line has the "name value"
        // form that Execute reads back.
        if (variable->saved && !variable->readOnly &&
            variable->type != ConfigVariableType::Command) {
            file.WriteString(name + " " + GetValueText(name));
            file.WriteNewLine();
        }
    }
}

bool Config::Save() {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        Log::Error("No file manager to save " + QuotePath(iniPath) + " file");
        return false;
    }
    // Set by Load when a damaged file could not be moved aside; writing would destroy it.
    if (damagedFileStays) {
        return false;
    }
    try {
        const std::unique_ptr<FileTextual> file(
            files->OpenFileTextual(iniPath, 1, TextEncodingAnsi));
        WriteIniLines(*file);
        file->Commit();
        return true;
    } catch (const FileError& error) {
        Log::Error(error.GetText());
        FileNotices::ReportSaveFailure(iniPath);
        return false;
    }
}

void Config::ExecuteIniLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string name;
        // Empty lines and lines for unknown or detached names are skipped by Execute; only the
        // unknown names' lines are kept for later.
        if (Execute(line, &name) == ConfigResult::UnknownName) {
            pendingLines.emplace(name, line);  // the first line for a name wins
        }
    }
}

// A file that cannot be read, or that holds a line Config::Save cannot have
// written, is moved aside before anything of it is applied, and the defaults
// stay (a file that cannot be moved stays as it is, and Save leaves it
// alone); no file is the first start and says nothing.
void Config::Load() {
    // Resetting first means a missing or damaged file leaves every writable variable at its
    // default.
    ResetAll();
    // Lines left over from an earlier Load would otherwise be replayed on a later registration.
    pendingLines.clear();
    // Cleared so that an earlier failed move does not keep blocking Save once a readable file is
    // loaded.
    damagedFileStays = false;
    FileManager* files = FileManager::GetInstance();
    if (files != nullptr && files->FileExists(iniPath)) {
        std::vector<std::string> lines;
        std::string damage;
        try {
            const std::unique_ptr<FileTextual> file(
                files->OpenFileTextual(iniPath, 0, TextEncodingAnsi));
            std::string line;
            while (file->ReadLine(line, true, false)) {
                // Lines are gathered before any is executed, so one damaged line stops the whole
                // file from being applied, not just the lines after it.
                if (IsDamagedLine(line)) {
                    damage = "a line holds control characters";
                    break;
                }
                lines.push_back(line);
            }
        } catch (const FileError& error) {
            damage = error.GetText();
        }
        if (damage.empty()) {
            ExecuteIniLines(lines);
        } else {
            const std::string kept = FileNotices::SetAside(iniPath);
            // SetAside returns an empty path when the file could not be moved, and Save must then
            // leave the file where it lies.
            damagedFileStays = kept.empty();
            Log::Warning("The configuration file " + QuotePath(iniPath) + " cannot be read (" +
                         damage + "); the defaults are used" +
                         (kept.empty()
                              ? std::string(", and the file, which cannot be moved aside, is "
                                            "not written over")
                              : " and the file is kept as " + QuotePath(kept)));
        }
    }
    // The forced values are applied after the file's lines, overwriting them in storage, so the
    // next Save writes the forced values.
    if (forceMode) {
        ResetToDefault("v_mode");
    }
    if (forceFullScreen) {
        ResetToDefault("v_fullscreen");
    }
}

void ParseVideoMode(const std::string& text, unsigned* width, unsigned* height, unsigned* bits) {
    unsigned w = 640;
    unsigned h = 480;
    unsigned b = 16;
    const std::size_t first = text.find_first_of("xX");
    const std::size_t second =
        first == std::string::npos ? first : text.find_first_of("xX", first + 1);
    // Both separators are needed: "1024x768x32" gives first 4 and second 8, so 1024, 768 and 32;
    // "1024x768" keeps 640, 480 and 16.
    if (second != std::string::npos) {
        w = StringToUnsigned(text.substr(0, first), 10);
        h = StringToUnsigned(text.substr(first + 1, second - first - 1), 10);
        b = StringToUnsigned(text.substr(second + 1), 10);
    }
    if (width != nullptr) {
        *width = w;
    }
    if (height != nullptr) {
        *height = h;
    }
    if (bits != nullptr) {
        *bits = b;
    }
}

}  // namespace QuenzaEngine
