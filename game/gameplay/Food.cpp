/*
 * Keeps a dish as a pile of Ingredient windows inside one container window, plus a done-marker
 * window. Adding an ingredient runs FirstContainingRecipe, which matches the pile against each
 * recipe through Contains, and then PlaceIngredients, which stacks the pile after the chosen
 * recipe's models and rebuilds size. The mutable marks vector is scratch shared by Contains,
 * CanAddIngredient, MarkIngredientsOf and TakeMarkedIngredient, so any recipe matching run between
 * MarkIngredientsOf and TakeMarkedIngredient resets the marks. Update, once per frame, fades the
 * done marker, advances a glide started by MoveTo and updates each ingredient.
 */
#include "game/gameplay/Food.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PointerVector.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Ingredient.h"
#include "game/gameplay/ModelPlace.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

// GUI units per second of a glide.
constexpr float kGlideSpeed = 1200.0f;
// Done-marker alpha gained per second.
constexpr float kDoneFadeSpeed = 5.0f;
// Where an ingredient that its recipe hides is put.
const Vector2 kOutOfSight(20000.0f, 20000.0f);

float Distance(const Vector2& a, const Vector2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// The done marker is created without GUIWindowShown, so IsDone is false until ShowDone. It is a
// child of the container and moves with the pile.
Food::Food(GameData* gameData, GUIWindow* parent) : gameData(gameData) {
    GUIManager* gui = GUIManager::GetInstance();
    container = gui->CreateWindow(GUIWindowShown, parent);
    doneMarker =
        gui->CreateWindow(GUIWindowColored, Vector2(), Vector2(1.0f, 1.0f),
                          gameData->GetModel("provisions/food/done/model"),
                          gameData->GetShaderUser("provisions/food/done/shader"), container);
}

// Ingredients are deleted while the container still exists. The windows are removed only when
// GUIManager::GetInstance returns a manager.
Food::~Food() {
    DeleteAll(ingredients);
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(doneMarker);
        gui->RemoveWindow(container);
    }
}

bool Food::Contains(const FoodInfo& recipe, std::vector<std::size_t>* taken) const {
    const std::size_t length = recipe.ingredients.size();
    // assign grows marks to at least the recipe length and resets every mark to false. The fill
    // then frees entries 0 .. length-1, and marks past length stay false.
    marks.assign(std::max(marks.size(), length), false);
    std::fill(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(length), true);
    // Each ingredient consumes the first free entry of the same name, so counts matter. Recipe
    // [bun, meat, bun] holds the pile [bun, bun], taking entries 0 and 2 and leaving 1 free, but
    // it does not hold [bun, bun, bun].
    for (const Ingredient* ingredient : ingredients) {
        std::size_t entry = 0;
        while (entry < length &&
               !(marks[entry] && recipe.ingredients[entry] == ingredient->GetName())) {
            ++entry;
        }
        // This ingredient has no free entry of its name, so the pile is not part of the recipe.
        // The marks are left partly used.
        if (entry == length) {
            return false;
        }
        marks[entry] = false;
        if (taken != nullptr) {
            taken->push_back(entry);
        }
    }
    return true;
}

// A pile that is a whole recipe is that recipe, even when an earlier, longer
// recipe contains it too: otherwise a recipe whose ingredients all lie in an
// earlier one could never be made, and a customer who orders it would wait
// for ever. Else the first recipe that contains the pile.
const FoodInfo* Food::FirstContainingRecipe() const {
    const FoodInfo* first = nullptr;
    for (const FoodInfo* recipe : gameData->foods) {
        if (!Contains(*recipe, nullptr)) {
            continue;
        }
        // The recipe holds the pile and has the same count, so every entry was used: the pile
        // equals this recipe.
        if (recipe->ingredients.size() == ingredients.size()) {
            return recipe;
        }
        if (first == nullptr) {
            first = recipe;
        }
    }
    return first;
}

bool Food::CanAddIngredient(const std::string& ingredientName) const {
    for (const FoodInfo* recipe : gameData->foods) {
        // A recipe that fails is skipped. After a true Contains, marks hold exactly the entries
        // the pile left free.
        if (!Contains(*recipe, nullptr)) {
            continue;
        }
        for (std::size_t entry = 0; entry < recipe->ingredients.size(); ++entry) {
            // The new ingredient fits when it names a free entry. An empty pile therefore fits any
            // ingredient of any recipe.
            if (marks[entry] && recipe->ingredients[entry] == ingredientName) {
                return true;
            }
        }
    }
    return false;
}

