/*
 * Keeps named sounds made through the SoundManager. Several entries may share a name, and
 * PlaySound picks among them by play count. Every sound is removed from the SoundManager when this
 * manager is destroyed.
 */
#include "engine/sound/GUISoundManager.h"

#include "engine/sound/SoundManager.h"

namespace QuenzaEngine {

GUISoundManager::GUISoundManager() = default;

GUISoundManager::~GUISoundManager() {
    // Without a SoundManager the entries are only freed.
    if (SoundManager* manager = SoundManager::GetInstance()) {
        for (const auto& entry : entries) {
            manager->RemoveSound(entry->sound);
        }
    }
    entries.clear();
}

void GUISoundManager::AddSound(const std::string& name, const std::string& fileName, bool preload) {
    SoundManager* manager = SoundManager::GetInstance();
    if (manager == nullptr) {
        // With no SoundManager the name is not recorded, so a later PlaySound finds nothing for
        // it.
        return;
    }
    auto entry = std::make_unique<GUISoundEntry>();
    entry->name = name;
    entry->sound = manager->CreateSound(fileName, preload);
    entry->preload = preload;
    entries.push_back(std::move(entry));
}

void GUISoundManager::PlaySound(const std::string& name) {
    SoundManager* manager = SoundManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    GUISoundEntry* chosen = nullptr;
    for (const auto& entry : entries) {
        // The strict < keeps the earliest added entry on a tie, so entries with equal counts play
        // in turn: A, B, C, then A again.
        if (entry->name == name && (chosen == nullptr || entry->playCount < chosen->playCount)) {
            chosen = entry.get();
        }
    }
    if (chosen == nullptr) {
        return;
    }
    manager->PlaySound(chosen->sound, false);
    ++chosen->playCount;
}

}  // namespace QuenzaEngine
