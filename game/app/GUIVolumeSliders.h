#pragma once
// The sound and music volume scrolls of the options screen and the in-game
// menu: 1001 positions (the volume times 1000) moved 30 at a press of an
// arrow button; the volumes follow the scrolls while they move, and the
// slider sound loops while the sound scroll is held.

namespace QuenzaEngine {
class GUIScroll;
}

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class GUIVolumeSliders {
public:
    static constexpr unsigned kPositions = 1001;
    static constexpr int kStep = 30;
    // The smallest change of a scroll that moves a volume.
    static constexpr float kThreshold = 0.001f;

    // Sets both scrolls up; either may be null (a missing control).
    GUIVolumeSliders(GameFramework::AudioManager* audio, QuenzaEngine::GUIScroll* sound,
                     QuenzaEngine::GUIScroll* music);

    // Each scroll's position := its volume x 1000, truncated.
    void SetPositions(float soundVolume, float musicVolume);
    // The volumes follow the scrolls; the slider sound follows the sound scroll's hold.
    void Update();

    QuenzaEngine::GUIScroll* GetSound() const { return sound; }
    QuenzaEngine::GUIScroll* GetMusic() const { return music; }

private:
    void UpdateSliderSound();

    GameFramework::AudioManager* audio;
    QuenzaEngine::GUIScroll* sound;
    QuenzaEngine::GUIScroll* music;
};

}  // namespace Mirabon
