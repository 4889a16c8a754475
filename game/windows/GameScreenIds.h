#pragma once
// The game's own opener ids and result codes, continuing the framework's
// (GameFramework::ScreenId and GameFramework::ResultCode): the game's screens
// pass these ids as the opener of the screens they open, and the start-of-day
// screen posts these codes to open the game's screens.

#include "framework/GUIFrameworkWindow.h"

namespace Mirabon {

enum GameScreenId : int {
    ScreenHouse = GameFramework::FirstGameScreenId,  // 26
    ScreenIntroduction = 27,
    ScreenUpgrade = 28,
    ScreenDayComplete = 29,
    ScreenMeeting = 30,
    ScreenMechanic = 31,
    ScreenFinal = 32,
    ScreenResetProfile = 33,
};

enum GameResultCode : int {
    ResultToHouse = 25,
    ResultToUpgrade = 27,
    ResultToDayComplete = 28,
    ResultToMeeting = 29,
    ResultToMechanic = 30,
    ResultToFinal = 31,
    ResultToResetProfile = 32,
};

// The music tracks, each played on the channel of its own number.
enum GameMusicId : int {
    MusicMenu = 0,
    MusicIntroduction = 1,
    MusicFinal = 2,
    MusicHouse = 3,
    MusicUpgrade = 4,
    MusicDayFirst = 5,  // working days take 5 and 6 in turn
    MusicDaySecond = 6,
};

}  // namespace Mirabon
