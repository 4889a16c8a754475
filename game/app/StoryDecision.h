#pragma once
// The story between days, decided from the profile's story bits each time the
// start-of-day screen opens: which of the owner's scenes or lines comes next,
// and what the girl wishes for once no scene is due.

#include <cstdint>
#include <string>

namespace Mirabon {

class GameData;
class Profile;

// The story bits of the profile's progressFlags; each is set once.
enum StoryFlag : std::uint32_t {
    StoryMeetingShown = 0x1,
    StoryFirstPlay = 0x2,
    StoryShopIntroduced = 0x4,
    StoryMechanicShown = 0x8,
    StoryFirstUpgrade = 0x10,
    StoryBuildIntroduced = 0x20,
    StoryBuildAffordable = 0x40,
    StoryHouseIntroduced = 0x80,
    StoryFirstBuild = 0x100,
    StoryHouseComplete = 0x200,
    StoryCafeComplete = 0x400,
    StoryLastTask = 0x800,
    StoryGameFinished = 0x1000,
};

// Machine upgrades that complete the café, and the money the last task asks for.
inline constexpr std::size_t kCafeCompleteMachines = 15;
inline constexpr std::uint32_t kTripMoney = 5000;

// The cases in the order they are tested; exactly one applies.
enum class StoryCase : int {
    FirstPlay = 1,
    ShopIntroduction,
    FirstUpgrade,
    StartBuild,
    FirstBuild,
    CafeComplete,
    HouseComplete,
    NewCafeClass,
    NewQualification,
    Wishes,
    Trip,
    LastTask,
};

struct StoryOutcome {
    StoryCase storyCase = StoryCase::Wishes;
    // The scene to play; empty for the cases without one.
    std::string scene;
    // The story bits the case sets (and saves).
    std::uint32_t flagsToSet = 0;
    // The arrow position the case asks for (0: none).
    int arrow = 0;
};

// The case for the profile; newCafeClass and newLevel are the class and the
// qualification level this opening's counts reach, -1 when none is reached.
// The shop's introduction needs a second machine upgrade in the data, and is
// passed over without one.
StoryOutcome DecideStory(const Profile& profile, const GameData& data, int newCafeClass,
                         int newLevel);

// Whether the profile has bought any / every house upgrade of the data.
bool AnyHouseUpgradeBought(const Profile& profile, const GameData& data);
bool AllHouseUpgradesBought(const Profile& profile, const GameData& data);

enum class Wish { Play, Build, Upgrade };

// What the girl wants next, from what can be bought and her mood.
Wish DecideWish(const Profile& profile, const GameData& data);

}  // namespace Mirabon
