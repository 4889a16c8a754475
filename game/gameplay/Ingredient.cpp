/*
 * Builds an ingredient from two windows, both loaded by the ingredient's name: its picture, and a
 * highlight window laid over it that starts fully transparent. Each frame Update works out how
 * strong the highlight is and what colour it has. A hover lasts one frame only, because Update
 * clears it, so SetHover must be called again before every Update. A blink takes over from the
 * hover fade until it ends. The highlight's shown alpha is the ingredient's alpha times its
 * highlight strength.
 */
#include "game/gameplay/Ingredient.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Model.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr std::uint32_t kPictureFlags = GUIWindowShown | GUIWindowColored;
// Highlight change per second while hovering or not.
constexpr float kHighlightSpeed = 5.0f;
// A blink ends after three quarter turns of 4 x its time.
constexpr float kBlinkEnd = 3.0f * 1.5707964f;

}  // namespace

Ingredient::Ingredient(GameData* gameData, GUIWindow* parent, const std::string& name)
    : gameData(gameData), name(name) {
    GUIManager* gui = GUIManager::GetInstance();
    const Model* model = gameData->GetModel("provisions/ingredients/models/" + name);
    const std::string shader = "provisions/ingredients/shaders/" + name;
    picture = gui->CreateWindow(kPictureFlags, Vector2(), Vector2(1.0f, 1.0f), model,
                                gameData->GetShaderUser(shader), parent);
    picture->SetSelectionAreaFromModel(model);
    // The highlight uses the same model, with the shader whose name ends in "_selection", and has
    // the picture as its parent.
    selection = gui->CreateWindow(kPictureFlags, Vector2(), Vector2(1.0f, 1.0f), model,
                                  gameData->GetShaderUser(shader + "_selection"), picture);
    selection->SetAlpha(0.0f);
}

Ingredient::~Ingredient() {
    // If the GUI manager is already gone, neither window is removed. The child highlight is
    // removed before its parent picture.
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(selection);
        gui->RemoveWindow(picture);
    }
}

void Ingredient::Update() {
    // Hiding only sets the picture's alpha to 0. The stored alpha is kept, so showing the
    // ingredient again brings it back.
    picture->SetAlpha(visible ? alpha : 0.0f);
    UpdateHighlight(FrameTime());
    const float shown = alpha * highlight;
    selection->SetColor(blinking ? Color(1.0f, 0.0f, 0.0f, shown) : Color(0.0f, 1.0f, 0.0f, shown));
    // A highlight that is almost transparent is hidden entirely rather than drawn invisibly.
    selection->SetVisible(shown > 0.0001f);
    hover = false;
}

void Ingredient::UpdateHighlight(float frameTime) {
    if (blinking) {
        blinkTime += frameTime;
        highlight = std::fabs(std::sin(4.0f * blinkTime));
        // The blink ends when blinkTime reaches 3π/8 ≈ 1.18 s. By then |sin| has peaked at about
        // 0.39 s, fallen to 0 at about 0.79 s and peaked again, so the highlight drops straight
        // from full to 0.
        if (4.0f * blinkTime >= kBlinkEnd) {
            blinking = false;
            highlight = 0.0f;
        }
        return;
    }
    const float step = kHighlightSpeed * frameTime;
    // At 5 per second a full fade takes 0.2 s; at 60 fps that is steps of about 0.083.
    highlight = std::clamp(hover ? highlight + step : highlight - step, 0.0f, 1.0f);
}

void Ingredient::SetVisible(bool shown) {
    visible = shown;
}

void Ingredient::SetAlpha(float value) {
    alpha = value;
    // The next Update sets the picture's alpha again from the visible flag.
    picture->SetAlpha(value);
}

void Ingredient::SetColor(const Color& colour) {
    picture->SetColor(colour);
    alpha = colour.a;
}

void Ingredient::StartBlink() {
    blinking = true;
    blinkTime = 0.0f;
}

void Ingredient::SetHover() {
    hover = true;
}

bool Ingredient::IsMouseOver() const {
    return picture->hovered;
}

void Ingredient::SetPlace(const Vector2& position, int place) {
    picture->position = position;
    // Places land on odd layers: place 0 gives layer 1, place 2 gives layer 5.
    picture->SetLayer(2 * place + 1);
}

void Ingredient::SetPlaceFromModel(const Model& model, int place) {
    SetPlace(PlaceOf(model), place);
}

void Ingredient::AddToModalList() {
    GUIManager::GetInstance()->GetScreensModalList().push_back(picture);
}

}  // namespace Mirabon
