// A busy working day on SDL's offscreen OpenGL driver at 1024 x 768: twenty
// customers waiting at their places (five kinds of customer, so all places
// fill), fifteen machines producing, every stand in the room and sixteen
// cafe classes. Each iteration is one whole frame: the engine's input, the
// day's update (audio, tutorial, tutorial window, the day logic) and the
// drawing, timed to the end of its present (the backend waits for the
// frame there). The frame's triangles are caught as they are drawn and drawn
// again right after it by plain OpenGL, one vertex array per texture, on a
// window of their own: the rasteriser's floor for the same pixels.
// Reported: the median frame and the 99th percentile (ms) of both, the ratio
// of the medians (the cost of the game's own drawing over the floor), and
// the update's share of the frame time.
//
// With --display the day runs on the display SDL finds ($DISPLAY), in a
// 1024 x 768 window in the middle of the desktop (the test driver starts the
// engine windowed), its presents unpaced so that a frame's time is its work; the floor is not drawn
// then (its counters are left out) and the process's processor time a frame is reported
// (processor_ms).
//
// Options: --game-seconds S (default 180: the frames of S seconds of the
// day at 60 frames a second), --display, then Google Benchmark's own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/support/DayDriver.h"
#include "platform/bench/BenchDisplay.h"
#include "platform/bench/FrameQuads.h"
#include "platform/bench/PlainGlQuads.h"
#include "platform/d3d7/D3D7Backend.h"

