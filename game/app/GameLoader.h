#pragma once
// The café game's loader: the product's identity for the framework's loader
// (the maker, the title and the version 101, which the installer's registry
// entry may replace) and the creation of the application object. The web
// page the program opens at its end is a fixed address of the program.

#include "framework/GameLoaderBase.h"

namespace Mirabon {

// The page opened when the run ends; never taken from data.
inline constexpr char kExitPage[] = "https://example.org/mirabon";

class GameLoader : public GameFramework::GameLoaderBase {
public:
    static constexpr char kMakerName[] = "Corvel Games";
    static constexpr char kProductTitle[] = "Mirabon";
    static constexpr int kVersionNumber = 101;

    // The entry's four arguments; the command line may hold "--seconds N".
    GameLoader(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
               int showCommand);
    ~GameLoader() override;

    // The Game, made from the loader's values, kept as the game object.
    GameFramework::GameBase* CreateGame() override;
};

}  // namespace Mirabon
