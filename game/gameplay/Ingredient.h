#pragma once
// One ingredient of a food: its picture, and over it a highlight picture
// that fades in green while the mouse asks for it and pulses red while the
// ingredient blinks. Only a Food makes ingredients.

#include <string>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIWindow;
class Model;
}  // namespace QuenzaEngine

namespace Mirabon {

class GameData;

class Ingredient {
public:
    // The picture and its hidden highlight under the parent window.
    Ingredient(GameData* gameData, QuenzaEngine::GUIWindow* parent, const std::string& name);
    // Removes both windows.
    virtual ~Ingredient();
    Ingredient(const Ingredient&) = delete;
    Ingredient& operator=(const Ingredient&) = delete;

    // Once per frame: alpha, blink or hover highlight.
    void Update();
    void SetVisible(bool shown);
    float GetAlpha() const { return alpha; }
    // Stores the alpha and gives it to the picture.
    void SetAlpha(float value);
    // Colours the picture; the colour's alpha becomes the ingredient's.
    void SetColor(const QuenzaEngine::Color& colour);
    // Starts two red pulses.
    void StartBlink();
    // Asks for the hover highlight in this frame.
    void SetHover();
    // Whether the mouse is over the picture.
    bool IsMouseOver() const;
    // Places the picture (relative to the food) on the layer of the place.
    void SetPlace(const QuenzaEngine::Vector2& position, int place);
    // Places the picture at the model's place.
    void SetPlaceFromModel(const QuenzaEngine::Model& model, int place);
    // Lets the picture take the mouse while the modal list is in use.
    void AddToModalList();

    const std::string& GetName() const { return name; }
    QuenzaEngine::GUIWindow* GetPicture() const { return picture; }
    QuenzaEngine::GUIWindow* GetSelection() const { return selection; }
    float GetHighlight() const { return highlight; }
    bool IsBlinking() const { return blinking; }

private:
    void UpdateHighlight(float frameTime);

    GameData* gameData;
    std::string name;
    QuenzaEngine::GUIWindow* picture = nullptr;
    QuenzaEngine::GUIWindow* selection = nullptr;
    float alpha = 1.0f;
    bool visible = true;
    bool hover = false;
    float highlight = 0.0f;
    bool blinking = false;
    float blinkTime = 0.0f;
};

}  // namespace Mirabon
