#pragma once
// The full-screen picture behind which a screen changes the scene: it fades
// in over half a second, the owner posts its result at that moment (exactly
// once), and the picture is gone a second after the start, either held
// opaque until then or faded out again.

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameTools {
class DataKeeper;
}

namespace Mirabon {

class GUIScreenCover {
public:
    // Seconds of cover at which the result is due, and at which the cover goes.
    static constexpr float kSwitchTime = 0.5f;
    static constexpr float kEndTime = 1.0f;
    // The fade time while no fade runs.
    static constexpr float kIdleTime = 1000.0f;
    // The cover's layer, in front of every screen.
    static constexpr int kLayer = 1000;

    // What the cover does between the switch and its end.
    enum class Uncover { Hold, FadeOut };

    // Creates the hidden cover under the parent with the introduction comic's
    // background picture; idle.
    GUIScreenCover(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                   Uncover uncover);
    // Removes the cover.
    ~GUIScreenCover();
    GUIScreenCover(const GUIScreenCover&) = delete;
    GUIScreenCover& operator=(const GUIScreenCover&) = delete;

    // Starts the fade from the beginning: the result becomes due again.
    void Start();
    // Advances the fade by the seconds; true in the one frame in which the
    // owner must post its result.
    bool Update(float seconds);

    float GetFadeTime() const { return fadeTime; }
    bool IsResultPosted() const { return resultPosted; }
    QuenzaEngine::GUIWindow* GetWindow() const { return cover; }

private:
    void ShowWithAlpha(float alpha);

    QuenzaEngine::GUIWindow* cover = nullptr;
    Uncover uncover;
    float fadeTime = kIdleTime;
    bool resultPosted = true;
};

}  // namespace Mirabon
