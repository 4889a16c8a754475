/*
 * Binds one engine widget to a show and hide sequence read from its description. Setup must run
 * before Show or Update, which use the widget without a null check; it prepares forward and
 * backward animation ranges on the widget's model and on an optional private copy of an animator
 * model. Show only records the request in shown and transitionPending and resets the timers.
 * Update then, frame by frame, waits the show or hide offset, plays the animations, places the
 * widget by the animator and drives the fader's alpha between faderMin and faderMax. The widget's
 * shown flag carries the control's actual visibility throughout.
 */
#include "guitools/GUIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TimerManager.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace GUITools {

using QuenzaEngine::AnimationControl;
using QuenzaEngine::Model;
using QuenzaEngine::Vector2;

namespace {

// The flag of a widget's own wish to be shown.
constexpr std::uint32_t kShownFlag = QuenzaEngine::GUIWindowShown;
// The flag that makes the model manager draw a model.
constexpr std::uint32_t kModelVisible = 0x40000;
// Alpha differences below this count as none, and a hiding fader below it counts as finished.
constexpr float kAlphaTolerance = 0.0001f;

// Without a timer manager the frame time is 0, so no offset or fade advances.
float FrameTime() {
    QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    return timers != nullptr ? timers->GetFrameTime() : 0.0f;
}

}  // namespace

GUIControl::GUIControl(GameTools::DataKeeper* dataKeeper, const std::string& name)
    : dataKeeper(dataKeeper), name(name) {}

// Only the animator copy is owned here; each subclass removes its own widget.
GUIControl::~GUIControl() {
    delete animatorModel;
}

// Setting either the position or the size turns the selection area on; the other keeps its earlier
// value.
void GUIControl::SetSelectionPosition(const Vector2& value) {
    hasSelectionArea = true;
    selectionPosition = value;
}

void GUIControl::SetSelectionSize(const Vector2& value) {
    hasSelectionArea = true;
    selectionSize = value;
}

// Example: 10 frames with both numbers -1 give frames 0 to 9, range length 9 and both animations;
// a start of 12 clamps to 9, the end follows to 9, so the model is parked on frame 9 and null is
// returned. An end below the start is raised to the start; a frame count of 0 counts as 1.
AnimationControl* GUIControl::PrepareAnimation(AnimationControl* control, int startFrame,
                                               int endFrame, float& rangeLength) {
    // Repeat is off so a forward or backward run stops at its end, which Update uses to finish a
    // hide.
    control->repeat = false;
    const std::uint32_t frameCount = std::max<std::uint32_t>(control->GetFrameCount(), 1);
    // The frame numbers compare unsigned, so a negative number other than the
    // -1 that means "the default" counts as a very large frame.
    std::uint32_t first = 0;
    std::uint32_t last = frameCount - 1;
    if (startFrame != -1) {
        first = std::min(static_cast<std::uint32_t>(startFrame), last);
    }
    if (endFrame != -1) {
        last = std::max(first, std::min(static_cast<std::uint32_t>(endFrame), last));
    }
    rangeLength = static_cast<float>(last - first);
    if (last != first) {
        control->AddAnimation(kForwardAnimation, first, last);
        control->AddAnimation(kBackwardAnimation, last, first);
        return control;
    }
    control->SetPosition(static_cast<float>(first));
    return nullptr;
}

// The widget's model gets the description's model frame range; a named animator is copied from the
// keeper's "ui/" resources with its own range.
void GUIControl::Setup(QuenzaEngine::GUIWindow* window, const GUIControlDescription& description) {
    widget = window;
    widgetModel = window->model;
    widgetAnimation = nullptr;
    if (widgetModel != nullptr) {
        widgetAnimation =
            PrepareAnimation(&widgetModel->GetAnimationControl(), description.model_start_frame,
                             description.model_end_frame, widgetRangeLength);
    }
    animatorAnimation = nullptr;
    if (!description.animator_model.empty()) {
        Model* source = dataKeeper->GetModel("ui/" + description.animator_model);
        animatorModel = QuenzaEngine::ModelManager::GetInstance()->CopyModel(*source, nullptr, 0);
        animatorAnimation = PrepareAnimation(
            &animatorModel->GetAnimationControl(), description.animator_model_start_frame,
            description.animator_model_end_frame, animatorRangeLength);
        animatorModel->SetFlags(kModelVisible);
    }
    // The widget starts hidden whatever its creation flags; Show starts the appearance.
    widget->RemoveFlags(kShownFlag);
}

