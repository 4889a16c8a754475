#pragma once
// The tutorial's tips during a day, on "window_tutorial": a text panel, an
// arrow turned toward a café object, a small mouse with a marked button, a
// glitter circling the panel and the sound of a tip. The framework's tutorial
// names the tip and its two step bits; this window only presents them.

#include <memory>

#include "framework/GUITutorialWindowBase.h"
#include "guitools/GUIWindowBase.h"

namespace QuenzaEngine {
class Model;
}

namespace GameFramework {
class AudioManager;
}

namespace GUITools {
class GUITextControl;
class GUIWindowControl;
}  // namespace GUITools

namespace Mirabon {

class GUIParticlesEffect;

class GUITutorialWindow : public GameFramework::GUITutorialWindowBase,
                          public GUITools::GUIWindowBase {
public:
    static constexpr char kWindowName[] = "window_tutorial";
    // The tips the table holds: 1 to this number.
    static constexpr int kTipCount = 22;

    // How a tip is presented.
    struct Tip {
        const char* text;      // text keys, '+'-joined
        bool withArrow;        // the arrow and the left-button icon
        bool withMouse;        // the mouse picture
        bool withRightIcon;    // the right-button icon
        float panelX, panelY;  // the panel's place
        float arrowX, arrowY;  // the arrow's place
        float angle;           // the arrow's angle in radians
        float leftX, leftY;    // the left-button icon's place
    };
    // The row of the tip; a tip without a row is a fatal error.
    static const Tip& GetTip(int tip);

    GUITutorialWindow(GameFramework::Tutorial* tutorial, GameFramework::AudioManager* audio,
                      GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                      QuenzaEngine::GUIWindow* parent);
    // The glitter, then the window and the base.
    ~GUITutorialWindow() override;

    // Per frame: the base's tip handling, then, while shown, the glitter,
    // the sound of a new tip, the arrow's turn and the button icons.
    void Update() override;
    // Presents the tutorial's current tip.
    void Show() override;
    // The pointers leave with their hide actions and the glitter stops.
    void Hide() override;

    float GetAngle() const { return angle; }
    GUIParticlesEffect* GetHintEffect() const { return hintEffect.get(); }

private:
    using GUIWindowBase::Show;

    void PrepareArrow();
    void ApplyTip(const Tip& tip);
    // The text's box: beside the mouse picture when it shows, else across
    // the panel, with even margins either way.
    void PlaceText(bool besideMouse);
    void PlaceArrow();
    void UpdateButtonIcons();
    // Shows the control with its show action unless it is shown.
    static void ShowByAction(GUITools::GUIWindowControl* control);
    static void HideByAction(GUITools::GUIWindowControl* control);
    void MoveToCursor(GUITools::GUIWindowControl* control) const;

    GameFramework::AudioManager* audio;
    GUITools::GUIWindowControl* arrow = nullptr;
    GUITools::GUIWindowControl* mouse = nullptr;
    GUITools::GUIWindowControl* leftIcon = nullptr;
    GUITools::GUIWindowControl* rightIcon = nullptr;
    GUITools::GUIWindowControl* panel = nullptr;
    GUITools::GUITextControl* text = nullptr;
    QuenzaEngine::GUIWindow* arrowWidget = nullptr;
    QuenzaEngine::Model* arrowModel = nullptr;
    float angle = 0.0f;
    bool soundPending = false;
    std::unique_ptr<GUIParticlesEffect> hintEffect;
};

}  // namespace Mirabon
