/*
 * Runs one customer's visit as a state machine driven by Update: arrival animation, balloon
 * fade-in, waiting, balloon fade-out, service text and departure. Foods come either by a click on
 * the hovered customer or through SendFood, after which UpdateFlying serves them when they land.
 * Each serve goes through OnItemServed, and once every item is done Pay books price and tip into
 * the shared Finances and closes the balloon. The mood object runs the patience; when it runs out,
 * the balloon also closes, with grade 3.
 */
#include "game/gameplay/Customer.h"

#include <algorithm>

#include "engine/core/PointerVector.h"
#include "engine/core/Strings.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/CustomerMood.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ModelPlace.h"
#include "game/gameplay/Order.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr std::uint32_t kPictureFlags = GUIWindowShown | GUIWindowColored;
constexpr float kSmall = 0.0001f;
constexpr float kArrivalSpeed = 95.0f;

constexpr int kSoundAppear = 16;
constexpr int kSoundLeaveGood = 17;
constexpr int kSoundLeaveBad = 18;
constexpr int kSoundDeliver = 20;
constexpr int kSoundBad = 21;

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

Customer::Customer(GameFramework::AudioManager* audio, GameData* gameData,
                   GUITools::GUIToolManager* toolManager, CursorFood* cursorFood, GUIWindow* parent,
                   Finances* finances, GUIGameLogicTextManager* texts, float mood, Order* order,
                   CustomerInfo* kind, std::uint32_t place, float costMultiplier)
    : audio(audio),
      gameData(gameData),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()),
      cursorFood(cursorFood),
      finances(finances),
      texts(texts),
      mood(mood),
      order(order),
      kind(kind),
      place(place),
      nn(UnsignedToString(place, 2)),
      costMultiplier(costMultiplier) {
    // Order matters: the mood needs modelWindow, and the effects use the balloon's depth and the
    // picture's place, so the windows come first.
    CreateWindows(parent);
    CreateItems();
    customerMood = new CustomerMood(gameData, modelWindow, place, mood);
    goodEffect = CreateEffect("ui/customer_good");
    badEffect = CreateEffect("ui/customer_bad");
    modelWindow->SetAlpha(0.0f);
    PlaySound(kSoundAppear);
}

Customer::~Customer() {
    delete customerMood;
    DeleteAll(items);
    DeleteAll(flying);
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(balloonWindow);
        gui->RemoveWindow(modelWindow);
        gui->RemoveWindow(window);
    }
    if (ParticleSystemManager* particles = ParticleSystemManager::GetInstance()) {
        particles->RemoveParticleSystem(goodEffect);
        particles->RemoveParticleSystem(badEffect);
    }
}

void Customer::CreateWindows(GUIWindow* parent) {
    GUIManager* gui = GUIManager::GetInstance();
    const std::string models = "customers/models/" + nn + "/";
    window = gui->CreateWindow(GUIWindowShown, parent);
    window->SetLayer(15);
    const Model* picture = gameData->GetModel(models + "customer");
    modelWindow =
        gui->CreateWindow(kPictureFlags, Vector2(), Vector2(1.0f, 1.0f), picture,
                          gameData->GetShaderUser("customers/shaders/" + kind->name), window);
    modelWindow->SetSelectionAreaFromModel(gameData->GetModel(models + "selection"));
    modelWindow->SetLayer(150);
    position = PlaceOf(*picture);
    balloonWindow = gui->CreateWindow(
        kPictureFlags, PlaceOf(*gameData->GetModel(models + "balloon")), Vector2(1.0f, 1.0f),
        gameData->GetModel("customers/balloon/model"), nullptr, window);
    balloonWindow->hasTextArea = true;
    balloonWindow->textAreaOffset = Vector2(kTextAreaX, kTextAreaY);
    balloonWindow->textAreaSize = Vector2(kTextAreaWidth, kTextAreaHeight);
    balloonWindow->SetLayer(100);
    balloonWindow->SetAlpha(0.0f);
    if (modelWindow->model != nullptr) {
        modelAnimation = &modelWindow->model->GetAnimationControl();
        // Animation 0 plays the frames forward for the arrival and animation 1 backwards for the
        // departure. Without repeat each stops at its end, which the arriving and leaving states
        // wait for.
        const std::uint32_t last = modelAnimation->GetFrameCount() - 1;
        modelAnimation->AddAnimation(0, 0, last);
        modelAnimation->AddAnimation(1, last, 0);
        modelAnimation->speed = kArrivalSpeed;
        modelAnimation->repeat = false;
        modelAnimation->SetAnimation(0);
        modelAnimation->Play();
    }
}

