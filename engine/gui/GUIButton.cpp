/*
 * Runs the button's press logic on top of the window's hover test. Each input pass clears the
 * one-frame click flag, starts a press only on the frame the mouse button goes down over the
 * button, and settles it on release. Render then shows the resulting state as an animation
 * position.
 */
#include "engine/gui/GUIButton.h"

#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/sound/GUISoundManager.h"

namespace QuenzaEngine {

GUIButton::GUIButton(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                     std::uint32_t flags, const Vector2& position, const Vector2& size,
                     const Model* model, const ShaderDescriptor* shader, GUIWindow* parent)
    : GUIWindow(fontManager, camera, flags, position, size, model, shader, parent),
      soundManager(soundManager) {}

GUIButton::~GUIButton() = default;

bool GUIButton::UpdateInput(const Vector2& cursor, bool down, bool pressedNow) {
    // Cleared before any early return, so a click lasts exactly one input pass.
    clicked = false;
    if (!GUIWindow::UpdateInput(cursor, down, pressedNow) || state == GUIButtonDisabled) {
        return false;
    }
    // A press that began off the button and slides onto it does not count.
    if (hovered && pressedNow && !pressed) {
        pressed = true;
        if (soundManager != nullptr) {
            soundManager->PlaySound(clickSound);
        }
    }
    if (pressed) {
        if (down) {
            state = hovered ? GUIButtonPressed : GUIButtonNormal;
        } else {
            // Releasing off the button ends the press without a click.
            clicked = hovered;
            pressed = false;
        }
    }
    if (!pressed) {
        state = hovered ? GUIButtonHighlighted : GUIButtonNormal;
        // hoveredLastFrame starts true, so a button created under the cursor stays silent until
        // the cursor leaves and comes back.
        if (hovered && !hoveredLastFrame && soundManager != nullptr) {
            soundManager->PlaySound(selectSound);
        }
    }
    hoveredLastFrame = hovered;
    return true;
}

bool GUIButton::Render() {
    if (!GUIWindow::Render()) {
        return false;
    }
    const float frame = static_cast<float>(GetStateFrame());
    ShaderUser* shaderUser = GetShaderUser();
    // The first shader stage's animation wins over the model's; a single-frame picture is left
    // alone.
    if (shaderUser != nullptr && shaderUser->GetStageCount() > 0 &&
        shaderUser->GetStage(0).frameCount > 1) {
        shaderUser->GetControl(0).SetPosition(frame);
    } else if (model != nullptr && model->GetAnimationControl().GetFrameCount() > 1) {
        model->GetAnimationControl().SetPosition(frame);
    }
    return true;
}

void GUIButton::UpdateVisibility() {
    const bool wasVisible = visible;
    GUIWindow::UpdateVisibility();
    if (visible && !wasVisible && state != GUIButtonDisabled) {
        state = GUIButtonNormal;
    }
}

void GUIButton::SetEnabled(bool enabled) {
    if ((state != GUIButtonDisabled) == enabled) {
        return;
    }
    state = enabled ? GUIButtonNormal : GUIButtonDisabled;
}

std::int32_t GUIButton::GetStateFrame() const {
    return state;
}

}  // namespace QuenzaEngine
