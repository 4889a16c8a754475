#pragma once
// The owner of every sound: creates and deletes sounds, plays, pauses and
// stops them at once or at its next update, and updates the sounds and the
// streamed buffers once a frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"

namespace QuenzaEngine {

class Sound;
class SoundBufferManager;
class SoundSystem;

// A play, pause or stop of a sound waiting for the sound manager's next update.
struct SoundCommand {
    static constexpr int Play = 0;
    static constexpr int Pause = 1;
    static constexpr int Stop = 2;

    int kind;
    Sound* sound;
};

class SoundManager : public GlobalPointerHolder<SoundManager> {
public:
    // Creates the buffer manager and hands it to the sound system, which must
    // exist (throws Error otherwise).
    SoundManager();
    // Deletes the queued commands, every sound and the buffer manager.
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Creates a sound of the file, owned by the manager.
    Sound* CreateSound(const std::string& fileName, bool preload);
    // Deletes a sound of the manager and its queued commands; null is ignored.
    void RemoveSound(Sound* sound);
    // Plays the sound now, or at the next update; the result of an immediate play.
    bool PlaySound(Sound* sound, bool immediately);
    // Pauses the sound now, or at the next update.
    void PauseSound(Sound* sound, bool immediately);
    // Stops the sound now, or at the next update.
    void StopSound(Sound* sound, bool immediately);
    // Runs the queued commands (when asked), updates every sound and refills the
    // streamed buffers.
    void Update(bool executeCommands);

    // The number of live sounds.
    int GetSoundCount() const { return static_cast<int>(liveSlots.size()); }
    // The n-th live sound in creation order, or null.
    Sound* GetSound(int n) const;
    // The manager of the sounds' buffers.
    SoundBufferManager* GetBufferManager() const { return bufferManager.get(); }

private:
    void ExecuteCommands();

    SoundSystem* system;
    std::unique_ptr<SoundBufferManager> bufferManager;
    int nextSlot = 0;
    std::vector<int> freeSlots;
    std::vector<int> liveSlots;
    std::vector<Sound*> sounds;
    std::vector<std::unique_ptr<SoundCommand>> commands;
};

}  // namespace QuenzaEngine
