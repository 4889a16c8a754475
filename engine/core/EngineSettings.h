#pragma once

#include <cstdint>
#include <string>

#include "platform/Win32Types.h"

namespace QuenzaEngine {

// Everything the engine needs to know before its services exist. The
// application fills one and the engine keeps its own copy for the whole run.
class EngineSettings {
public:
    // Position of a windowed main window that is not centred.
    struct WindowPosition {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // Gives every member its default.
    EngineSettings();
    // Frees the strings.
    ~EngineSettings();
    // Copies member by member.
    EngineSettings(const EngineSettings&);
    // Assigns member by member.
    EngineSettings& operator=(const EngineSettings&);

    std::string name;
    std::int32_t version;
    std::string baseFolder;
    bool saveConfigOnExit;
    std::string configName;
    bool logToFile;
    bool logReopenPerMessage;
    std::string logFolder;
    std::string logName;
    std::string configFolder;
    bool usePacks;
    std::string packFolder;
    std::int32_t packMemoryLimit;
    HWND parentWindow;
    std::int32_t iconResourceId;
    bool forceVideoMode;
    std::string defaultVideoMode;
    bool forceFullScreen;
    bool fullScreenDefault;
    bool allowLargeWindow;
    bool requestStencil;
    bool centerWindow;
    WindowPosition windowPosition;
    bool sound3D;
};

}  // namespace QuenzaEngine
