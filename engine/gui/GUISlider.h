#pragma once
// Picks one of a fixed number of values by dragging a thumb (the toddler)
// along a straight track. The toddler is a button owned by the slider: a
// child of it, driven and drawn by it, not held by the GUI manager.

#include <cstdint>
#include <memory>

#include "engine/gui/GUIButton.h"

namespace QuenzaEngine {

// Slider states.
constexpr std::int32_t GUISliderNormal = 0;
constexpr std::int32_t GUISliderHighlighted = 1;
constexpr std::int32_t GUISliderDisabled = 2;

class GUISlider : public GUIWindow {
public:
    // A slider at value 0 of at least two values, with a toddler of size
    // (0, 0) without picture. Orientation 0 runs along x, any other along y.
    GUISlider(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
              std::uint32_t flags, const Vector2& position, const Vector2& size, const Model* model,
              const ShaderDescriptor* shader, std::int32_t orientation,
              const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
              std::uint32_t valueCount, GUIWindow* parent);
    // Deletes the toddler.
    ~GUISlider() override;

    // The slider's hover, the toddler's input and the drag; false when
    // hidden or disabled.
    bool UpdateInput(const Vector2& cursor, bool down, bool pressed) override;
    // Draws the slider, places the toddler's picture at the value and draws it.
    bool Render() override;
    // The window's colour, then the toddler's.
    void SetColor(const Color& color) override;
    // The window's alpha, then the toddler's.
    void SetAlpha(float alpha) override;
    // A slider that has just become visible returns to state 0 unless disabled.
    void UpdateVisibility() override;
    // Replaces the toddler with a new one of that picture size and picture.
    virtual void CreateToddler(const Vector2& size, const Model* model,
                               const ShaderDescriptor* shader);
    // Enters state 0 (enabled) or 2 (disabled) and enables or disables the toddler.
    virtual void SetEnabled(bool enabled);
    // Whether the toddler is held.
    virtual bool IsDragging() const;

    // Moves the toddler's track start (lower-left corner at the first value).
    void SetToddlerMinPosition(const Vector2& minimum);
    // Moves the toddler's track end (lower-left corner at the last value).
    void SetToddlerMaxPosition(const Vector2& maximum);
    // Sets the size of the toddler's picture.
    void SetToddlerSize(const Vector2& toddlerSize);
    // The value, clamped to the last one.
    void SetPosition(std::uint32_t newValue);
    // The current value, 0 to value count - 1.
    std::uint32_t GetPosition() const { return value; }
    // Sets the number of values (at least 2) and clamps the value.
    void SetValueCount(std::uint32_t count);
    // The number of values.
    std::uint32_t GetValueCount() const { return valueCount; }
    // Whether the state is not 2.
    bool IsEnabled() const { return state != GUISliderDisabled; }
    // The toddler button.
    GUIButton* GetToddler() const { return toddler.get(); }

    GUISoundManager* soundManager;
    // GUISliderNormal, Highlighted or Disabled.
    std::int32_t state = GUISliderNormal;
    std::int32_t orientation;
    Vector2 toddlerMinimum;
    Vector2 toddlerMaximum;
    Vector2 toddlerSize;
    // The first value lies at the maximum end.
    bool inverted = false;

protected:
    // Brings the toddler's window (which spans the whole track) up to date.
    void UpdateToddlerWindow();
    // Makes an owned button child with the slider's services and flags.
    std::unique_ptr<GUIButton> MakeOwnedButton(const Vector2& buttonPosition,
                                               const Vector2& buttonSize, const Model* model,
                                               const ShaderDescriptor* shader);

    std::uint32_t valueCount = 2;
    // The current value (the slider's "position" along its values).
    std::uint32_t value = 0;
    std::unique_ptr<GUIButton> toddler;
};

}  // namespace QuenzaEngine
