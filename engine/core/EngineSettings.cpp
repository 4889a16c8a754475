/*
 * Gives each setting its starting value: flags off except usePacks, numbers zero, no parent
 * window, "800x600x32" as the default video mode text and a zero window position. Strings not
 * listed start empty. Copying and destruction go member by member.
 */
#include "engine/core/EngineSettings.h"

namespace QuenzaEngine {

EngineSettings::EngineSettings()
    : version(0),
      saveConfigOnExit(false),
      logToFile(false),
      logReopenPerMessage(false),
      usePacks(true),
      packMemoryLimit(0),
      parentWindow(nullptr),
      iconResourceId(0),
      forceVideoMode(false),
      defaultVideoMode("800x600x32"),
      forceFullScreen(false),
      fullScreenDefault(false),
      allowLargeWindow(false),
      requestStencil(false),
      centerWindow(false),
      windowPosition{},
      sound3D(false) {}

EngineSettings::~EngineSettings() = default;

EngineSettings::EngineSettings(const EngineSettings&) = default;

EngineSettings& EngineSettings::operator=(const EngineSettings&) = default;

}  // namespace QuenzaEngine
