#pragma once
// The console variables and commands that one owner has registered. An owner
// that goes away before the configuration keeps one of these, so that its
// names are unregistered when it goes and no later Execute or Save reaches
// its freed storage.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Config.h"

namespace QuenzaEngine {

class ConfigRegistration {
public:
    ConfigRegistration() = default;
    // Unregisters every name still registered through it.
    ~ConfigRegistration();

    ConfigRegistration(const ConfigRegistration&) = delete;
    ConfigRegistration& operator=(const ConfigRegistration&) = delete;

    // Registers the name with the process's configuration (Config::Register)
    // and remembers it; nothing without a configuration.
    void Register(const std::string& name, ConfigVariableType type, bool readOnly, bool saved,
                  void* storage, const std::string& defaultText, bool trackChanges);
    // Unregisters every remembered name from the configuration it was
    // registered with, when that configuration is still the process's one.
    void UnregisterAll();

private:
    // The configuration the names were given to, known by its serial number.
    std::uint64_t configSerial = 0;
    std::vector<std::string> names;
};

}  // namespace QuenzaEngine
