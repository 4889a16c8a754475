/*
 * Prepares and drives one run of the game outside the engine. The constructor settles the version,
 * then the game folder, then the publisher, in that order because the publisher file is looked up
 * inside the game folder. Run has the derived loader create the application object, which the
 * override must store in game. It then pumps messages and frames until the game asks to exit, and
 * deletes the object on every path. RunGameProgram adds the web page and the exit status.
 */
#include "framework/GameLoaderBase.h"

#include <cstring>
#include <exception>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileTextual.h"
#include "engine/core/Paths.h"
#include "engine/core/Registry.h"
#include "engine/core/Strings.h"
#include "framework/GameBase.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "gametools/XMLValue.h"
#include "platform/Win32Shell.h"
#include "platform/Win32Window.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

constexpr char kDefaultPublisher[] = "default";
constexpr char kFatalErrorCaption[] = "Fatal Error";

}  // namespace

GameLoaderBase::GameLoaderBase(HINSTANCE instance, HINSTANCE previousInstance,
                               const char* commandLine, int showCommand,
                               const std::string& makerName, const std::string& productTitle,
                               int versionNumber)
    : instance(instance),
      previousInstance(previousInstance),
      commandLine(commandLine != nullptr ? commandLine : ""),
      showCommand(showCommand),
      makerName(makerName),
      productTitle(productTitle),
      versionNumber(versionNumber),
      registryPath("SOFTWARE\\" + makerName + "\\" + productTitle) {
    ReadVersion();
    FindGameFolder();
    ReadPublisher();
}

GameLoaderBase::~GameLoaderBase() = default;

void GameLoaderBase::ReadVersion() {
    std::string text;
    if (!ReadRegistryString(registryPath, "Version", text)) {
        text = IntToString(versionNumber);
    }
    // The registry text, or else the given number turned to text, ends as the version: a registry
    // "120" gives 120.
    versionNumber = StringToInt(text, 10);
}

void GameLoaderBase::FindGameFolder() {
    const std::string programFolder = GetProgramFolder();
    // A data pack beside the program wins over the installer's "InstallPath"; without either, the
    // program folder is used.
    if (PathExistsOnDisk(programFolder + "\\data\\pack0.pak")) {
        gameFolder = programFolder;
        return;
    }
    if (!ReadRegistryString(registryPath, "InstallPath", gameFolder)) {
        gameFolder = programFolder;
    }
}

// The name becomes the save folder's last component, so only a name that
// stays one component is taken; anything else is treated like no name.
void GameLoaderBase::ReadPublisher() {
    const std::string path = gameFolder + "\\data\\publisher.xml";
    try {
        if (PathExistsOnDisk(path)) {
            FileTextual file(path, 0, TextEncodingAnsi);
            GameTools::XMLParser parser;
            GameTools::XMLNode root;
            parser.Parse(&root, file);
            if (GameTools::XMLNode* publisher = root.GetChild("publisher", 0)) {
                if (GameTools::XMLValue* name = publisher->GetAttribute("name", 0)) {
                    publisherName = name->GetString();
                }
            }
        }
    } catch (...) {
        // Any failure while reading or parsing drops the name; an empty name, like an absent
        // attribute, then becomes "default" below.
        publisherName.clear();
    }
    if (!IsSafePathComponent(publisherName)) {
        publisherName = kDefaultPublisher;
    }
}

bool GameLoaderBase::IsSafePathComponent(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Example: "Studio" passes, while "a/b", "C:", "x?" or a name with a tab is refused.
        if (u < 0x20 || u == 0x7F || std::strchr("/\\<>:\"|?*", c) != nullptr) {
            return false;
        }
    }
    return true;
}

bool GameLoaderBase::Run() {
    try {
        // CreateGame's return is unused here; RunMessageLoop reads game, so the override must
        // store the object there.
        CreateGame();
        RunMessageLoop();
        DestroyGame();
        return true;
    } catch (const Error& error) {
        // Both error branches delete the game before showing the box; a null game, as after a
        // throw inside CreateGame, deletes as nothing.
        DestroyGame();
        MessageBoxA(nullptr, error.GetText().c_str(), kFatalErrorCaption, MB_ICONERROR);
    } catch (...) {
        DestroyGame();
        MessageBoxA(nullptr, "Unhandled exception!", kFatalErrorCaption, MB_ICONERROR);
    }
    return false;
}

void GameLoaderBase::DestroyGame() {
    delete game;
    game = nullptr;
}

void GameLoaderBase::RunMessageLoop() {
    for (;;) {
        MSG message{};
        // Waiting messages come first: a frame runs only on a pass that found the queue empty, and
        // the loop never blocks. A quit message is dispatched like any other; only the game's exit
        // request ends the loop.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            game->Update();
        }
        if (game->IsExitRequested()) {
            break;
        }
    }
}

}  // namespace GameFramework

namespace GameFramework {

int RunGameProgram(GameLoaderBase& loader, const char* webPageAddress) {
    const bool normalEnd = loader.Run();
    ShellExecuteA(nullptr, "open", webPageAddress, nullptr, nullptr, SW_SHOW);
    return normalEnd ? 0 : 1;
}

}  // namespace GameFramework
