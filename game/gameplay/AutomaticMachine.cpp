/*
 * Drives one room machine: a food carried on the cursor is dropped in, travels to an input point
 * and plays the machine's animations, then turns into a waiting product that the cursor can pick
 * up or swap. Points and animations come from the machine's record and from the models under its
 * room prefix, chosen by food group. Update is the frame step: while a food is processing, it
 * advances that food and finishes the production once the layers' animations stop; otherwise it
 * reacts to the mouse over the click area. The machine owns processing and output and deletes them
 * when they are replaced or when it is destroyed.
 */
#include "game/gameplay/AutomaticMachine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/MessageManager.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"
#include "game/gameplay/OrderManager.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr int kSoundTaken = 19;
const Vector2 kOutOfSight(10000.0f, 10000.0f);

// Tested in this order, so that "ice_cream" is found before "cream".
struct MachineSound {
    const char* word;
    std::int32_t id;
};
constexpr MachineSound kSounds[] = {{"dustbin", 22},   {"soda", 23},  {"coffee", 24},
                                    {"ice_cream", 26}, {"cream", 25}, {"candyfloss", 27},
                                    {"popcorn", 28}};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool Mentions(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

}  // namespace

// The first word found anywhere in the name wins, so a name holding both "dustbin" and "soda" gets
// 22; a name with none of the words gives -1, which the arrival sound skips.
std::int32_t AutomaticMachine::SoundIdFor(const std::string& machineName) {
    for (const MachineSound& sound : kSounds) {
        if (Mentions(machineName, sound.word)) {
            return sound.id;
        }
    }
    return -1;
}

AutomaticMachine::AutomaticMachine(GameFramework::AudioManager* audio, GameData* gameData,
                                   CursorFood* cursor, GUIWindow* parent,
                                   OrderManager* orderManager, const std::string& name)
    : audio(audio),
      gameData(gameData),
      cursor(cursor),
      orderManager(orderManager),
      name(name),
      prefix("room/automatic_machines/" + name + "/") {
    info = gameData->FindMachine(name);
    if (info == nullptr) {
        MessageManager::GetInstance()->LogFatalError("Can't find \"" + name + "\"machine");
    }
    GUIManager* gui = GUIManager::GetInstance();
    container = gui->CreateWindow(GUIWindowShown, parent);
    container->SetLayer(info->layer * 5);
    lower.Create(gameData, prefix + "lower", container);
    upper.Create(gameData, prefix + "upper", container);
    if (upper.Exists()) {
        upper.window->SetLayer(10);
    }
    CreateAnimations();
    ReadPoints(inputPoints, "input", true);
    ReadPoints(outputPoints, "output", false);
    // The click area is built from the "selection" model with no parent window, and the destructor
    // removes it separately.
    selectionArea = gui->CreateAreaFromModel(gameData->GetModel(prefix + "selection"), nullptr);
    soundId = SoundIdFor(name);
}

// Frees any processing food and any waiting product; the windows are removed only while the GUI
// manager still exists.
AutomaticMachine::~AutomaticMachine() {
    delete processing;
    delete output;
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(selectionArea);
        gui->RemoveWindow(container);
    }
}

// Record animation i becomes id i in every layer whose layer text mentions "lower" or "upper"; a
// text naming both is added to both layers.
void AutomaticMachine::CreateAnimations() {
    for (std::size_t i = 0; i < info->animations.size(); ++i) {
        const MachineAnimationInfo& animation = *info->animations[i];
        const auto id = static_cast<std::int32_t>(i);
        if (lower.Exists() && Mentions(animation.layer, "lower")) {
            lower.animation->AddAnimation(id, animation.startFrame, animation.endFrame);
        }
        if (upper.Exists() && Mentions(animation.layer, "upper")) {
            upper.animation->AddAnimation(id, animation.startFrame, animation.endFrame);
        }
    }
}

