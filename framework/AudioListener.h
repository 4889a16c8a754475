#pragma once
// What a listener of the AudioManager is told: every request as it arrives,
// with its arguments, before the manager looks for a sound device, and, when
// there is one, what became of each effect play. Tests watch the game's sounds
// through it; a listener sees and changes nothing.

#include <string>

namespace GameFramework {

// One request made of the AudioManager.
struct AudioRequest {
    enum class Kind {
        AddSound,
        AddMusic,
        PlaySound,
        StopSound,
        PlayMusic,
        StopMusic,
        PauseMusic,
        StopAllMusic,
        PauseAllMusic,
    };

    Kind kind = Kind::PlaySound;
    // The effect id (AddSound, PlaySound, StopSound) or the track id (AddMusic, PlayMusic).
    int id = 0;
    // The music channel (PlayMusic, StopMusic, PauseMusic).
    int channel = 0;
    // The file (AddSound, AddMusic).
    std::string fileName;
    // Looping (AddSound, AddMusic).
    bool loop = false;
    // Instances (AddSound).
    int instanceCount = 0;
    // Read at once (AddSound).
    bool preload = false;
    // Pause, or resume when false (PauseMusic, PauseAllMusic).
    bool pause = false;
    // Fade in (PlayMusic) or out (the stops and pauses).
    bool fade = false;
    // Fade speed, volume per second (the music requests).
    float speed = 0.0f;
};

// What became of a PlaySound on a sound device.
enum class PlayOutcome {
    Played,         // an instance was started (a playing looped one only restamped)
    RepeatGuarded,  // ignored: an instance of the id started within the repeat guard
    NoInstance,     // ignored: no instance has the id
};

class AudioListener {
public:
    virtual ~AudioListener() = default;
    // Every request, in the order made, before the device test.
    virtual void OnRequest(const AudioRequest& request) = 0;
    // With a sound device, after each PlaySound request.
    virtual void OnPlayOutcome(int soundId, PlayOutcome outcome) = 0;
};

}  // namespace GameFramework