void Customer::CreateItems() {
    if (order == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < order->foods.size(); ++i) {
        const std::string& name = order->foods[i];
        Food* item = new Food(gameData, balloonWindow);
        item->AddRecipe(name);
        const FoodInfo* info = gameData->FindFood(name);
        const std::string group = info != nullptr ? info->group : std::string();
        // Each item's place is a model chosen by balloon slot (the index in two digits) and food
        // group. A food unknown to the game data gives an empty group.
        const std::string placeModel = "customers/balloon/place_" +
                                       UnsignedToString(static_cast<unsigned>(i), 2) + "/" + group;
        item->SetPosition(PlaceOf(*gameData->GetModel(placeModel)));
        item->SetAlpha(0.0f);
        items.push_back(item);
    }
}

ParticleSystem* Customer::CreateEffect(const std::string& name) {
    // Each customer clones its own effect so that its emitting flag and box are its own.
    ParticleSystem* effect = ParticleSystemManager::GetInstance()->CloneParticleSystem(
        *gameData->GetParticleSystem(name));
    Model* sprites = effect->GetModel();
    if (sprites != nullptr) {
        sprites->SetCamera(GUIManager::GetInstance()->GetCamera());
        sprites->SetFlags(ModelFixedDepth);
        sprites->SetDepth(balloonWindow->depth + 0.0001f);
    }
    effect->emitting = false;
    effect->GetBoundingVolume().SetBox(Vector3(position.x - 47.0f, position.y + 87.0f, 0.0f),
                                       Vector3(position.x + 21.0f, position.y + 127.0f, 0.0f));
    return effect;
}

float Customer::GetMood() const {
    return customerMood->GetMoodValue();
}

const std::wstring& Customer::GetLine(int index) const {
    return index == 0 ? line1 : index == 1 ? line2 : line3;
}

void Customer::PlaySound(int id) const {
    if (audio != nullptr) {
        audio->PlaySound(id);
    }
}

void Customer::SetState(std::uint32_t newState) {
    state = newState;
    stateTime = 0.0f;
}

void Customer::Update(bool moodsRun) {
    if (modelAnimation != nullptr) {
        // Alpha is frame A over 50, clamped. The picture fades in over the arrival's first 50
        // frames and out over the last 50 of the reversed departure.
        modelWindow->SetAlpha(
            std::clamp(static_cast<float>(modelAnimation->GetFrameA()) / 50.0f, 0.0f, 1.0f));
    }
    stateTime += FrameTime();
    customerMood->Update(moodsRun);
    // The returned alpha is 0 while arriving, showing the service text or leaving. It follows the
    // balloon's fade while that appears or closes, and is 1 while waiting.
    const float itemAlpha = UpdateState(0.0f);
    for (Food* item : items) {
        item->SetAlpha(itemAlpha);
        item->Update();
    }
    UpdateFlying();
}

// The state's work; the items' alpha for this frame.
float Customer::UpdateState(float itemAlpha) {
    switch (state) {
        case kArriving:
            // Without an animation the arrival ends at once. The mood starts only when the balloon
            // begins to appear.
            if (modelAnimation == nullptr || !modelAnimation->IsPlaying()) {
                SetState(kBalloonAppearing);
                customerMood->Start();
            }
            return itemAlpha;
        case kBalloonAppearing:
            return UpdateBalloonAppearing();
        case kWaiting:
            return UpdateWaiting();
        case kBalloonClosing:
            return UpdateBalloonClosing();
        case kServiceText:
            UpdateServiceText();
            return itemAlpha;
        default:
            UpdateLeaving();
            return itemAlpha;
    }
}

float Customer::UpdateBalloonAppearing() {
    // Nothing shows for 0.35 s, then the balloon fades in over a third of a second: at 0.5 s it is
    // 0.45, and full from about 0.683 s.
    const float b = std::clamp((stateTime - 0.35f) * 3.0f, 0.0f, 1.0f);
    balloonWindow->SetAlpha(b);
    if (b + kSmall > 1.0f) {
        SetState(kWaiting);
    }
    return b;
}

float Customer::UpdateWaiting() {
    if (modelWindow->hovered) {
        Food* carried = cursorFood->GetFood();
        Food* item = FindMatchingItem(carried);
        const bool click = cursorFood->IsLeftClick();
        // A matching click takes the carried food: Reset deletes it, the item is marked done, and
        // this serve may trigger Pay.
        if (item != nullptr && click) {
            cursorFood->Reset();
            item->ShowDone();
            OnItemServed();
        } else if (item != nullptr) {
            item->Highlight();
        } else if (click) {
            ShowMismatch(carried);
            PlaySound(kSoundBad);
        }
    }
    // Checked even when this frame's serve has just paid: patience that ran
    // out in the same frame still ends the visit badly (both sounds play).
    if (GetMood() < kSmall) {
        SetState(kBalloonClosing);
        PlaySound(kSoundLeaveBad);
    }
    return 1.0f;
}

