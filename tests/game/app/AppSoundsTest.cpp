// The sounds and music the game registers at start-up.

#include <gtest/gtest.h>

#include <set>

#include "engine/gui/GUIManager.h"
#include "engine/sound/GUISoundManager.h"
#include "engine/sound/Sound.h"
#include "framework/AudioManager.h"
#include "tests/game/support/AppHarness.h"
#include "tests/game/support/CafeFolder.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;

TEST(AppSoundsTest, EffectsAreRegisteredInIdOrderWithTheWindowsBeforeTheSlider) {
    // The harness runs with a sound device, so effects and widget sounds are both registered.
    AppHarness app({.sound = true});
    std::vector<int> ids;
    // Requests come back in the order they were made, so ids collects the registration order.
    for (const AudioRequest& request : app.Audio().Requests(AudioRequest::Kind::AddSound)) {
        ids.push_back(request.id);
        // Ids 1, 6, 7 and 8 must loop, and every other id must not.
        const std::set<int> looping = {1, 6, 7, 8};
        // Only ids 19 and 21 are preloaded.
        const std::set<int> preloaded = {19, 21};
        EXPECT_EQ(request.loop, looping.count(request.id) == 1) << request.id;
        EXPECT_EQ(request.preload, preloaded.count(request.id) == 1) << request.id;
    }
    // Id 2 comes before id 1, and every later id follows in rising order, 30 effects in all.
    std::vector<int> expected = {0, 2, 1};
    for (int id = 3; id < 30; ++id) {
        expected.push_back(id);
    }
    EXPECT_EQ(ids, expected);

    // The copies that may sound at once, by id (1 for the others).
    const std::vector<std::pair<int, int>> instances = {{3, 2},  {16, 3}, {17, 3}, {18, 3}, {19, 2},
                                                        {20, 2}, {21, 2}, {23, 3}, {24, 3}, {25, 3},
                                                        {26, 3}, {27, 1}, {28, 2}, {29, 1}};
    // Each effect's instance count comes from the table when its id is listed, and is 1 otherwise.
    for (const AudioRequest& request : app.Audio().Requests(AudioRequest::Kind::AddSound)) {
        int count = 1;
        for (const auto& [id, copies] : instances) {
            // The last matching pair wins, and there are no duplicate ids. So id 16 gets 3 and id
            // 4 keeps 1.
            count = id == request.id ? copies : count;
        }
        EXPECT_EQ(request.instanceCount, count) << request.id;
    }
    const auto effects = app.Audio().Requests(AudioRequest::Kind::AddSound);
    EXPECT_EQ(effects.front().fileName, "audio\\menu\\corvel_logo.wav");
    // Only the first three ids are out of order, so index 15 holds id 15.
    EXPECT_EQ(effects[15].fileName, "audio\\game\\level_complete.wav");
    EXPECT_EQ(effects.back().fileName, "audio\\game\\time_complete.wav");
}

// A ".wav" wins over an ".ogg" of the same name; the ".ogg" serves alone.
TEST(AppSoundsTest, MusicAndWidgetSoundsTakeTheWaveFileFirst) {
    // The ".ogg" for the click sits beside an existing ".wav", which must still win. The new
    // "menu_final.wav" must replace its ".ogg" as track 2.
    AppHarness app({.sound = true, .adjust = [](const CafeFolder& folder) {
                        const Bytes ogg = {'O', 'g', 'g', 'S'};
                        folder.WriteData("audio\\menu\\button_click.ogg", ogg);
                        folder.WriteData("audio\\music\\menu_final.wav", Bytes{'R', 'I', 'F', 'F'});
                    }});
    std::vector<std::string> music;
    // Every music request loops; ids run from 0 to 6 in registration order.
    for (const AudioRequest& request : app.Audio().Requests(AudioRequest::Kind::AddMusic)) {
        EXPECT_TRUE(request.loop);
        music.push_back(std::to_string(request.id) + " " + request.fileName);
    }
    EXPECT_EQ(music, (std::vector<std::string>{
                         "0 audio\\music\\menu_main.ogg", "1 audio\\music\\menu_intro.ogg",
                         "2 audio\\music\\menu_final.wav", "3 audio\\music\\menu_building.ogg",
                         "4 audio\\music\\menu_upgrade.ogg", "5 audio\\music\\game0.ogg",
                         "6 audio\\music\\game1.ogg"}));

    // Entries are read from the GUI sound manager in the order they were added, paired with the
    // file each one plays.
    std::vector<std::string> widgets;
    std::vector<bool> preloaded;
    for (const auto& entry :
         QuenzaEngine::GUIManager::GetInstance()->GetSoundManager()->GetEntries()) {
        widgets.push_back(entry->name + " " + entry->sound->GetFileName());
        preloaded.push_back(entry->preload);
    }
    // Only the buttons' voices are loaded whole at once.
    std::vector<bool> buttons(12, false);
    // These are the two button-select voices and the button click.
    buttons[0] = buttons[1] = buttons[2] = true;
    EXPECT_EQ(preloaded, buttons);
    EXPECT_EQ(widgets, (std::vector<std::string>{
                           "gui_default_button_select audio\\menu\\button_select_0.wav",
                           "gui_default_button_select audio\\menu\\button_select_1.wav",
                           "gui_default_button_click audio\\menu\\button_click.wav",
                           "gui_default_check_box_select audio\\menu\\button_select_0.wav",
                           "gui_default_check_box_click audio\\menu\\button_click.wav",
                           "gui_default_slider_toddler_select audio\\menu\\button_select_0.wav",
                           "gui_default_slider_toddler_click audio\\menu\\button_click.wav",
                           "gui_default_scroll_toddler_select audio\\menu\\button_select_0.wav",
                           "gui_default_scroll_toddler_click audio\\menu\\button_click.wav",
                           "gui_default_scroll_navigation_select audio\\menu\\button_select_0.wav",
                           "gui_default_scroll_navigation_click audio\\menu\\button_click.wav",
                           "gui_default_edit_box_print audio\\menu\\edit_box_print.wav"}));
}

// Without a device every request is still made and ignored: the maker's
// logo, then the main menu's window appearing in the frame it is shown (the
// loading screen has no panel, so it plays none).
TEST(AppSoundsTest, WithoutASoundDeviceTheGameRunsSilent) {
    // Returning player, so no comic; and no sound device.
    AppHarness app({.returningPlayer = true, .sound = false});
    // All 30 effect requests are still made, just as with a device.
    EXPECT_EQ(app.Audio().Requests(AudioRequest::Kind::AddSound).size(), 30u);
    // With no device the GUI sound manager keeps no widget entries.
    EXPECT_TRUE(QuenzaEngine::GUIManager::GetInstance()->GetSoundManager()->GetEntries().empty());
    // Run up to the frame the main menu is shown.
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    // Sound 0 plays with the maker's logo and sound 2 with the menu's window; the loading screen
    // adds none.
    EXPECT_EQ(app.Audio().PlayedSounds(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace Mirabon::Testing
