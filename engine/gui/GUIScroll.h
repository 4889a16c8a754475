#pragma once
// A slider with two more owned buttons, increase and decrease, that step the
// value while held: once in the first frame, then every 0.15 s held.

#include <cstdint>
#include <memory>

#include "engine/gui/GUISlider.h"

namespace QuenzaEngine {

class GUIScroll : public GUISlider {
public:
    // How long a held button waits between two steps, in seconds.
    static constexpr float kRepeatInterval = 0.15f;

    // The slider with step 1 and increase and decrease buttons at (0, 0) of
    // size (0, 0) without picture.
    GUIScroll(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
              std::uint32_t flags, const Vector2& position, const Vector2& size, const Model* model,
              const ShaderDescriptor* shader, std::int32_t orientation,
              const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
              std::uint32_t valueCount, GUIWindow* parent);
    // Deletes both buttons.
    ~GUIScroll() override;

    // The slider's input, then the buttons' and their stepping.
    bool UpdateInput(const Vector2& cursor, bool down, bool pressed) override;
    // Draws the slider, then the increase and the decrease button.
    bool Render() override;
    // The slider's colour, then both buttons'.
    void SetColor(const Color& color) override;
    // The slider's alpha, then both buttons'.
    void SetAlpha(float alpha) override;
    // The slider's toddler on layer 2 with the scroll bar's sounds.
    void CreateToddler(const Vector2& size, const Model* model,
                       const ShaderDescriptor* shader) override;
    // The slider and both buttons.
    void SetEnabled(bool enabled) override;
    // Whether the toddler or either button is held.
    bool IsDragging() const override;

    // Replaces the increase button (rectangle relative to the scroll bar).
    void CreateIncreaseButton(const Vector2& buttonPosition, const Vector2& buttonSize,
                              const Model* model, const ShaderDescriptor* shader);
    // Replaces the decrease button (rectangle relative to the scroll bar).
    void CreateDecreaseButton(const Vector2& buttonPosition, const Vector2& buttonSize,
                              const Model* model, const ShaderDescriptor* shader);
    // The increase button.
    GUIButton* GetIncreaseButton() const { return increaseButton.get(); }
    // The decrease button.
    GUIButton* GetDecreaseButton() const { return decreaseButton.get(); }

    // Values moved per step.
    std::int32_t step = 1;
    // Held time not yet turned into steps.
    float repeatTimer = 0.0f;

private:
    std::unique_ptr<GUIButton> MakeNavigationButton(const Vector2& buttonPosition,
                                                    const Vector2& buttonSize, const Model* model,
                                                    const ShaderDescriptor* shader);

    std::unique_ptr<GUIButton> increaseButton;
    std::unique_ptr<GUIButton> decreaseButton;
};

}  // namespace QuenzaEngine
