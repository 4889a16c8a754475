/*
 * Builds a small scene on the engine's singleton managers and tears it down again. The
 * constructor's order matters: the GUI resolution comes first, then the fonts, then the models and
 * particles, then the widgets, and last the console, which needs the console font to exist
 * already. Update runs once per frame. It sets each cube's world matrix from the clock's time,
 * counts button clicks and prints the panel's text. Managers own the clones and widgets, and the
 * fields only point at them. The two templates are held by unique_ptr, and the destructor hands
 * every clone back before it resets those templates.
 */
#include "programs/engine_smoke/SmokeScene.h"

#include <cmath>
#include <string>

#include "engine/core/Strings.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/Engine.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUISlider.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"

namespace Smoke {

using namespace QuenzaEngine;

namespace {

constexpr float kGuiWidth = 800.0f;
constexpr float kGuiHeight = 600.0f;
constexpr std::uint32_t kShown = 1;
constexpr std::uint32_t kColoured = 2;
// Cubes and sparks stand ten units ahead of the camera.
constexpr float kDepth = -10.0f;

// The frame count is columns times rows. For the check box's 4 x 2 picture that gives 8, one cell
// for each of the eight states listed in SmokeData.
ShaderDescriptor Atlas(const std::string& texture, std::uint32_t columns, std::uint32_t rows) {
    return ShaderDescriptor(false, ShaderAnimationAtlas, columns, rows, columns * rows, 0.0f,
                            texture, "", true);
}

}  // namespace

SmokeScene::SmokeScene(Engine& engine) {
    GUIManager::GetInstance()->SetResolution(kGuiWidth, kGuiHeight);
    LoadFonts();
    PlaceModels();
    PlaceWidgets();
    // This call depends on LoadFonts having created kConsoleFont. The console outlives the scene,
    // because the destructor never removes it.
    engine.CreateConsole(engine.GetTitle(),
                         ShaderDescriptor(false, "smoke_console.tga", "32bit", false), kConsoleFont,
                         L'_', L']', L'^', "~", 0.95f, 308.0f, 1000.0f);
}

// Each manager is checked for null before it is used. Widgets go before the panel, since the panel
// is their parent. Each clone is removed before its template is reset.
SmokeScene::~SmokeScene() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveSlider(slider);
        gui->RemoveCheckBox(checkBox);
        gui->RemoveButton(button);
        gui->RemoveWindow(panel);
        gui->GetFontManager()->RemoveFont(kTextFont);
        gui->GetFontManager()->RemoveFont(kConsoleFont);
    }
    if (ParticleSystemManager* particles = ParticleSystemManager::GetInstance()) {
        particles->RemoveParticleSystem(sparks);
    }
    sparksTemplate.reset();
    if (ModelManager* models = ModelManager::GetInstance()) {
        for (Model* cube : cubes) {
            models->RemoveModel(cube);
        }
    }
    cubeTemplate.reset();
    if (ShaderManager* shaders = ShaderManager::GetInstance()) {
        for (ShaderUser* shader : fontShaders) {
            shaders->RemoveShaderUser(shader);
        }
    }
}

// Each font is drawn at the height of its glyph cells in pixels of its
// picture, so that text on an 800-pixel-wide screen is unscaled.
void SmokeScene::LoadFonts() {
    GUIFontManager* fonts = GUIManager::GetInstance()->GetFontManager();
    const std::pair<int, std::string> wanted[] = {{kTextFont, "sans16"}, {kConsoleFont, "mono16"}};
    for (const auto& [index, name] : wanted) {
        ShaderUser* shader = ShaderManager::GetInstance()->GetShaderUser(
            ShaderDescriptor(false, name + "_diffuse.tga", name + "_opacity.tga", true), false);
        fontShaders.push_back(shader);
        GUIFont* font = fonts->CreateFont(index, shader, name + ".fnt");
        Image opacity;
        const GlyphInfo* m = font->GetGlyph(L'M');
        // The font size is the glyph height of 'M' multiplied by the opacity picture's pixel
        // height. For example, a height of 0.125 in a 128-pixel-high picture gives 16. If the
        // glyph is missing or the picture fails to load, the size falls back to 16.
        font->size = m != nullptr && opacity.Load("data\\" + name + "_opacity.tga", false)
                         ? std::round(m->height * static_cast<float>(opacity.GetHeight()))
                         : 16.0f;
    }
}

