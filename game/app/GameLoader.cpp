/*
 * Builds the loader from the product's fixed identity. It then makes the Game from the values the
 * base loader holds and stores it as the loader's game before the command line's run time is
 * applied.
 */
#include "game/app/GameLoader.h"

#include <string>

#include "game/app/Game.h"
#include "game/app/ProgramOptions.h"

namespace Mirabon {

GameLoader::GameLoader(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
                       int showCommand)
    : GameLoaderBase(instance, previousInstance, commandLine, showCommand, kMakerName,
                     kProductTitle, kVersionNumber) {}

GameLoader::~GameLoader() = default;

GameFramework::GameBase* GameLoader::CreateGame() {
    auto* created =
        new Game(makerName, productTitle, versionNumber, registryPath, gameFolder, publisherName);
    game = created;
    // The entry has checked the command line already; a bad one ends nothing here.
    ProgramOptions options;
    std::string error;
    // A failed parse leaves the run time unset, and the error text is not used.
    if (ProgramOptions::Parse(commandLine, options, error)) {
        created->SetRunTime(options.seconds);
    }
    return created;
}

}  // namespace Mirabon
