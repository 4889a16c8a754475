#pragma once
// The celebration after a won day, a menu window on "window_level_complete":
// the words of "/day_completed" drop into place one style run after the
// other along the animated path of "ui/day_completed", each with one burst of
// "ui/day_complete_effect" where it lands; then the screen hides behind a
// cover and posts 13 once the cover is fully there.

#include <memory>
#include <vector>

#include "framework/GUIScreenBases.h"
#include "game/app/GUIScreenCover.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class Model;
class ParticleSystem;
}  // namespace QuenzaEngine

namespace GameFramework {
class ProfileManagerBase;
}

namespace Mirabon {

class GUILevelCompleteWindow : public GameFramework::GUILevelCompleteWindowBase,
                               public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_level_complete";
    // Seconds before the first run starts, between two runs' starts, and of
    // stillness after the last run's step before the cover.
    static constexpr float kLeadTime = 0.3f;
    static constexpr float kRunDelay = 0.17f;
    static constexpr float kRunSpeed = 0.65f;
    static constexpr float kStillTime = 2.5f;

    GUILevelCompleteWindow(GameFramework::AudioManager* audio,
                           GameFramework::LevelManagerBase* levelManager,
                           GameFramework::ProfileManagerBase* profileManager,
                           GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                           GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    // Deletes the run models and removes the bursts.
    ~GUILevelCompleteWindow() override;

    // Starts the whole sequence afresh: text out of sight, bursts hidden.
    void Open(int opener, const GameFramework::LevelRecord* record, float time) override;
    // Only while the menu window is shown.
    void Hide() override;
    void Update() override;

    const std::vector<QuenzaEngine::Model*>& GetRunModels() const { return runModels; }
    const std::vector<QuenzaEngine::ParticleSystem*>& GetRunBursts() const { return runBursts; }
    const GUIScreenCover& GetCover() const { return cover; }
    GUITools::GUITextControl* GetText() const { return text; }
    float GetElapsed() const { return elapsed; }

private:
    void CreateRuns(GameTools::DataKeeper* keeper);
    void MoveRuns(float since);
    void PlaceRuns();
    void Burst(std::size_t run);

    float elapsed = 0.0f;
    GUIScreenCover cover;
    GUITools::GUITextControl* text = nullptr;
    std::vector<QuenzaEngine::Model*> runModels;
    std::vector<QuenzaEngine::ParticleSystem*> runBursts;
};

}  // namespace Mirabon