void GUIControl::Show(bool show, bool byAction) {
    if (!byAction) {
        shown = show;
    } else {
        // By action, only "show" or "hide" is acted on; any other action string leaves the control
        // untouched.
        const std::string& action = show ? showAction : hideAction;
        if (action == "show") {
            shown = true;
        } else if (action == "hide") {
            shown = false;
        } else {
            return;
        }
    }
    transitionPending = true;
    offsetTime = 0.0f;
    fadeTime = 0.0f;
    // Showing clears the flag so the widget stays hidden during the show offset; hiding sets it so
    // the widget stays visible while the hide runs.
    if (shown) {
        widget->RemoveFlags(kShownFlag);
    } else {
        widget->AddFlags(kShownFlag);
    }
    // The fader restarts from its far end: faderMin for a show, faderMax for a hide.
    faderValue = shown ? faderMin : faderMax;
}

bool GUIControl::IsShown() const {
    // Stays true while a hide is under way, since the widget keeps its flag until the sequence
    // ends.
    return shown || IsWidgetVisible();
}

Model* GUIControl::FetchModel(const std::string& resourceName) const {
    return resourceName.empty() ? nullptr : dataKeeper->GetModel("ui/" + resourceName);
}

QuenzaEngine::ShaderUser* GUIControl::FetchShaderUser(const std::string& resourceName) const {
    return resourceName.empty() ? nullptr : dataKeeper->GetShaderUser("ui/" + resourceName);
}

bool GUIControl::IsWidgetVisible() const {
    return widget != nullptr && widget->visible;
}

bool GUIControl::IsComingIn() const {
    if (!shown || widget == nullptr || (widget->parent != nullptr && !widget->parent->visible)) {
        return false;
    }
    if (transitionPending || !AreAnimationsFinished()) {
        return true;
    }
    // Without a time fader the appearance ends with the animations; a model fader or a show speed
    // of 0 or less ends it there too.
    if (faderName.empty() || faderType == "model_animation" || showSpeed <= 0.0f) {
        return false;
    }
    // Example: show speed 2 and fade offset 0.5 keep this true until fadeTime reaches 1.
    return (fadeTime - fadeOffset) * showSpeed < 1.0f;
}

bool GUIControl::AreAnimationsFinished() const {
    // A missing animation counts as finished.
    return (widgetAnimation == nullptr || !widgetAnimation->IsPlaying()) &&
           (animatorAnimation == nullptr || !animatorAnimation->IsPlaying());
}

void GUIControl::PlayAnimations(int id) {
    // Both animations get the same id, so they start together.
    for (AnimationControl* animation : {widgetAnimation, animatorAnimation}) {
        if (animation != nullptr) {
            animation->SetAnimation(id);
            animation->Play();
        }
    }
}

