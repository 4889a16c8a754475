/*
 * Builds the engine widget of a window control from its description and removes it again on
 * destruction. Per-frame work is left entirely to GUIControl::Update.
 */
#include "guitools/GUIWindowControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"

namespace GUITools {

using QuenzaEngine::GUIManager;

GUIWindowControl::GUIWindowControl(GameTools::DataKeeper* dataKeeper,
                                   QuenzaEngine::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name) {
    // The widget is a colored window at the control's position and size, with the model and shader
    // fetched by the names in the description.
    QuenzaEngine::GUIWindow* window = GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), parent);
    // The texture coordinates are scaled by the description's uv before Setup hands the widget to
    // the base class.
    window->ScaleTextureCoordinates(description.uv);
    Setup(window, description);
}

GUIWindowControl::~GUIWindowControl() {
    GUIManager::GetInstance()->RemoveWindow(widget);
}

void GUIWindowControl::Update() {
    GUIControl::Update();
}

}  // namespace GUITools
