#pragma once
// The game's sound-effect ids as the application object registers them with
// the audio manager; every screen plays its sounds by these numbers.

namespace Mirabon {

enum GameSoundId : int {
    SoundLogo = 0,
    SoundVolumeSlider = 1,
    SoundWindowAppear = 2,
    SoundHouseComplete = 3,
    SoundHouseNoMoney = 4,
    SoundHouseUpgrade = 5,
    SoundChargeMoney = 6,
    SoundChargeCafeClass = 7,
    SoundChargeQualification = 8,
    SoundNewCafeClass = 9,
    SoundNewQualification = 10,
    SoundMoodGood = 11,
    SoundMoodBad = 12,
    SoundBalloon = 13,
    SoundTutorial = 14,
    SoundLevelComplete = 15,
    SoundCustomerAppear = 16,
    SoundCustomerLeavesHappy = 17,
    SoundCustomerLeavesAngry = 18,
    SoundCursorGood = 19,
    SoundCursorDeliver = 20,
    SoundCursorBad = 21,
    SoundMachineDustbin = 22,
    SoundMachineCola = 23,
    SoundMachineCoffee = 24,
    SoundMachineCream = 25,
    SoundMachineIceCream = 26,
    SoundMachineCandyfloss = 27,
    SoundMachinePopCorn = 28,
    SoundTimeComplete = 29,
};

}  // namespace Mirabon