// The word's own point is the "default" one; then one per group of the
// productions' foods (of every food when the record lists no productions).
void AutomaticMachine::ReadPoints(Points& points, const std::string& word, bool input) {
    if (gameData->HasModel(prefix + word)) {
        points["default"] = gameData->GetModel(prefix + word);
    }
    std::vector<std::string> foods = input ? info->inputs : info->outputs;
    if (info->inputs.empty()) {
        foods.clear();
        for (const FoodInfo* food : gameData->foods) {
            foods.push_back(food->name);
        }
    }
    // Points map a group name, or "default", to a model; the first model found for a group is
    // kept, and later foods of the same group add nothing.
    for (const std::string& food : foods) {
        const std::string group = GroupOf(food);
        const std::string model = prefix + word + "_" + group;
        if (gameData->HasModel(model) && points.count(group) == 0) {
            points[group] = gameData->GetModel(model);
        }
    }
}

// A food without a record has the empty group.
std::string AutomaticMachine::GroupOf(const std::string& foodName) const {
    const FoodInfo* food = gameData->FindFood(foodName);
    return food != nullptr ? food->group : std::string();
}

// Looks up the point by the food's group and falls back to "default"; an unknown food, or a group
// without a point and no default, gives null, which PlaceOrCentre turns into the centre of the
// click area.
Model* AutomaticMachine::FindPoint(const Points& points, const std::string& foodName) const {
    const FoodInfo* food = gameData->FindFood(foodName);
    if (food != nullptr) {
        const auto found = points.find(food->group);
        if (found != points.end()) {
            return found->second;
        }
    }
    const auto fallback = points.find("default");
    return fallback != points.end() ? fallback->second : nullptr;
}

Model* AutomaticMachine::GetInputPoint(const std::string& foodName) const {
    return FindPoint(inputPoints, foodName);
}

Model* AutomaticMachine::GetOutputPoint(const std::string& foodName) const {
    return FindPoint(outputPoints, foodName);
}

GUIWindow* AutomaticMachine::ProductParent() const {
    if (upper.Exists()) {
        return upper.window;
    }
    return lower.Exists() ? lower.window : container;
}

// A food with no place of its own goes to the middle of the click area.
Vector2 AutomaticMachine::PlaceOrCentre(Model* point) {
    if (point != nullptr) {
        return PlaceOf(*point);
    }
    // The error is logged once per machine; later calls take the centre without logging.
    if (!reportedNoPlace) {
        reportedNoPlace = true;
        MessageManager::GetInstance()->LogError("The \"" + name +
                                                "\" machine has no place for a food");
    }
    // The centre is the corner plus the selection offset plus half the size: corner (100, 50),
    // offset (10, 20) and size (40, 30) give (130, 85).
    const Vector2 corner = selectionArea->GetAbsolutePosition();
    return Vector2(
        corner.x + selectionArea->selectionPosition.x + selectionArea->selectionSize.x * 0.5f,
        corner.y + selectionArea->selectionPosition.y + selectionArea->selectionSize.y * 0.5f);
}

// Mouse input is ignored while a food is processing, and the waiting product's own Update runs
// every frame either way.
void AutomaticMachine::Update() {
    bool noAnimation = false;
    if (processing != nullptr) {
        noAnimation = UpdateProcessing();
    } else if (selectionArea->hovered) {
        HandleMouse();
    }
    UpdateAnimations(noAnimation);
    if (output != nullptr) {
        output->Update();
    }
}

// True when the food arrived in this frame and no animation was started.
bool AutomaticMachine::UpdateProcessing() {
    processing->Update();
    // Before arrival nothing else happens; on arrival, an animation without a group plays for any
    // food, and one with a group plays only for foods of that group.
    if (!processing->arrived) {
        return false;
    }
    if (info->hideInput) {
        // A hidden input is moved far out of view rather than deleted, because processing keeps it
        // until FinishProduction deletes it.
        processing->SetPosition(kOutOfSight);
    }
    const std::string group = GroupOf(processing->name);
    bool any = false;
    for (std::size_t i = 0; i < info->animations.size(); ++i) {
        const MachineAnimationInfo& animation = *info->animations[i];
        if (!animation.group.empty() && animation.group != group) {
            continue;
        }
        for (RoomLayer* layer : {&lower, &upper}) {
            const char* word = layer == &lower ? "lower" : "upper";
            if (!layer->Exists() || !Mentions(animation.layer, word)) {
                continue;
            }
            AnimationControl& control = *layer->animation;
            control.SetAnimation(static_cast<std::int32_t>(i));
            control.repeat = false;
            control.SetPosition(info->hideInput ? 1.0f : 0.0f);
            control.speed = animation.framesPerSecond;
            control.Play();
            any = true;
        }
    }
    // The machine's sound plays on arrival whether or not an animation started.
    if (soundId != -1 && audio != nullptr) {
        audio->PlaySound(soundId);
    }
    return !any;
}

