#pragma once
// Listens to an AudioManager and keeps what it was asked, in order, with the
// outcome of every effect play that reached a sound device. The framework's
// and the game's tests read the sounds a screen or a day played through it,
// with or without a device.

#include <optional>
#include <vector>

#include "framework/AudioListener.h"
#include "framework/AudioManager.h"

namespace GameFramework::Testing {

class AudioRecorder : public AudioListener {
public:
    // One request and, for a play on a device, what became of it.
    struct Entry {
        AudioRequest request;
        std::optional<PlayOutcome> outcome;
    };

    // Listens to the manager until destroyed.
    explicit AudioRecorder(AudioManager& manager) : manager(manager) { manager.SetListener(this); }
    ~AudioRecorder() override { manager.SetListener(nullptr); }
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    void OnRequest(const AudioRequest& request) override { entries.push_back({request, {}}); }
    void OnPlayOutcome(int, PlayOutcome outcome) override { entries.back().outcome = outcome; }

    // The requests of the kind, in order.
    std::vector<AudioRequest> Requests(AudioRequest::Kind kind) const {
        std::vector<AudioRequest> found;
        for (const Entry& entry : entries) {
            if (entry.request.kind == kind) {
                found.push_back(entry.request);
            }
        }
        return found;
    }
    // The ids of the effects asked to play, in order.
    std::vector<int> PlayedSounds() const {
        std::vector<int> ids;
        for (const AudioRequest& request : Requests(AudioRequest::Kind::PlaySound)) {
            ids.push_back(request.id);
        }
        return ids;
    }
    // Forgets what was recorded.
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    AudioManager& manager;
};

}  // namespace GameFramework::Testing
