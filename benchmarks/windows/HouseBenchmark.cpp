// The house building screen on SDL's offscreen OpenGL driver without a sound
// device, from the moment the last part is bought: the hundred celebration
// balloons are released one after another over the house and rise until the
// last has finished. Each iteration is one whole frame of the screen bench
// (input, the screen's update, drawing and presenting), timed in real time;
// the counters give the median and the 90th percentile of the frames in ms
// (goal: a median of at most 16.7 ms on two cores).
//
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
//     taskset -c 0,1 ./bench_windows   (with the variables above set)
//
// Option: --frames N (default 400: the frames timed), then Google Benchmark's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "benchmarks/common/BenchOptions.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIButton.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "platform/DirectInput.h"
// The game tests' bench, through the tests folder (as bench_framework finds its test game).
#include "game/support/HouseBench.h"

namespace {

using Mirabon::GUIHouseWindow;
using QuenzaEngine::TestSupport::FrameDriver;

// The house bench outside a test run: set up, driven and torn down by hand.
class HouseScene : public Mirabon::Testing::HouseBench {
public:
    HouseScene() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        SetUp();
        Mirabon::Profile& profile = CurrentProfile();
        profile.progressFlags = GUIHouseWindow::kVisitedBit;
        profile.money = 1000;
        profile.boughtUpgrades = {"porch", "roof", "pool", "garden"};
        cursor = std::make_unique<Mirabon::GUIGameCursor>();
        house = &Add(std::make_unique<GUIHouseWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                      &Menus(), Parent(), cursor.get(), nullptr));
    }
    ~HouseScene() override {
        TearDown();
        cursor.reset();
    }
    void TestBody() override {}

    // Through the greeting and the offer list to the last purchase's release.
    bool BuyTheLastPart() {
        house->Show(GameFramework::ScreenStartGameLogic);
        if (!Press([this] { return house->GetStep() == 7; })) {
            return false;
        }
        for (int step : {7, 9}) {
            Mirabon::GUITextBalloonWindow& balloon = *house->GetGirlBalloon();
            RunUntil([&] { return balloon.GetAlpha() >= 0.999f; }, 3.0);
            ClickWidget(*balloon.GetAnswerButtons()[step == 7 ? 0 : 1]);
            RunUntil([this, step] { return house->GetStep() != step; }, 3.0);
        }
        return Press([this] { return house->GetReleaseIndex() < GUIHouseWindow::kBalloonCount; });
    }
    // Whether a balloon is still released or rising.
    bool Celebrating() const {
        if (house->GetReleaseIndex() < GUIHouseWindow::kBalloonCount) {
            return true;
        }
        return std::any_of(house->GetCelebrationBalloons().begin(),
                           house->GetCelebrationBalloons().end(),
                           [](const QuenzaEngine::Model* balloon) {
                               return (balloon->GetFlags() & QuenzaEngine::ModelVisible) != 0;
                           });
    }
    void Frame() { RunFrames(1); }

private:
    bool Press(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        return done();
    }

    std::unique_ptr<Mirabon::GUIGameCursor> cursor;
    GUIHouseWindow* house = nullptr;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void HouseBalloonsRising(benchmark::State& state) {
    HouseScene scene;
    if (!scene.BuyTheLastPart()) {
        state.SkipWithError("the house did not reach its celebration");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        if (!scene.Celebrating()) {
            state.SkipWithError("the balloons ended before the iterations");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frames.push_back(took.count() * 1000.0);
    }
    if (!frames.empty()) {
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p90_ms"] = Percentile(frames, 0.9);
    }
}
}  // namespace

int main(int argc, char** argv) {
    // 400 frames at 60 a second: the releases take about 8 s of game time.
    const auto frames =
        static_cast<benchmark::IterationCount>(Benchmarks::TakeOption(argc, argv, "--frames", 400));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("HouseBalloonsRising", HouseBalloonsRising)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(frames)
        ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
