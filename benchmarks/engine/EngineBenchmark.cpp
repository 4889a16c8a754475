// Time of the engine object's start-up up to its first presented frame, and
// of its shut-down after one frame, at 800 x 600 in a window with the log and
// the ".ini" written into a temporary folder, as the game starts it.
//
// Runs headless on SDL's offscreen driver unless SDL_VIDEODRIVER names
// another, with OpenAL's null device unless ALSOFT_DRIVERS names another.
// Option: --iterations N (default 20: the starts and the shut-downs timed).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "benchmarks/common/BenchOptions.h"
#include "engine/core/EngineSettings.h"
#include "engine/gui/Engine.h"
#include "platform/FileSystem.h"

namespace {

using namespace QuenzaEngine;
using Clock = std::chrono::steady_clock;

// A folder below /tmp for the log and the ".ini", removed at the end.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/quenza_bench_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            native = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(native, error);
    }
    std::string Path() const { return Platform::FromNativePath(native.string()); }

private:
    std::filesystem::path native;
};

EngineSettings Settings(const TempFolder& folder) {
    EngineSettings settings;
    settings.name = "Bench";
    settings.version = 101;
    settings.saveConfigOnExit = true;
    settings.configName = "Bench";
    settings.configFolder = folder.Path();
    settings.logToFile = true;
    settings.logFolder = folder.Path();
    settings.logName = "Bench";
    settings.usePacks = false;
    settings.defaultVideoMode = "800x600x32";
    settings.fullScreenDefault = false;
    settings.centerWindow = true;
    return settings;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void StartUpToFirstFrame(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto engine = std::make_unique<Engine>(Settings(folder));
        engine->BeginFrame();
        engine->EndFrame(0);
        state.SetIterationTime(Seconds(start, Clock::now()));
        engine.reset();
    }
}

void ShutDown(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>(Settings(folder));
        engine->BeginFrame();
        engine->EndFrame(0);
        const auto start = Clock::now();
        engine.reset();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const auto iterations = static_cast<benchmark::IterationCount>(
        Benchmarks::TakeOption(argc, argv, "--iterations", 20));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("StartUpToFirstFrame", StartUpToFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("ShutDown", ShutDown)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
