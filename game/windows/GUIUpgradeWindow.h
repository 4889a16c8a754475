#pragma once
// The machine upgrade shop between days: one machine upgrade per page (cost
// above 0, by qualification level and then cost), its preview, name and
// description, the level it needs against the player's and its cost against
// the player's money, and a buy button. The mechanic beside the shop
// comments on each page in a balloon. The close button posts 13.

#include <memory>
#include <string>
#include <vector>

#include "framework/GUIFrameworkWindow.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace GUITools {
class GUIButtonControl;
}

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GameData;
class GUICharacterWindow;
class GUIParticlesEffect;
class GUITextBalloonWindow;
class Profile;
struct MachineUpgradeInfo;

class GUIUpgradeWindow : public GameFramework::GUIFrameworkWindow, public GUIMenuWindow {
public:
    // The result posted by the close button.
    static constexpr int kResultDone = GameFramework::ResultToStart;
    // The preview's full alpha on a page whose requirements are not met.
    static constexpr float kGreyedPreview = 0.4f;

    // Builds "window_upgrade", finds its controls (a missing one is logged
    // by the window base and skipped), lists the upgrades on sale and makes
    // the mechanic, the two balloons and the buy button's hint.
    GUIUpgradeWindow(GameFramework::AudioManager* audio,
                     GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                     GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                     QuenzaEngine::GUIWindow* parent);
    // Removes the container; deletes the hint, the balloons and the mechanic.
    ~GUIUpgradeWindow() override;

    // Asks the window to appear on the first upgrade not bought (the first
    // page when everything listed is bought), with the mechanic when
    // something is left to buy.
    void Show(int opener) override;
    // Hides the window and stops the hint.
    void Hide() override;
    // Per frame: the mechanic and the balloon; while shown the page buttons,
    // a purchase, the mechanic's comment and the close button.
    void Update() override;

    // Whether the current player has bought the machine upgrade.
    bool IsBought(const std::string& name) const;
    // Shows the page of the index (the last page for a larger one); with no
    // upgrade on sale nothing shows and only the close button acts.
    void ShowPage(int index);

    int GetPage() const { return page; }
    const std::vector<const MachineUpgradeInfo*>& GetUpgrades() const { return upgrades; }
    GUICharacterWindow& GetMechanic() const { return *mechanic; }
    GUITextBalloonWindow* GetActiveBalloon() const { return activeBalloon; }
    GUITextBalloonWindow& GetSmallBalloon() const { return *smallBalloon; }
    GUITextBalloonWindow& GetBigBalloon() const { return *bigBalloon; }
    GUIParticlesEffect& GetBuyHint() const { return *buyHint; }
    GUITools::GUITextControl* GetLevelText() const { return levelText; }
    GUITools::GUITextControl* GetCostText() const { return costText; }
    GUITools::GUITextControl* GetNameText() const { return nameText; }
    GUITools::GUITextControl* GetDescriptionText() const { return descriptionText; }
    GUITools::GUITextControl* GetPurchasedText() const { return purchasedText; }
    GUITools::GUIWindowControl* GetPreview() const { return preview; }
    GUITools::GUIButtonControl* GetBuyControl() const { return buyControl; }
    QuenzaEngine::GUIButton* GetPreviousButton() const { return previousButton; }
    QuenzaEngine::GUIButton* GetNextButton() const { return nextButton; }
    QuenzaEngine::GUIButton* GetBuyButton() const { return buyButton; }
    QuenzaEngine::GUIButton* GetCloseButton() const { return closeButton; }

private:
    void FindControls();
    void ListUpgrades(const GameData& gameData);
    Profile* CurrentProfile() const;
    int StartPage() const;
    void ShowNoPage();
    // The level and cost texts, their common width and their runs' colours;
    // whether the requirements are met.
    bool ShowRequirements(const MachineUpgradeInfo& upgrade, const Profile& profile);
    void ShowBuyControls(bool bought);
    void ShowPageTexts(bool met, bool bought);
    void Buy();
    void Comment();
    void Close();
    // Enables or disables a control the description holds.
    void Enable(GUITools::GUIControl* control, bool enable);
    // Restarts the control's fade-in and shows it.
    static void FadeIn(GUITools::GUIControl* control);

    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
    GUITools::GUITextControl* nameText = nullptr;
    GUITools::GUIWindowControl* preview = nullptr;
    GUITools::GUITextControl* descriptionText = nullptr;
    GUITools::GUITextControl* purchasedText = nullptr;
    GUITools::GUITextControl* levelText = nullptr;
    GUITools::GUITextControl* costText = nullptr;
    GUITools::GUIButtonControl* buyControl = nullptr;
    GUITools::GUITextControl* buyTitle = nullptr;
    QuenzaEngine::GUIButton* previousButton = nullptr;
    QuenzaEngine::GUIButton* nextButton = nullptr;
    QuenzaEngine::GUIButton* buyButton = nullptr;
    QuenzaEngine::GUIButton* closeButton = nullptr;
    std::vector<const MachineUpgradeInfo*> upgrades;
    std::int32_t page = 0;
    std::int32_t upgradeCount = 0;
    QuenzaEngine::GUIWindow* container = nullptr;
    std::unique_ptr<GUICharacterWindow> mechanic;
    std::unique_ptr<GUITextBalloonWindow> smallBalloon;
    std::unique_ptr<GUITextBalloonWindow> bigBalloon;
    GUITextBalloonWindow* activeBalloon = nullptr;
    std::unique_ptr<GUIParticlesEffect> buyHint;
    bool somethingToBuy = false;
    bool justBought = false;
    bool canBuy = false;
    bool lacksQualification = false;
    bool lacksMoney = false;
};

}  // namespace Mirabon
