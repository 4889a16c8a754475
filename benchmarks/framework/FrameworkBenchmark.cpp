// The test game on SDL's offscreen OpenGL driver without a sound device:
// - StartUpToFirstScreen: from creating the application object to its first
//   screen (the logos, shown at the end of start-up);
// - StartUpToMenu: the same, then the logos and the staged loading frames up
//   to the welcome screen;
// - UnfocusedCpu: the share of one core the main loop uses while the window
//   has no focus, measured over real time (the frames sleep 100 ms each);
//   reported as the counter "cpu_share" (0.02 is 2 % of a core).
// Options: --iterations N (default 5: the start-ups timed), --unfocused-seconds
// S (default 2), then Google Benchmark's own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "benchmarks/common/BenchOptions.h"
#include "engine/core/Window.h"
#include "framework/testgame/TestGame.h"
#include "platform/Clock.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"

namespace {

using namespace GameFramework::TestGame;
using QuenzaEngine::TestSupport::FrameDriverOptions;
using Clock = std::chrono::steady_clock;

FrameDriverOptions OpenGl() {
    FrameDriverOptions options;
    options.video = FrameDriverOptions::Video::OpenGL;
    return options;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void StartUpToFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        GamePlatform platform(OpenGl());
        Journal journal;
        const Clock::time_point start = Clock::now();
        TestGame game(kMaker, kTitle, 101, kRegistryPath, platform.Path("game"), "testpub",
                      &journal, {});
        benchmark::DoNotOptimize(game.Screen("logos").IsShown());
        state.SetIterationTime(SecondsSince(start));
    }
}

void StartUpToMenu(benchmark::State& state) {
    for (auto _ : state) {
        GamePlatform platform(OpenGl());
        Journal journal;
        const Clock::time_point start = Clock::now();
        TestGame game(kMaker, kTitle, 101, kRegistryPath, platform.Path("game"), "testpub",
                      &journal, {});
        platform.Driver().applicationFrame = [&game]() { game.Update(); };
        while (!game.HasScreen("welcome") || !game.Screen("welcome").IsShown()) {
            platform.Driver().RunFrame();
        }
        state.SetIterationTime(SecondsSince(start));
        platform.Driver().applicationFrame = nullptr;
    }
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double g_unfocusedSeconds = 2.0;

void UnfocusedCpu(benchmark::State& state) {
    GamePlatform platform(OpenGl());
    Journal journal;
    TestGame game(kMaker, kTitle, 101, kRegistryPath, platform.Path("game"), "testpub", &journal,
                  {});
    // Real time from here: the unfocused frames really sleep.
    ::Platform::TestClock::Disable();
    ::Platform::TestWindowing::PushFocus(QuenzaEngine::Window::GetInstance()->GetHandle(), false);
    double share = 0.0;
    for (auto _ : state) {
        const double cpuBefore = CpuSeconds();
        const Clock::time_point start = Clock::now();
        while (SecondsSince(start) < g_unfocusedSeconds) {
            MSG message{};
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            } else {
                game.Update();
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        share = (CpuSeconds() - cpuBefore) / wall;
    }
    state.counters["cpu_share"] = share;
}
}  // namespace

int main(int argc, char** argv) {
    const auto iterations = static_cast<benchmark::IterationCount>(
        Benchmarks::TakeOption(argc, argv, "--iterations", 5));
    g_unfocusedSeconds = Benchmarks::TakeOption(argc, argv, "--unfocused-seconds", 2.0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("StartUpToFirstScreen", StartUpToFirstScreen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->UseManualTime();
    benchmark::RegisterBenchmark("StartUpToMenu", StartUpToMenu)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->UseManualTime();
    benchmark::RegisterBenchmark("UnfocusedCpu", UnfocusedCpu)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
