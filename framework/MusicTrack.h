#pragma once
// One music file of the audio manager, with a fade level under the music volume.

#include <string>

namespace QuenzaEngine {
class Sound;
}

namespace GameFramework {

class MusicTrack {
public:
    // Fade modes.
    static constexpr int FadeNone = 0;
    static constexpr int FadeIn = 1;
    static constexpr int FadeOutPause = 3;
    static constexpr int FadeOutStop = 4;

    // Makes the track's sound (streamed, not preloaded) when there is a sound manager.
    MusicTrack(const std::string& fileName, bool loop, int trackId);
    // Removes the track's sound.
    ~MusicTrack();

    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    // Plays (or resumes) at once and ends any fade.
    void Play();
    // Pauses at once.
    void Pause();
    // Stops at once.
    void Stop();
    // Sets the fade level (0 to 1); the sound plays at level x master volume.
    void SetVolume(float volume);
    // Sets the music volume the track plays under.
    void SetMasterVolume(float masterVolume);
    // Starts a fade of the mode at the speed (volume per second).
    void StartFade(int mode, float speed);
    // Per frame: advances the fade and writes the sound's volume.
    void Update();
    // 0 playing, 1 paused, 2 stopped (also without sound).
    int GetStatus() const;

    int GetTrackId() const { return trackId; }
    float GetVolume() const { return volume; }
    float GetMasterVolume() const { return masterVolume; }
    int GetFadeMode() const { return fadeMode; }
    float GetFadeSpeed() const { return fadeSpeed; }
    QuenzaEngine::Sound* GetSound() const { return sound; }

private:
    QuenzaEngine::Sound* sound = nullptr;
    int trackId;
    float volume = 1.0f;
    float masterVolume = 1.0f;
    int fadeMode = FadeNone;
    float fadeSpeed = 0.0f;
};

}  // namespace GameFramework
