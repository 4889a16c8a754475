// The frames of a whole run at 1024 x 768, drawn with OpenGL on SDL's
// offscreen driver: the main menu, the start-of-day screen after day 1 and
// the café during day 2. The pilot stops for a look at each screen (it holds
// its next act until the screen has settled); each frame is compared with its
// golden image. After the last one the player closes the window: the run
// passes the first start's checks up to there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "framework/testgame/TestGame.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/app/Game.h"
#include "game/gameplay/GameLogic.h"
#include "tests/e2e/RunChecks.h"
#include "tests/engine/gui/FrameDriver.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

// A frame to keep: when it is due, and the frames the screen gets to settle
// before it is taken.
struct Shot {
    std::string name;
    std::function<bool()> due;
    int settleFrames = 0;
    bool taken = false;
};

// Hands each frame on to the autopilot, except while it looks at a screen:
// once a shot is due it waits for the pilot's last act to be done, then
// holds the pilot's input for the settling frames and takes the frame.
class Photographer : public RunPilot {
public:
    Photographer(PlayedRun& played, std::vector<Shot>& shots) : played(played), shots(shots) {}

    void BeforeFrame() override {
        if (std::all_of(shots.begin(), shots.end(), [](const Shot& shot) { return shot.taken; })) {
            // Seen enough: the player closes the window.
            if (!closing) {
                closing = true;
                QuenzaEngine::TestSupport::FrameDriver::RequestClose();
            }
            return;
        }
        if (holding) {
            --framesLeft;
            return;
        }
        if (due != nullptr && played.pilot.IsBetweenActs()) {
            holding = true;
            framesLeft = due->settleFrames;
            return;
        }
        played.pilot.BeforeFrame();
    }

    void AfterFrame() override {
        played.pilot.AfterFrame();
        if (holding && framesLeft <= 0) {
            Take(*due);
            due->taken = true;
            due = nullptr;
            holding = false;
            return;
        }
        if (due == nullptr) {
            for (Shot& shot : shots) {
                if (!shot.taken && shot.due()) {
                    due = &shot;
                    break;
                }
            }
        }
    }

private:
    void Take(const Shot& shot) {
        Image captured;
        QuenzaEngine::RenderSystem::GetInstance()->CaptureScreen(captured);
        Image frame;
        captured.ConvertBits(24, &frame);
        ASSERT_EQ(frame.GetWidth(), 1024u);
        ASSERT_EQ(frame.GetHeight(), 768u);
        QuenzaEngine::TestSupport::ExpectFrameMatchesGolden(
            frame, fs::path(QUENZA_TEST_DIR) / "e2e/golden" / shot.name,
            [this](const std::vector<std::uint8_t>& bytes) {
                QuenzaEngine::TestSupport::WriteNative(played.run.GameFolder() / "data/golden.png",
                                                       bytes);
                return std::string("data\\golden.png");
            });
    }

    PlayedRun& played;
    std::vector<Shot>& shots;
    Shot* due = nullptr;
    bool holding = false;
    int framesLeft = 0;
    bool closing = false;
};

// Whether the last screens of the trace are these, the newest last.
bool LastScreens(const WholeGameRun& run, std::initializer_list<std::string> list) {
    const std::vector<std::string> names(list);
    const std::vector<ShownScreen>& trace = run.Trace();
    if (trace.size() < names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (trace[trace.size() - names.size() + i].screen != names[i]) {
            return false;
        }
    }
    return true;
}

TEST(RunGoldenTest, TheMainMenuTheStartOfDayAndTheCafeMatchTheGoldenImages) {
    PlayedRun played(RunOptions{.seed = 1000, .openGL = true});
    WholeGameRun& run = played.run;
    // Frames of day 2 played after its lesson.
    int freePlay = 0;
    run.WatchFrames([&] {
        const Game* game = run.RunningGame();
        const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr;
        const GameFramework::Tutorial* lessons =
            game != nullptr ? game->GetTutorialLessons() : nullptr;
        // The coffee lesson's last tip has been shown and has ended.
        const bool lessonOver =
            lessons != nullptr && !lessons->IsActive() && played.pilot.Log().tips.size() == 22;
        if (day != nullptr && day->GetState() == GameFramework::GameLogicBase::Running &&
            played.clock.DayTimes().size() == 1 && lessonOver) {
            ++freePlay;
        }
    });
    std::vector<Shot> shots = {
        {"run_main_menu.png", [&] { return LastScreens(run, {"GUIMainMenuWindow"}); }, 45},
        {"run_start_of_day.png",
         [&] {
             return LastScreens(run, {"GUIUpgradeWindow", "GUIStartGameLogicWindow"});
         },
         120},
        {"run_cafe_day_two.png", [&] { return freePlay >= 30 * 20; }, 0},
    };
    Photographer photographer(played, shots);
    played.Play(&photographer);
    ExpectFirstDaySaved(played);
    // Closed in the middle of day 2, after its lesson.
    std::vector<Shown> screens = FirstStartScreens();
    screens.resize(20);
    EXPECT_EQ(Screens(run), screens) << run.TraceText();
    EXPECT_EQ(played.pilot.Log().tips.size(), 22u);
    for (const Shot& shot : shots) {
        EXPECT_TRUE(shot.taken) << shot.name;
    }
}

}  // namespace
}  // namespace Mirabon::EndToEnd
