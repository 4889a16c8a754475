// The game's side of the screen flow, on the real application object: one
// table of steps through the days and the screens between them, each a
// result posted by a screen (or a day's end, or nothing where a screen
// passes a result on), with the screens shown in that frame and their openers,
// the music asked for, the menu background, the cursor's trail and whether
// a day's logic is alive afterwards.

#include <gtest/gtest.h>

#include <cstdio>

#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GUIScreenBases.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/MusicTrack.h"
#include "game/app/GUIBackground.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/HouseBackground.h"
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
    // The screen that posts the result, "won" / "lost" for the day's end, or
    // "" for the next frame after the step before, with nothing posted (the
    // screen shown last passes a result on).
    const char* screen;
    int result;
    // "name opener" of each screen shown in the step's frames, in order.
    std::vector<std::string> shown;
    std::vector<std::string> music;
    Scene scene;
    bool trail;
    bool dayAlive;
};

const std::vector<std::string> kMenuMusic = {"stop all fading", "play 0 on 0 at 1.0"};
const std::vector<std::string> kNoMusic = {};

std::vector<std::string> TrackMusic(int track) {
    return {"stop all fading",
            "play " + std::to_string(track) + " on " + std::to_string(track) + " at 1.0"};
}

// The start-of-day screen's play: the day loads and starts in the same frame
// on its track, the menu background fading out, the cursor's trail off.
Step DayStarts(int track) {
    return {"start", 24,  {"level_loading 15", "hud 16"}, TrackMusic(track), Scene::FadingOut,
            false,   true};
}

// A screen between the days that the start-of-day screen opens or that
// returns to it: the day's logic is gone and the trail is on.
Step BetweenDays(const char* screen, int result, std::vector<std::string> shown,
                 std::vector<std::string> music = kNoMusic) {
    return {screen, result, std::move(shown), std::move(music), Scene::Unchanged, true, false};
}

const Step kFirstPlay = {"main_menu", 24,   {"start 6", "meeting 15"}, kNoMusic, Scene::Shown,
                         true,        false};
const Step kMeetingDone = BetweenDays("meeting", 13, {"start 30"});

// A result of a screen over the running day.
Step InTheDay(const char* screen, int result, std::vector<std::string> shown, bool trail) {
    return {screen, result, std::move(shown), kNoMusic, Scene::Unchanged, trail, true};
}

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
        const std::string what = *step.screen == '\0'
                                     ? std::string("the frame after")
                                     : std::string(step.screen) + " " + std::to_string(step.result);
        if (what.starts_with("won") || what.starts_with("lost")) {
            ASSERT_NE(app.Game().Logic(), nullptr) << what;
            app.Game().Logic()->SetState(step.result);
        } else if (*step.screen != '\0') {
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

    // Runs the steps in order, a few frames apart (the next frame for a
    // step that posts nothing).
    void PlayAll(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Play(steps[i]);
            if (HasFatalFailure()) {
                return;
            }
            if (i + 1 < steps.size() && *steps[i + 1].screen != '\0') {
                app.Run(2);
            }
        }
    }

    Profile& CurrentProfile() {
        return *static_cast<Profile*>(app.Game().Profiles()->GetCurrentProfile());
    }

    AppHarness app{{.returningPlayer = true, .sound = true}};
};

