/*
 * Builds an engine scroll bar as the slider control's widget and keeps the settings of its two
 * buttons. ReplaceButton makes the scroll create a new button, and Update copies the stored
 * settings onto both buttons on each visible frame. The same engine object is held as scroll,
 * slider and widget, so the destructor removes it once and clears all three pointers. Update also
 * sets the layers every frame, putting the buttons above or below the bar's picture.
 */
#include "guitools/GUIScrollControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"

namespace GUITools {

using QuenzaEngine::GUIButton;
using QuenzaEngine::GUIManager;
using QuenzaEngine::Vector2;

namespace {

// Direction code passed to CreateScroll.
constexpr std::int32_t kHorizontal = 0;
// Count of values a new scroll bar is created with.
constexpr std::uint32_t kInitialValueCount = 2;
// Layers of the buttons below and above the scroll bar's own picture.
constexpr int kLowerButtonLayer = -1;
constexpr int kUpperButtonLayer = 2;

}  // namespace

// Setting either part of the selection area turns the area on; ApplyButton copies position and
// size only when it is on.
void GUIScrollControl::ButtonSettings::SetSelectionPosition(const Vector2& value) {
    hasSelectionArea = true;
    selectionPosition = value;
}

void GUIScrollControl::ButtonSettings::SetSelectionSize(const Vector2& value) {
    hasSelectionArea = true;
    selectionSize = value;
}

GUIScrollControl::GUIScrollControl(GameTools::DataKeeper* dataKeeper,
                                   QuenzaEngine::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUISliderControl(dataKeeper, description.name) {
    // The scroll is created with the control's default placement and toddler range; placement set
    // later is applied by Update.
    scroll = GUIManager::GetInstance()->CreateScroll(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), kHorizontal, toddlerMinPosition, toddlerMaxPosition,
        kInitialValueCount, parent);
    scroll->ScaleTextureCoordinates(description.uv);
    // The inherited slider pointer names the same engine object, so the slider control's code
    // drives this scroll.
    slider = scroll;
    Setup(scroll, description);
    // The scroll's model plays no show or hide animation.
    widgetAnimation = nullptr;
}

GUIScrollControl::~GUIScrollControl() {
    GUIManager::GetInstance()->RemoveScroll(scroll);
    // The slider control's destructor finds no widget left to remove.
    scroll = nullptr;
    slider = nullptr;
    widget = nullptr;
}

GUIButton* GUIScrollControl::ReplaceButton(ButtonSettings& settings, bool increase,
                                           const std::string& modelName,
                                           const std::string& shaderName, const Vector2& uv) {
    settings.modelName = modelName;
    settings.shaderName = shaderName;
    settings.uv = uv;
    // The names and uv are stored before the button is made, so the settings always describe the
    // current button.
    if (increase) {
        scroll->CreateIncreaseButton(settings.position, settings.size, FetchModel(modelName),
                                     FetchShaderUser(shaderName));
    } else {
        scroll->CreateDecreaseButton(settings.position, settings.size, FetchModel(modelName),
                                     FetchShaderUser(shaderName));
    }
    // The new button is read back from the scroll, which holds it after the create call.
    GUIButton* button = increase ? scroll->GetIncreaseButton() : scroll->GetDecreaseButton();
    // The uv scale is applied only here; Update never sets it again.
    button->ScaleTextureCoordinates(uv);
    return button;
}

void GUIScrollControl::SetIncreaseButton(const std::string& modelName,
                                         const std::string& shaderName, const Vector2& uv) {
    ReplaceButton(increaseButton, true, modelName, shaderName, uv);
}

void GUIScrollControl::SetDecreaseButton(const std::string& modelName,
                                         const std::string& shaderName, const Vector2& uv) {
    ReplaceButton(decreaseButton, false, modelName, shaderName, uv);
}

// With the area off, the button's old selection position and size are left in place and only the
// flag is cleared.
void GUIScrollControl::ApplyButton(GUIButton* button, const ButtonSettings& settings) {
    button->position = settings.position;
    button->size = settings.size;
    button->hasSelectionArea = settings.hasSelectionArea;
    if (settings.hasSelectionArea) {
        button->selectionPosition = settings.selectionPosition;
        button->selectionSize = settings.selectionSize;
    }
}

void GUIScrollControl::Update() {
    GUISliderControl::Update();
    if (!IsWidgetVisible()) {
        return;
    }
    // Both buttons get the stored settings on every visible frame, so edits made through
    // IncreaseButton or DecreaseButton appear on the next one.
    ApplyButton(scroll->GetIncreaseButton(), increaseButton);
    ApplyButton(scroll->GetDecreaseButton(), decreaseButton);
    // With layer 1, "lower" gives the bar layer 2 and the buttons -1; any other alignment leaves
    // the bar at 1 and gives the buttons 2.
    const bool lower = buttonsAlignment == "lower";
    const int buttonLayer = lower ? kLowerButtonLayer : kUpperButtonLayer;
    // The scroll bar's own layer first: the buttons' depth follows from it.
    scroll->SetLayer(lower ? layer + 1 : layer);
    scroll->GetIncreaseButton()->SetLayer(buttonLayer);
    scroll->GetDecreaseButton()->SetLayer(buttonLayer);
}

}  // namespace GUITools
