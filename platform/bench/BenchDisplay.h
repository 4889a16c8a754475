#pragma once
// The display a benchmark runs the game on, as SDL finds it ($DISPLAY):
// only benchmarks build this.

#include <string>

namespace Benchmarks {

struct BenchDisplay {
    std::string driver;  // SDL's video driver for it
    int width = 0;       // the desktop's size in pixels
    int height = 0;
};

// The display SDL finds; false, with the reason in `error`, when there is none
// (no video, or only the offscreen or dummy driver).
bool FindBenchDisplay(BenchDisplay& display, std::string& error);

}  // namespace Benchmarks
