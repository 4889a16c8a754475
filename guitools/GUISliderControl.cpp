/*
 * Wraps an engine slider in a GUI control. The full constructor creates the slider under the
 * parent from the description; the protected one builds only the base and leaves the slider null
 * for a subclass to supply. The setters only store the thumb's size, track ends, orientation text
 * and selection area in fields. Update pushes those fields to the engine slider on each frame
 * while the widget is visible, so a setter's value takes effect on the next visible update.
 * SetToddler and Update call straight through the slider, so it must exist before either runs.
 */
#include "guitools/GUISliderControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUISlider.h"

namespace GUITools {

using QuenzaEngine::GUIManager;
using QuenzaEngine::Vector2;

namespace {

// The engine slider's orientations.
constexpr std::int32_t kHorizontal = 0;
constexpr std::int32_t kVertical = 1;
// A slider starts with two values until a screen sets its own count.
constexpr std::uint32_t kInitialValueCount = 2;

}  // namespace

GUISliderControl::GUISliderControl(GameTools::DataKeeper* dataKeeper,
                                   QuenzaEngine::GUIWindow* parent,
                                   const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name) {
    // The slider starts horizontal with the field defaults for its track ends (both zero); Update
    // applies the real orientation and ends later.
    slider = GUIManager::GetInstance()->CreateSlider(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), kHorizontal, toddlerMinPosition, toddlerMaxPosition,
        kInitialValueCount, parent);
    slider->ScaleTextureCoordinates(description.uv);
    Setup(slider, description);
    widgetAnimation = nullptr;
}

// The slider stays null here, and SetToddler and Update dereference it, so a subclass must set it
// before calling them.
GUISliderControl::GUISliderControl(GameTools::DataKeeper* dataKeeper, const std::string& name)
    : GUIControl(dataKeeper, name) {}

GUISliderControl::~GUISliderControl() {
    GUIManager::GetInstance()->RemoveSlider(slider);
}

void GUISliderControl::SetToddlerSelectionPosition(const Vector2& value) {
    // Both selection setters turn the area on, and no method here turns it back off, so once set
    // it stays on for this control.
    toddlerHasSelectionArea = true;
    toddlerSelectionPosition = value;
}

void GUISliderControl::SetToddlerSelectionSize(const Vector2& value) {
    toddlerHasSelectionArea = true;
    toddlerSelectionSize = value;
}

void GUISliderControl::SetToddler(const std::string& modelName, const std::string& shaderName,
                                  const Vector2& uv) {
    // The names and UV are kept only for the getters; the new thumb takes toddlerSize as it stands
    // now, so a new size set afterwards only reaches it through Update.
    toddlerModelName = modelName;
    toddlerShaderName = shaderName;
    toddlerUV = uv;
    // Virtual: a scroll bar makes its own kind of toddler.
    slider->CreateToddler(toddlerSize, FetchModel(modelName), FetchShaderUser(shaderName));
    slider->GetToddler()->ScaleTextureCoordinates(uv);
}

void GUISliderControl::Update() {
    GUIControl::Update();
    if (!IsWidgetVisible()) {
        return;
    }
    // Any text containing "vertical", such as "vertical_left", selects kVertical; every other
    // text, including an empty one, is horizontal.
    slider->orientation =
        orientation.find("vertical") != std::string::npos ? kVertical : kHorizontal;
    // The minimum also moves the toddler there, so it comes after the size.
    slider->SetToddlerSize(toddlerSize);
    slider->SetToddlerMinPosition(toddlerMinPosition);
    slider->SetToddlerMaxPosition(toddlerMaxPosition);
    QuenzaEngine::GUIButton* toddler = slider->GetToddler();
    toddler->hasSelectionArea = toddlerHasSelectionArea;
    // The selection position and size are copied only while the area is on; otherwise the toddler
    // keeps whatever values it already held.
    if (toddlerHasSelectionArea) {
        toddler->selectionPosition = toddlerSelectionPosition;
        toddler->selectionSize = toddlerSelectionSize;
    }
}

}  // namespace GUITools
