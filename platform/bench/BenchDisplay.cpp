/*
 * Asks SDL's video subsystem which driver it chose and the desktop size of display 0, and treats
 * the offscreen and dummy drivers as no display. Once the subsystem has started, it is shut down
 * again on both outcomes, so each call starts SDL video afresh.
 */
#include "platform/bench/BenchDisplay.h"

#include <cstring>

#include <SDL.h>

namespace Benchmarks {

bool FindBenchDisplay(BenchDisplay& display, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode desktop{};
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool found = driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
                       std::strcmp(driver, "dummy") != 0 &&
                       SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    if (found) {
        display = {driver, desktop.w, desktop.h};
    } else {
        error = std::string("no display (driver ") + (driver != nullptr ? driver : "none") + ")";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}

}  // namespace Benchmarks
