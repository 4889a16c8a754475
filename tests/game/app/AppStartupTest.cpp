// The game's start-up on the real application object: the logos, the
// introduction comic of a first start, the loading screen, and the screens
// it ends on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "game/app/GUIBackground.h"
#include "game/app/GUIGameLoadingWindow.h"
#include "game/app/GUILogosWindow.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIBackgroundLayer.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/AppHarness.h"
#include "tests/game/support/CafeFolder.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;

// The music asked for from the entry on, as "stop all" and "play track speed".
std::vector<std::string> MusicFrom(const GameFramework::Testing::AudioRecorder& audio,
                                   std::size_t from = 0) {
    // Walks the recorded entries from index from, keeps only stop-all and play-music requests, and
    // formats each one. For example, id 1 on channel 1 at speed 0.5 with fade gives "play 1 on 1
    // at 0.5"; without fade, " at once" is added.
    std::vector<std::string> music;
    // Passing the entry count taken before a step leaves out the start-up registrations, so only
    // that step's music is returned.
    for (std::size_t i = from; i < audio.entries.size(); ++i) {
        const AudioRequest& request = audio.entries[i].request;
        if (request.kind == AudioRequest::Kind::StopAllMusic) {
            music.push_back("stop all");
        } else if (request.kind == AudioRequest::Kind::PlayMusic) {
            // 64 bytes is ample for the format; snprintf truncates rather than overflows.
            char text[64];
            std::snprintf(text, sizeof text, "play %d on %d at %.1f%s", request.id, request.channel,
                          request.speed, request.fade ? "" : " at once");
            music.push_back(text);
        }
    }
    return music;
}

// Whether the keeper holds the shader user: a missing one answers the default.
bool HasShader(const GameTools::DataKeeper& keeper, const std::string& name) {
    // This rests on the keeper answering one shared default for every name it lacks, so any other
    // answer means the name is held.
    return keeper.GetShaderUser(name) != keeper.GetShaderUser("no/such/shader");
}

