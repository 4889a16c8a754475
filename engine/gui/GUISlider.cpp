/*
 * Implements a slider: a window owning a toddler button that moves along a track from
 * toddlerMinimum to toddlerMaximum, relative to the slider, and a value in 0..valueCount-1. Input
 * maps the cursor's place along the track to the nearest value while the toddler is pressed.
 * Render maps the value back to the toddler model's world matrix. The toddler's window covers the
 * whole track plus one toddler size, so it catches the cursor anywhere the toddler can be drawn.
 */
#include "engine/gui/GUISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"

namespace QuenzaEngine {

namespace {

Vector2 Plus(const Vector2& a, const Vector2& b) {
    return Vector2(a.x + b.x, a.y + b.y);
}

Vector2 Minus(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y);
}

}  // namespace

// valueCount is raised to at least 2, so valueCount - 1 is never zero in Render's division and
// never wraps in SetPosition's clamp.
GUISlider::GUISlider(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                     std::uint32_t flags, const Vector2& position, const Vector2& size,
                     const Model* model, const ShaderDescriptor* shader, std::int32_t orientation,
                     const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
                     std::uint32_t valueCount, GUIWindow* parent)
    : GUIWindow(fontManager, camera, flags, position, size, model, shader, parent),
      soundManager(soundManager),
      orientation(orientation),
      toddlerMinimum(toddlerMinimum),
      toddlerMaximum(toddlerMaximum),
      valueCount(std::max(valueCount, 2u)) {
    GUISlider::CreateToddler(Vector2(), nullptr, nullptr);
    value = 0;
}

GUISlider::~GUISlider() {
    toddler.reset();
}

std::unique_ptr<GUIButton> GUISlider::MakeOwnedButton(const Vector2& buttonPosition,
                                                      const Vector2& buttonSize, const Model* model,
                                                      const ShaderDescriptor* shader) {
    // Owned buttons are always shown and are colored only if the slider is. `this` is their
    // parent, so their rectangles are relative to the slider.
    const std::uint32_t buttonFlags =
        (flags & GUIWindowColored) != 0 ? (GUIWindowShown | GUIWindowColored) : GUIWindowShown;
    return std::make_unique<GUIButton>(fontManager, soundManager, camera, buttonFlags,
                                       buttonPosition, buttonSize, model, shader, this);
}

void GUISlider::CreateToddler(const Vector2& newSize, const Model* model,
                              const ShaderDescriptor* shader) {
    toddler.reset();
    toddlerSize = newSize;
    // Example: minimum (0, 0), maximum (100, 0) and size (10, 8) give a window from (0, 0) of size
    // (110, 8).
    toddler = MakeOwnedButton(
        toddlerMinimum, Plus(Minus(toddlerMaximum, toddlerMinimum), toddlerSize), model, shader);
    toddler->autoTransform = false;
    toddler->selectSound = "gui_default_slider_toddler_select";
    toddler->clickSound = "gui_default_slider_toddler_click";
    // The value is clamped again to the current valueCount.
    SetPosition(value);
}

void GUISlider::UpdateToddlerWindow() {
    // This must match the rectangle CreateToddler builds. Each toddler setter below calls it so
    // the window follows the track.
    toddler->position = toddlerMinimum;
    toddler->size = Plus(Minus(toddlerMaximum, toddlerMinimum), toddlerSize);
}

void GUISlider::SetToddlerMinPosition(const Vector2& minimum) {
    toddlerMinimum = minimum;
    UpdateToddlerWindow();
}

void GUISlider::SetToddlerMaxPosition(const Vector2& maximum) {
    toddlerMaximum = maximum;
    UpdateToddlerWindow();
}

void GUISlider::SetToddlerSize(const Vector2& newSize) {
    toddlerSize = newSize;
    UpdateToddlerWindow();
}

void GUISlider::SetPosition(std::uint32_t newValue) {
    value = std::min(newValue, valueCount - 1);
}

void GUISlider::SetValueCount(std::uint32_t count) {
    if (count == valueCount) {
        return;
    }
    // Shrinking re-clamps the value: with 10 values and value 8, a count of 3 leaves value 2.
    valueCount = std::max(count, 2u);
    SetPosition(value);
}

void GUISlider::SetEnabled(bool enabled) {
    if (enabled == IsEnabled()) {
        return;
    }
    state = enabled ? GUISliderNormal : GUISliderDisabled;
    toddler->SetEnabled(enabled);
}