void Food::AddIngredient(const std::string& ingredientName) {
    // The food owns the new Ingredient; Clear or the destructor deletes it.
    ingredients.push_back(new Ingredient(gameData, container, ingredientName));
    cost += gameData->GetIngredientCost(ingredientName);
    // size is rebuilt by PlaceIngredients. When no recipe contains the pile, size stays zero and
    // nothing is placed.
    size = Vector2();
    // A pile that no longer equals a recipe has no name and no price, so a
    // half-made dish is never taken for the smaller one it grew from.
    name.clear();
    price = 0;
    const FoodInfo* recipe = FirstContainingRecipe();
    if (recipe == nullptr) {
        return;
    }
    if (ingredients.size() == recipe->ingredients.size()) {
        name = recipe->name;
        price = recipe->cost;
    }
    PlaceIngredients(*recipe);
}

// Ingredient k takes the rank of its recipe entry among all taken entries,
// so the pile stacks in the recipe's order whatever the order of adding.
void Food::PlaceIngredients(const FoodInfo& recipe) {
    // FirstContainingRecipe has already shown that this recipe holds the pile. So taken gets one
    // distinct entry per ingredient, in ingredient order.
    std::vector<std::size_t> taken;
    Contains(recipe, &taken);
    std::vector<std::size_t> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < ingredients.size(); ++k) {
        // Example: recipe [bun, meat, bun] with meat added before bun gives taken [1, 0] and
        // sorted [0, 1]. Meat gets rank 1 and bun gets place 0.
        const auto rank = std::lower_bound(sorted.begin(), sorted.end(), taken[k]) - sorted.begin();
        const int place = static_cast<int>(rank);
        const std::size_t p = static_cast<std::size_t>(place);
        // Both the visibility flag and the model are looked up by rank, not by recipe entry. A
        // lone ingredient is shown whatever its flag says.
        const bool shown = (p < recipe.ingredientVisible.size() && recipe.ingredientVisible[p]) ||
                           ingredients.size() == 1;
        if (!shown) {
            ingredients[k]->SetPlace(kOutOfSight, place);
            continue;
        }
        // The model name is the recipe group, an underscore and the rank. Group "cake" at rank 2
        // gives "provisions/food/cake_2".
        const Model* model =
            gameData->GetModel("provisions/food/" + recipe.group + "_" + UnsignedToString(p));
        ingredients[k]->SetPlaceFromModel(*model, place);
        // size becomes the largest far corner over the shown models; hidden ingredients add
        // nothing to it.
        const Vector2 corner = FarCornerOf(*model);
        size = Vector2(std::max(size.x, corner.x), std::max(size.y, corner.y));
    }
}

void Food::AddRecipe(const std::string& foodName) {
    // An unknown name adds nothing. Each AddIngredient re-matches and re-places the pile, so the
    // name and price are settled only once the last ingredient is in.
    if (const FoodInfo* recipe = gameData->FindFood(foodName)) {
        for (const std::string& ingredient : recipe->ingredients) {
            AddIngredient(ingredient);
        }
    }
}

void Food::AddIngredientsOf(const Food* other) {
    if (other == nullptr) {
        return;
    }
    for (const Ingredient* ingredient : other->ingredients) {
        AddIngredient(ingredient->GetName());
    }
}

bool Food::HasIngredient(const std::string& ingredientName) const {
    return std::any_of(ingredients.begin(), ingredients.end(),
                       [&](const Ingredient* i) { return i->GetName() == ingredientName; });
}

// The container and the done marker stay, so the food can be refilled.
void Food::Clear() {
    DeleteAll(ingredients);
    size = Vector2();
    cost = 0;
    price = 0;
}

bool Food::IsDone() const {
    return (doneMarker->flags & GUIWindowShown) != 0;
}

// Alpha restarts at 0 here, and UpdateDoneMarker raises it each frame.
void Food::ShowDone() {
    doneMarker->AddFlags(GUIWindowShown);
    doneMarker->SetAlpha(0.0f);
    Vector2 half;
    if (doneMarker->model != nullptr) {
        const BoundingVolume& box = doneMarker->model->GetBoundingVolume();
        half = Vector2(box.halfExtents.x, box.halfExtents.y);
    }
    // Centres the marker over the pile: half the pile size minus the marker model's half extents.
    // Without a model, the half extents count as zero.
    doneMarker->position = Vector2(size.x * 0.5f - half.x, size.y * 0.5f - half.y);
    // The layer rises with the pile; 3 ingredients give layer 10.
    doneMarker->SetLayer(2 * GetIngredientCount() + 4);
    ShaderUser* shader = doneMarker->GetShaderUser();
    // The first shader stage's animation restarts from its beginning each time the marker is
    // shown.
    if (shader != nullptr && shader->GetStageCount() > 0) {
        AnimationControl& animation = shader->GetControl(0);
        animation.Stop();
        animation.SetPosition(0.0f);
        animation.Play();
    }
}

