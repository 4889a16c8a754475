/*
 * Shows the tutorial's current tip from a constant table, read by the tip number the tutorial
 * object reports. Each row gives the text, which of the arrow, left-button icon, mouse picture and
 * right-button icon appear, and where the panel, arrow and icon sit. Show switches all four
 * controls off, applies the tip and starts the hint effect. Update then plays the tutorial sound
 * once, turns the arrow model by hand and moves or fades the right-button icon as the tutorial's
 * steps are done. Hide switches the arrow off, closes the window and stops the effect.
 */
#include "game/app/GUITutorialWindow.h"

#include <string>

#include "engine/core/MessageManager.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Matrix4;
using QuenzaEngine::Vector2;
using QuenzaEngine::Vector3;

namespace {

// Adjacent string literals join at compile time, so a row written "tutorial/introduction"
// TUTORIAL_HIT_BUTTON becomes one string ending in the three hit-button keys; the macro is
// undefined right after the table.
#define TUTORIAL_HIT_BUTTON \
    "+tutorial/hit_mouse_button_begin+common/hit_mouse_button+tutorial/hit_mouse_button_end"

using Tip = GUITutorialWindow::Tip;
// The places fit the café's room (GUI units, y up): the panel lies inside
// the picture and off its tip's targets; the arrow (pointing down at angle
// 0, left at 3*pi/2) ends on the target, the left-button icon beside it.
constexpr float kDown = 0.0f;
// This is 3*pi/2 as a float literal; in PlaceArrow it turns the down-pointing arrow to point left,
// as in tip 5, the deliver_simple row.
constexpr float kLeft = 4.712389f;
// Tip n is row n-1 (see GetTip), so tip 1 is the introduction. The trailing zeros of rows without
// the arrow are never read, because ApplyTip places the arrow and the left icon only when the tip
// has the arrow.
constexpr Tip kTips[GUITutorialWindow::kTipCount] = {
    {"tutorial/introduction" TUTORIAL_HIT_BUTTON, false, false, false, 200, 210, 0, 0, 0, 0, 0},
    {"tutorial/cracker_0", true, false, false, 300, 180, 19, 132, kDown, 72, 146},
    {"tutorial/jelly", true, false, false, 300, 180, 98, 132, kDown, 150, 146},
    {"tutorial/cracker_1", true, false, false, 300, 180, 177, 132, kDown, 229, 146},
    {"tutorial/deliver_simple", true, false, false, 300, 180, 100, 376, kLeft, 150, 426},
    {"tutorial/deliver_right_click", false, true, false, 190, 180, 0, 0, 0, 0, 0},
    {"tutorial/make_cake", true, false, false, 300, 180, 98, 132, kDown, 150, 146},
    {"tutorial/dustbin", true, false, false, 300, 180, 30, 236, kDown, 82, 262},
    {"tutorial/serve_customers" TUTORIAL_HIT_BUTTON, false, false, false, 200, 210, 0, 0, 0, 0, 0},
    {"tutorial/coffee" TUTORIAL_HIT_BUTTON, false, false, false, 200, 210, 0, 0, 0, 0, 0},
    {"tutorial/coffee_cup_get_0", true, false, false, 300, 180, 414, 132, kDown, 466, 146},
    {"tutorial/coffee_cup_put_0", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_done_0", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_cup_get_1", true, false, false, 300, 180, 414, 132, kDown, 466, 146},
    {"tutorial/coffee_cup_put_1", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_cup_get_2", true, false, false, 300, 180, 414, 132, kDown, 466, 146},
    {"tutorial/coffee_cup_put_2", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_deliver_0", false, true, true, 300, 180, 0, 0, 0, 0, 0},
    {"tutorial/coffee_get", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_put", true, false, false, 300, 180, 128, 236, kDown, 180, 262},
    {"tutorial/coffee_deliver_1", false, true, true, 300, 180, 0, 0, 0, 0, 0},
    {"tutorial/coffee_finish" TUTORIAL_HIT_BUTTON, false, false, false, 200, 210, 0, 0, 0, 0, 0},
};

#undef TUTORIAL_HIT_BUTTON

// The tips whose right-button icon follows the cursor all the time.
bool RightIconFollows(int tip) {
    // Tip numbers are 1-based, so 18 and 21 are the coffee_deliver_0 and coffee_deliver_1 rows.
    return tip == 18 || tip == 21;
}

constexpr float kHintSpeed = 5.0f;
constexpr float kHintDepthOffset = 0.0001f;

}  // namespace

const GUITutorialWindow::Tip& GUITutorialWindow::GetTip(int tip) {
    // Valid numbers run from 1 to kTipCount; 0, a negative number or anything past the table is
    // logged as a fatal error.
    if (tip < 1 || tip > kTipCount) {
        QuenzaEngine::MessageManager::GetInstance()->LogFatalError("Unknown tutorial (" +
                                                                   std::to_string(tip) + ")");
    }
    return kTips[tip - 1];
}

GUITutorialWindow::GUITutorialWindow(GameFramework::Tutorial* tutorial,
                                     GameFramework::AudioManager* audio,
                                     GameTools::DataKeeper* dataKeeper,
                                     GUITools::GUIToolManager* toolManager,
                                     QuenzaEngine::GUIWindow* parent)
    : GUITutorialWindowBase(tutorial),
      GUIWindowBase(dataKeeper, toolManager, parent, kWindowName),
      audio(audio) {
    // Each lookup may return nullptr, and every later use checks for it except MoveToCursor, whose
    // callers check instead.
    const std::string& name = GetWindowName();
    arrow = GetWindowControl(name + "/arrow");
    mouse = GetWindowControl(name + "/window/mouse");
    leftIcon = GetWindowControl(name + "/mouse_left_small");
    rightIcon = GetWindowControl(name + "/mouse_right_small");
    panel = GetWindowControl(name + "/window");
    text = GetTextControl(name + "/window/text");
    PrepareArrow();
    if (panel != nullptr) {
        panel->GetWindow()->SetLayer(panel->GetWindow()->layer);
    }
    // The effect starts at the panel's place, or at the origin when there is no panel, and is tied
    // to the mouse picture's window when there is one; Show moves it to each tip's panel place.
    hintEffect = std::make_unique<GUIParticlesEffect>(
        dataKeeper, "ui/tutorial_hint", "tutorial_hint",
        panel != nullptr ? panel->GetPosition() : Vector2(0.0f, 0.0f), kHintSpeed,
        mouse != nullptr ? mouse->GetWindow() : nullptr, kHintDepthOffset);
}

GUITutorialWindow::~GUITutorialWindow() {
    // The hint effect is released before any other member or base is destroyed, rather than in its
    // own turn among the members.
    hintEffect.reset();
}

// The window turns the arrow itself; its model's own animation loops all the time.
void GUITutorialWindow::PrepareArrow() {
    if (arrow == nullptr) {
        return;
    }
    arrowWidget = arrow->GetWindow();
    // With automatic transforms off, PlaceArrow's world matrix is the only placement the model
    // gets. The widget animation is removed too, so only the model's own looping animation plays.
    arrowWidget->autoTransform = false;
    arrowModel = arrowWidget->model;
    angle = 0.0f;
    arrow->SetWidgetAnimation(nullptr);
    if (arrowModel != nullptr) {
        arrowModel->GetAnimationControl().repeat = true;
        arrowModel->GetAnimationControl().Play();
    }
}

void GUITutorialWindow::Show() {
    GUITutorialWindowBase::Show();
    // The sound waits for the first Update while the window is shown, so it plays once per Show.
    soundPending = true;
    // ApplyTip's helper only ever enables, so switching every optional control off here is what
    // removes the previous tip's arrow or icons.
    for (GUITools::GUIWindowControl* control : {arrow, mouse, leftIcon, rightIcon}) {
        if (control != nullptr) {
            EnableControl(control, false);
        }
    }
    angle = 0.0f;
    // The tip must be applied before the offset below, because the offset reads the panel place
    // the tip has just set.
    ApplyTip(GetTip(tutorial->GetTip()));
    if (panel != nullptr) {
        hintEffect->SetOffset(panel->GetPosition());
    }
    hintEffect->Start();
    GUIWindowBase::Show(true);
}

void GUITutorialWindow::ApplyTip(const Tip& tip) {
    const auto enable = [this](GUITools::GUIWindowControl* control, bool on) {
        if (control != nullptr && on) {
            EnableControl(control, true);
        }
    };
    enable(arrow, tip.withArrow);
    enable(leftIcon, tip.withArrow);
    enable(mouse, tip.withMouse);
    enable(rightIcon, tip.withRightIcon);
    if (panel != nullptr) {
        panel->SetPosition(Vector2(tip.panelX, tip.panelY));
    }
    if (tip.withArrow && arrow != nullptr) {
        arrow->SetPosition(Vector2(tip.arrowX, tip.arrowY));
        angle = tip.angle;
    }
    if (tip.withArrow && leftIcon != nullptr) {
        leftIcon->SetPosition(Vector2(tip.leftX, tip.leftY));
    }
    PlaceText(tip.withMouse);
    if (text != nullptr) {
        text->SetText(tip.text);
    }
}

// The mouse picture's distance from the panel's left edge is the margin
// kept on either side of the text's box across the panel.
void GUITutorialWindow::PlaceText(bool besideMouse) {
    if (text == nullptr || panel == nullptr || mouse == nullptr) {
        return;
    }
    // For example, with the mouse picture at x = 10 and 40 wide in a 300-wide panel, text beside
    // it starts at 10+40+10 = 60 and is 300-10-60 = 230 wide. Without the mouse, the text starts
    // at 10 and is 280 wide.
    const float margin = mouse->GetPosition().x;
    const float left = besideMouse ? margin + mouse->GetSize().x + margin : margin;
    text->SetPosition(Vector2(left, text->GetPosition().y));
    text->SetSize(Vector2(panel->GetSize().x - margin - left, text->GetSize().y));
}

void GUITutorialWindow::Hide() {
    GUITutorialWindowBase::Hide();
    // The arrow and left icon are switched off only when nothing still asks to show the arrow, for
    // example after UpdateButtonIcons has faded it out; otherwise they stay enabled.
    if (arrow != nullptr && !arrow->IsShowRequested()) {
        EnableControl(arrow, false);
        if (leftIcon != nullptr) {
            EnableControl(leftIcon, false);
        }
    }
    GUIWindowBase::Show(false);
    hintEffect->Stop(true);
}

void GUITutorialWindow::Update() {
    // Both bases update even while the window is hidden; only the effect, sound, arrow and icons
    // wait for the window to be shown.
    GUITutorialWindowBase::Update();
    GUIWindowBase::Update();
    if (!GUIWindowBase::IsShown()) {
        return;
    }
    hintEffect->Update();
    if (soundPending) {
        audio->PlaySound(SoundTutorial);
        soundPending = false;
    }
    PlaceArrow();
    UpdateButtonIcons();
}

// The arrow, a unit quad, turns about its own centre.
void GUITutorialWindow::PlaceArrow() {
    if (arrowWidget == nullptr || arrowModel == nullptr) {
        return;
    }
    const Vector2 at = arrowWidget->GetAbsolutePosition();
    Matrix4 toCorner;
    toCorner.Translation(Vector3(-0.5f, -0.5f, 0.0f));
    Matrix4 rotation;
    rotation.RotationZ(angle);
    Matrix4 back;
    back.Translation(Vector3(0.5f, 0.5f, 0.0f));
    Matrix4 place;
    place.Translation(Vector3(at.x, at.y, 0.0f));
    // Read from right to left: the unit quad is shifted so its centre sits at the origin, turned
    // by angle, shifted back, scaled to the widget's size and moved to its absolute place. At
    // angle 0 the shifts cancel, so corner (1,1) lands at the widget's position plus its size. The
    // model's base matrix applies before all of this.
    const Matrix4 turn = place *
                         Matrix4::Scaling(Vector3(arrowWidget->size.x, arrowWidget->size.y, 1.0f)) *
                         back * rotation * toCorner;
    const Matrix4 world = turn * arrowModel->GetBaseMatrix();
    arrowModel->SetWorldMatrix(world);
    // The bounding volume gets the same matrix so that it stays where the arrow is drawn.
    arrowModel->GetBoundingVolume().SetTransform(world);
}

void GUITutorialWindow::UpdateButtonIcons() {
    const int tip = tutorial->GetTip();
    // On tips 18 and 21 the right icon tracks the cursor every frame, whatever steps are done.
    if (rightIcon != nullptr && RightIconFollows(tip)) {
        MoveToCursor(rightIcon);
    }
    // Once step 0 is done, the right icon is enabled, faded in once and kept at the cursor. On
    // other tips, an icon that is still enabled is faded out while it keeps following the cursor.
    if (rightIcon != nullptr && tutorial->IsStepDone(0)) {
        if (!IsControlEnabled(rightIcon)) {
            EnableControl(rightIcon, true);
        }
        ShowByAction(rightIcon);
        MoveToCursor(rightIcon);
    } else if (rightIcon != nullptr && !RightIconFollows(tip) && IsControlEnabled(rightIcon)) {
        HideByAction(rightIcon);
        MoveToCursor(rightIcon);
    }
    // When step 1 is done, the arrow and left icon fade out once; the requested-state test keeps
    // this from repeating, and HideByAction accepts a null left icon.
    if (tutorial->IsStepDone(1) && arrow != nullptr && arrow->IsShowRequested()) {
        HideByAction(arrow);
        HideByAction(leftIcon);
    }
}

// A request made again would start the control's fade anew each frame, so
// that it never ended: each goes once, by the control's requested state.
void GUITutorialWindow::ShowByAction(GUITools::GUIWindowControl* control) {
    if (control != nullptr && !control->IsShowRequested()) {
        control->Show(true, true);
    }
}

void GUITutorialWindow::HideByAction(GUITools::GUIWindowControl* control) {
    if (control != nullptr && control->IsShowRequested()) {
        control->Show(false, true);
    }
}

void GUITutorialWindow::MoveToCursor(GUITools::GUIWindowControl* control) const {
    // There is no null check here, because every caller tests the control first.
    control->SetPosition(QuenzaEngine::GUIManager::GetInstance()->GetCursorPosition());
}

}  // namespace Mirabon
