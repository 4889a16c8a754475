#pragma once
// A dish being put together: a pile of ingredient pictures stacked after the
// recipe it matches. A food accepts an ingredient only while some recipe
// still allows it, carries a recipe's name and price once it equals that
// recipe, glides to a target at 1200 GUI units per second, and shows a
// "done" marker (greying its ingredients) once served.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {

class GameData;
class Ingredient;
struct FoodInfo;

class Food {
public:
    // An empty food in an invisible container under the parent window.
    Food(GameData* gameData, QuenzaEngine::GUIWindow* parent);
    // Deletes the ingredients and removes the windows.
    virtual ~Food();
    Food(const Food&) = delete;
    Food& operator=(const Food&) = delete;

    // Adds the ingredient, then names, prices and re-places the pile after
    // the first recipe that contains it. Callers check CanAddIngredient.
    void AddIngredient(const std::string& ingredientName);
    // Every ingredient of the named recipe, in order; nothing for an unknown name.
    void AddRecipe(const std::string& foodName);
    // Every ingredient of the other food, in order; nothing for null.
    void AddIngredientsOf(const Food* other);
    // Whether some recipe holds the current ingredients and the new one.
    bool CanAddIngredient(const std::string& ingredientName) const;
    bool HasIngredient(const std::string& ingredientName) const;
    // Deletes every ingredient; keeps the name and the done marker.
    void Clear();
    // Whether the done marker is shown.
    bool IsDone() const;
    // Shows the done marker centred on the food, fading in from 0.
    void ShowDone();
    // Starts gliding from the current absolute position to the absolute target.
    void MoveTo(const QuenzaEngine::Vector2& target);
    // The container's position relative to its parent.
    void SetPosition(const QuenzaEngine::Vector2& position);
    // The container's absolute position.
    QuenzaEngine::Vector2 GetPosition() const;
    void SetParent(QuenzaEngine::GUIWindow* parent);
    void SetVisible(bool shown);
    void SetAlpha(float alpha);
    // The first ingredient's alpha; 1 without ingredients.
    float GetAlpha() const;
    // Asks every ingredient for its hover highlight in this frame.
    void Highlight();
    bool IsMouseOver() const;
    void BlinkIngredient(int index);
    const std::string& GetIngredientName(int index) const;
    void AddToModalList();
    // Marks the other food's ingredients 0 .. count - 1 as free.
    void MarkIngredientsOf(const Food& other);
    // The first free ingredient of the other food with the name, taken;
    // the other's ingredient count when there is none.
    int TakeMarkedIngredient(const Food& other, const std::string& name);
    // Once per frame: the done marker, the glide and the ingredients.
    void Update();

    int GetIngredientCount() const { return static_cast<int>(ingredients.size()); }
    bool IsEmpty() const { return ingredients.empty(); }
    const std::vector<Ingredient*>& GetIngredients() const { return ingredients; }
    QuenzaEngine::GUIWindow* GetContainer() const { return container; }
    QuenzaEngine::GUIWindow* GetDoneMarker() const { return doneMarker; }

    std::string name;
    QuenzaEngine::Vector2 size;
    bool moving = false;
    bool arrived = false;
    std::int32_t cost = 0;
    std::int32_t price = 0;

private:
    // Whether the recipe holds the current ingredients; each one's entry in
    // the recipe goes to `taken` when given. The marks show the free entries.
    bool Contains(const FoodInfo& recipe, std::vector<std::size_t>* taken) const;
    // The recipe the pile follows: the first it equals whole, else the first
    // that contains it; null when none does.
    const FoodInfo* FirstContainingRecipe() const;
    void PlaceIngredients(const FoodInfo& recipe);
    void UpdateDoneMarker();
    void UpdateMove(float frameTime);

    GameData* gameData;
    QuenzaEngine::GUIWindow* container = nullptr;
    QuenzaEngine::GUIWindow* doneMarker = nullptr;
    std::vector<Ingredient*> ingredients;
    // Scratch marks of the matching operations, grown to the longest list in use.
    mutable std::vector<bool> marks;
    float moveTime = 0.0f;
    QuenzaEngine::Vector2 moveFrom;
    QuenzaEngine::Vector2 moveTarget;
};

}  // namespace Mirabon
