#pragma once
// The first screen of every run: up to nine publisher logos and then the
// maker's logo, full screen, one after the other. Each stays at full strength
// for two seconds and fades out in the third, uncovering the next; the
// maker's logo comes with its sound. Once the last has faded the screen posts
// 1. It has no window description and cannot be skipped.

#include <vector>

#include "framework/GUIScreenBases.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class GUILogosWindow : public GameFramework::GUILogosWindowBase {
public:
    // The publisher logos looked for, numbered 0 up to this count less one.
    static constexpr int kPublisherLogoCount = 9;
    // Seconds a logo stays at full strength, then fades over one second.
    static constexpr float kFullTime = 2.0f;

    // A window for each logo file found below the data folder, all visible,
    // the screen not running.
    explicit GUILogosWindow(GameFramework::AudioManager* audio);
    // Removes the logo windows and the backdrop.
    ~GUILogosWindow() override;

    // Per frame: fades the first visible logo, plays the maker's sound on its
    // first frame and posts 1 once no logo is left.
    void Update() override;
    // Runs the logos.
    void Show(int opener) override;
    // Stops and removes every logo window.
    void Hide() override;

    const std::vector<QuenzaEngine::GUIWindow*>& GetLogos() const { return logos; }
    float GetElapsed() const { return elapsed; }

private:
    void AddLogo(const std::string& fileName, float scaleX, float scaleY, int layer);
    void RemoveLogos();
    QuenzaEngine::GUIWindow* FirstVisibleLogo() const;

    GameFramework::AudioManager* audio;
    QuenzaEngine::GUIWindow* backdrop = nullptr;
    std::vector<QuenzaEngine::GUIWindow*> logos;
    bool running = false;
    float elapsed = 0.0f;
    bool soundDone = true;
};

}  // namespace Mirabon