TEST_F(AppFlowTest, DaysAndTheirDialogues) {
    PlayAll({
        // The first visit to the start-of-day screen opens the first day's meeting.
        kFirstPlay,
        kMeetingDone,
        // A day starts in the frame its data has loaded.
        DayStarts(5),
        InTheDay("hud", 15, {"pause 17"}, true),
        InTheDay("pause", 19, {}, false),
        InTheDay("hud", 16, {"level_menu 17"}, true),
        InTheDay("level_menu", 19, {}, false),
        InTheDay("hud", 4, {"game_exit 17"}, true),
        InTheDay("game_exit", 19, {}, false),
        // Leaving the day for the main menu.
        InTheDay("hud", 16, {"level_menu 17"}, true),
        InTheDay("level_menu", 18, {"menu_exit 18"}, true),
        {"menu_exit",
         3,
         {"main_menu 20"},
         {"stop all fading", "play 0 on 0 at 0.5"},
         Scene::Shown,
         true,
         false},
        // The second day plays the other track. Restarting it keeps that
        // track up to the start-of-day screen, which starts the day again at
        // once: the third day, on the first track.
        {"main_menu", 24, {"start 6"}, kNoMusic, Scene::Shown, true, false},
        DayStarts(6),
        InTheDay("hud", 16, {"level_menu 17"}, true),
        InTheDay("level_menu", 17, {"restart 18"}, true),
        {"restart", 13, {"start 19"}, kNoMusic, Scene::Shown, true, false},
        {"", 0, {"level_loading 15", "hud 16"}, TrackMusic(5), Scene::FadingOut, false, true},
        // Won, then the stage's end passes through to the start-of-day screen
        // in one frame.
        InTheDay("won", GameLogicBase::Won, {"level_complete 17"}, true),
        {"level_complete",
         21,
         {"stage_complete 22", "start 23"},
         kMenuMusic,
         Scene::Shown,
         true,
         false},
        // A won day: the start-of-day screen passes on to the day's results,
        // which return to it.
        DayStarts(6),
        InTheDay("won", GameLogicBase::Won, {"level_complete 17"}, true),
        {"level_complete", 13, {"start 22"}, kMenuMusic, Scene::Shown, true, false},
        BetweenDays("", 0, {"day_complete 15"}),
        BetweenDays("day_complete", 13, {"start 29"}),
        // A lost day passes through the game-over step to the main menu
        // (a total of 0 enters no high score).
        DayStarts(5),
        {"lost",
         GameLogicBase::Lost,
         {"game_over 17", "main_menu 25"},
         kMenuMusic,
         Scene::FadingIn,
         true,
         false},
        // The start-of-day screen's dialogues return to it; the mechanic's
        // visit leads on to the shop.
        BetweenDays("main_menu", 24, {"start 6"}),
        BetweenDays("start", 29, {"meeting 15"}),
        BetweenDays("meeting", 13, {"start 30"}),
        BetweenDays("start", 30, {"mechanic 15"}),
        BetweenDays("mechanic", 13, {"start 31", "upgrade 15"}, TrackMusic(4)),
        BetweenDays("upgrade", 13, {"start 28"}, kMenuMusic),
        BetweenDays("start", 25, {"house 15"}, TrackMusic(3)),
        BetweenDays("house", 13, {"start 26"}, kMenuMusic),
        BetweenDays("start", 32, {"reset_profile 15"}),
        BetweenDays("reset_profile", 13, {"start 33"}),
    });
}

// The house screen stands on the sample data's house: its pictures and the
// layers that its upgrades reveal.
TEST_F(AppFlowTest, TheHouseScreenShowsTheSampleHouse) {
    PlayAll({kFirstPlay, kMeetingDone, BetweenDays("start", 25, {"house 15"}, TrackMusic(3))});
    const auto& house = dynamic_cast<GUIHouseWindow&>(*app.Game().Screen("house"));
    EXPECT_FALSE(house.GetHouse().GetPictures().empty());
    EXPECT_FALSE(house.GetHouse().GetUpgradeLayers().empty());
}

// The credits' end enters the days worked plus one for the player and
// opens the high scores on that entry; once the table is full of higher
// scores the entry is dropped and the high scores open on none.
TEST_F(AppFlowTest, TheFinalScreenEntersTheDaysPlusOne) {
    const Step toFinal = BetweenDays("start", 31, {"final 15"}, TrackMusic(2));
    const Step finalDone = BetweenDays("final", 10, {"high_scores 32"}, kMenuMusic);
    const auto& scores =
        dynamic_cast<GameFramework::GUIHighScoresWindowBase&>(*app.Game().Screen("high_scores"));
    PlayAll({kFirstPlay, kMeetingDone, toFinal});
    CurrentProfile().daysCompleted = 41;
    PlayAll({finalDone});
    ASSERT_NE(scores.GetHighlightedEntry(), nullptr);
    EXPECT_EQ(scores.GetHighlightedEntry()->score, 42u);
    EXPECT_EQ(scores.GetHighlightedEntry()->name, L"Ann");
    EXPECT_EQ(scores.GetHighlightedEntry()->key, CurrentProfile().resultKey);

    PlayAll({BetweenDays("high_scores", 3, {"main_menu 7"}),
             BetweenDays("main_menu", 24, {"start 6"}), toFinal});
    for (int i = 0; i < 10; ++i) {
        app.Game().HighScores()->AddScore(L"Bea", CurrentProfile().resultKey, 100);
    }
    PlayAll({finalDone});
    EXPECT_EQ(scores.GetHighlightedEntry(), nullptr);
}

}  // namespace
}  // namespace Mirabon::Testing