void AutomaticMachine::HandleMouse() {
    Food* carried = cursor->GetFood();
    bool inputAccepted = false;
    bool outputAccepted = false;
    // An empty hand passes with both flags false. A carried food passes if it is an input or an
    // output of the record, or if the machine has no input points or no input list, which makes it
    // accept any food as input.
    if (!carried->IsEmpty()) {
        if (inputPoints.empty() || info->inputs.empty()) {
            inputAccepted = true;
        } else {
            inputAccepted = Contains(info->inputs, carried->name);
            outputAccepted = Contains(info->outputs, carried->name);
        }
    }
    if (!inputAccepted && !outputAccepted && !carried->IsEmpty()) {
        return;
    }
    // A left click uses the carried food, a right click only takes the product into an empty hand,
    // and hovering alone highlights the carried food and the product.
    if (cursor->IsLeftClick()) {
        LeftClick(carried, inputAccepted);
    } else if (cursor->IsRightClick()) {
        if (carried->IsEmpty() && output != nullptr) {
            GiveProductTo(carried);
        }
    } else {
        carried->Highlight();
        if (output != nullptr) {
            output->Highlight();
        }
    }
}

// A food that is both an input and an output of the machine goes in.
void AutomaticMachine::LeftClick(Food* carried, bool inputAccepted) {
    // Without input points, any carried food is taken and the cursor is reset; an empty hand gets
    // nothing here.
    if (inputPoints.empty()) {
        if (!carried->IsEmpty()) {
            cursor->Reset();
            PlayTaken();
        }
        return;
    }
    if (carried->IsEmpty()) {
        if (output != nullptr) {
            GiveProductTo(carried);
        }
        return;
    }
    // A food that is an input goes in; a food that is only an output swaps places with the waiting
    // product.
    if (inputAccepted) {
        PutIn(carried);
    } else {
        SwapProduct(carried);
    }
}

// A waiting product that the carried food completes is merged into it;
// otherwise the carried food goes in and the product comes out onto the cursor.
void AutomaticMachine::PutIn(Food* carried) {
    if (output != nullptr) {
        // The fit test runs on a scratch copy of the product, so an ingredient that does not fit
        // leaves the real product unchanged; when all carried ingredients fit, the product is
        // merged into the carried food.
        Food scratch(gameData, container);
        scratch.AddIngredientsOf(output);
        bool fits = true;
        for (int k = 0; k < carried->GetIngredientCount() && fits; ++k) {
            const std::string& ingredient = carried->GetIngredientName(k);
            fits = scratch.CanAddIngredient(ingredient);
            if (fits) {
                scratch.AddIngredient(ingredient);
            }
        }
        if (fits) {
            carried->AddIngredientsOf(output);
            delete output;
            output = nullptr;
            PlayTaken();
            return;
        }
    }
    // processing takes the carried food before the cursor releases it; the food is then parented
    // to the lower part (or the container) and sent to its input point, and any waiting product's
    // ingredients go onto the cursor's food.
    processing = carried;
    cursor->Release();
    processing->SetParent(lower.Exists() ? lower.window : container);
    processing->MoveTo(PlaceOrCentre(GetInputPoint(processing->name)));
    if (output != nullptr) {
        cursor->GetFood()->AddIngredientsOf(output);
        delete output;
        output = nullptr;
    }
    PlayTaken();
}

