/*
 * Runs the program's own loader with a loop on the test clock: each pass advances one frame step,
 * lets the pilot push input, dispatches the waiting messages, then updates the game once and lets
 * the pilot look.
 */
#include "tests/e2e/PilotLoader.h"

#include "framework/GameBase.h"
#include "game/app/Game.h"
#include "platform/Clock.h"
#include "platform/Win32Window.h"

namespace Mirabon::EndToEnd {

PilotLoader::PilotLoader(const char* commandLine)
    : GameLoader(nullptr, nullptr, commandLine, SW_SHOW) {}

Game* PilotLoader::GetRunningGame() const {
    return static_cast<Game*>(game);
}

void PilotLoader::RunMessageLoop() {
    while (!game->IsExitRequested()) {
        Platform::TestClock::Advance(kFrameSeconds);
        if (beforeFrame) {
            beforeFrame();
        }
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // A message just dispatched may have asked to exit; checking again keeps the game from
        // running one more frame after that.
        if (game->IsExitRequested()) {
            break;
        }
        game->Update();
        if (afterFrame) {
            afterFrame();
        }
    }
}

}  // namespace Mirabon::EndToEnd
