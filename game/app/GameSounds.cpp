// The game's sounds, registered once at start-up: the widgets' sounds by
// name, the music tracks and the sound effects by number.

#include "engine/sound/GUISoundManager.h"
#include "framework/AudioManager.h"
#include "game/app/Game.h"
#include "game/windows/GameScreenIds.h"
#include "game/windows/GameSoundIds.h"

namespace Mirabon {

namespace {

// One widget sound: the name widgets ask for, the file's base name in the menu group, and whether
// it is loaded up front.
struct WidgetSound {
    const char* name;
    const char* file;
    bool preload;
};

// The button-select name is listed twice with two files, and both rows are passed to AddSound
// under that one name. Check boxes, sliders and scroll parts reuse the button's files but are not
// preloaded.
constexpr WidgetSound kWidgetSounds[] = {
    {"gui_default_button_select", "button_select_0", true},
    {"gui_default_button_select", "button_select_1", true},
    {"gui_default_button_click", "button_click", true},
    {"gui_default_check_box_select", "button_select_0", false},
    {"gui_default_check_box_click", "button_click", false},
    {"gui_default_slider_toddler_select", "button_select_0", false},
    {"gui_default_slider_toddler_click", "button_click", false},
    {"gui_default_scroll_toddler_select", "button_select_0", false},
    {"gui_default_scroll_toddler_click", "button_click", false},
    {"gui_default_scroll_navigation_select", "button_select_0", false},
    {"gui_default_scroll_navigation_click", "button_click", false},
    {"gui_default_edit_box_print", "edit_box_print", false},
};

// A music track id and the file's base name, looked up in the music group.
struct MusicFile {
    int track;
    const char* file;
};

constexpr MusicFile kMusic[] = {
    {MusicMenu, "menu_main"},      {MusicIntroduction, "menu_intro"}, {MusicFinal, "menu_final"},
    {MusicHouse, "menu_building"}, {MusicUpgrade, "menu_upgrade"},    {MusicDayFirst, "game0"},
    {MusicDaySecond, "game1"},
};

// One sound effect: its id, the group passed with the file name to GetSoundFileName, whether it
// loops, the instance count handed to AddSound, and whether to preload.
struct Effect {
    int id;
    const char* group;
    const char* file;
    // Only the volume slider and the three charge sounds loop.
    bool loop;
    int instances;
    // Only the two cursor sounds, good and bad, are preloaded.
    bool preload;
};

// In the order of registration: by id, but the window's appearance before
// the volume slider.
constexpr Effect kEffects[] = {
    {SoundLogo, "menu", "corvel_logo", false, 1, false},
    {SoundWindowAppear, "menu", "window_appear", false, 1, false},
    {SoundVolumeSlider, "menu", "volume_slider", true, 1, false},
    {SoundHouseComplete, "menu", "house_complete", false, 2, false},
    {SoundHouseNoMoney, "menu", "house_no_money", false, 1, false},
    {SoundHouseUpgrade, "menu", "house_upgrade", false, 1, false},
    {SoundChargeMoney, "menu", "charge_money", true, 1, false},
    {SoundChargeCafeClass, "menu", "charge_cafe_class", true, 1, false},
    {SoundChargeQualification, "menu", "charge_qualification", true, 1, false},
    {SoundNewCafeClass, "menu", "get_new_cafe_class", false, 1, false},
    {SoundNewQualification, "menu", "get_new_qualification", false, 1, false},
    {SoundMoodGood, "menu", "change_mood_good", false, 1, false},
    {SoundMoodBad, "menu", "change_mood_bad", false, 1, false},
    {SoundBalloon, "menu", "balloon", false, 1, false},
    {SoundTutorial, "menu", "tutorial", false, 1, false},
    {SoundLevelComplete, "game", "level_complete", false, 1, false},
    {SoundCustomerAppear, "game", "customer_appear", false, 3, false},
    {SoundCustomerLeavesHappy, "game", "customer_disappear_good", false, 3, false},
    {SoundCustomerLeavesAngry, "game", "customer_disappear_bad", false, 3, false},
    {SoundCursorGood, "game", "cursor_good", false, 2, true},
    {SoundCursorDeliver, "game", "cursor_deliver", false, 2, false},
    {SoundCursorBad, "game", "cursor_bad", false, 2, true},
    {SoundMachineDustbin, "game", "machine_dustbin", false, 1, false},
    {SoundMachineCola, "game", "machine_cola", false, 3, false},
    {SoundMachineCoffee, "game", "machine_coffee", false, 3, false},
    {SoundMachineCream, "game", "machine_cream", false, 3, false},
    {SoundMachineIceCream, "game", "machine_ice_cream", false, 3, false},
    {SoundMachineCandyfloss, "game", "machine_candyfloss", false, 1, false},
    {SoundMachinePopCorn, "game", "machine_pop_corn", false, 2, false},
    {SoundTimeComplete, "game", "time_complete", false, 1, false},
};

}  // namespace

// Widget sounds go in first, then the sound volume is applied, then music and effects are
// registered; each table is walked in its written order.
void Game::LoadSounds() {
    RegisterWidgetSounds();
    audioManager->ApplySoundVolume();
    RegisterMusic();
    RegisterEffects();
}

// Every widget file is resolved in the menu group, whichever widget it serves.
void Game::RegisterWidgetSounds() {
    for (const WidgetSound& sound : kWidgetSounds) {
        guiSoundManager->AddSound(sound.name, GetSoundFileName("menu", sound.file), sound.preload);
    }
}

// Every track is registered with the same final true flag.
void Game::RegisterMusic() {
    for (const MusicFile& music : kMusic) {
        audioManager->AddMusic(music.track, GetSoundFileName("music", music.file), true);
    }
}

// Each effect keeps its own group, loop, instance and preload settings.
void Game::RegisterEffects() {
    for (const Effect& effect : kEffects) {
        audioManager->AddSound(effect.id, GetSoundFileName(effect.group, effect.file), effect.loop,
                               effect.instances, effect.preload);
    }
}

}  // namespace Mirabon
