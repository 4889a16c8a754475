// Entry point of every test program: makes the run headless and repeatable
// before any test starts, whether it is started by CTest or by hand.

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A developer may choose other drivers; by default nothing needs a display.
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

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
