/*
 * Wraps an engine button as a GUI control: the constructor creates it from the description's
 * model, shader and texture scale, Setup binds it to the shared control state, and the destructor
 * hands it back to the GUI manager; per-frame work is the base control's.
 */
#include "guitools/GUIButtonControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"

namespace GUITools {

using QuenzaEngine::GUIManager;

GUIButtonControl::GUIButtonControl(GameTools::DataKeeper* dataKeeper,
                                   QuenzaEngine::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name) {
    // position and size are the base control's current values; Update writes them onto the widget
    // again each visible frame.
    button = GUIManager::GetInstance()->CreateButton(QuenzaEngine::GUIWindowColored, position, size,
                                                     FetchModel(description.model),
                                                     FetchShaderUser(description.shader), parent);
    button->ScaleTextureCoordinates(description.uv);
    Setup(button, description);
    // The model's frames show the button's state: no show or hide animation.
    widgetAnimation = nullptr;
}

GUIButtonControl::~GUIButtonControl() {
    GUIManager::GetInstance()->RemoveButton(button);
}

void GUIButtonControl::Update() {
    GUIControl::Update();
}

}  // namespace GUITools
