#pragma once
// The game's sound effects and music, addressed by the game's numeric ids:
// effects are pools of engine sounds per id, music tracks play on numbered
// channels with fades. Two master volumes live in the saved console variables
// "g_music_volume" and "g_sound_volume". Without a sound manager (the game
// runs without sound) every request is ignored and the status is stopped.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {
class Sound;
class SoundManager;
}  // namespace QuenzaEngine

namespace GameFramework {

class AudioListener;
struct AudioRequest;
enum class PlayOutcome;
class MusicTrack;

// One voice of an effect id.
struct SoundInstance {
    int soundId = 0;
    std::string fileName;
    QuenzaEngine::Sound* sound = nullptr;
    bool loop = false;
    float lastStart = 0.0f;  // seconds on the main clock of the last play
};

class AudioManager {
public:
    // Registers the two volume variables with the defaults and applies the
    // volumes they hold.
    AudioManager(float defaultMusicVolume, float defaultSoundVolume);
    // Removes every sound and track and unregisters the variables.
    virtual ~AudioManager();

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Adds instances of an effect id, each with its own sound.
    void AddSound(int soundId, const std::string& fileName, bool loop, int instanceCount,
                  bool preload);
    // Adds a music track; it plays on no channel yet.
    void AddMusic(int trackId, const std::string& fileName, bool loop);
    // Plays the instance of the id started longest ago (queued); ignored within
    // 0.02 s of the id's last start.
    void PlaySound(int soundId);
    // Stops every instance of the id (queued).
    void StopSound(int soundId);
    // 0 playing, 1 paused, 2 stopped or unknown: the first instance of the id.
    int GetSoundStatus(int soundId) const;

    // Starts the track on the channel; a track of another id there fades out
    // and stops. An id never registered changes nothing (a warning).
    void PlayMusic(int channel, int trackId, bool fadeIn, float speed);
    // Stops the channel's track, fading out when asked.
    void StopMusic(int channel, bool fade, float speed);
    // Pauses or (pause false) resumes the channel's track, fading when asked.
    void PauseMusic(int channel, bool pause, bool fade, float speed);
    // StopMusic for every channel.
    void StopAllMusic(bool fade, float speed);
    // PauseMusic for every channel.
    void PauseAllMusic(bool pause, bool fade, float speed);
    // 0 playing, 1 paused, 2 stopped or no track.
    int GetChannelStatus(int channel) const;
    // The channel's track, or null.
    MusicTrack* GetChannelTrack(int channel) const;
    // The first track registered with the id, or null.
    MusicTrack* FindTrack(int trackId) const;

    // Clamps to 0..1, stores and applies to every sound that is not music.
    void SetSoundVolume(float volume);
    // Clamps to 0..1, stores and applies to every track.
    void SetMusicVolume(float volume);
    float GetSoundVolume() const { return soundVolume; }
    float GetMusicVolume() const { return musicVolume; }
    // Applies the stored sound volume again.
    void ApplySoundVolume();
    // The defaults of the volume variables.
    float GetDefaultSoundVolume() const;
    float GetDefaultMusicVolume() const;

    // Per frame: music fades, and the volumes applied with a slight jitter.
    void Update();

    // The effect instances, in registration order.
    const std::vector<std::unique_ptr<SoundInstance>>& GetInstances() const { return instances; }

    // The listener told of every request from now on (null for none); it is
    // not owned and must outlive the manager or be taken away first.
    void SetListener(AudioListener* newListener) { listener = newListener; }

private:
    bool IsMusicSound(const QuenzaEngine::Sound* sound) const;
    void Notify(const AudioRequest& request) const;
    PlayOutcome StartInstance(QuenzaEngine::SoundManager& sounds, int soundId);
    void StopChannel(int channel, bool fade, float speed);
    void PauseChannel(int channel, bool pause, bool fade, float speed);

    std::vector<std::unique_ptr<SoundInstance>> instances;
    std::vector<std::unique_ptr<MusicTrack>> tracks;
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    std::map<int, MusicTrack*> channels;
    AudioListener* listener = nullptr;
};

}  // namespace GameFramework
