/*
 * Reads the loader's command line only for --no-exit-page, then hands the loader and either
 * kExitPage or an empty page to the framework's run.
 */
#include "game/app/ProgramRun.h"

#include <string>

#include "game/app/GameLoader.h"
#include "game/app/ProgramOptions.h"

namespace Mirabon {

int RunProgram(GameLoader& loader) {
    ProgramOptions options;
    std::string error;
    ProgramOptions::Parse(loader.GetCommandLine(), options, error);
    return GameFramework::RunGameProgram(loader, options.exitPage ? kExitPage : "");
}

}  // namespace Mirabon