void GUIControl::Update() {
    const float dt = FrameTime();
    const bool modelFader = faderType == "model_animation";

    // Appearance, after the show offset when the control has a fader.
    if (shown && transitionPending) {
        offsetTime += dt;
        // With no fader the offset is not waited for; the widget appears on the first Update.
        if (faderName.empty() || offsetTime >= showOffset) {
            widget->AddFlags(kShownFlag);
            PlayAnimations(kForwardAnimation);
            transitionPending = false;
        }
    }
    // The widget is also invisible while a show offset runs, since Show cleared its flag, so
    // placement and the fader wait too.
    if (!IsWidgetVisible()) {
        // Hidden above: a hide request completes at once, without a fade.
        if (!shown && (widget->flags & kShownFlag) != 0) {
            widget->RemoveFlags(kShownFlag);
            transitionPending = false;
        }
        return;
    }
    // Disappearance: backward animations after the hide offset.
    if (!shown && transitionPending) {
        offsetTime += dt;
        if (faderName.empty() || offsetTime >= hideOffset) {
            PlayAnimations(kBackwardAnimation);
            // With no fader and no animations there is nothing to wait for, so the widget is
            // hidden at once.
            if (faderName.empty() && widgetAnimation == nullptr && animatorAnimation == nullptr) {
                widget->RemoveFlags(kShownFlag);
                return;
            }
            transitionPending = false;
        }
    }
    // A finished backward animation ends the disappearance.
    const bool animationHides = faderName.empty() || modelFader;
    // The animator's animation decides when both exist; the widget's decides only without an
    // animator. A time fader skips both checks and ends the hide itself.
    if (widgetAnimation != nullptr &&
        widgetAnimation->GetCurrentAnimation() == kBackwardAnimation &&
        !widgetAnimation->IsPlaying() && animatorAnimation == nullptr && animationHides) {
        widget->RemoveFlags(kShownFlag);
    }
    if (animatorAnimation != nullptr &&
        animatorAnimation->GetCurrentAnimation() == kBackwardAnimation &&
        !animatorAnimation->IsPlaying() && animationHides) {
        widget->RemoveFlags(kShownFlag);
    }

    // These fields are written again every visible frame, so changes to them take effect on the
    // next Update.
    widget->SetLayer(layer);
    Vector2 placed = position;
    if (animatorModel != nullptr) {
        animatorModel->Update(false);
        // The animator's bounding-volume minimum corner offsets the position; z is dropped.
        const QuenzaEngine::Vector3& corner = animatorModel->GetBoundingVolume().worldMinimum;
        placed.x += corner.x;
        placed.y += corner.y;
    }
    widget->position = placed;
    widget->size = size;
    widget->hasSelectionArea = hasSelectionArea;
    if (hasSelectionArea) {
        widget->selectionPosition = selectionPosition;
        widget->selectionSize = selectionSize;
    }

    // Without a fader the alpha is left alone; while hiding, it holds until the hide offset has
    // passed.
    if (faderName.empty() || (!shown && offsetTime < hideOffset)) {
        return;
    }
    const float progress = std::clamp(FaderProgress(dt), 0.0f, 1.0f);
    if (!shown && progress < kAlphaTolerance) {
        widget->RemoveFlags(kShownFlag);
    }
    // Example: progress 0.25 between faderMin 0.2 and faderMax 1 gives 0.4.
    faderValue = progress * faderMax + (1.0f - progress) * faderMin;
    if (std::fabs(widget->GetAlpha() - faderValue) > kAlphaTolerance) {
        widget->SetAlpha(faderValue);
    }
}

float GUIControl::FaderProgress(float dt) {
    // A model fader follows the animation position: backward runs count from the range's end, so
    // length 9 at position 3 gives 6/9, scaled by the hide speed; a zero-length range gives 1.
    if (faderType == "model_animation") {
        const bool animator = animatorModel != nullptr;
        const AnimationControl* animation = animator ? animatorAnimation : widgetAnimation;
        if (animation == nullptr) {
            return 0.0f;
        }
        const float length = animator ? animatorRangeLength : widgetRangeLength;
        float frame = animation->GetPosition();
        if (animation->GetCurrentAnimation() == kBackwardAnimation) {
            frame = length - frame;
        }
        const float progress = length == 0.0f ? 1.0f : frame / length;
        return progress * (shown ? showSpeed : hideSpeed);
    }
    // The time fader counts from fadeOffset: hide speed 2 at 0.25 s past the offset gives 1 - 0.5
    // = 0.5; Update clamps the result to 0..1.
    fadeTime += dt;
    const float elapsed = std::max(fadeTime - fadeOffset, 0.0f);
    return shown ? elapsed * showSpeed : 1.0f - elapsed * hideSpeed;
}

}  // namespace GUITools
