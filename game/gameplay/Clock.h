#pragma once
// The café's wall clock and the measure of the working day: it turns the
// level timer's seconds into the part of the day that has passed, shows it
// on the clock's face, tells when the café closes and rings once then. In
// cheat mode F9 turns the day back 20 s and F10 brings it to a second
// before closing.

#include <cstdint>

namespace QuenzaEngine {
class AnimationControl;
class GUIWindow;
class Timer;
}  // namespace QuenzaEngine

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class GameData;

class Clock {
public:
    // Seconds of level time before the clock's hand starts moving.
    static constexpr float kStartDelay = 2.5f;

    // The clock's picture ("room/clock/model") inside the day's root window.
    Clock(GameFramework::AudioManager* audio, GameData* gameData, QuenzaEngine::Timer* levelTimer,
          QuenzaEngine::GUIWindow* parent, float dayLength);
    // Removes the clock's window.
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The part of the day that has passed, 0 to 1 (1 for a day without length).
    float GetFraction() const;
    // Whether the café has closed.
    bool IsOver() const;
    // Once per running frame: the cheat keys, the face, the closing sound.
    void Update();

    QuenzaEngine::GUIWindow* GetWindow() const { return window; }
    // Frames of the clock's face (at least 1).
    std::uint32_t GetFrameCount() const { return frameCount; }
    // The face's frame position as last set.
    float GetFramePosition() const;

private:
    void HandleCheatKeys();

    GameFramework::AudioManager* audio;
    GameData* gameData;
    QuenzaEngine::Timer* levelTimer;
    float dayLength;
    QuenzaEngine::GUIWindow* window = nullptr;
    QuenzaEngine::AnimationControl* frames = nullptr;
    std::uint32_t frameCount = 1;
    bool closed = false;
};

}  // namespace Mirabon
