// Damaged profile lists: the bytes as "profiles.pmf" of a save folder holding
// two profiles, loaded with them. A list that loads is saved and must load
// again with the same current profile and level times.

#include <cstdio>
#include <cstdlib>

#include "FuzzFramework.h"
#include "engine/core/MessageManager.h"

using FuzzSupport::SavedProfiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = FuzzSupport::SaveFolder();
    static const bool profilesMade = [&folder] {
        FuzzSupport::SavedProfile anna(L"Anna", folder);
        FuzzSupport::SavedProfile ben(L"Ben", folder);
        return true;
    }();
    (void)profilesMade;
    FuzzSupport::WriteGameFile("save/profiles.pmf", data, size);
    {
        SavedProfiles profiles(folder);
        if (!profiles.IsFirstStart()) {
            profiles.SaveProfileList();
            const SavedProfiles again(folder);
            const auto* current = profiles.GetCurrentProfile();
            const auto* currentAgain = again.GetCurrentProfile();
            if (again.IsFirstStart() || again.levelTimes.size() != profiles.levelTimes.size() ||
                (current == nullptr) != (currentAgain == nullptr) ||
                (current != nullptr && current->name != currentAgain->name)) {
                std::fprintf(stderr, "the saved profile list does not read back as it was\n");
                std::abort();
            }
        }
    }
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
