// One background layer: building it from the keeper's resources, showing and
// hiding it, its fade and the motion its animator gives it.

#include "guitools/GUIBackgroundLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TimerManager.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace GUITools {

using namespace QuenzaEngine;

namespace {

// Model flag: the model keeps the depth it is given.
constexpr std::uint32_t kFixedDepth = 0x800;

// Sets the speed (when 0 or more) and the repeat flag of a model's animation.
void SetUpAnimation(AnimationControl& animation, float speed, bool loop) {
    // A negative speed keeps the model's own speed; the repeat flag is set in every case.
    if (speed >= 0.0f) {
        animation.speed = speed;
    }
    animation.repeat = loop;
}

// Starts the animation again, at a random frame or at its first.
void Restart(AnimationControl& animation, bool randomStart) {
    if (randomStart) {
        animation.RandomizeStart();
    } else {
        animation.Stop();
    }
    animation.Play();
}

}  // namespace

GUIBackgroundLayer::GUIBackgroundLayer(GameTools::DataKeeper* dataKeeper, const std::string& name,
                                       GUIWindow* givenWidget, const std::string& modelName,
                                       const std::string& particleSystemName,
                                       const std::string& shaderName,
                                       const std::string& animatorName, bool randomStartFrame,
                                       float animationSpeed, bool animationLoop, const Color& color,
                                       int layer, GUIWindow* parent)
    : dataKeeper(dataKeeper), name(name), randomStartFrame(randomStartFrame), color(color) {
    GUIManager* gui = GUIManager::GetInstance();
    // A given widget or an empty particle-system name selects the picture path; only with no
    // widget and a particle name is a particle system cloned.
    if (givenWidget != nullptr || particleSystemName.empty()) {
        if (givenWidget != nullptr) {
            widget = givenWidget;
            widget->SetParent(parent);
        } else {
            // An empty model name gives a widget with no model, which then gets no animation setup
            // and no shader.
            const Model* model = modelName.empty() ? nullptr : dataKeeper->GetModel(modelName);
            widget = gui->CreateWindow(GUIWindowColored, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                                       model, nullptr, parent);
        }
        if (widget->model != nullptr) {
            SetUpAnimation(widget->model->GetAnimationControl(), animationSpeed, animationLoop);
        }
    } else {
        // Here the widget has no model: it only carries the place, layer, depth and colour the
        // particles follow.
        widget = gui->CreateWindow(GUIWindowColored, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                                   nullptr, nullptr, parent);
        // The clone belongs to the layer and is removed in the destructor.
        particleSystem = ParticleSystemManager::GetInstance()->CloneParticleSystem(
            *dataKeeper->GetParticleSystem(particleSystemName));
        // Drawn with the GUI camera, so the particles sit in the interface's space.
        particleSystem->SetVisible(false);
        particleSystem->GetModel()->SetCamera(gui->GetCamera());
        particleSystem->emitting = true;
        particleSystem->looping = true;
    }
    // The particle depth below is read from the widget, so the layer must be set first.
    widget->SetLayer(layer);
    if (particleSystem != nullptr) {
        particleSystem->GetModel()->SetFlags(kFixedDepth);
        particleSystem->GetModel()->SetDepth(widget->depth);
        // The particles appear with their widget, which a new layer does not show yet.
        particleSystem->SetVisible(widget->visible);
    }
    // The shader goes to the particle system when there is one, otherwise to the widget's model.
    if (!shaderName.empty()) {
        const ShaderUser* user = dataKeeper->GetShaderUser(shaderName);
        if (particleSystem != nullptr) {
            particleSystem->SetShader(*user);
        } else if (widget->model != nullptr) {
            widget->model->SetShader(*user);
        }
        // A picture without a model has nothing to give the shader to.
    }
    // The shader user actually in use, which is the model's own when no shader name was given.
    ShaderUser* inUse = particleSystem != nullptr  ? particleSystem->GetShader()
                        : widget->model != nullptr ? widget->model->GetShaderUser()
                                                   : nullptr;
    if (inUse != nullptr) {
        // Alpha blending; the shader user's stage animations run from its creation.
        inUse->AddFlags(1);
        // Source alpha and inverse source alpha, so the alpha SetAlpha writes blends the layer
        // over what lies beneath.
        inUse->SetBlendFactor(0, BlendSrcAlpha);
        inUse->SetBlendFactor(1, BlendInvSrcAlpha);
    }
    if (!animatorName.empty()) {
        // A private copy of the keeper's model; Update uses only its bounding-volume centre.
        animator.reset(ModelManager::GetInstance()->CopyModel(*dataKeeper->GetModel(animatorName),
                                                              nullptr, 0));
        AnimationControl& animation = animator->GetAnimationControl();
        SetUpAnimation(animation, animationSpeed, animationLoop);
        animation.Play();
        // Here the random start comes after Play, the reverse of Restart's order.
        if (randomStartFrame) {
            animation.RandomizeStart();
        }
    }
}

