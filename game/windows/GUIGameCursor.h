#pragma once
// The game's mouse cursor: the framework's cursor with the game's picture and
// program cursor, a trail of particles that follows the mouse and a burst of
// particles where the left button goes down. One switch turns both effects
// off while a day is played.

#include "framework/GUIGameCursorBase.h"

namespace GameTools {
class DataKeeper;
}

namespace QuenzaEngine {
class ParticleSystem;
}

namespace Mirabon {

class GUIGameCursor : public GameFramework::GUIGameCursorBase {
public:
    // The drawn picture's size in GUI units.
    static constexpr float kPictureSize = 40.0f;

    // Starts as the Windows cursor (whatever the configuration said), with
    // the drawn picture as kind 0 selected, the effects on and no particles.
    GUIGameCursor();
    // Removes both particle systems, then the base's cursors and variable.
    ~GUIGameCursor() override;

    // Clones the keeper's "ui/cursor_train" and "ui/cursor_click" onto the
    // GUI camera; the trail emits at once when the effects are on.
    void CreateParticles(GameTools::DataKeeper* keeper);
    // Turns the trail and the click bursts on or off.
    void SetTrailEnabled(bool enabled);
    // Shows or hides the cursor; hiding silences the trail.
    void Show(bool visible) override;
    // Per frame: moves the trail, starts a burst on a left-button press and
    // answers the base's update (whether the cursor is visible).
    bool Update() override;

    bool IsTrailEnabled() const { return trailEnabled; }
    QuenzaEngine::ParticleSystem* GetTrail() const { return trail; }
    QuenzaEngine::ParticleSystem* GetClickBurst() const { return clickBurst; }

private:
    QuenzaEngine::ParticleSystem* trail = nullptr;
    QuenzaEngine::ParticleSystem* clickBurst = nullptr;
    bool trailEnabled = true;
};

}  // namespace Mirabon