TEST(AppStartupTest, LogosFadeInTurnAndTheMakersSoundComesWithItsLogo) {
    // Two publisher logos plus the maker's logo; at 0.05 s a frame, 20 frames make one second.
    AppHarness app({.publisherLogos = {0, 2}, .frameSeconds = 0.05});
    auto* logos = dynamic_cast<GUILogosWindow*>(app.Game().Screen("logos"));
    ASSERT_NE(logos, nullptr);
    ASSERT_EQ(logos->GetLogos().size(), 3u);
    // The first logo has the highest layer, so it sits above the later ones until it has gone.
    EXPECT_EQ(logos->GetLogos()[0]->layer, 109);
    EXPECT_EQ(logos->GetLogos()[1]->layer, 107);
    EXPECT_EQ(logos->GetLogos()[2]->layer, 100);
    const QuenzaEngine::GUIWindow* first = logos->GetLogos()[0];

    // Frame n ends n x 0.05 s after the logos were shown.
    struct Sample {
        int frame;
        float firstAlpha;
        bool firstShown;
    };
    // Only the frames between samples are run, so the frames add up to each sample's number.
    int frame = 0;
    // The logo is fully shown at 1 s and 2 s, half faded at 2.5 s, and hidden at 3 s. That fits a
    // linear fade over its last second.
    for (const Sample& sample : {Sample{20, 1.0f, true}, Sample{40, 1.0f, true},
                                 Sample{50, 0.5f, true}, Sample{60, 0.0f, false}}) {
        app.Run(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(first->GetAlpha(), sample.firstAlpha, 0.01f) << sample.frame;
        EXPECT_EQ((first->flags & QuenzaEngine::GUIWindowShown) != 0, sample.firstShown)
            << sample.frame;
    }
    // The publisher logos play no sound.
    EXPECT_TRUE(app.Audio().PlayedSounds().empty());
    // The second publisher logo takes three seconds more; the maker's logo is
    // current from the frame after it has gone, and its sound with it.
    app.Run(59);
    EXPECT_TRUE(app.Audio().PlayedSounds().empty());
    // Frame 120, six seconds in, is the second logo's last frame and still silent.
    app.Run(1);
    EXPECT_TRUE(app.Audio().PlayedSounds().empty());
    // Frame 121: the maker's logo has become current, and sound 0 with it.
    app.Run(1);
    EXPECT_EQ(app.Audio().PlayedSounds(), std::vector<int>{0});
    // No handler has opened a screen yet.
    EXPECT_TRUE(app.Trace().empty());
    // About three seconds a logo in all.
    ASSERT_TRUE(app.RunUntil([&] { return app.Game().Screen("logos")->GetResultCode() == 1; }));
    EXPECT_NEAR(app.Seconds(), 9.0, 0.2);
    // The maker's sound played only once.
    EXPECT_EQ(app.Audio().PlayedSounds(), std::vector<int>{0});
}

TEST(AppStartupTest, WithoutAnyLogoTheScreenIsDoneAtOnce) {
    // With no maker's logo and both logo pictures removed, no logo is built at all.
    AppHarness app(
        {.makerLogo = false, .frameSeconds = 0.05, .adjust = [](const CafeFolder& folder) {
             RemoveDataFiles(folder, {"ui\\textures\\corvel_logo_big.jpg",
                                      "ui\\textures\\publishers\\0_logo_big.jpg"});
         }});
    ASSERT_TRUE(dynamic_cast<GUILogosWindow&>(*app.Game().Screen("logos")).GetLogos().empty());
    // One frame is enough for the screen to finish with result 1.
    app.Run(1);
    EXPECT_EQ(app.Game().Screen("logos")->GetResultCode(), 1);
    app.Run(1);
    // With no logo shown, the maker's sound never plays.
    EXPECT_TRUE(app.Audio().PlayedSounds().empty());
}

TEST(AppStartupTest, FirstStartPlaysTheComicBetweenTheLogosAndTheLoading) {
    AppHarness app;
    // A fresh profile means a first start, so the comic is made.
    EXPECT_TRUE(app.Game().IsIntroductionAlive());
    EXPECT_TRUE(HasShader(*app.Game().InterfaceData(), "ui/comics/accepted"))
        << "the comic's list loads at once";
    // Entries before this index are start-up registrations; MusicFrom skips them.
    const std::size_t registered = app.Audio().entries.size();
    ASSERT_TRUE(app.RunUntil([&] { return !MusicFrom(app.Audio(), registered).empty(); }));
    // The comic stops all music and plays track 1 on channel 1 at speed 0.5.
    EXPECT_EQ(MusicFrom(app.Audio(), registered),
              (std::vector<std::string>{"stop all", "play 1 on 1 at 0.5"}));
    EXPECT_TRUE(app.Game().Cursor()->IsVisible());
    EXPECT_TRUE(app.Trace().empty()) << "the logos' handler opens no loading";

    const std::size_t comic = app.Audio().entries.size();
    // Setting the result by hand ends the comic without playing it through.
    app.Game().Screen("introduction")->SetResultCode(1);
    // One frame lets the handler react: the introduction's handler opens loading, recorded with
    // opener 27.
    app.Run(1);
    ASSERT_EQ(app.Trace().size(), 1u);
    EXPECT_EQ(app.Trace()[0].handler, "introduction");
    EXPECT_EQ(app.Trace()[0].shown, "loading");
    EXPECT_EQ(app.Trace()[0].opener, 27);
    EXPECT_EQ(MusicFrom(app.Audio(), comic),
              (std::vector<std::string>{"stop all", "play 0 on 0 at 1.0"}));
    // The cursor is hidden while loading and visible again once the welcome screen shows.
    EXPECT_FALSE(app.Game().Cursor()->IsVisible());

    ASSERT_TRUE(app.RunUntilShown("welcome"));
    EXPECT_EQ(app.Trace().back().opener, 3);
    // The comic is gone once loading has finished.
    EXPECT_FALSE(app.Game().IsIntroductionAlive());
    EXPECT_TRUE(app.Game().Cursor()->IsVisible());
}

// The menu background's layer names.
std::vector<std::string> BackgroundLayers(AppHarness& app) {
    // Layer names in the order the background holds them.
    std::vector<std::string> names;
    for (const auto& layer : app.Game().Background()->GetLayers()) {
        names.push_back(layer->GetName());
    }
    return names;
}

TEST(AppStartupTest, LaterStartLoadsAfterTheLogosToTheMainMenu) {
    // A returning player gets no comic, so the comic's shader list is never loaded.
    AppHarness app({.returningPlayer = true});
    EXPECT_FALSE(app.Game().IsIntroductionAlive());
    EXPECT_FALSE(HasShader(*app.Game().InterfaceData(), "ui/comics/accepted"));
    const std::size_t registered = app.Audio().entries.size();
    // Here the logos' handler opens loading directly, with opener 2.
    ASSERT_TRUE(app.RunUntilShown("loading"));
    EXPECT_EQ(app.Trace().back().handler, "logos");
    EXPECT_EQ(app.Trace().back().opener, 2);
    // Track 0 plays on channel 0 at speed 0.5, where the comic route uses speed 1.0.
    EXPECT_EQ(MusicFrom(app.Audio(), registered),
              (std::vector<std::string>{"stop all", "play 0 on 0 at 0.5"}));
    // The background's basic layer only, until the loading is done; its
    // front widget above the two layers described, and 20 more.
    EXPECT_EQ(BackgroundLayers(app), std::vector<std::string>{"sky"});
    EXPECT_EQ(app.Game().Background()->GetFrontWindow()->layer, 2 + 3 + 20);
    // Loading hands over to the main menu with opener 3, as it does on the comic route.
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    EXPECT_EQ(app.Trace().back().opener, 3);
    // The "band" layer is added only once loading is done.
    EXPECT_EQ(BackgroundLayers(app), (std::vector<std::string>{"sky", "band"}));
}

// The engine starts in 1024 x 768 at 32 bits with the program's icon 101.
TEST(AppStartupTest, TheEngineStartsInTheGamesModeWithItsIcon) {
    AppHarness app({.returningPlayer = true});
    // The settings the game fills in for the engine before it starts.
    const QuenzaEngine::EngineSettings settings = app.Game().FilledEngineSettings();
    EXPECT_EQ(settings.defaultVideoMode, "1024x768x32");
    EXPECT_EQ(settings.iconResourceId, 101);
}

// Cheat mode's help: the framework's banner, then the game's keys.
TEST(AppStartupTest, TheCheatHelpListsTheGamesKeysAfterTheBanner) {
    AppHarness app({.returningPlayer = true});
    app.Game().PrintCheatModeHelp();
    const std::string rule(39, '-');
    const std::string log = app.LogText();
    // The game's lines are looked for only after the framework's last banner line.
    std::size_t at = log.find("- Console command \"g_disable_cheats\" - cheat mode off");
    ASSERT_NE(at, std::string::npos) << log;
    for (const std::string& line : {rule,
                                    std::string("- Press in start game screen"),
                                    std::string("- \"F1\" - add $1000"),
                                    std::string("- \"F1\" + \"LEFT SHIFT\" - subtract $1000"),
                                    std::string("- \"F2\" - add $100"),
                                    std::string("- \"F2\" + \"LEFT SHIFT\" - subtract $100"),
                                    std::string("- \"F3\" - add $10"),
                                    std::string("- \"F3\" + \"LEFT SHIFT\" - subtract $10"),
                                    std::string("- \"F4\" - add 100 points of qualification"),
                                    std::string("- \"F4\" + \"LEFT SHIFT\" - subtract 100 "
                                                "points of qualification"),
                                    std::string("- \"F5\" - add 10 points of qualification"),
                                    std::string("- \"F5\" + \"LEFT SHIFT\" - subtract 10 "
                                                "points of qualification"),
                                    std::string("- \"F6\" - set maximal mood"),
                                    std::string("- \"F6\" + \"LEFT SHIFT\" - set minimal mood"),
                                    rule,
                                    std::string("- Press in game play"),
                                    std::string("- \"F9\" - add extra 20 seconds for day time"),
                                    std::string("- \"F10\" - day complete"),
                                    rule,
                                    std::string("- Use \"Page Up\" to see remainder cheats")}) {
        // Each line is searched for from just past the previous match, so the lines must appear in
        // this order, though not next to each other. Starting at at + 1 makes each of the three
        // rule lines match a later copy.
        const std::size_t next = log.find(line, at + 1);
        ASSERT_NE(next, std::string::npos) << line;
        at = next;
    }
}

// The loading waits for its title to print, then loads a step a frame; the
// bar's frame and the percentage follow the keeper's progress.
TEST(AppStartupTest, LoadingStepsOnlyOnceItsTitleHasPrinted) {
    AppHarness app({.returningPlayer = true});
    ASSERT_TRUE(app.RunUntilShown("loading"));
    auto* loading = dynamic_cast<GUIGameLoadingWindow*>(app.Game().Screen("loading"));
    ASSERT_NE(loading, nullptr);
    GameTools::DataKeeper* keeper = app.Game().InterfaceData();
    const QuenzaEngine::AnimationControl* bar = loading->GetProgressAnimation();
    ASSERT_NE(bar, nullptr);
    // The bar's frames are numbered from 0, so with 11 frames a progress of 0.5 puts it at frame
    // 5.
    const float lastFrame = static_cast<float>(bar->GetFrameCount() - 1);
    GUITools::GUITextControl* text =
        loading->GetTextControl("window_game_loading/loading_progress/text");
    GUITools::GUITextControl* title = loading->GetTitle();
    ASSERT_NE(title, nullptr);

    bool sawHalf = false;
    int framesBeforeTitle = 0;
    while (app.Shown() == "loading") {
        // Sampled before the frame, so the step check below applies to frames that started without
        // a printed title.
        const bool titleDone = title->IsShown() && title->IsPrintingDone();
        const unsigned stepBefore = keeper->GetLoadStep();
        ASSERT_TRUE(app.Run());
        if (!titleDone) {
            ++framesBeforeTitle;
            // A frame that starts before the title is fully printed must leave the keeper at step
            // 0.
            EXPECT_EQ(keeper->GetLoadStep(), 0u) << "loading before the title has printed";
        }
        // Only frames that advanced a step and stayed on loading are checked.
        if (app.Shown() != "loading" || stepBefore == keeper->GetLoadStep()) {
            continue;
        }
        const float progress = keeper->GetProgress();
        EXPECT_NEAR(bar->GetPosition(), progress * lastFrame, 0.001f);
        // The percentage is truncated: a progress of 0.507 reads "50".
        const std::wstring percent = std::to_wstring(static_cast<unsigned>(progress * 100.0f));
        std::wstring shown;
        for (const std::wstring& line : text->GetLines()) {
            shown += line;
        }
        // Text lines are joined, so the percentage may sit on any line as long as it ends the
        // text, e.g. " 50%".
        EXPECT_TRUE(shown.ends_with(L" " + percent + L"%"))
            << std::string(shown.begin(), shown.end());
        // Confirms the loading passed through a step near the half, within 0.006.
        sawHalf = sawHalf || std::abs(progress - 0.5f) < 0.006f;
    }
    // More than one frame passes before the title has printed, so the wait is real.
    EXPECT_GT(framesBeforeTitle, 1);
    EXPECT_TRUE(sawHalf);
    // When loading is done the bar rests on its last frame.
    EXPECT_FLOAT_EQ(bar->GetPosition(), lastFrame);
    EXPECT_EQ(app.Shown(), "main_menu");
}

TEST(AppStartupTest, FreshConfigurationHoldsTheGamesDefaultVolumes) {
    AppHarness app;
    app.Run(1);
    EXPECT_FLOAT_EQ(app.Game().Audio()->GetMusicVolume(), 0.32f);
    EXPECT_FLOAT_EQ(app.Game().Audio()->GetSoundVolume(), 0.26f);
    // The engine saves the configuration when the game ends.
    app.Restart();
    const std::string ini =
        QuenzaEngine::TestSupport::FrameDriver::ReadLogFile(app.PerUserFolder() / "Mirabon.ini");
    // The file stores the volumes with six decimals.
    EXPECT_NE(ini.find("g_music_volume 0.320000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("g_sound_volume 0.260000"), std::string::npos) << ini;
}

}  // namespace
}  // namespace Mirabon::Testing
