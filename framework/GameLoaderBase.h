#pragma once
// The first object of the run and the last to go: before the engine exists it
// finds the game's version, its folder and its publisher; then it creates the
// application object through the game's factory, runs the main loop until
// "exit" is raised, deletes the application object and turns any escaping
// exception into the "Fatal Error" message box.

#include <string>

#include "platform/Win32Base.h"

namespace GameFramework {

class GameBase;

class GameLoaderBase {
public:
    // Keeps the entry's arguments and the product's identity, reads the
    // installer's registry key and the publisher's file; never throws.
    GameLoaderBase(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
                   int showCommand, const std::string& makerName, const std::string& productTitle,
                   int versionNumber);
    // Frees the texts; does not touch the game object.
    virtual ~GameLoaderBase();

    GameLoaderBase(const GameLoaderBase&) = delete;
    GameLoaderBase& operator=(const GameLoaderBase&) = delete;

    // Creates the game, runs the loop and deletes the game: true after a
    // normal end, false after an error (shown in a message box).
    virtual bool Run();
    // The game's application object, made from the loader's values and kept
    // as the game object.
    virtual GameBase* CreateGame() = 0;
    // Deletes the game object when there is one.
    virtual void DestroyGame();
    // One waiting message or one frame per pass, until "exit" is raised.
    virtual void RunMessageLoop();

    HINSTANCE GetInstanceHandle() const { return instance; }
    HINSTANCE GetPreviousInstanceHandle() const { return previousInstance; }
    const std::string& GetCommandLine() const { return commandLine; }
    int GetShowCommand() const { return showCommand; }
    const std::string& GetMakerName() const { return makerName; }
    const std::string& GetProductTitle() const { return productTitle; }
    int GetVersionNumber() const { return versionNumber; }
    const std::string& GetRegistryPath() const { return registryPath; }
    const std::string& GetGameFolder() const { return gameFolder; }
    const std::string& GetPublisherName() const { return publisherName; }
    GameBase* GetGame() const { return game; }

    // Whether the name can stand as one folder of a path: not empty, no
    // leading point (so neither "." nor ".."), no separator, drive colon,
    // control character or character that Windows refuses in names.
    static bool IsSafePathComponent(const std::string& name);

protected:
    HINSTANCE instance;
    HINSTANCE previousInstance;
    std::string commandLine;
    int showCommand;
    std::string makerName;
    std::string productTitle;
    int versionNumber;
    std::string registryPath;
    std::string gameFolder;
    std::string publisherName;
    GameBase* game = nullptr;

private:
    void ReadVersion();
    void FindGameFolder();
    void ReadPublisher();
};

}  // namespace GameFramework

namespace GameFramework {

// The program's run as the entry makes it: the loader runs, then the
// publisher's web page (a fixed address of the program, never taken from
// data) is opened whether the run ended normally or not. Answers the exit
// status: 0 after a normal end, 1 after an error.
int RunGameProgram(GameLoaderBase& loader, const char* webPageAddress);

}  // namespace GameFramework
