#pragma once
// The results of the day just finished: the day's number, the food sales,
// the tips and the total takings counted up one after the other to the
// sound of the till, a smile and a rating for the service, and how many of
// the day's customers were served. Its one button posts 13.

#include "framework/GUIFrameworkWindow.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GameData;
struct DayResults;

class GUIDayCompleteWindow : public GameFramework::GUIFrameworkWindow, public GUIMenuWindow {
public:
    // The result posted by the close button.
    static constexpr int kResultDone = GameFramework::ResultToStart;
    // Seconds after showing at which each figure starts counting (a second each).
    static constexpr float kSalesStart = 0.85f;
    static constexpr float kTipsStart = 2.1f;
    static constexpr float kTotalStart = 3.35f;

    // Builds "window_day_complete" and finds its controls; a control the
    // description lacks is logged by the window base and skipped.
    GUIDayCompleteWindow(GameFramework::AudioManager* audio,
                         GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                         GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                         QuenzaEngine::GUIWindow* parent);

    // Fills the texts from the current profile's day results and asks the
    // window to appear; the count-up starts again.
    void Show(int opener) override;
    void Hide() override;
    // Per frame while shown: the count-up, the till's sound and the button.
    void Update() override;

    float GetTimer() const { return timer; }
    GUITools::GUITextControl* GetFoodSalesText() const { return foodSalesText; }
    GUITools::GUITextControl* GetTipsText() const { return tipsText; }
    GUITools::GUITextControl* GetTotalSalesText() const { return totalSalesText; }
    GUITools::GUIWindowControl* GetSmile() const { return smile; }
    GUITools::GUITextControl* GetServiceText() const { return serviceText; }
    GUITools::GUITextControl* GetCustomersServedText() const { return customersServedText; }
    QuenzaEngine::GUIButton* GetCloseButton() const { return closeButton; }

private:
    const DayResults* Results() const;
    void ShowGrade(unsigned grade);
    void ShowServed(const DayResults& results);
    void ShowFigures();
    void UpdateSound();

    GameFramework::ProfileManagerBase* profileManager;
    GUITools::GUITextControl* foodSalesText = nullptr;
    GUITools::GUITextControl* tipsText = nullptr;
    GUITools::GUITextControl* totalSalesText = nullptr;
    GUITools::GUIWindowControl* smile = nullptr;
    GUITools::GUITextControl* serviceText = nullptr;
    GUITools::GUITextControl* customersServedText = nullptr;
    QuenzaEngine::GUIButton* closeButton = nullptr;
    float timer = 0.0f;
};

}  // namespace Mirabon
