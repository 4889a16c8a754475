/*
 * Chooses one story case each time the between-days screen opens and, when no scene is due, one
 * wish. Milestones are tried in a fixed order, then a new café class, a new qualification level
 * and the last task; the first match wins. Nothing here writes the profile: until the caller sets
 * flagsToSet, the same case comes back.
 */
#include "game/app/StoryDecision.h"

#include <algorithm>

#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"

namespace Mirabon {

namespace {

// Nonzero when any bit of flag is set; each StoryFlag holds a single bit.
bool Has(const Profile& profile, std::uint32_t flag) {
    return (profile.progressFlags & flag) != 0;
}

// Compared with ==, so only exactly kCafeCompleteMachines bought machines complete the café.
bool CafeComplete(const Profile& profile) {
    return profile.boughtMachines.size() == kCafeCompleteMachines;
}

StoryOutcome Scene(StoryCase storyCase, const std::string& scene, std::uint32_t flags, int arrow) {
    return StoryOutcome{storyCase, scene, flags, arrow};
}

// The cases before the displays' news: the bits of the story's milestones.
bool DecideMilestone(const Profile& profile, const GameData& data, StoryOutcome& outcome) {
    const auto& upgrades = data.character.machineUpgrades;
    if (!Has(profile, StoryFirstPlay)) {
        outcome = Scene(StoryCase::FirstPlay, "", StoryFirstPlay, 0);
    } else if (!Has(profile, StoryShopIntroduced) && upgrades.size() >= 2 &&
               static_cast<std::int64_t>(profile.money) >= upgrades.at(1)->cost) {
        // Fires once the money reaches the second machine upgrade's cost: with that cost at 150
        // and 200 money, this case comes with arrow 4.
        outcome = Scene(StoryCase::ShopIntroduction, "", StoryShopIntroduced, 4);
    } else if (!Has(profile, StoryFirstUpgrade) && !profile.boughtMachines.empty()) {
        outcome = Scene(StoryCase::FirstUpgrade, "first_upgrade", StoryFirstUpgrade, 1);
    } else if (!Has(profile, StoryBuildIntroduced) && Has(profile, StoryBuildAffordable)) {
        outcome = Scene(StoryCase::StartBuild, "start_build", StoryBuildIntroduced, 3);
    } else if (!Has(profile, StoryFirstBuild) && AnyHouseUpgradeBought(profile, data)) {
        outcome = Scene(StoryCase::FirstBuild, "first_build", StoryFirstBuild, 3);
    } else if (!Has(profile, StoryCafeComplete) && CafeComplete(profile)) {
        // With the house complete too, this also sets StoryLastTask; the HouseComplete case still
        // follows on a later opening.
        const bool house = AllHouseUpgradesBought(profile, data);
        outcome = Scene(StoryCase::CafeComplete,
                        house ? "cafe_last_upgrade_with_house" : "cafe_last_upgrade_without_house",
                        StoryCafeComplete | (house ? StoryLastTask : 0u), 0);
    } else if (!Has(profile, StoryHouseComplete) && AllHouseUpgradesBought(profile, data)) {
        const bool cafe = CafeComplete(profile);
        outcome = Scene(StoryCase::HouseComplete,
                        cafe ? "house_last_build_with_cafe" : "house_last_build_without_cafe",
                        StoryHouseComplete | (cafe ? StoryLastTask : 0u), 0);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool AnyHouseUpgradeBought(const Profile& profile, const GameData& data) {
    return std::any_of(data.houseUpgrades.begin(), data.houseUpgrades.end(),
                       [&](const HouseUpgradeInfo* upgrade) {
                           return profile.MatchesHouseUpgrade(upgrade->name);
                       });
}

// True for data without house upgrades, where AnyHouseUpgradeBought is false; HouseComplete can
// then fire as soon as its bit is clear.
bool AllHouseUpgradesBought(const Profile& profile, const GameData& data) {
    return std::all_of(data.houseUpgrades.begin(), data.houseUpgrades.end(),
                       [&](const HouseUpgradeInfo* upgrade) {
                           return profile.MatchesHouseUpgrade(upgrade->name);
                       });
}

StoryOutcome DecideStory(const Profile& profile, const GameData& data, int newCafeClass,
                         int newLevel) {
    StoryOutcome outcome;
    if (DecideMilestone(profile, data, outcome)) {
        return outcome;
    }
    // A new café class wins over a new level: newCafeClass 2 plays "cafe_class_changed_2" with
    // arrow 1 and sets no bit.
    if (newCafeClass >= 0) {
        return Scene(StoryCase::NewCafeClass, "cafe_class_changed_" + std::to_string(newCafeClass),
                     0, 1);
    }
    if (newLevel >= 0) {
        return Scene(StoryCase::NewQualification,
                     "qualification_changed_" + std::to_string(newLevel), 0, 2);
    }
    // Wishes are shown until the last task is set, and from then on for good once the game is
    // finished.
    if (!Has(profile, StoryLastTask) || Has(profile, StoryGameFinished)) {
        return Scene(StoryCase::Wishes, "", 0, 0);
    }
    // The trip needs at least kTripMoney and sets StoryGameFinished.
    if (profile.money >= kTripMoney) {
        return Scene(StoryCase::Trip, "trip", StoryGameFinished, 0);
    }
    return Scene(StoryCase::LastTask, "", 0, 0);
}

namespace {

struct UpgradeChances {
    bool affordable = false;
    bool available = false;
};

UpgradeChances MachineUpgradeChances(const Profile& profile, const GameData& data) {
    UpgradeChances chances;
    if (!Has(profile, StoryShopIntroduced)) {
        return chances;
    }
    // An upgrade is offered only with a nonzero cost, a qualification no higher than the tips
    // reach, and a name not yet among the bought machines.
    const std::int32_t level = data.GetQualificationLevel(profile.tipsTotal);
    for (const MachineUpgradeInfo* upgrade : data.character.machineUpgrades) {
        const auto& bought = profile.boughtMachines;
        if (upgrade->cost == 0 || upgrade->qualification > level ||
            std::find(bought.begin(), bought.end(), upgrade->name) != bought.end()) {
            continue;
        }
        chances.available = true;
        if (static_cast<std::int64_t>(upgrade->cost) <= profile.money) {
            chances.affordable = true;
        }
    }
    // An upgrade bought a day ago or today is not asked for again while
    // nothing more can be paid.
    const bool recent =
        profile.lastMachineDay == profile.daysCompleted ||
        (profile.daysCompleted > 0 && profile.lastMachineDay == profile.daysCompleted - 1);
    // With daysCompleted 5 and lastMachineDay 4 or 5, an unaffordable offer is dropped; on day 0
    // only lastMachineDay 0 counts as recent.
    if (chances.available && !chances.affordable && recent) {
        chances.available = false;
    }
    return chances;
}

// An upgrade counts when all its parts are bought (an empty parts list passes), it is not bought
// itself, and the money covers its cost.
bool HouseUpgradeAffordable(const Profile& profile, const GameData& data) {
    if (!Has(profile, StoryBuildIntroduced)) {
        return false;
    }
    for (const HouseUpgradeInfo* upgrade : data.houseUpgrades) {
        const bool ready =
            std::all_of(upgrade->parts.begin(), upgrade->parts.end(),
                        [&](const std::string& part) { return profile.MatchesHouseUpgrade(part); });
        if (ready && !profile.MatchesHouseUpgrade(upgrade->name) &&
            static_cast<std::int64_t>(upgrade->cost) <= profile.money) {
            return true;
        }
    }
    return false;
}

}  // namespace

Wish DecideWish(const Profile& profile, const GameData& data) {
    const UpgradeChances upgrade = MachineUpgradeChances(profile, data);
    const bool build = HouseUpgradeAffordable(profile, data);
    const float mood = std::clamp(profile.mood, 0.0f, 1.0f);
    const bool housed = AnyHouseUpgradeBought(profile, data);
    // Below the mood limit she wants the house; above it, the café (or the
    // day's work) once the house has begun.
    const auto buildBelow = [&](float limit, Wish otherwise) {
        return mood < limit ? Wish::Build : (housed ? otherwise : Wish::Build);
    };
    // When both are affordable, she wants the build below mood 0.201 or before any house upgrade
    // is bought; otherwise she wants the machine upgrade.
    if (upgrade.affordable) {
        return build ? buildBelow(0.201f, Wish::Upgrade) : Wish::Upgrade;
    }
    if (!build) {
        return Wish::Play;
    }
    // At mood 0.5 with the house begun, an offered but unaffordable upgrade gives Play (0.5 ≥
    // 0.301), and no offered upgrade gives Build (0.5 < 0.699).
    return upgrade.available ? buildBelow(0.301f, Wish::Play) : buildBelow(0.699f, Wish::Play);
}

}  // namespace Mirabon