bool GUISlider::IsDragging() const {
    return toddler->pressed;
}

bool GUISlider::UpdateInput(const Vector2& cursor, bool down, bool pressed) {
    // A disabled slider still passes input to its toddler but then reports false, which also keeps
    // a GUIScroll's buttons from input.
    if (!GUIWindow::UpdateInput(cursor, down, pressed)) {
        return false;
    }
    if (!toddler->UpdateInput(cursor, down, pressed)) {
        return false;
    }
    if (state == GUISliderDisabled) {
        return false;
    }
    state = hovered ? GUISliderHighlighted : GUISliderNormal;
    if (toddler->pressed) {
        const bool alongX = orientation == 0;
        const float low = alongX ? toddlerMinimum.x : toddlerMinimum.y;
        const float high = alongX ? toddlerMaximum.x : toddlerMaximum.y;
        // A track shorter than one unit counts as one unit long, so a zero-length track never
        // divides by zero.
        const float length = high - low > 1.0f ? high - low : 1.0f;
        const Vector2 absolute = GetAbsolutePosition();
        // The cursor holds the toddler by its middle.
        const float along = alongX ? cursor.x - absolute.x - toddlerSize.x * 0.5f
                                   : cursor.y - absolute.y - toddlerSize.y * 0.5f;
        // Example: track x from 0 to 100, toddler width 10, slider at absolute x 50, 11 values. A
        // cursor at 105 gives along 50, t 0.5, f 5 and value 5. A cursor at 60 gives along 5, t
        // 0.05, f 0.5, which rounds up to value 1.
        float t = std::clamp((along - low) / length, 0.0f, 1.0f);
        if (inverted) {
            t = 1.0f - t;
        }
        const float f = static_cast<float>(valueCount - 1) * t;
        const float whole = std::floor(f);
        // f is never negative, so this rounds half up and the cast cannot wrap.
        SetPosition(static_cast<std::uint32_t>(f - whole >= 0.5f ? whole + 1.0f : whole));
    }
    return true;
}

bool GUISlider::Render() {
    if (!GUIWindow::Render()) {
        return false;
    }
    if (toddler->model != nullptr) {
        // t is value over valueCount - 1: value 5 of 11 gives 0.5, so the toddler sits at absolute
        // + minimum + half the track.
        float t = static_cast<float>(value) / static_cast<float>(valueCount - 1);
        if (inverted) {
            t = 1.0f - t;
        }
        const Vector2 absolute = GetAbsolutePosition();
        const Vector2 track = Minus(toddlerMaximum, toddlerMinimum);
        Matrix4 translation;
        translation.Translation(Vector3(absolute.x + toddlerMinimum.x + track.x * t,
                                        absolute.y + toddlerMinimum.y + track.y * t, 0.0f));
        const Matrix4 world = translation *
                              Matrix4::Scaling(Vector3(toddlerSize.x, toddlerSize.y, 1.0f)) *
                              toddler->model->GetBaseMatrix();
        toddler->model->SetWorldMatrix(world);
        // The bounding volume gets the same matrix, so it follows the drawn toddler.
        toddler->model->GetBoundingVolume().SetTransform(world);
    }
    // The toddler button is drawn even without a model, after its matrix is set.
    toddler->Render();
    ShaderUser* shaderUser = GetShaderUser();
    if (shaderUser != nullptr && shaderUser->GetStageCount() > 0) {
        // The first shader stage's control receives the state number so the picture can tell
        // normal, highlighted and disabled apart.
        shaderUser->GetControl(0).SetPosition(static_cast<float>(state));
    }
    return true;
}

void GUISlider::SetColor(const Color& color) {
    GUIWindow::SetColor(color);
    toddler->SetColor(color);
}

void GUISlider::SetAlpha(float alpha) {
    GUIWindow::SetAlpha(alpha);
    toddler->SetAlpha(alpha);
}

void GUISlider::UpdateVisibility() {
    const bool wasVisible = visible;
    GUIWindow::UpdateVisibility();
    // Becoming visible clears a highlight left from before it was hidden, and a disabled slider
    // stays disabled.
    if (visible && !wasVisible && state != GUISliderDisabled) {
        state = GUISliderNormal;
    }
}

}  // namespace QuenzaEngine
