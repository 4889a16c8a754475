// Damaged café profiles: the bytes as a profile file of the save folder,
// loaded as the game's Profile; a profile that loads is renamed (which saves
// it) and must load again with the same progress, the café's fields
// included, or the save lost what was read. Then its levels are held against
// a catalogue of one stage of three levels, as before a day.

#include <cstdio>
#include <cstdlib>

#include "FuzzFramework.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "framework/LevelManagerBase.h"
#include "game/gameplay/Profile.h"

namespace {

bool SameProgress(const Mirabon::Profile& a, const Mirabon::Profile& b) {
    return a.results.size() == b.results.size() && a.tutorialBits == b.tutorialBits &&
           a.progressFlags == b.progressFlags && a.daysCompleted == b.daysCompleted &&
           a.money == b.money && a.mood == b.mood && a.tipsTotal == b.tipsTotal &&
           a.boughtMachines == b.boughtMachines && a.boughtUpgrades == b.boughtUpgrades &&
           a.lastUpgradeDay == b.lastUpgradeDay;
}

class ThreeLevels : public GameFramework::LevelManagerBase {
public:
    ThreeLevels() {
        stages.push_back(std::make_unique<GameFramework::StageRecord>());
        levels.emplace_back();
        for (int i = 0; i < 3; ++i) {
            levels.back().push_back(std::make_unique<GameFramework::LevelRecord>());
        }
    }
    GameFramework::StageRecord* CreateStage() override { return new GameFramework::StageRecord; }
    GameFramework::LevelRecord* CreateLevel() override { return new GameFramework::LevelRecord; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = FuzzSupport::SaveFolder();
    FuzzSupport::WriteGameFile("save/profiles/fuzz.prf", data, size);
    std::unique_ptr<Mirabon::Profile> profile;
    try {
        profile = std::make_unique<Mirabon::Profile>("fuzz.prf", folder);
    } catch (const QuenzaEngine::Error&) {
    }
    if (profile) {
        if (!(profile->mood == profile->mood)) {
            std::fprintf(stderr, "a mood that is not a number was loaded\n");
            std::abort();
        }
        profile->Rename(L"Fuzz " + profile->name);
        const Mirabon::Profile again("fuzz.prf", folder);
        if (!SameProgress(*profile, again)) {
            std::fprintf(stderr, "the saved profile does not read back as it was\n");
            std::abort();
        }
        profile->ClampLevels(ThreeLevels());
        const ThreeLevels levels;
        if (!levels.IsValidLevel({profile->currentStage, profile->currentLevel}) ||
            !levels.IsValidLevel({profile->reachedStage, profile->reachedLevel})) {
            std::fprintf(stderr, "a level outside the catalogue was kept\n");
            std::abort();
        }
    }
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