void SmokeScene::PlaceModels() {
    ModelManager* models = ModelManager::GetInstance();
    // The cube is loaded once as a template and kept until the destructor. Only the three clones
    // are placed and drawn.
    cubeTemplate.reset(models->LoadModel("smoke_cube.mdl", nullptr, 0, false));
    for (int i = 0; i < 3; ++i) {
        cubes.push_back(models->CloneModel(*cubeTemplate, nullptr, 0));
    }
    ParticleSystemManager* particles = ParticleSystemManager::GetInstance();
    sparksTemplate.reset(particles->LoadParticleSystem("smoke_sparks.psf", nullptr, false));
    // The clone starts emitting without looping stopping it, so the sparks run for as long as the
    // scene does.
    sparks = particles->CloneParticleSystem(*sparksTemplate);
    sparks->SetPosition(Vector3(-6.0f, -5.0f, kDepth));
    sparks->looping = true;
    sparks->emitting = true;
}

void SmokeScene::PlaceWidgets() {
    GUIManager* gui = GUIManager::GetInstance();
    const ShaderDescriptor panelPicture(false, "smoke_panel.tga", "", true);
    // Passing nullptr as the parent makes the panel top-level. The button, check box and slider
    // pass the panel instead, and their positions are set relative to it.
    panel = gui->CreateWindow(kShown | kColoured, Vector2(400.0f, 20.0f), Vector2(380.0f, 130.0f),
                              nullptr, &panelPicture, nullptr);
    const ShaderDescriptor buttonPicture = Atlas("smoke_button.tga", 2, 2);
    button = gui->CreateButton(kShown, Vector2(20.0f, 20.0f), Vector2(110.0f, 36.0f), nullptr,
                               &buttonPicture, panel);
    const ShaderDescriptor checkPicture = Atlas("smoke_check.tga", 4, 2);
    checkBox = gui->CreateCheckBox(kShown, Vector2(150.0f, 22.0f), Vector2(32.0f, 32.0f), nullptr,
                                   &checkPicture, panel);
    const ShaderDescriptor trackPicture(false, "smoke_track.tga", "", true);
    slider = gui->CreateSlider(kShown, Vector2(210.0f, 32.0f), Vector2(150.0f, 12.0f), nullptr,
                               &trackPicture, 0, Vector2(0.0f, -10.0f), Vector2(130.0f, -10.0f), 11,
                               panel);
    const ShaderDescriptor thumbPicture = Atlas("smoke_thumb.tga", 2, 2);
    // The thumb is created before SetPosition is called, so the slider has something to move when
    // its value is set.
    slider->CreateToddler(Vector2(20.0f, 32.0f), nullptr, &thumbPicture);
    slider->SetPosition(5);
}

void SmokeScene::Update() {
    const float time = TimerManager::GetInstance()->GetClock()->GetTime();
    // The cubes sit at x = -4.5, 0 and 4.5, all at kDepth. Cube i turns by 0.6 + time × (0.5 +
    // 0.25i). Cube 0 therefore turns at 0.5 per second and cube 2 at 1.0, and its turning axis
    // tilts by 0.2i in z.
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        Matrix4 turn;
        turn.RotationAxis(Vector3(0.3f, 1.0f, 0.2f * static_cast<float>(i)),
                          0.6f + time * (0.5f + 0.25f * static_cast<float>(i)));
        Matrix4 place;
        place.Translation(Vector3(-4.5f + 4.5f * static_cast<float>(i), -1.2f, kDepth));
        cubes[i]->SetWorldMatrix(place * turn * Matrix4::Scaling(Vector3(0.8f)));
    }
    // The click count goes up by one for each frame in which the button reports clicked.
    if (button->clicked) {
        ++clicks;
    }
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    // Text is printed again every frame, at panel-relative heights 96 and 70, inside the panel's
    // 130-unit height.
    panel->PrintText(0, kTextFont, Vector2(20.0f, 96.0f), white, L"Quenza Engine smoke scene");
    panel->PrintText(0, kTextFont, Vector2(20.0f, 70.0f), Color(0.8f, 0.9f, 1.0f, 1.0f),
                     L"Clicks: " + IntToWString(clicks) + L"   value: " +
                         UnsignedToWString(slider->GetPosition()) + L"   ~ opens the console");
}

}  // namespace Smoke