float Customer::UpdateBalloonClosing() {
    // Mirrors the appearing fade: full for 0.35 s, then gone after another third of a second.
    const float a = 1.0f - std::clamp((stateTime - 0.35f) * 3.0f, 0.0f, 1.0f);
    if (a < kSmall) {
        SetState(kServiceText);
        ShowServiceText();
    }
    return a;
}

// The service text's colour by grade (the engine clamps each channel).
Color Customer::GradeColor(std::uint32_t grade) {
    if (grade == 0) {
        return Color(0.113725f, 0.788235f, 0.129412f, 1.0f);
    }
    if (grade == 1) {
        return Color(1.223301f, 0.807843f, 0.0f, 1.0f);
    }
    return Color(0.913725f, 0.0f, 0.0f, 1.0f);
}

// The grade, its colour and the service text's three lines; the best grade
// lets the good effect burst, a customer who gave up the bad one.
void Customer::ShowServiceText() {
    // Grade 3 marks a customer whose mood ran out; otherwise the mood's level is the grade. The
    // grade picks the text key "game_logic/service_<grade>".
    grade = GetMood() < kSmall ? 3 : customerMood->GetLevel();
    textColor = GradeColor(grade);
    const std::wstring text = textTool->GetText("game_logic/service_" + std::to_string(grade));
    const std::size_t blank = text.find(L' ');
    line1 = text.substr(0, blank);
    line2 = blank == std::wstring::npos ? std::wstring() : text.substr(blank + 1);
    line3.clear();
    // The tip line appears only when Pay gave a tip, with %MONEY% replaced regardless of case.
    if (tip != 0) {
        line3 = ReplacedAllNoCaseW(textTool->GetText("game_logic/tip"), L"%MONEY%",
                                   UnsignedToWString(tip));
    }
    if (grade == 0) {
        goodEffect->emitting = true;
    } else if (grade == 3) {
        badEffect->emitting = true;
    }
}

void Customer::UpdateServiceText() {
    // Alpha is 3 × stateTime before 0.5 s and 1 until 1 s, then falls to 0 over a third of a
    // second: at 1.2 s it is 0.4.
    float g = 1.0f;
    if (stateTime < 0.5f) {
        g = 3.0f * stateTime;
    } else if (stateTime > 1.0f) {
        g = 1.0f - std::clamp((stateTime - 1.0f) * 3.0f, 0.0f, 1.0f);
    }
    const int font = fontTool->GetFontIndex("common");
    balloonWindow->PrintText(1, font, Vector2(0.0f, kServiceLineHeights[0]),
                             WithAlpha(textColor, g), line1);
    balloonWindow->PrintText(1, font, Vector2(0.0f, kServiceLineHeights[1]),
                             WithAlpha(textColor, g), line2);
    balloonWindow->PrintText(1, font, Vector2(0.0f, kServiceLineHeights[2]),
                             Color(1.0f, 0.68f, 0.0f, g), line3);
    if (stateTime >= 1.0f) {
        if (!customerMood->IsHiding()) {
            customerMood->Hide();
        }
        balloonWindow->SetAlpha(g);
    }
    // The stateTime test keeps the visit from ending at the start, when g is still 0.
    if (stateTime > 1.0f && g < kSmall) {
        SetState(kLeaving);
    }
}

void Customer::UpdateLeaving() {
    // The first call starts the reversed animation. Later calls mark the customer gone once it has
    // stopped, or at once when there is none.
    if (departureStarted) {
        if (modelAnimation == nullptr || !modelAnimation->IsPlaying()) {
            present = false;
        }
        return;
    }
    departureStarted = true;
    if (modelAnimation != nullptr) {
        modelAnimation->SetAnimation(1);
        modelAnimation->Play();
    }
}

// A food that arrives while the customer still waits serves its item; one
// that arrives after the customer gave up is thrown away unpaid.
void Customer::UpdateFlying() {
    for (Food*& food : flying) {
        food->Update();
        if (!food->arrived) {
            continue;
        }
        // The slot is nulled before the search so that the arrived food no longer counts as flying
        // and cannot block its own match. The nulls are erased after the loop.
        Food* arrived = food;
        food = nullptr;
        Food* item = state == kWaiting ? FindMatchingItem(arrived) : nullptr;
        if (item != nullptr) {
            item->ShowDone();
            OnItemServed();
        }
        delete arrived;
    }
    flying.erase(std::remove(flying.begin(), flying.end(), nullptr), flying.end());
}

Food* Customer::FindMatchingItem(const Food* food) const {
    if (food == nullptr || food->name.empty()) {
        return nullptr;
    }
    // While a food of this name is flying, no further one matches, so SendFood never aims two of
    // them at the same item.
    for (const Food* other : flying) {
        if (other != nullptr && other->name == food->name) {
            return nullptr;
        }
    }
    for (Food* item : items) {
        if (!item->IsDone() && item->name == food->name) {
            return item;
        }
    }
    return nullptr;
}

