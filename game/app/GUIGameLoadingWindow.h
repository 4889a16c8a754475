#pragma once
// The start-up loading screen, a menu window on "window_game_loading": once
// its title has printed it loads one step of the queued resources a frame,
// shows the progress as a bar and a percentage, and posts 1 when the keeper
// is loaded.

#include "framework/GUILoadingWindowBase.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class AnimationControl;
}

namespace Mirabon {

class GameData;

class GUIGameLoadingWindow : public GameFramework::GUILoadingWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_game_loading";

    // Builds the window under the parent and takes the progress bar's frame
    // animation over, so that only the screen moves it.
    GUIGameLoadingWindow(GameFramework::AudioManager* audio, GameData* gameData,
                         GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                         QuenzaEngine::GUIWindow* parent);
    ~GUIGameLoadingWindow() override;

    // Stores the keeper, shows the window and the progress so far.
    void Open(int opener, GameTools::DataKeeper* keeper) override;
    void Hide() override;
    // Per frame while shown: waits for the title, then one loading step.
    void Update() override;

    bool IsStarted() const { return started; }
    QuenzaEngine::AnimationControl* GetProgressAnimation() const { return progressAnimation; }

private:
    void ShowProgress();
    // Whether the title has been shown and printed completely (or there is none).
    bool IsTitleReady();

    bool started = false;
    GUITools::GUIWindowControl* progressControl = nullptr;
    GUITools::GUITextControl* progressText = nullptr;
    QuenzaEngine::AnimationControl* progressAnimation = nullptr;
};

}  // namespace Mirabon
