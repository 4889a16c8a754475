#pragma once
// One guest of the café: it comes to its place, shows a balloon with the
// foods it ordered, waits while its mood runs down, takes the foods the
// player brings, pays and tips once everything has arrived, shows the
// service text in its balloon and leaves.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class AnimationControl;
class GUIWindow;
class ParticleSystem;
}  // namespace QuenzaEngine

namespace GameFramework {
class AudioManager;
}

namespace GUITools {
class GUIFontTool;
class GUITextTool;
class GUIToolManager;
}  // namespace GUITools

namespace Mirabon {

class CursorFood;
class CustomerMood;
class Food;
class GameData;
class GUIGameLogicTextManager;
class Order;
struct CustomerInfo;
struct Finances;

class Customer {
public:
    // States of a customer's visit.
    static constexpr std::uint32_t kArriving = 0;
    static constexpr std::uint32_t kBalloonAppearing = 1;
    static constexpr std::uint32_t kWaiting = 2;
    static constexpr std::uint32_t kBalloonClosing = 3;
    static constexpr std::uint32_t kServiceText = 4;
    static constexpr std::uint32_t kLeaving = 5;
    // The balloon's text area from its lower-left corner, and the heights in
    // it of the service text's lines: the grade's two words, then the tip.
    static constexpr float kTextAreaX = 8.0f;
    static constexpr float kTextAreaY = 23.0f;
    static constexpr float kTextAreaWidth = 147.0f;
    static constexpr float kTextAreaHeight = 73.0f;
    static constexpr float kServiceLineHeights[3] = {48.0f, 31.0f, 10.0f};

    // The tint of the service text's grade lines, which the engine lays over
    // the glyphs' own colour, channel by channel clamped to 0 .. 1.
    static QuenzaEngine::Color GradeColor(std::uint32_t grade);

    // The customer at its place with its order's foods in the balloon;
    // it starts arriving (sound 16).
    Customer(GameFramework::AudioManager* audio, GameData* gameData,
             GUITools::GUIToolManager* toolManager, CursorFood* cursorFood,
             QuenzaEngine::GUIWindow* parent, Finances* finances, GUIGameLogicTextManager* texts,
             float mood, Order* order, CustomerInfo* kind, std::uint32_t place,
             float costMultiplier);
    // Deletes the mood and the foods, removes the windows and the effects.
    virtual ~Customer();
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    // Once per frame; with moodsRun false the patience stays full.
    void Update(bool moodsRun);
    float GetMood() const;
    // The first ordered item not yet done with the food's name; null when
    // none, and while a food of that name is on its way here.
    Food* FindMatchingItem(const Food* food) const;
    // The food (now owned here) glides to its matching item.
    void SendFood(Food* food);
    // Blinks what differs between the food and the closest ordered item.
    void ShowMismatch(Food* food);
    // One more item has been served; the last one makes the customer pay.
    void OnItemServed();
    // Lets the customer take the mouse while the modal list is in use.
    void AddToModalList();

    // The tip for the price at the mood value.
    static std::uint32_t TipFor(std::uint32_t price, float moodValue);

    std::uint32_t GetState() const { return state; }
    std::uint32_t GetPlace() const { return place; }
    CustomerInfo* GetKind() const { return kind; }
    bool IsPresent() const { return present; }
    std::uint32_t GetGrade() const { return grade; }
    std::uint32_t GetPrice() const { return price; }
    std::uint32_t GetTip() const { return tip; }
    float GetStateTime() const { return stateTime; }
    const std::vector<Food*>& GetItems() const { return items; }
    const std::vector<Food*>& GetFlying() const { return flying; }
    CustomerMood* GetCustomerMood() const { return customerMood; }
    QuenzaEngine::GUIWindow* GetModelWindow() const { return modelWindow; }
    QuenzaEngine::GUIWindow* GetBalloonWindow() const { return balloonWindow; }
    QuenzaEngine::ParticleSystem* GetGoodEffect() const { return goodEffect; }
    QuenzaEngine::ParticleSystem* GetBadEffect() const { return badEffect; }
    const QuenzaEngine::Color& GetTextColor() const { return textColor; }
    const std::wstring& GetLine(int index) const;

private:
    void CreateWindows(QuenzaEngine::GUIWindow* parent);
    void CreateItems();
    QuenzaEngine::ParticleSystem* CreateEffect(const std::string& name);
    void SetState(std::uint32_t newState);
    float UpdateState(float itemAlpha);
    float UpdateBalloonAppearing();
    float UpdateWaiting();
    float UpdateBalloonClosing();
    void ShowServiceText();
    void UpdateServiceText();
    void UpdateLeaving();
    void UpdateFlying();
    void Pay();
    void PlaySound(int id) const;
    static int CommonIngredients(Food& food, const Food& item);

    GameFramework::AudioManager* audio;
    GameData* gameData;
    GUITools::GUIToolManager* toolManager;
    GUITools::GUIFontTool* fontTool;
    GUITools::GUITextTool* textTool;
    CursorFood* cursorFood;
    Finances* finances;
    GUIGameLogicTextManager* texts;
    float mood;
    Order* order;
    CustomerInfo* kind;
    std::uint32_t place;
    std::string nn;
    QuenzaEngine::GUIWindow* window = nullptr;
    QuenzaEngine::GUIWindow* modelWindow = nullptr;
    QuenzaEngine::GUIWindow* balloonWindow = nullptr;
    QuenzaEngine::AnimationControl* modelAnimation = nullptr;
    QuenzaEngine::ParticleSystem* goodEffect = nullptr;
    QuenzaEngine::ParticleSystem* badEffect = nullptr;
    QuenzaEngine::Vector2 position;
    std::vector<Food*> items;
    std::vector<Food*> flying;
    CustomerMood* customerMood = nullptr;
    float costMultiplier;
    std::uint32_t state = kArriving;
    float stateTime = 0.0f;
    bool present = true;
    std::uint32_t price = 0;
    std::uint32_t tip = 0;
    std::uint32_t grade = 0;
    QuenzaEngine::Color textColor;
    std::wstring line1;
    std::wstring line2;
    std::wstring line3;
    // The departure animation has been started (once).
    bool departureStarted = false;
};

}  // namespace Mirabon
