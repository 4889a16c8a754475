#pragma once
// The introduction comic of the first start: a page of the window description
// "window_introduction" whose pictures a fixed script shows, moves and fades,
// with balloons the player clicks through. The screen posts 1 when it ends.
//
// The script is a step machine: an int step and a timer reset at each step
// change, at most one change a frame. Step numbers are identifiers, not an
// order (18 leads to 20, 22 to 19 and 19 to 23).

#include <string>
#include <vector>

#include "framework/GUIFrameworkWindow.h"
#include "guitools/GUIWindowBase.h"

namespace GameFramework {
class AudioManager;
class ProfileManagerBase;
}  // namespace GameFramework

namespace GUITools {
class GUIControl;
class GUITextControl;
class GUIWindowControl;
}  // namespace GUITools

namespace Mirabon {

class GameData;

class GUIIntroductionWindow : public GameFramework::GUIFrameworkWindow,
                              public GUITools::GUIWindowBase {
public:
    // The window description's name.
    static constexpr char kWindowName[] = "window_introduction";

    GUIIntroductionWindow(GameFramework::AudioManager* audio,
                          GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                          GUITools::GUIToolManager* toolManager, QuenzaEngine::GUIWindow* parent);
    // Removes the hint widget, then the window.
    ~GUIIntroductionWindow() override;

    // Shows the page with only its background; the script waits for Start.
    void Show(int opener) override;
    // Runs the script from the next update.
    void Start();
    void Hide() override;
    // Per frame: the script step, the hint beside a balloon and the controls.
    void Update() override;

    int GetStep() const { return step; }
    float GetTimer() const { return timer; }
    QuenzaEngine::GUIWindow* GetHintWindow() const { return hintWindow; }

private:
    struct Balloon;
    struct ScriptStep;
    static const std::vector<ScriptStep>& Script();

    void RunStep();
    void RunPressPage();
    bool WaitForPlayer();
    void ChangeStep(int next);
    void PrintHint(float alpha);

    // The control of the full name, or null after the window base's error.
    GUITools::GUIControl* Find(const std::string& name) const;
    void ShowControl(const std::string& name);
    void DisableControl(const std::string& name);
    // Gives the control the fader "fader" with these settings and shows it.
    void FadeIn(const std::string& name, float minimum, float maximum, float fadeOffset);
    void ShowBalloon(const Balloon& balloon);
    void MakeFrameTransparent(const std::string& name);
    void CloseTheComic();

    GameFramework::AudioManager* audio;
    GameFramework::ProfileManagerBase* profileManager;
    int step = 0;
    float timer = 0.0f;
    bool keyPressed = false;
    GUITools::GUITextControl* balloonText = nullptr;
    GUITools::GUIWindowControl* mouse = nullptr;
    QuenzaEngine::GUIWindow* hintWindow = nullptr;
    // The balloon control of the current balloon page.
    std::string currentBalloon;
};

}  // namespace Mirabon
