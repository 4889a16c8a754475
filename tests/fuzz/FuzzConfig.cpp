// Damaged settings: the bytes as the ".ini" file the settings are loaded
// from, then each of their lines typed at the console.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Start();
    // The bytes become Fuzz.ini in the game folder, the file Load reads the settings from.
    FuzzSupport::WriteGameFile("Fuzz.ini", data, size);
    try {
        Config config(FuzzSupport::GameFolder(), "Fuzz", false, "800x600x32", false, false);
        // The earlier global instance is kept so it can be put back once the commands are done.
        Config* previous = Config::GetInstance();
        Config::GetInstance(&config);
        float value = 0.0f;
        std::string text;
        // A float and a string variable are registered so loaded settings and typed commands have
        // values to change.
        config.Register("f_value", ConfigVariableType::Float, false, true, &value, "1", true);
        config.Register("f_text", ConfigVariableType::String, false, false, &text, "", false);
        config.Load();
        std::string line;
        // i runs up to size so the last line is executed even without a trailing newline; empty
        // input runs one empty command.
        for (std::size_t i = 0; i <= size; ++i) {
            if (i == size || data[i] == '\n') {
                config.Execute(line);
                line.clear();
            } else {
                line.push_back(static_cast<char>(data[i]));
            }
        }
        config.Update();
        // Removing f_value and registering it again tests re-registration after its value was
        // loaded and changed.
        config.Unregister("f_value");
        config.Register("f_value", ConfigVariableType::Float, false, true, &value, "1", true);
        Config::GetInstance(previous);
    } catch (const Error&) {
    }
    // Log records are cleared each run so they do not pile up across inputs.
    MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
