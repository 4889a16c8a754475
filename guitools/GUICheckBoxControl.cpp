/*
 * Wraps an engine check box as a GUI control: created from the description's model, shader and
 * texture scale, bound by Setup, then driven by the base control each frame.
 */
#include "guitools/GUICheckBoxControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIManager.h"

namespace GUITools {

using QuenzaEngine::GUIManager;

GUICheckBoxControl::GUICheckBoxControl(GameTools::DataKeeper* dataKeeper,
                                       QuenzaEngine::GUIWindow* parent,
                                       const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name) {
    checkBox = GUIManager::GetInstance()->CreateCheckBox(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), parent);
    checkBox->ScaleTextureCoordinates(description.uv);
    Setup(checkBox, description);
    // The model's frames show the check box's state: no show or hide animation.
    widgetAnimation = nullptr;
}

// Only the check box is removed here; the base destructor deletes any animator model copy.
GUICheckBoxControl::~GUICheckBoxControl() {
    GUIManager::GetInstance()->RemoveCheckBox(checkBox);
}

void GUICheckBoxControl::Update() {
    GUIControl::Update();
}

}  // namespace GUITools
