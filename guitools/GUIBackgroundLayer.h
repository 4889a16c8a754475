#pragma once
// One layer of an animated background: a model picture, or a particle system
// placed by an empty widget, optionally moved by an animator model, with a
// colour and a fade of its own.

#include <memory>
#include <string>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIWindow;
class Model;
class ParticleSystem;
}  // namespace QuenzaEngine

namespace GameTools {
class DataKeeper;
}

namespace GUITools {

class GUIBackgroundLayer {
public:
    // A layer under the parent (the background's layer container). The model,
    // particle-system, shader and animator names are full names for the keeper,
    // empty for none; with a widget given the layer takes it, else it makes
    // one. A negative animation speed keeps the models' own speeds.
    GUIBackgroundLayer(GameTools::DataKeeper* dataKeeper, const std::string& name,
                       QuenzaEngine::GUIWindow* widget, const std::string& modelName,
                       const std::string& particleSystemName, const std::string& shaderName,
                       const std::string& animatorName, bool randomStartFrame, float animationSpeed,
                       bool animationLoop, const QuenzaEngine::Color& color, int layer,
                       QuenzaEngine::GUIWindow* parent);
    // Removes the widget, the animator and the particle system.
    virtual ~GUIBackgroundLayer();
    GUIBackgroundLayer(const GUIBackgroundLayer&) = delete;
    GUIBackgroundLayer& operator=(const GUIBackgroundLayer&) = delete;

    // Shows or hides the layer, at once or fading at the speed per second;
    // nothing while the layer is disabled.
    void Show(bool show, bool fade, float speed);
    // Per frame while the widget is visible: the animator's motion, the
    // particle emitter's place and the layer's own fade.
    void Update();
    // Colours the layer with its colour, its alpha scaled by the factor and
    // the layer's fade; nothing while the layer is disabled.
    void SetAlpha(float factor);

    // The description element's name, without the resources prefix.
    const std::string& GetName() const { return name; }
    QuenzaEngine::GUIWindow* GetWindow() const { return widget; }
    QuenzaEngine::ParticleSystem* GetParticleSystem() const { return particleSystem; }
    QuenzaEngine::Model* GetAnimator() const { return animator.get(); }
    const QuenzaEngine::Color& GetColor() const { return color; }
    // The layer's own fade value, 0 to 1.
    float GetFade() const { return fade; }
    bool IsShowing() const { return shown; }
    bool IsFading() const { return fading; }
    // While disabled, Show and SetAlpha do nothing.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

protected:
    GameTools::DataKeeper* dataKeeper;
    std::string name;
    QuenzaEngine::GUIWindow* widget = nullptr;               // removed by the destructor
    QuenzaEngine::ParticleSystem* particleSystem = nullptr;  // own clone, or null
    std::unique_ptr<QuenzaEngine::Model> animator;           // a source of motion only
    bool randomStartFrame;
    QuenzaEngine::Color color;
    bool shown = false;
    bool fading = false;
    float fadeSpeed = 1.0f;
    float fadeTime = 0.0f;
    float fade = 0.0f;
    bool enabled = true;
};

}  // namespace GUITools
