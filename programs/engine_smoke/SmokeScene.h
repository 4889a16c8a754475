#pragma once
// The smoke program's scene on a running engine: three turning cubes and a
// particle system through the model pass, a GUI panel with a button, a check
// box, a slider and text, and the drop-down console, enabled. The data it
// reads are the sample data of SmokeData and the fonts sans16 and mono16.

#include <memory>
#include <vector>

namespace QuenzaEngine {
class Engine;
class GUIButton;
class GUICheckBox;
class GUISlider;
class GUIWindow;
class Model;
class ParticleSystem;
class ShaderUser;
}  // namespace QuenzaEngine

namespace Smoke {

// Font indexes: the widgets' text and the console's.
constexpr int kTextFont = 0;
constexpr int kConsoleFont = 1;

class SmokeScene {
public:
    // Sets the GUI range to 800 x 600, loads the fonts, places the models,
    // the particles and the widgets, and creates the console.
    explicit SmokeScene(QuenzaEngine::Engine& engine);
    // Removes everything it made (the console stays with the engine).
    ~SmokeScene();

    SmokeScene(const SmokeScene&) = delete;
    SmokeScene& operator=(const SmokeScene&) = delete;

    // Per frame, between the engine's input and drawing passes: turns the
    // cubes by the clock's time, counts clicks and prints the panel's text.
    void Update();

    int GetClicks() const { return clicks; }

private:
    void LoadFonts();
    void PlaceModels();
    void PlaceWidgets();

    std::vector<QuenzaEngine::ShaderUser*> fontShaders;
    std::unique_ptr<QuenzaEngine::Model> cubeTemplate;
    std::vector<QuenzaEngine::Model*> cubes;
    std::unique_ptr<QuenzaEngine::ParticleSystem> sparksTemplate;
    QuenzaEngine::ParticleSystem* sparks = nullptr;
    QuenzaEngine::GUIWindow* panel = nullptr;
    QuenzaEngine::GUIButton* button = nullptr;
    QuenzaEngine::GUICheckBox* checkBox = nullptr;
    QuenzaEngine::GUISlider* slider = nullptr;
    int clicks = 0;
};

}  // namespace Smoke
