// Damaged profiles: the bytes as a profile file of the save folder, loaded;
// a profile that loads is renamed (which saves it) and must load again with
// the same progress, or the save lost what was read.

#include <cstdio>
#include <cstdlib>

#include "FuzzFramework.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

using FuzzSupport::SavedProfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = FuzzSupport::SaveFolder();
    FuzzSupport::WriteGameFile("save/profiles/fuzz.prf", data, size);
    std::unique_ptr<SavedProfile> profile;
    try {
        profile = std::make_unique<SavedProfile>("fuzz.prf", folder);
    } catch (const QuenzaEngine::Error&) {
    }
    if (profile) {
        profile->Rename(L"Fuzz " + profile->name);
        const SavedProfile again("fuzz.prf", folder);
        if (again.results.size() != profile->results.size() ||
            again.reachedStage != profile->reachedStage ||
            again.currentLevel != profile->currentLevel ||
            again.tutorialBits != profile->tutorialBits) {
            std::fprintf(stderr, "the saved profile does not read back as it was\n");
            std::abort();
        }
    }
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