// The carried product takes the place of the waiting one, which goes to the cursor.
void AutomaticMachine::SwapProduct(Food* carried) {
    Food* old = output;
    output = carried;
    cursor->Release();
    output->SetParent(ProductParent());
    if (info->hideInput) {
        output->SetVisible(false);
    }
    output->SetPosition(
        InParentSpace(*output->GetContainer(), PlaceOrCentre(GetOutputPoint(output->name))));
    if (old != nullptr) {
        cursor->GetFood()->AddIngredientsOf(old);
        delete old;
    }
    // Rewinding to the end leaves the layers showing their animation's last frame.
    Rewind(true);
    PlayTaken();
}

void AutomaticMachine::GiveProductTo(Food* carried) {
    carried->AddIngredientsOf(output);
    delete output;
    output = nullptr;
    // Rewinding to the start leaves the layers on their first frame once the product is taken.
    Rewind(false);
    PlayTaken();
}

// Each control to the first (or last) frame of its current animation; the
// layers show it in this frame's animation pass.
void AutomaticMachine::Rewind(bool toEnd) {
    for (RoomLayer* layer : {&lower, &upper}) {
        if (!layer->Exists()) {
            continue;
        }
        AnimationControl& control = *layer->animation;
        // The span is |end - start|, so frames 10 to 4 give 6; the all-frames animation gives its
        // frame count minus one, so 12 frames give 11; any other id gives 0.
        float span = 0.0f;
        const std::int32_t id = control.GetCurrentAnimation();
        if (id >= 0 && static_cast<std::size_t>(id) < info->animations.size()) {
            const MachineAnimationInfo& animation = *info->animations[static_cast<std::size_t>(id)];
            span = std::abs(static_cast<float>(animation.endFrame) -
                            static_cast<float>(animation.startFrame));
        } else if (id == AnimationControl::kAllFrames) {
            span = static_cast<float>(control.GetFrameCount() - 1);
        }
        control.SetPosition(toEnd ? span : 0.0f);
    }
}

void AutomaticMachine::PlayTaken() {
    if (audio != nullptr) {
        audio->PlaySound(kSoundTaken);
    }
}

void AutomaticMachine::UpdateAnimations(bool noAnimation) {
    bool played = false;
    bool stillPlaying = false;
    for (RoomLayer* layer : {&lower, &upper}) {
        if (!layer->Exists()) {
            continue;
        }
        // played records a layer that was playing before its update, and stillPlaying one playing
        // after it; production finishes on the frame where playing stops, or at once when arrival
        // started no animation.
        played = played || layer->animation->IsPlaying();
        layer->Update();
        stillPlaying = stillPlaying || layer->animation->IsPlaying();
    }
    if (processing != nullptr && (played || noAnimation) && !stillPlaying) {
        FinishProduction();
    }
}

// Only a production without a matching input announces its product as ready.
void AutomaticMachine::FinishProduction() {
    // inputs[i] maps to outputs[i]: with inputs {"milk"} and outputs {"cream"}, processing "milk"
    // yields "cream" and is not announced. An unmatched food keeps its own name and is announced
    // to the order manager as ready.
    std::string product = processing->name;
    bool matched = false;
    for (std::size_t i = 0; i < info->inputs.size() && !matched; ++i) {
        if (info->inputs[i] == processing->name) {
            product = info->outputs[i];
            matched = true;
        }
    }
    if (!matched && orderManager != nullptr) {
        orderManager->AddReadyFood(product);
    }
    // A product is made only if an output point exists for it. It replaces any waiting product,
    // and it copies the processing food's ingredients when its name is unchanged or gets the
    // product's recipe otherwise; without a point, the processing food is simply deleted.
    if (Model* point = GetOutputPoint(product)) {
        delete output;
        output = new Food(gameData, ProductParent());
        if (product == processing->name) {
            output->AddIngredientsOf(processing);
        } else {
            output->AddRecipe(product);
        }
        output->SetPosition(InParentSpace(*output->GetContainer(), PlaceOf(*point)));
        if (info->hideInput) {
            output->SetVisible(false);
        }
    }
    delete processing;
    processing = nullptr;
}

void AutomaticMachine::AddToModalList() {
    GUIManager::GetInstance()->GetScreensModalList().push_back(selectionArea);
}

}  // namespace Mirabon
