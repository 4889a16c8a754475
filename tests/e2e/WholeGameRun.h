#pragma once
// The whole program on a copy of the sample data, headless: the program's
// loader and game on the framework's test-game platform (a registry table
// naming the game folder, recorded web pages, a temporary per-user folder),
// without a sound device or on the OpenAL loopback, on the recorder render
// device (or OpenGL on the offscreen driver). The engine's seed is the test
// clock's start in milliseconds: one seed number, one run. The run records
// every screen shown with its opener (the dispatch trace). A later run may
// start again on the folders of a finished one, as a player starts the game
// a second time.
//
//     WholeGameRun run({.seed = 7});
//     Autopilot pilot(run);
//     EXPECT_EQ(run.Play(pilot), 0);
//     WholeGameRun again({.seed = 8, .sameFoldersAs = &run});

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GUIFrameworkWindow.h"
#include "framework/testgame/TestGame.h"

namespace Mirabon {
class Game;
}

namespace Mirabon::EndToEnd {

class PilotLoader;
class WholeGameRun;

struct RunOptions {
    std::uint32_t seed = 1000;
    // The registry's language; empty for the game's own choice.
    std::string language = "";
    // A finished run whose game folder, per-user folder and registry table
    // this run starts on (kept alive as long as either run needs them); null
    // for a fresh copy of the sample data and a new per-user folder.
    const WholeGameRun* sameFoldersAs = nullptr;
    // Draws with OpenGL on the offscreen driver in place of the recorder (a
    // run on another's folders draws as that one does).
    bool openGL = false;
    // Whether the run has a sound device (the OpenAL loopback) or none.
    bool soundDevice = false;
    // The folders of a run that goes on where an earlier one stopped; empty
    // for fresh temporary ones. The game folder is given the sample data when
    // it has no data folder yet; the data home holds the per-user folder.
    std::filesystem::path gameFolder = {};
    std::filesystem::path dataHome = {};
};

// One screen shown: the frame and the screen's class with its opener.
struct ShownScreen {
    int frame = 0;
    std::string screen;
    int opener = 0;

    bool operator==(const ShownScreen&) const = default;
};

// What drives a run: input before each frame, a look after it.
class RunPilot {
public:
    virtual ~RunPilot() = default;
    virtual void BeforeFrame() = 0;
    virtual void AfterFrame() = 0;
};

class WholeGameRun : public GameFramework::GUIFrameworkWindowObserver {
public:
    explicit WholeGameRun(const RunOptions& options = {});
    ~WholeGameRun() override;

    // Runs the program as its entry does (the web page off) with the pilot;
    // the exit status.
    int Play(RunPilot& pilot);

    // The running game; null outside Play.
    Game* RunningGame() const;
    // Frames run in this process so far.
    int Frame() const { return frame; }
    const std::vector<ShownScreen>& Trace() const { return trace; }
    // The trace as text, one screen a line.
    std::string TraceText() const;

    // The game folder (the copy of the sample data).
    std::filesystem::path GameFolder() const;
    std::filesystem::path PerUserFolder() const;
    // The run's own temporary folder, removed when the run ends.
    std::filesystem::path ScratchFolder() const { return platform->Native(); }
    std::filesystem::path SaveFolder() const;
    // The log of the last run as text.
    std::string LogText() const;

    // Calls the watcher after every frame, after the pilot has looked; a
    // watcher reads, it never acts.
    void WatchFrames(std::function<void()> watcher);

    void OnShow(const GameFramework::GUIFrameworkWindow& screen, int opener) override;

private:
    RunOptions options;
    std::shared_ptr<GameFramework::TestGame::GamePlatform> platform;
    PilotLoader* loader = nullptr;
    std::vector<std::function<void()>> watchers;
    std::vector<ShownScreen> trace;
    int frame = 0;
};

// The class name of a screen without its namespace ("GUIMainMenuWindow").
std::string ScreenName(const GameFramework::GUIFrameworkWindow& screen);

}  // namespace Mirabon::EndToEnd
