#pragma once
// The headless, repeatable environment every test program and the autopilot
// program set before anything starts: SDL's offscreen video and dummy audio,
// OpenAL's null device (a developer may choose other drivers), no display
// when none is needed, and a fixed time zone.

#include <cstdlib>
#include <ctime>
#include <string>

namespace QuenzaEngine::TestSupport {

inline void MakeRunHeadless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string video = std::getenv("SDL_VIDEODRIVER");
    if (video == "offscreen" || video == "dummy") {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

}  // namespace QuenzaEngine::TestSupport