namespace {

using namespace Mirabon;
using namespace Mirabon::Testing;
using Clock = std::chrono::steady_clock;

constexpr int kMachines = 15;
constexpr int kPlaces = 20;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The display the day runs on with --display; an empty driver: the
// offscreen driver at 1024 x 768.
Benchmarks::BenchDisplay g_display;

std::string Numbered(const char* word, int n) {
    return std::string(word) + (n < 10 ? "_0" : "_") + std::to_string(n);
}

CafeTables BusyTables() {
    CafeTables tables = DayCafe::Tables();
    tables.minMoodTime = 600.0f;
    tables.maxMoodTime = 600.0f;
    tables.dayTime = 600.0f;
    for (MachineRow& machine : tables.machines) {
        if (machine.name == "coffee_black") {
            machine.animations = {{"", "lower", 0, 7, 30.0f}};
        }
    }
    for (int n = 1; n < kMachines; ++n) {
        tables.foods.push_back({Numbered("drink", n), "drink", 9, {{"coffee_cup"}, {"coffee"}}});
        tables.machines.push_back({Numbered("machine", n),
                                   2,
                                   false,
                                   {{"coffee_cup", Numbered("drink", n)}},
                                   {{"", "lower", 0, 7, 30.0f}}});
        tables.machineUpgrades.push_back({Numbered("machine", n), 0, 100});
    }
    tables.customers.push_back({"drinker", {{"drink"}}});
    tables.customers.push_back({"taster", {{"jelly"}, {"drink"}}});
    tables.cafeClasses.assign(16, {1.2f, 1.0f});
    return tables;
}

CafeObjectsLayout BusyLayout() {
    CafeObjectsLayout layout = DayCafe::Layout();
    layout.machines.clear();
    for (int n = 0; n < kMachines; ++n) {
        const float x = 10.0f + 52.0f * static_cast<float>(n);
        layout.machines.push_back(
            {n == 0 ? "coffee_black" : Numbered("machine", n),
             {x, 125, 48, 60},
             {{"input", {x + 4, 135, 40, 10}}, {"output", {x + 4, 160, 40, 10}}}});
    }
    layout.machines.push_back({"dustbin", {720, 40, 70, 60}, {}, 1, true, false});
    layout.customers.clear();
    for (int n = 0; n < kPlaces; ++n) {
        layout.customers.push_back({10.0f + 160.0f * static_cast<float>(n % 5),
                                    200.0f + 95.0f * static_cast<float>(n / 5), 50, 80});
    }
    return layout;
}

// Every place taken, every machine producing.
void FillTheCafe(DayDriver& day) {
    GameLogic& logic = day.Logic();
    CustomerManager& flow = *logic.GetCustomers();
    while (flow.GetCustomers().size() < static_cast<std::size_t>(kPlaces)) {
        flow.spawnCountdown = -1.0f;
        day.RunFrames(1);
    }
    for (AutomaticMachine* machine : logic.GetMachines()) {
        if (machine->GetName() == "dustbin") {
            continue;
        }
        while (logic.GetCursorFood()->GetFood()->IsEmpty()) {
            day.TakeServing("coffee_cup");
        }
        day.Player().Click(machine->GetSelectionArea());
        day.RunFrames(2);
    }
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(
        values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Total(const std::vector<double>& values) {
    double total = 0.0;
    for (double value : values) {
        total += value;
    }
    return total;
}

void BusyCafeFrame(benchmark::State& state) {
    QuenzaEngine::TestSupport::FrameDriverOptions options;
    options.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
    options.videoMode = "1024x768x32";
    options.frameSeconds = kFrameSeconds;
    const bool onDisplay = !g_display.driver.empty();
    if (onDisplay) {
        options.desktopWidth = static_cast<DWORD>(g_display.width);
        options.desktopHeight = static_cast<DWORD>(g_display.height);
        // The driver's own choice of the offscreen driver is taken back.
        options.beforeStart = [] {
            setenv("SDL_VIDEODRIVER", g_display.driver.c_str(), 1);
            Platform::SetD3D7PresentPacing(Platform::D3D7PresentPacing::Off);
        };
    }
    DayDriver day(BusyTables(), BusyLayout(), options);
    Profile& profile = day.CreateProfile(L"Bench");
    profile.daysCompleted = 5;
    profile.tutorialBits = 0xFFFFFFFEu;
    profile.boughtMachines = {"coffee_black"};
    for (int n = 1; n < kMachines; ++n) {
        profile.boughtMachines.push_back(Numbered("machine", n));
    }
    QuenzaEngine::SetRandomSeed(7);
    day.StartDay();
    FillTheCafe(day);
    int producing = 0;
    for (const AutomaticMachine* machine : day.Logic().GetMachines()) {
        producing += machine->GetProcessing() != nullptr ? 1 : 0;
    }

    std::optional<Benchmarks::PlainGlQuads> floor;
    if (!onDisplay) {
        floor.emplace(kWidth, kHeight, 1);
    }
    if (floor && !floor->Ready()) {
        state.SkipWithError(("plain OpenGL: " + floor->Error()).c_str());
        return;
    }
    std::optional<Benchmarks::FrameRecorder> recorder;
    if (floor) {
        recorder.emplace();
    }
    Clock::time_point updateStart;
    double updateSeconds = 0.0;
    day.beforeFrame = [&] { updateStart = Clock::now(); };
    day.afterFrame = [&] {
        updateSeconds = std::chrono::duration<double>(Clock::now() - updateStart).count();
    };
    std::vector<double> frames, floorFrames;
    const double processorStart = ProcessorSeconds();
    double updates = 0.0;
    double triangles = 0.0, batches = 0.0, draws = 0.0, calls = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        day.RunFrames(1);
        if (!recorder) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
            updates += updateSeconds;
            continue;
        }
        const Benchmarks::RecordedFrame recorded = recorder->TakeFrame();
        // The catching of the triangles is no part of the game's frame.
        const double seconds =
            std::chrono::duration<double>(Clock::now() - start).count() - recorded.recordSeconds;
        for (const Benchmarks::TextureImage& image : recorder->TakeNewTextures()) {
            floor->SetTexture(image);
        }
        const Clock::time_point floorStart = Clock::now();
        floor->DrawRecorded(recorded);
        const double floorSeconds =
            std::chrono::duration<double>(Clock::now() - floorStart).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        floorFrames.push_back(floorSeconds);
        updates += updateSeconds;
        triangles += static_cast<double>(recorded.triangles);
        batches += static_cast<double>(recorded.batches.size());
        draws += static_cast<double>(recorded.draws);
        calls += static_cast<double>(recorded.calls);
    }
    const double processor = ProcessorSeconds() - processorStart;
    day.beforeFrame = nullptr;
    day.afterFrame = nullptr;
    const double total = Total(frames);
    const double count = std::max<double>(1.0, static_cast<double>(frames.size()));
    const double median = Percentile(frames, 0.5);
    state.counters["median_ms"] = median * 1000.0;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1000.0;
    state.counters["update_share"] = total > 0.0 ? updates / total : 0.0;
    if (!recorder) {
        // The process's processor time (every thread's) a frame: without the
        // floor's drawing, which the display run leaves out.
        state.counters["processor_ms"] = processor / count * 1000.0;
    } else {
        const double floorMedian = Percentile(floorFrames, 0.5);
        state.counters["floor_median_ms"] = floorMedian * 1000.0;
        state.counters["floor_p99_ms"] = Percentile(floorFrames, 0.99) * 1000.0;
        state.counters["ratio"] = floorMedian > 0.0 ? median / floorMedian : 0.0;
        state.counters["draws"] = draws / count;
        state.counters["calls"] = calls / count;
        state.counters["batches"] = batches / count;
        state.counters["triangles"] = triangles / count;
    }
    state.counters["customers"] =
        static_cast<double>(day.Logic().GetCustomers()->GetCustomers().size());
    state.counters["producing"] = producing;
    state.counters["stands"] = static_cast<double>(day.Logic().GetDistributors().size());
}

}  // namespace

int main(int argc, char** argv) {
    double gameSeconds = 180.0;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game-seconds") == 0 && i + 1 < argc) {
            gameSeconds = std::atof(argv[++i]);
            if (!(gameSeconds > 0.0)) {
                std::fprintf(stderr, "--game-seconds wants a number of seconds above 0\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--display") == 0) {
            std::string error;
            if (!Benchmarks::FindBenchDisplay(g_display, error)) {
                std::fprintf(stderr, "--display: %s\n", error.c_str());
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) {
        return 2;
    }
    const auto iterations = std::max<benchmark::IterationCount>(
        1, static_cast<benchmark::IterationCount>(gameSeconds / kFrameSeconds + 0.5));
    benchmark::RegisterBenchmark("BusyCafeFrame", BusyCafeFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