// The widget is removed even when it was given to the constructor, so a given widget belongs to
// the layer.
GUIBackgroundLayer::~GUIBackgroundLayer() {
    GUIManager::GetInstance()->RemoveWindow(widget);
    animator.reset();
    if (particleSystem != nullptr) {
        ParticleSystemManager::GetInstance()->RemoveParticleSystem(particleSystem);
    }
}

void GUIBackgroundLayer::Show(bool show, bool fadeOn, float speed) {
    // A disabled layer keeps its shown flag, fade and visibility as they were.
    if (!enabled) {
        return;
    }
    shown = show;
    fading = fadeOn;
    fadeSpeed = speed;
    fadeTime = 0.0f;
    if (show) {
        widget->AddFlags(GUIWindowShown);
        if (particleSystem != nullptr) {
            particleSystem->SetVisible(true);
        }
        // A fade-in starts from 0 and Update raises it with the frame time.
        fade = fadeOn ? 0.0f : 1.0f;
        if (widget->model != nullptr) {
            // Each show restarts the widget model's and the animator's animations.
            Restart(widget->model->GetAnimationControl(), randomStartFrame);
        }
        if (animator) {
            Restart(animator->GetAnimationControl(), randomStartFrame);
        }
    } else {
        if (!fadeOn) {
            widget->RemoveFlags(GUIWindowShown);
            if (particleSystem != nullptr) {
                particleSystem->SetVisible(false);
            }
        }
        // A hide starts at full fade; when fading, Update lowers it to 0 and then hides the widget
        // and particles.
        fade = 1.0f;
    }
    // The factor 1 leaves only the layer's colour and fade, replacing any factor the background
    // set until its next Update.
    SetAlpha(1.0f);
}

void GUIBackgroundLayer::Update() {
    // A hidden widget stops the motion, the emitter placement and the fade alike.
    if (!widget->visible) {
        return;
    }
    if (animator) {
        animator->Update(false);
        const Vector3& centre = animator->GetBoundingVolume().centre;
        // The animator's bounding-volume centre becomes the widget position, so its animation
        // moves the layer; z is dropped.
        widget->position = Vector2(centre.x, centre.y);
    }
    if (particleSystem != nullptr) {
        const Vector2& at = widget->position;
        // A box emitter keeps its size and is recentred on the widget: a box from (0,0) to (4,2)
        // with the widget at (10,5) becomes (8,4) to (12,6), flat at z 0.
        if (particleSystem->GetEmitterKind() == EmitterBox) {
            BoundingVolume& box = particleSystem->GetBoundingVolume();
            const float halfX = (box.worldMaximum.x - box.worldMinimum.x) * 0.5f;
            const float halfY = (box.worldMaximum.y - box.worldMinimum.y) * 0.5f;
            box.SetBox(Vector3(at.x - halfX, at.y - halfY, 0.0f),
                       Vector3(at.x + halfX, at.y + halfY, 0.0f));
        } else {
            // Other emitters are moved as a point to the widget position.
            particleSystem->SetPosition(Vector3(at.x, at.y, 0.0f));
        }
    }
    if (!fading) {
        return;
    }
    fadeTime += TimerManager::GetInstance()->GetFrameTime();
    // Example: speed 4 gives 0.5 after 0.125 s and completes after 0.25 s.
    fade = std::clamp(fadeSpeed * fadeTime, 0.0f, 1.0f);
    if (!shown) {
        fade = 1.0f - fade;
    }
    if (shown && std::fabs(fade - 1.0f) < 0.0001f) {
        fading = false;
    } else if (!shown && std::fabs(fade) < 0.0001f) {
        fading = false;
        // Only the end of a fade-out hides the widget and particles; a fade-in just stops.
        widget->RemoveFlags(GUIWindowShown);
        if (particleSystem != nullptr) {
            particleSystem->SetVisible(false);
        }
    }
    SetAlpha(1.0f);
}

void GUIBackgroundLayer::SetAlpha(float factor) {
    if (!enabled) {
        return;
    }
    Color tinted = color;
    // Example: colour alpha 0.8, fade 0.5 and factor 1 give 0.4; the colour's RGB is kept.
    tinted.a = factor * fade * color.a;
    widget->SetColor(tinted);
    if (particleSystem != nullptr) {
        // The particle system gets the same tinted colour as the widget.
        particleSystem->SetColor(tinted);
    }
}

}  // namespace GUITools
