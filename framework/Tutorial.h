#pragma once
// Sequences the game's tutorial tips: one tip at a time starts with a delay,
// shows when the delay has run out, tracks the steps of the tip the player
// has done, and is finished, which marks it shown in the current profile.

#include <cstdint>

namespace GameFramework {

class ProfileManagerBase;

class Tutorial {
public:
    // No tip; the window is done.
    explicit Tutorial(ProfileManagerBase* profileManager);
    virtual ~Tutorial();

    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Starts the tip, shown once the delay (seconds) has run out.
    void StartTip(int tip, float delay);
    // Whether the step (0..31, by its value modulo 32) of the current tip is done.
    bool IsStepDone(int step) const;
    // Marks the step done.
    void SetStep(int step);
    // Marks the step not done.
    void ClearStep(int step);
    // Per frame: counts the delay down, then the time shown up.
    void Update();
    // Whether the current profile has been shown the tip; false without a profile.
    bool IsTipShown(int tip) const;
    // Marks the tip shown in the current profile and saves it; nothing without a profile.
    void MarkTipShown(int tip);
    // Makes every tip new again for the current profile and saves it.
    void ResetShownTips();
    // Marks the current tip shown and ends it.
    void FinishTip();
    // Ends the current tip without marking it shown: a lesson left in the
    // middle is not done.
    void StopTip();

    bool IsActive() const { return active; }
    int GetTip() const { return tip; }
    float GetDelay() const { return delay; }
    float GetShownTime() const { return shownTime; }
    std::uint32_t GetStepBits() const { return stepBits; }
    bool IsWindowDone() const { return windowDone; }
    void SetWindowDone(bool done) { windowDone = done; }

private:
    ProfileManagerBase* profileManager;
    bool windowDone = true;
    bool active = false;
    int tip = 0;
    float delay = 0.0f;
    float shownTime = 0.0f;
    std::uint32_t stepBits = 0;
};

}  // namespace GameFramework
