#pragma once
// The registry of console variables and commands. A variable's value lives in
// its owner's storage; Config knows it by its lower-cased name, converts it to
// and from text, executes "name value" lines, tracks changes for the owners
// that ask and keeps the variables in an ".ini" file. A command has no
// storage: executing its name raises it until its owner sets it idle again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"

namespace QuenzaEngine {

class FileTextual;

// The type of a variable's storage.
enum class ConfigVariableType : std::int32_t {
    Int = 0,      // std::int32_t
    Float = 1,    // float
    Bool = 2,     // bool
    String = 3,   // std::string
    Command = 4,  // no storage
};

// The result of Config::Execute.
enum class ConfigResult : std::int32_t {
    Done = 0,
    ReadOnly = 2,     // a value was given for a read-only variable
    NoValue = 3,      // a variable was named without a value
    UnknownName = 4,  // no such variable, or its owner has unregistered it
    EmptyLine = 5,
};

// One registered name.
struct ConfigVariable {
    ConfigVariableType type = ConfigVariableType::Int;
    bool readOnly = false;
    bool saved = false;
    void* storage = nullptr;  // the owner's variable; null for a command or while detached
    std::string defaultText;
    bool commandIdle = false;  // for a command: false while it is raised
    bool trackChanges = false;
    std::int32_t snapshotInt = 0;  // the last value seen by Config::Update
    float snapshotFloat = 0.0f;
    bool snapshotBool = false;
    std::string snapshotString;
    bool changed = false;
    bool detached = false;  // the owner has unregistered the name
    std::string keptText;   // the value when the owner unregistered it
};

// The storage of Config's own variables; the render system, the textures and
// the option screens read and write these members directly.
struct EngineVariables {
    std::string v_mode;
    bool v_fullscreen = false;
    bool v_vsync = false;
    float v_brightness = 0.0f;
    float v_contrast = 0.0f;
    float v_gamma = 0.0f;
    bool r_use_mip_mapping = false;
    bool r_show_octree_nodes = false;
    bool r_show_faces_edges = false;
    bool r_show_faces_normals = false;
    bool r_show_mip_maps = false;
    std::int32_t r_texture_anisotropy = 0;
    bool c_invert_mouse = false;
    std::int32_t sc_take_screenshot_format = 0;
};

class Config : public GlobalPointerHolder<Config> {
public:
    // Composes the ".ini" path from the folder and name ("Quenza Engine" when
    // empty) and registers the engine's own variables and commands; an empty
    // default mode means "800x600x32" and no forced mode.
    Config(const std::string& folder, const std::string& name, bool forceMode,
           const std::string& defaultMode, bool forceFullScreen, bool fullScreenDefault);
    // Deletes every variable record; does not save.
    virtual ~Config();

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Registers a variable or command, or attaches an unregistered name to new
    // storage again with its kept value; a pending ".ini" line for the name is
    // executed at once. An attached name is left as it is.
    void Register(const std::string& name, ConfigVariableType type, bool readOnly, bool saved,
                  void* storage, const std::string& defaultText, bool trackChanges);
    // Detaches the variable from its storage, keeping its value as text.
    void Unregister(const std::string& name);
    // Executes a console line "name value"; `name` (when given) receives the
    // lower-cased name addressed.
    ConfigResult Execute(const std::string& line, std::string* name = nullptr);
    // Converts the text into the variable's storage by its type.
    void SetValueText(const std::string& name, const std::string& text);
    // The variable's value as text; empty for an unknown name or a command.
    std::string GetValueText(const std::string& name) const;
    // The variable's default text; empty for an unknown name.
    std::string GetDefaultValue(const std::string& name) const;
    // Puts the default text into the storage and sets a command idle.
    void ResetToDefault(const std::string& name);
    // Resets every variable that is not read-only, in name order.
    void ResetAll();
    // Whether the command is idle; false for an unknown or detached name.
    bool IsCommandIdle(const std::string& name) const;
    // Raises the command (false) or sets it idle (true).
    void SetCommandIdle(const std::string& name, bool idle);
    // Whether the tracked variable changed in this frame; false for an unknown name.
    bool IsChanged(const std::string& name) const;
    // Clears the changed flag of every variable.
    void ClearChangedFlags();
    // Per frame: runs a raised reset_config and renews the changed flags.
    void Update();
    // Replaces the list with the names of all attached variables and commands, in name order.
    void GetNames(std::vector<std::string>& names) const;
    // Writes the saved variables to the ".ini" file, replacing it only once
    // every byte is on disk. A failure (at opening, writing, flushing, syncing
    // or renaming) is logged and reported for the player, and the previous
    // file stays; false then. A damaged file that Load could not move aside is
    // never written over: false, and nothing is written.
    bool Save();
    // Resets every variable, then executes the lines of the ".ini" file; lines
    // for names not registered yet wait for their registration.
    void Load();

    // Storage of Config's own variables.
    EngineVariables engineVariables;

    // A number that no other configuration of this run has, even one made
    // where a deleted one stood.
    std::uint64_t GetSerial() const { return serial; }

private:
    ConfigVariable* Find(const std::string& name) const;
    ConfigVariable* FindAttached(const std::string& name) const;
    void RegisterOwnVariables(const std::string& defaultMode, bool fullScreenDefault);
    bool RenewSnapshot(ConfigVariable& variable);
    void WriteIniLines(FileTextual& file) const;
    void ExecuteIniLines(const std::vector<std::string>& lines);

    std::string iniPath;
    // A damaged file that Load could not move aside: Save leaves it alone.
    bool damagedFileStays = false;
    std::map<std::string, std::unique_ptr<ConfigVariable>> variables;
    std::map<std::string, std::string> pendingLines;
    bool forceMode = false;
    bool forceFullScreen = false;
    inline static std::uint64_t lastSerial = 0;
    std::uint64_t serial = ++lastSerial;
};

// Reads "width x height x bits" (separators 'x' or 'X', each number read as an
// unsigned decimal); 640, 480 and 16 when the text has fewer than two
// separators. Each result is stored through its pointer unless it is null.
void ParseVideoMode(const std::string& text, unsigned* width, unsigned* height, unsigned* bits);

}  // namespace QuenzaEngine
