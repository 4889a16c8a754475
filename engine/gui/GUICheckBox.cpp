#include "engine/gui/GUICheckBox.h"

namespace QuenzaEngine {

GUICheckBox::GUICheckBox(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                         std::uint32_t flags, const Vector2& position, const Vector2& size,
                         const Model* model, const ShaderDescriptor* shader, GUIWindow* parent)
    : GUIButton(fontManager, soundManager, camera, flags, position, size, model, shader, parent) {
    selectSound = "gui_default_check_box_select";
    clickSound = "gui_default_check_box_click";
}

bool GUICheckBox::UpdateInput(const Vector2& cursor, bool down, bool pressedNow) {
    if (!GUIButton::UpdateInput(cursor, down, pressedNow)) {
        return false;
    }
    if (clicked) {
        checked = !checked;
    }
    return true;
}

std::int32_t GUICheckBox::GetStateFrame() const {
    // Frames 0 to 2 and 3 to 5 show the first three states unchecked and
    // checked; the disabled state has frames 6 and 7.
    if (state == GUIButtonDisabled) {
        return checked ? 7 : 6;
    }
    return checked ? state + 3 : state;
}

}  // namespace QuenzaEngine
