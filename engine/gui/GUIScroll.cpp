/*
 * Extends the slider with two owned navigation buttons. UpdateInput runs the slider's input first
 * and passes input to the buttons only if the slider took it. A button held while hovered turns
 * frame time into steps of `step` values, clamped to 0..valueCount-1. `inverted` swaps which
 * button raises the value. Colour, alpha, enabled state and drawing go to the slider first, then
 * to both buttons.
 */
#include "engine/gui/GUIScroll.h"

#include <algorithm>

#include "engine/core/TimerManager.h"

namespace QuenzaEngine {

namespace {

// Below this the held time is used up.
constexpr float kTimeEpsilon = 0.0001f;

}  // namespace

GUIScroll::GUIScroll(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                     std::uint32_t flags, const Vector2& position, const Vector2& size,
                     const Model* model, const ShaderDescriptor* shader, std::int32_t orientation,
                     const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
                     std::uint32_t valueCount, GUIWindow* parent)
    : GUISlider(fontManager, soundManager, camera, flags, position, size, model, shader,
                orientation, toddlerMinimum, toddlerMaximum, valueCount, parent) {
    // This rebuilds the toddler that the slider's constructor made, now with the scroll's layer
    // and sounds, because only the slider's version could run inside the slider's constructor.
    GUIScroll::CreateToddler(Vector2(), nullptr, nullptr);
    // Both buttons exist from construction on, so the methods below can dereference them. The
    // Create*Button methods only swap in new ones.
    increaseButton = MakeNavigationButton(Vector2(), Vector2(), nullptr, nullptr);
    decreaseButton = MakeNavigationButton(Vector2(), Vector2(), nullptr, nullptr);
}

GUIScroll::~GUIScroll() {
    // The buttons are deleted here, before the slider's destructor deletes the toddler.
    increaseButton.reset();
    decreaseButton.reset();
}

void GUIScroll::CreateToddler(const Vector2& newSize, const Model* model,
                              const ShaderDescriptor* shader) {
    GUISlider::CreateToddler(newSize, model, shader);
    toddler->SetLayer(2);
    toddler->selectSound = "gui_default_scroll_toddler_select";
    toddler->clickSound = "gui_default_scroll_toddler_click";
}

std::unique_ptr<GUIButton> GUIScroll::MakeNavigationButton(const Vector2& buttonPosition,
                                                           const Vector2& buttonSize,
                                                           const Model* model,
                                                           const ShaderDescriptor* shader) {
    auto button = MakeOwnedButton(buttonPosition, buttonSize, model, shader);
    button->selectSound = "gui_default_scroll_navigation_select";
    button->clickSound = "gui_default_scroll_navigation_click";
    return button;
}

void GUIScroll::CreateIncreaseButton(const Vector2& buttonPosition, const Vector2& buttonSize,
                                     const Model* model, const ShaderDescriptor* shader) {
    // The old button is deleted before its replacement is built.
    increaseButton.reset();
    increaseButton = MakeNavigationButton(buttonPosition, buttonSize, model, shader);
}

void GUIScroll::CreateDecreaseButton(const Vector2& buttonPosition, const Vector2& buttonSize,
                                     const Model* model, const ShaderDescriptor* shader) {
    decreaseButton.reset();
    decreaseButton = MakeNavigationButton(buttonPosition, buttonSize, model, shader);
}

void GUIScroll::SetEnabled(bool enabled) {
    // Nothing changes when the state already matches, so the buttons are not touched twice.
    if (enabled == IsEnabled()) {
        return;
    }
    GUISlider::SetEnabled(enabled);
    increaseButton->SetEnabled(enabled);
    decreaseButton->SetEnabled(enabled);
}

bool GUIScroll::IsDragging() const {
    return toddler->pressed || increaseButton->pressed || decreaseButton->pressed;
}

bool GUIScroll::UpdateInput(const Vector2& cursor, bool down, bool pressed) {
    // When the slider takes no input (disabled included), the buttons get none and held time is
    // dropped, so the next hold starts with an immediate step.
    if (!GUISlider::UpdateInput(cursor, down, pressed)) {
        repeatTimer = 0.0f;
        return false;
    }
    increaseButton->UpdateInput(cursor, down, pressed);
    decreaseButton->UpdateInput(cursor, down, pressed);
    // A button steps only while pressed and still under the cursor. Sliding off it clears the held
    // time.
    bool up = increaseButton->pressed && increaseButton->hovered;
    bool back = decreaseButton->pressed && decreaseButton->hovered;
    if (inverted) {
        std::swap(up, back);
    }
    if (!up && !back) {
        repeatTimer = 0.0f;
        return true;
    }
    // Without a timer manager no time accumulates, so from a cleared timer no step is taken.
    if (const TimerManager* timers = TimerManager::GetInstance()) {
        repeatTimer += timers->GetFrameTime();
    }
    // Stepped in signed arithmetic and clamped to the values, so that a step
    // larger than the value (or a negative step) never wraps around.
    const std::int64_t last = static_cast<std::int64_t>(valueCount) - 1;
    // Example at 60 fps: the first held frame lifts the timer from 0 to about 0.0167, one step
    // runs and leaves about -0.133, so the next step waits roughly 0.133 s more. A single 0.4 s
    // frame runs three steps (0.4, 0.25, 0.1, ending at -0.05).
    while (repeatTimer > kTimeEpsilon) {
        repeatTimer -= kRepeatInterval;
        std::int64_t next = value;
        if (up) {
            next = std::clamp(next + step, std::int64_t{0}, last);
        }
        // With both buttons held the steps cancel unless clamping shortened one. At the last value
        // with step 1, up stays at last and back then lands on last-1.
        if (back) {
            next = std::clamp(next - step, std::int64_t{0}, last);
        }
        // `next` is already inside 0..last here, so the cast cannot wrap.
        SetPosition(static_cast<std::uint32_t>(next));
    }
    return true;
}

bool GUIScroll::Render() {
    if (!GUISlider::Render()) {
        return false;
    }
    // The buttons are drawn only if the slider drew.
    increaseButton->Render();
    decreaseButton->Render();
    return true;
}

void GUIScroll::SetColor(const Color& color) {
    GUISlider::SetColor(color);
    increaseButton->SetColor(color);
    decreaseButton->SetColor(color);
}

void GUIScroll::SetAlpha(float alpha) {
    GUISlider::SetAlpha(alpha);
    increaseButton->SetAlpha(alpha);
    decreaseButton->SetAlpha(alpha);
}

}  // namespace QuenzaEngine
