#pragma once
// The common base of every control that a window description creates. A
// control drives one engine widget and adds a full name, show and hide
// requests mapped through per-control actions, delayed showing and hiding,
// fading of the widget's alpha by time or by the progress of a model
// animation, forward and backward play of the widget model's animation, and
// an optional animator model whose animated bounding box moves the control.

#include <string>

#include "engine/core/MathTypes.h"
#include "guitools/GUIControlDescription.h"

namespace QuenzaEngine {
class AnimationControl;
class GUIWindow;
class Model;
class ShaderUser;
}  // namespace QuenzaEngine

namespace GameTools {
class DataKeeper;
}

namespace GUITools {

class GUIControl {
public:
    // Animation ids registered on the widget and animator models.
    static constexpr int kForwardAnimation = 0;
    static constexpr int kBackwardAnimation = 1;

    // A control with its initial settings and no widget yet.
    GUIControl(GameTools::DataKeeper* dataKeeper, const std::string& name);
    // Deletes the animator model; the subclass has removed its widget.
    virtual ~GUIControl();
    GUIControl(const GUIControl&) = delete;
    GUIControl& operator=(const GUIControl&) = delete;

    // The per-frame step: appearance, disappearance, placement and fading.
    virtual void Update();
    // A show (true) or hide request; with byAction the control's show or hide
    // action decides what the request does.
    virtual void Show(bool show, bool byAction);
    // True while shown is requested or the widget is still effectively visible.
    virtual bool IsShown() const;
    // Whether a shown control is still coming in: its show offset, its
    // forward animations or its fade-in not yet over. A control under a
    // hidden widget stands still and does not count.
    virtual bool IsComingIn() const;

    // Binds the widget created by the subclass, prepares the widget and animator
    // animations of the description and hides the widget.
    void Setup(QuenzaEngine::GUIWindow* widget, const GUIControlDescription& description);
    // True when neither the widget animation nor the animator animation plays.
    bool AreAnimationsFinished() const;

    // The engine widget the control drives.
    QuenzaEngine::GUIWindow* GetWindow() const { return widget; }
    // The full name.
    const std::string& GetName() const { return name; }
    // The data keeper the control takes its resources from.
    GameTools::DataKeeper* GetDataKeeper() const { return dataKeeper; }

    // Placement, applied to the widget on the next Update.
    void SetPosition(const QuenzaEngine::Vector2& value) { position = value; }
    const QuenzaEngine::Vector2& GetPosition() const { return position; }
    void SetSize(const QuenzaEngine::Vector2& value) { size = value; }
    const QuenzaEngine::Vector2& GetSize() const { return size; }
    // The widget's layer, passed to it every frame.
    void SetLayer(int value) { layer = value; }
    int GetLayer() const { return layer; }
    // Turns the selection area on and sets its position.
    void SetSelectionPosition(const QuenzaEngine::Vector2& value);
    // Turns the selection area on and sets its size.
    void SetSelectionSize(const QuenzaEngine::Vector2& value);
    bool HasSelectionArea() const { return hasSelectionArea; }
    const QuenzaEngine::Vector2& GetSelectionPosition() const { return selectionPosition; }
    const QuenzaEngine::Vector2& GetSelectionSize() const { return selectionSize; }

    // What a window's show request and hide request do: "show", "hide" or
    // any other text (ignored).
    void SetShowAction(const std::string& value) { showAction = value; }
    const std::string& GetShowAction() const { return showAction; }
    void SetHideAction(const std::string& value) { hideAction = value; }
    const std::string& GetHideAction() const { return hideAction; }