void Food::MoveTo(const Vector2& target) {
    // arrived is cleared here and set only when the glide reaches its target.
    moving = true;
    arrived = false;
    moveTime = 0.0f;
    // The start point is absolute, like the target. UpdateMove converts each point back to parent
    // space.
    moveFrom = container->GetAbsolutePosition();
    moveTarget = target;
}

void Food::SetPosition(const Vector2& position) {
    container->position = position;
}

Vector2 Food::GetPosition() const {
    return container->GetAbsolutePosition();
}

void Food::SetParent(GUIWindow* parent) {
    container->SetParent(parent);
}

void Food::SetVisible(bool shown) {
    for (Ingredient* ingredient : ingredients) {
        ingredient->SetVisible(shown);
    }
}

void Food::SetAlpha(float alpha) {
    for (Ingredient* ingredient : ingredients) {
        ingredient->SetAlpha(alpha);
    }
}

float Food::GetAlpha() const {
    // The first ingredient stands for the whole food; SetAlpha keeps all the ingredients equal.
    return ingredients.empty() ? 1.0f : ingredients.front()->GetAlpha();
}

void Food::Highlight() {
    for (Ingredient* ingredient : ingredients) {
        ingredient->SetHover();
    }
}

bool Food::IsMouseOver() const {
    return std::any_of(ingredients.begin(), ingredients.end(),
                       [](const Ingredient* i) { return i->IsMouseOver(); });
}

void Food::BlinkIngredient(int index) {
    // There is no range check, so index must be in 0 .. GetIngredientCount() - 1.
    ingredients[static_cast<std::size_t>(index)]->StartBlink();
}

const std::string& Food::GetIngredientName(int index) const {
    return ingredients[static_cast<std::size_t>(index)]->GetName();
}

void Food::AddToModalList() {
    for (Ingredient* ingredient : ingredients) {
        ingredient->AddToModalList();
    }
}

void Food::MarkIngredientsOf(const Food& other) {
    const std::size_t count = other.ingredients.size();
    // Resets the marks as Contains does, but frees one entry per ingredient of the other food.
    marks.assign(std::max(marks.size(), count), false);
    std::fill(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(count), true);
}

int Food::TakeMarkedIngredient(const Food& other, const std::string& ingredientName) {
    // The count is clamped to marks.size(). Each match consumes its mark, so repeated calls return
    // different indices. With other = [bun, meat, bun], taking bun three times returns 0, then 2,
    // then 3.
    const std::size_t count = std::min(other.ingredients.size(), marks.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (marks[i] && other.ingredients[i]->GetName() == ingredientName) {
            marks[i] = false;
            return static_cast<int>(i);
        }
    }
    return other.GetIngredientCount();
}

void Food::Update() {
    UpdateDoneMarker();
    UpdateMove(FrameTime());
    for (Ingredient* ingredient : ingredients) {
        ingredient->Update();
    }
}

void Food::UpdateDoneMarker() {
    if (!IsDone()) {
        return;
    }
    const float alpha = GetAlpha();
    // Marker alpha grows by 5 per second but never exceeds the food's own alpha or drops below 0,
    // so a fading food takes its marker with it.
    const float a =
        std::max(std::min(doneMarker->GetAlpha() + kDoneFadeSpeed * FrameTime(), alpha), 0.0f);
    doneMarker->SetAlpha(a);
    // Ingredients are tinted from white at a = 0 to 0.6 grey at a = 1; a = 0.5 gives 0.8. Their
    // alpha is set to the food's.
    const float grey = 0.6f * a + (1.0f - a);
    for (Ingredient* ingredient : ingredients) {
        ingredient->SetColor(Color(grey, grey, grey, alpha));
    }
}

// The glide runs in absolute GUI units; the container's position is
// relative to its parent, so the point is converted into the parent's space.
void Food::UpdateMove(float frameTime) {
    if (!moving) {
        // arrived stays true only until the next Update without a glide, so it is true for one
        // frame after a glide ends.
        arrived = false;
        return;
    }
    moveTime += frameTime;
    const float distance = Distance(moveFrom, moveTarget);
    // t grows by kGlideSpeed / distance per second, so a glide lasts distance / 1200 seconds. 600
    // units take 0.5 s and are halfway at 0.25 s. A zero distance ends at once.
    const float t =
        distance > 0.0f ? std::clamp(kGlideSpeed / distance * moveTime, 0.0f, 1.0f) : 1.0f;
    container->position = InParentSpace(*container, Lerp(moveFrom, moveTarget, t));
    // The small margin ends the glide even when float rounding leaves t just under 1.
    if (t + 0.0001f > 1.0f) {
        moving = false;
        arrived = true;
    }
}

}  // namespace Mirabon
