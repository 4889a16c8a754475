#pragma once
// Plays the widgets' sounds by name: the game registers one or more sound
// files under each name, and a play takes the voices of a name in turn.

#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {

class Sound;

// One voice registered under a widget sound name.
struct GUISoundEntry {
    std::string name;
    int playCount = 0;
    Sound* sound = nullptr;
    // Whether the file was asked to be loaded whole at registration.
    bool preload = false;
};

class GUISoundManager {
public:
    // An empty list of voices.
    GUISoundManager();
    // Removes every voice's sound from the sound manager.
    virtual ~GUISoundManager();
    GUISoundManager(const GUISoundManager&) = delete;
    GUISoundManager& operator=(const GUISoundManager&) = delete;

    // Registers one more voice of the file under the name; nothing without sound.
    void AddSound(const std::string& name, const std::string& fileName, bool preload);
    // Queues a play of the least played voice of the name (exact match), the first
    // registered among equals; nothing for an unknown name or without sound.
    void PlaySound(const std::string& name);

    // The voices, in registration order (read by tests).
    const std::vector<std::unique_ptr<GUISoundEntry>>& GetEntries() const { return entries; }

private:
    std::vector<std::unique_ptr<GUISoundEntry>> entries;
};

}  // namespace QuenzaEngine
