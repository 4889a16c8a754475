#pragma once
// The clickable widget: tracks the left mouse button, shows its state as a
// frame of its picture, plays a sound when the cursor enters and when it is
// pressed, and reports a click for one frame when released over it.

#include <cstdint>
#include <string>

#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {

class GUISoundManager;

// Button states.
constexpr std::int32_t GUIButtonNormal = 0;
constexpr std::int32_t GUIButtonHighlighted = 1;
constexpr std::int32_t GUIButtonPressed = 2;
constexpr std::int32_t GUIButtonDisabled = 3;

class GUIButton : public GUIWindow {
public:
    // A window in state 0 with the button's default sounds.
    GUIButton(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
              std::uint32_t flags, const Vector2& position, const Vector2& size, const Model* model,
              const ShaderDescriptor* shader, GUIWindow* parent);
    ~GUIButton() override;

    // Follows the left mouse button; false when hidden or disabled.
    bool UpdateInput(const Vector2& cursor, bool down, bool pressedNow) override;
    // Draws the window and shows the state's frame of the picture.
    bool Render() override;
    // A button that has just become visible returns to state 0 unless disabled.
    void UpdateVisibility() override;
    // Enters state 0 (enabled) or 3 (disabled) when that changes the state.
    virtual void SetEnabled(bool enabled);
    // The frame of the picture that shows the current state.
    virtual std::int32_t GetStateFrame() const;

    GUISoundManager* soundManager;
    // GUIButtonNormal, Highlighted, Pressed or Disabled.
    std::int32_t state = GUIButtonNormal;
    // The mouse button went down over the button and is still held.
    bool pressed = false;
    bool hoveredLastFrame = true;
    // Released over the button in this frame's input pass.
    bool clicked = false;
    std::string selectSound = "gui_default_button_select";
    std::string clickSound = "gui_default_button_click";
};

}  // namespace QuenzaEngine
