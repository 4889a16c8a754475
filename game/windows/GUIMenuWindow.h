#pragma once
// The base of the game's menu screens: a window description whose controls
// animate its appearance and disappearance, queued through the menu-window
// manager so that a new screen comes in only once the old one has gone.
//
// A screen derives first from its framework screen base and second from this
// class; its Show (opener) calls GUIMenuWindow::Show(true) qualified, since
// the framework's Show(int) would take a plain Show(true).

#include <string>

#include "guitools/GUIWindowBase.h"

namespace GameFramework {
class AudioManager;
}

namespace GUITools {
class GUITextControl;
class GUIWindowControl;
}  // namespace GUITools

namespace Mirabon {

class GUIMenuWindowManager;

class GUIMenuWindow : public GUITools::GUIWindowBase {
public:
    // Builds the named window description under the parent, registers with
    // the manager, finds the optional "/window_animated", "/window", "/title"
    // and "/window/text" controls (silently absent), turns face culling off
    // for the panel and fills the publisher logos.
    GUIMenuWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                  GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                  QuenzaEngine::GUIWindow* parent, const std::string& windowName);
    // The window base only: the manager is not touched (it may be gone).
    ~GUIMenuWindow() override = default;

    // The controls are animated by UpdateAnimated; nothing here.
    void Update() override;
    // true: the window appears when the manager lets it; false: it hides now.
    void Show(bool show) override;
    // Whether the window is asked to be shown and has really appeared.
    bool IsShown() override;
    // Whether the window is asked to be shown and has not yet fully come
    // in: it waits for its turn, or some control still fades or moves in.
    bool IsComingIn();
    // One animation step, called by the manager once a frame.
    virtual void UpdateAnimated();

    // The state the screen last asked for.
    bool IsShowRequested() const { return shown; }
    // A show waits for its turn.
    bool IsShowPending() const { return showPending; }

    GUITools::GUIWindowControl* GetAnimatedPanel() const { return animatedPanel; }
    GUITools::GUIWindowControl* GetPanel() const { return panel; }
    GUITools::GUITextControl* GetTitle() const { return title; }
    GUITools::GUITextControl* GetPanelText() const { return panelText; }

protected:
    // The hide has ended: no control of the panel, the animated panel or the
    // title holds the window any longer.
    bool IsHideFinished() const;

    GameFramework::AudioManager* audio;
    GUIMenuWindowManager* manager;
    GUITools::GUIWindowControl* animatedPanel = nullptr;
    GUITools::GUIWindowControl* panel = nullptr;
    GUITools::GUITextControl* title = nullptr;
    GUITools::GUITextControl* panelText = nullptr;
    bool appearSoundPending = false;
    bool shown = false;
    bool showPending = false;
};

}  // namespace Mirabon
