#pragma once
// The game's loader for whole-game runs: the program's own loader and game,
// with a main loop on the test clock. Each pass steps the clock by one frame
// (1/30 s), lets the pilot push this frame's input into the platform's event
// queue, hands the waiting messages to the window and runs one frame of the
// game; the pilot sees the game after each frame.

#include <functional>

#include "game/app/GameLoader.h"

namespace Mirabon {
class Game;
}

namespace Mirabon::EndToEnd {

class PilotLoader : public GameLoader {
public:
    static constexpr double kFrameSeconds = 1.0 / 30.0;

    explicit PilotLoader(const char* commandLine);

    void RunMessageLoop() override;

    // The game while it runs; null before and after.
    Game* GetRunningGame() const;

    // Called before each frame to push its input.
    std::function<void()> beforeFrame;
    // Called after each frame.
    std::function<void()> afterFrame;
};

}  // namespace Mirabon::EndToEnd
