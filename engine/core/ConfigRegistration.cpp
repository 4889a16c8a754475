/*
 * Remembers the names an owner registers with the process's configuration, tagged with that
 * configuration's serial, and unregisters them on UnregisterAll or destruction. Names are
 * unregistered only while the serial still matches, so a later configuration never loses names it
 * did not receive.
 */
#include "engine/core/ConfigRegistration.h"

namespace QuenzaEngine {

ConfigRegistration::~ConfigRegistration() {
    UnregisterAll();
}

void ConfigRegistration::Register(const std::string& name, ConfigVariableType type, bool readOnly,
                                  bool saved, void* storage, const std::string& defaultText,
                                  bool trackChanges) {
    Config* current = Config::GetInstance();
    if (current == nullptr) {
        return;
    }
    if (configSerial != current->GetSerial()) {
        // Names given to a configuration that is gone cannot be taken back.
        names.clear();
        configSerial = current->GetSerial();
    }
    names.push_back(name);
    current->Register(name, type, readOnly, saved, storage, defaultText, trackChanges);
}

void ConfigRegistration::UnregisterAll() {
    Config* config = Config::GetInstance();
    if (config != nullptr && config->GetSerial() == configSerial) {
        for (const std::string& name : names) {
            config->Unregister(name);
        }
    }
    names.clear();
    // Reset together with the list, so a later Register starts a new list.
    configSerial = 0;
}

}  // namespace QuenzaEngine
