#pragma once
// A button that toggles its checked flag on every click and shows eight
// frames: four states, unchecked or checked.

#include "engine/gui/GUIButton.h"

namespace QuenzaEngine {

class GUICheckBox : public GUIButton {
public:
    // An unchecked button with the check box's default sounds.
    GUICheckBox(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                std::uint32_t flags, const Vector2& position, const Vector2& size,
                const Model* model, const ShaderDescriptor* shader, GUIWindow* parent);

    // The button's input; a click toggles the checked flag.
    bool UpdateInput(const Vector2& cursor, bool down, bool pressedNow) override;
    // 0 to 2 and 6 unchecked, 3 to 5 and 7 checked.
    std::int32_t GetStateFrame() const override;

    bool checked = false;
};

}  // namespace QuenzaEngine
