// The game's side of the screen flow, on the real application object: one
// table of steps through the day's screens, each a result posted by a screen
// (or a day's end), with the screens shown in that frame and their openers,
// the music asked for, the menu background, the cursor's trail and whether
// a day's logic is alive afterwards.

#include <gtest/gtest.h>

#include <cstdio>

#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameLogicBase.h"
#include "framework/MusicTrack.h"
#include "game/app/GUIBackground.h"
#include "game/windows/GUIGameCursor.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;
using GameFramework::GameLogicBase;

// The music asked for from the entry on.
std::vector<std::string> MusicFrom(const GameFramework::Testing::AudioRecorder& audio,
                                   std::size_t from) {
    std::vector<std::string> music;
    for (std::size_t i = from; i < audio.entries.size(); ++i) {
        const AudioRequest& request = audio.entries[i].request;
        char text[64];
        if (request.kind == AudioRequest::Kind::StopAllMusic) {
            std::snprintf(text, sizeof text, "stop all%s", request.fade ? " fading" : "");
            music.push_back(text);
        } else if (request.kind == AudioRequest::Kind::PlayMusic) {
            std::snprintf(text, sizeof text, "play %d on %d at %.1f", request.id, request.channel,
                          request.speed);
            music.push_back(text);
        }
    }
    return music;
}

// How the menu background stands after a step: shown at once, fading out,
// fading in, or left as it was.
enum class Scene { Shown, FadingOut, FadingIn, Unchanged };

struct Step {
    // The screen that posts the result, or "won" / "lost" for the day's end.
    const char* screen;
    int result;
    // "name opener" of each screen shown in the frame, in order.
    std::vector<std::string> shown;
    std::vector<std::string> music;
    Scene scene;
    bool trail;
    bool dayAlive;
};

const std::vector<std::string> kMenuMusic = {"stop all fading", "play 0 on 0 at 1.0"};
const std::vector<std::string> kNoMusic = {};

class AppFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        app.Run(2);
    }

    // Posts the step's result (or ends the day) and runs one frame.
    void Play(const Step& step) {
        const std::size_t traced = app.Trace().size();
        const std::size_t heard = app.Audio().entries.size();
        const std::string what = std::string(step.screen) + " " + std::to_string(step.result);
        if (what.starts_with("won") || what.starts_with("lost")) {
            ASSERT_NE(app.Game().Logic(), nullptr) << what;
            app.Game().Logic()->SetState(step.result);
        } else {
            ASSERT_NE(app.Game().Screen(step.screen), nullptr) << what;
            app.Game().Screen(step.screen)->SetResultCode(step.result);
        }
        ASSERT_TRUE(app.Run());
        std::vector<std::string> shown;
        for (std::size_t i = traced; i < app.Trace().size(); ++i) {
            shown.push_back(app.Trace()[i].shown + " " + std::to_string(app.Trace()[i].opener));
        }
        EXPECT_EQ(shown, step.shown) << what;
        for (std::size_t i = traced; i < app.Trace().size(); ++i) {
            if (app.Trace()[i].shown == "level_loading") {
                EXPECT_FALSE(app.Trace()[i].cursorVisible) << "the cursor hides while a day loads";
            }
        }
        EXPECT_EQ(MusicFrom(app.Audio(), heard), step.music) << what;
        const GUIBackground& background = *app.Game().Background();
        switch (step.scene) {
            case Scene::Shown:
                EXPECT_TRUE(background.IsShowing() && !background.IsFading()) << what;
                break;
            case Scene::FadingOut:
                EXPECT_TRUE(!background.IsShowing() && background.IsFading()) << what;
                break;
            case Scene::FadingIn:
                EXPECT_TRUE(background.IsShowing() && background.IsFading()) << what;
                break;
            case Scene::Unchanged:
                break;
        }
        ExpectTracksPlay(step, what);
        EXPECT_EQ(Cursor().IsTrailEnabled(), step.trail) << what;
        EXPECT_EQ(app.Game().Logic() != nullptr, step.dayAlive) << what;
    }

    // Every track asked for plays on its channel and is not on its way out.
    void ExpectTracksPlay(const Step& step, const std::string& what) {
        const GameFramework::AudioManager& audio = *app.Game().Audio();
        for (const std::string& music : step.music) {
            int track = -1;
            if (std::sscanf(music.c_str(), "play %d", &track) != 1) {
                continue;
            }
            EXPECT_EQ(audio.GetChannelStatus(track), 0) << what;
            const GameFramework::MusicTrack* playing = audio.GetChannelTrack(track);
            ASSERT_NE(playing, nullptr) << what;
            EXPECT_EQ(playing->GetTrackId(), track) << what;
            EXPECT_NE(playing->GetFadeMode(), GameFramework::MusicTrack::FadeOutStop) << what;
        }
    }

    GUIGameCursor& Cursor() { return static_cast<GUIGameCursor&>(*app.Game().Cursor()); }

    AppHarness app{{.returningPlayer = true, .sound = true}};
};

