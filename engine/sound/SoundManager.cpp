/*
 * Owns every sound made through the sound system singleton and runs their plays, pauses and stops
 * either at once or from a queue that Update empties. Sounds sit in slots of the sounds vector:
 * liveSlots lists the occupied ones in creation order, and freeSlots holds those freed for reuse.
 * The constructor registers a new buffer manager with the system, and each Update refreshes it
 * after the sounds.
 */
#include "engine/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBufferManager.h"
#include "engine/sound/SoundSystem.h"

namespace QuenzaEngine {

SoundManager::SoundManager() : system(SoundSystem::GetInstance()) {
    if (system == nullptr) {
        throw Error("Failed to create the sound manager - there is no sound system");
    }
    bufferManager = std::make_unique<SoundBufferManager>(*system);
    system->SetBufferManager(bufferManager.get());
}

SoundManager::~SoundManager() {
    // Sounds are deleted before the buffer manager they were created over.
    commands.clear();
    freeSlots.clear();
    for (int slot : liveSlots) {
        delete sounds[slot];
    }
    sounds.clear();
    liveSlots.clear();
    // Unregisters only if the system still holds this manager's buffer manager.
    if (system->GetBufferManager() == bufferManager.get()) {
        system->SetBufferManager(nullptr);
    }
    bufferManager.reset();
}

Sound* SoundManager::CreateSound(const std::string& fileName, bool preload) {
    Sound* sound = system->CreateSound(fileName, preload);
    // With slots 0, 1 and 2 live, removing 1 frees it. The next sound takes slot 1 and liveSlots
    // becomes 0, 2, 1, so GetSound still follows creation order.
    int slot = nextSlot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        ++nextSlot;
        sounds.resize(nextSlot, nullptr);
    }
    liveSlots.push_back(slot);
    sounds[slot] = sound;
    return sound;
}

void SoundManager::RemoveSound(Sound* sound) {
    if (sound == nullptr) {
        return;
    }
    // A sound not owned here, or already removed, is ignored.
    auto live = std::find_if(liveSlots.begin(), liveSlots.end(),
                             [&](int slot) { return sounds[slot] == sound; });
    if (live == liveSlots.end()) {
        return;
    }
    // Commands still queued for the sound must not reach it once it is gone.
    std::erase_if(commands, [&](const auto& command) { return command->sound == sound; });
    const int slot = *live;
    liveSlots.erase(live);
    delete sounds[slot];
    sounds[slot] = nullptr;
    freeSlots.push_back(slot);
}

bool SoundManager::PlaySound(Sound* sound, bool immediately) {
    if (!immediately) {
        // A deferred play reports true before anything is tried.
        commands.push_back(std::make_unique<SoundCommand>(SoundCommand{SoundCommand::Play, sound}));
        return true;
    }
    if (sound->Play()) {
        return true;
    }
    // No voice was free: give the first other sound that will end by itself up.
    for (int slot : liveSlots) {
        Sound* other = sounds[slot];
        // Only one such sound is stopped, and the retried play's result is returned.
        if (other != sound && other->GetState() != Sound::Stopped && !other->GetLoop()) {
            other->Stop();
            return sound->Play();
        }
    }
    return false;
}

void SoundManager::PauseSound(Sound* sound, bool immediately) {
    if (immediately) {
        sound->Pause();
    } else {
        commands.push_back(
            std::make_unique<SoundCommand>(SoundCommand{SoundCommand::Pause, sound}));
    }
}

void SoundManager::StopSound(Sound* sound, bool immediately) {
    if (immediately) {
        sound->Stop();
    } else {
        commands.push_back(std::make_unique<SoundCommand>(SoundCommand{SoundCommand::Stop, sound}));
    }
}

void SoundManager::Update(bool executeCommands) {
    if (executeCommands) {
        ExecuteCommands();
    }
    for (int slot : liveSlots) {
        sounds[slot]->Update();
    }
    bufferManager->Update();
}

void SoundManager::ExecuteCommands() {
    // Commands queued while these run wait for the next update.
    std::vector<std::unique_ptr<SoundCommand>> queued;
    queued.swap(commands);
    for (const auto& command : queued) {
        switch (command->kind) {
            case SoundCommand::Play:
                PlaySound(command->sound, true);
                break;
            case SoundCommand::Pause:
                PauseSound(command->sound, true);
                break;
            case SoundCommand::Stop:
                StopSound(command->sound, true);
                break;
            default:
                break;
        }
    }
}

Sound* SoundManager::GetSound(int n) const {
    if (n < 0 || n >= GetSoundCount()) {
        return nullptr;
    }
    // n indexes liveSlots, not slots, so freed slots are skipped.
    return sounds[liveSlots[n]];
}

}  // namespace QuenzaEngine
