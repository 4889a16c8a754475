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
    if (config != current) {
        // Names given to a configuration that is gone cannot be taken back.
        names.clear();
        config = current;
    }
    names.push_back(name);
    current->Register(name, type, readOnly, saved, storage, defaultText, trackChanges);
}

void ConfigRegistration::UnregisterAll() {
    if (config != nullptr && config == Config::GetInstance()) {
        for (const std::string& name : names) {
            config->Unregister(name);
        }
    }
    names.clear();
    config = nullptr;
}

}  // namespace QuenzaEngine