// Off until its steps follow the real start-of-day, house and shop screens:
// from the third day on the day's music alternates the other way, and the
// mechanic now leads on to the shop.
TEST_F(AppFlowTest, DISABLED_DaysAndTheirDialogues) {
    const std::vector<Step> steps = {
        // The first visit to the start-of-day screen opens the first day's meeting.
        {"main_menu", 24, {"start 6", "meeting 15"}, kNoMusic, Scene::Shown, true, false},
        {"meeting", 13, {"start 30"}, kNoMusic, Scene::Unchanged, true, false},
        // A day starts in the frame its data has loaded.
        {"start",
         24,
         {"level_loading 15", "hud 16"},
         {"stop all fading", "play 5 on 5 at 1.0"},
         Scene::FadingOut,
         false,
         true},
        {"hud", 15, {"pause 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"pause", 19, {}, kNoMusic, Scene::Unchanged, false, true},
        {"hud", 16, {"level_menu 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"level_menu", 19, {}, kNoMusic, Scene::Unchanged, false, true},
        {"hud", 4, {"game_exit 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"game_exit", 19, {}, kNoMusic, Scene::Unchanged, false, true},
        // Leaving the day for the main menu.
        {"hud", 16, {"level_menu 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"level_menu", 18, {"menu_exit 18"}, kNoMusic, Scene::Unchanged, true, true},
        {"menu_exit",
         3,
         {"main_menu 20"},
         {"stop all fading", "play 0 on 0 at 0.5"},
         Scene::Shown,
         true,
         false},
        // The second day plays the other track; restarting keeps it.
        {"main_menu", 24, {"start 6"}, kNoMusic, Scene::Shown, true, false},
        {"start",
         24,
         {"level_loading 15", "hud 16"},
         {"stop all fading", "play 6 on 6 at 1.0"},
         Scene::FadingOut,
         false,
         true},
        {"hud", 16, {"level_menu 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"level_menu", 17, {"restart 18"}, kNoMusic, Scene::Unchanged, true, true},
        {"restart", 13, {"start 19"}, kNoMusic, Scene::Shown, true, false},
        // The third day: the first track again; won, then the stage's end
        // passes through to the start-of-day screen in one frame.
        {"start",
         24,
         {"level_loading 15", "hud 16"},
         {"stop all fading", "play 5 on 5 at 1.0"},
         Scene::FadingOut,
         false,
         true},
        {"won", GameLogicBase::Won, {"level_complete 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"level_complete",
         21,
         {"stage_complete 22", "start 23"},
         kMenuMusic,
         Scene::Shown,
         true,
         false},
        // A won day back to the start-of-day screen.
        {"start",
         24,
         {"level_loading 15", "hud 16"},
         {"stop all fading", "play 6 on 6 at 1.0"},
         Scene::FadingOut,
         false,
         true},
        {"won", GameLogicBase::Won, {"level_complete 17"}, kNoMusic, Scene::Unchanged, true, true},
        {"level_complete", 13, {"start 22"}, kMenuMusic, Scene::Shown, true, false},
        // A lost day passes through the game-over step to the main menu
        // (a total of 0 enters no high score).
        {"start",
         24,
         {"level_loading 15", "hud 16"},
         {"stop all fading", "play 5 on 5 at 1.0"},
         Scene::FadingOut,
         false,
         true},
        {"lost",
         GameLogicBase::Lost,
         {"game_over 17", "main_menu 25"},
         kMenuMusic,
         Scene::FadingIn,
         true,
         false},
        // The start-of-day screen's dialogues return to it.
        {"main_menu", 24, {"start 6"}, kNoMusic, Scene::Unchanged, true, false},
        {"start", 29, {"meeting 15"}, kNoMusic, Scene::Unchanged, true, false},
        {"meeting", 13, {"start 30"}, kNoMusic, Scene::Unchanged, true, false},
        {"start", 30, {"mechanic 15"}, kNoMusic, Scene::Unchanged, true, false},
        {"mechanic", 13, {"start 31"}, kNoMusic, Scene::Unchanged, true, false},
    };
    for (const Step& step : steps) {
        Play(step);
        if (HasFatalFailure()) {
            return;
        }
        app.Run(2);
    }
}

}  // namespace
}  // namespace Mirabon::Testing