    // The fader name; a non-empty one switches the fader on.
    void SetFader(const std::string& value) { faderName = value; }
    const std::string& GetFader() const { return faderName; }
    // "model_animation" or anything else (timed).
    void SetFaderType(const std::string& value) { faderType = value; }
    const std::string& GetFaderType() const { return faderType; }
    void SetShowSpeed(float value) { showSpeed = value; }
    float GetShowSpeed() const { return showSpeed; }
    void SetHideSpeed(float value) { hideSpeed = value; }
    float GetHideSpeed() const { return hideSpeed; }
    // Widget alpha when fully faded out.
    void SetFaderMin(float value) { faderMin = value; }
    float GetFaderMin() const { return faderMin; }
    // Widget alpha when fully faded in.
    void SetFaderMax(float value) { faderMax = value; }
    float GetFaderMax() const { return faderMax; }
    // Seconds of fade time before a timed fade moves.
    void SetFadeOffset(float value) { fadeOffset = value; }
    float GetFadeOffset() const { return fadeOffset; }
    // Seconds between a show request and the widget's appearance.
    void SetShowOffset(float value) { showOffset = value; }
    float GetShowOffset() const { return showOffset; }
    // Seconds between a hide request and the fade-out.
    void SetHideOffset(float value) { hideOffset = value; }
    float GetHideOffset() const { return hideOffset; }
    // The alpha the fader computed last.
    float GetFaderValue() const { return faderValue; }
    // The time a timed fade has run; 0 restarts a fade-in.
    void SetFadeTime(float value) { fadeTime = value; }
    float GetFadeTime() const { return fadeTime; }

    // The requested state (the last request that took effect).
    bool IsShowRequested() const { return shown; }
    // The widget model's animation that show and hide requests play; a screen
    // may set null so that the control no longer drives it.
    QuenzaEngine::AnimationControl* GetWidgetAnimation() const { return widgetAnimation; }
    void SetWidgetAnimation(QuenzaEngine::AnimationControl* value) { widgetAnimation = value; }
    // The animator model's animation, or null.
    QuenzaEngine::AnimationControl* GetAnimatorAnimation() const { return animatorAnimation; }
    // The owned copy of the animator model, or null.
    QuenzaEngine::Model* GetAnimatorModel() const { return animatorModel; }

protected:
    // Whether the widget and every widget above it are visible.
    bool IsWidgetVisible() const;
    // The model "ui/" + name of the data keeper; null for an empty name.
    QuenzaEngine::Model* FetchModel(const std::string& resourceName) const;
    // The shader user "ui/" + name of the data keeper; null for an empty name.
    QuenzaEngine::ShaderUser* FetchShaderUser(const std::string& resourceName) const;

    GameTools::DataKeeper* dataKeeper;
    std::string name;
    QuenzaEngine::GUIWindow* widget = nullptr;  // not owned
    QuenzaEngine::Model* widgetModel = nullptr;
    QuenzaEngine::AnimationControl* widgetAnimation = nullptr;
    QuenzaEngine::Model* animatorModel = nullptr;  // owned
    QuenzaEngine::AnimationControl* animatorAnimation = nullptr;
    std::string showAction = "show";
    std::string hideAction = "hide";
    int layer = 1;
    QuenzaEngine::Vector2 position{0.0f, 0.0f};
    QuenzaEngine::Vector2 size{1.0f, 1.0f};
    bool hasSelectionArea = false;
    QuenzaEngine::Vector2 selectionPosition{0.0f, 0.0f};
    QuenzaEngine::Vector2 selectionSize{0.0f, 0.0f};
    std::string faderName;
    std::string faderType = "timed";
    float showSpeed = 1.0f;
    float hideSpeed = 1.0f;
    float faderMin = 0.0f;
    float faderMax = 1.0f;
    float fadeOffset = 0.0f;
    float showOffset = 0.0f;
    float hideOffset = 0.0f;
    bool shown = false;
    float fadeTime = 0.0f;
    float faderValue = 0.0f;
    bool transitionPending = false;
    float offsetTime = 0.0f;

private:
    // Registers the forward and backward ranges of the control, or holds a
    // single frame and answers null.
    static QuenzaEngine::AnimationControl* PrepareAnimation(QuenzaEngine::AnimationControl* control,
                                                            int startFrame, int endFrame,
                                                            float& rangeLength);
    void PlayAnimations(int id);
    float FaderProgress(float dt);

    // Frames between the first and last frame of the forward range.
    float widgetRangeLength = 0.0f;
    float animatorRangeLength = 0.0f;
};

}  // namespace GUITools