void Customer::SendFood(Food* food) {
    Food* item = FindMatchingItem(food);
    // Without a match the target is the food's own place. On arrival, UpdateFlying still serves an
    // item that matches by then, provided the customer is waiting.
    food->MoveTo(item != nullptr ? item->GetPosition() : food->GetPosition());
    flying.push_back(food);
}

void Customer::OnItemServed() {
    PlaySound(kSoundDeliver);
    if (std::all_of(items.begin(), items.end(), [](const Food* item) { return item->IsDone(); })) {
        Pay();
    }
}

std::uint32_t Customer::TipFor(std::uint32_t price, float moodValue) {
    // c is 0 up to mood 0.34 and 1 from 0.82, and the tip is up to 32 % of the price, rounded. For
    // example, price 10 at mood 0.58 gives c = 0.5, then 0.5 × 0.32 × 10 + 0.5 = 2.1, so the tip
    // is 2.
    const float c = std::clamp((moodValue - 0.34f) / (0.82f - 0.34f), 0.0f, 1.0f);
    auto tip = static_cast<std::uint32_t>(c * 0.32f * static_cast<float>(price) + 0.5f);
    // Any mood above 0.34 tips at least 1: price 1 at mood 0.35 rounds to 0 and is raised to 1.
    if (c > kSmall && tip == 0) {
        tip = 1;
    }
    return tip;
}

void Customer::Pay() {
    customerMood->Stop();
    std::int32_t sum = 0;
    for (const Food* item : items) {
        sum += item->price;
    }
    // Item prices are summed, scaled by the cost multiplier and floored at 0 before truncation: 12
    // at 1.5 gives 18.
    price = static_cast<std::uint32_t>(std::max(static_cast<float>(sum) * costMultiplier, 0.0f));
    tip = TipFor(price, GetMood());
    finances->earned += price + tip;
    finances->tips += tip;
    const Model* selection = gameData->GetModel("customers/models/" + nn + "/selection");
    const BoundingVolume& box = selection->GetBoundingVolume();
    // The money text's x is the selection box's centre and its y is the centre plus half the box's
    // height.
    texts->AddMoney(price + tip, Vector2(box.centre.x, box.centre.y + box.halfExtents.y));
    SetState(kBalloonClosing);
    PlaySound(kSoundLeaveGood);
}

// Marks the item's ingredients in the food, which is the probe itself. Each of the food's
// ingredients whose take result stays below the item's ingredient count counts as shared.
int Customer::CommonIngredients(Food& food, const Food& item) {
    Food& probe = food;
    probe.MarkIngredientsOf(item);
    int common = 0;
    for (int k = 0; k < food.GetIngredientCount(); ++k) {
        if (probe.TakeMarkedIngredient(item, food.GetIngredientName(k)) <
            item.GetIngredientCount()) {
            ++common;
        }
    }
    return common;
}

// The not-done item with the most ingredients in common (the first among
// equals) is compared one to one: the food's extra ingredients blink, or,
// when it has none, the ingredients it lacks blink on the item.
void Customer::ShowMismatch(Food* food) {
    if (food == nullptr || food->IsEmpty()) {
        return;
    }
    Food* chosen = nullptr;
    int best = -1;
    for (Food* item : items) {
        if (item->IsDone()) {
            continue;
        }
        const int common = CommonIngredients(*food, *item);
        if (common > best) {
            best = common;
            chosen = item;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    // A take result equal to the chosen item's ingredient count means the item lacks that
    // ingredient of the food, and it blinks on the carried food.
    Food& probe = *food;
    probe.MarkIngredientsOf(*chosen);
    bool blinked = false;
    for (int k = 0; k < food->GetIngredientCount(); ++k) {
        if (probe.TakeMarkedIngredient(*chosen, food->GetIngredientName(k)) ==
            chosen->GetIngredientCount()) {
            probe.BlinkIngredient(k);
            blinked = true;
        }
    }
    if (blinked) {
        return;
    }
    // Marks are set again in the other direction, so the item's ingredients that the food lacks
    // blink in the balloon.
    chosen->MarkIngredientsOf(*food);
    for (int j = 0; j < chosen->GetIngredientCount(); ++j) {
        if (chosen->TakeMarkedIngredient(*food, chosen->GetIngredientName(j)) ==
            food->GetIngredientCount()) {
            chosen->BlinkIngredient(j);
        }
    }
}

void Customer::AddToModalList() {
    GUIManager::GetInstance()->GetScreensModalList().push_back(modelWindow);
}

}  // namespace Mirabon
