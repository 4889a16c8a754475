/*
 * Runs the machine upgrade shop: the constructor collects the upgrades on sale into a sorted list
 * and builds a separate container holding the mechanic, two comment balloons and a particle hint
 * on the buy button. Show picks a start page and ShowPage renders it, recording in four flags
 * (justBought, canBuy, lacksQualification, lacksMoney) what the mechanic should say. Update runs
 * once per frame: it handles the page, buy and close buttons and then calls Comment. Comment turns
 * those flags into one held balloon and clears them. Any page change or close asks the open
 * balloon to close, and the flags wait until it has faded out.
 */
#include "game/windows/GUIUpgradeWindow.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Color;
using QuenzaEngine::Vector2;

namespace {

const Color kRed(0.9f, 0.0f, 0.0f, 1.0f);
const Color kGreen(0.25f, 0.8f, 0.04f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// Layer of the container holding the mechanic, the balloons and the hint, so they are drawn on
// that layer rather than the parent's.
constexpr int kContainerLayer = 80;
constexpr float kHintSpeed = 8.0f;
constexpr float kHintDepthOffset = -0.0401f;
// Seconds a comment balloon waits before it starts to appear.
constexpr float kCommentDelay = 0.1f;

// Colours the text's style run of the number (from 0); a run the text lacks stays as it is.
void ColourRun(GUITools::GUITextControl& text, std::size_t run, const Color& colour) {
    if (run < text.GetRules().size()) {
        text.GetRules()[run]->hasColor = true;
        text.GetRules()[run]->color = colour;
    }
}

std::wstring Number(std::int64_t value) {
    return QuenzaEngine::UnsignedToWString(static_cast<unsigned>(value));
}

}  // namespace

GUIUpgradeWindow::GUIUpgradeWindow(GameFramework::AudioManager* audio,
                                   GameFramework::ProfileManagerBase* profileManager,
                                   GameData* gameData, GUITools::GUIToolManager* toolManager,
                                   GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, "window_upgrade"),
      profileManager(profileManager),
      gameData(gameData) {
    // The controls must be found before the hint is placed, because the hint's position comes from
    // the buy control.
    FindControls();
    ListUpgrades(*gameData);
    container =
        QuenzaEngine::GUIManager::GetInstance()->CreateWindow(QuenzaEngine::GUIWindowShown, parent);
    container->SetLayer(kContainerLayer);
    mechanic = std::make_unique<GUICharacterWindow>(gameData, container, "main_menu_npc");
    smallBalloon = std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager, container,
                                                          "main_menu", BalloonRightSmall, true);
    bigBalloon = std::make_unique<GUITextBalloonWindow>(audio, gameData, toolManager, container,
                                                        "main_menu", BalloonRightBig, true);
    // With no buy control the hint sits at the zero vector.
    const Vector2 hintPlace = buyControl != nullptr ? buyControl->GetPosition() : Vector2();
    buyHint =
        std::make_unique<GUIParticlesEffect>(gameData, "ui/button_hint_buy", "button_hint",
                                             hintPlace, kHintSpeed, container, kHintDepthOffset);
}

// The hint, balloons and mechanic are destroyed before the container is removed, so their own
// teardown runs while the container they were built under still exists.
GUIUpgradeWindow::~GUIUpgradeWindow() {
    buyHint.reset();
    smallBalloon.reset();
    bigBalloon.reset();
    mechanic.reset();
    // When the GUI manager instance is already gone, the container is not removed.
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(container);
    }
}

void GUIUpgradeWindow::FindControls() {
    const std::string& name = GetWindowName();
    nameText = GetTextControl(name + "/window/name/text");
    preview = GetWindowControl(name + "/window/preview");
    descriptionText = GetTextControl(name + "/window/description");
    purchasedText = GetTextControl(name + "/window/purchased");
    levelText = GetTextControl(name + "/window/level");
    costText = GetTextControl(name + "/window/cost");
    buyControl = GetButtonControl(name + "/window/button_1");
    buyTitle = GetTextControl(name + "/window/button_1/title");
    previousButton = GetButton(name + "/window/button_previous");
    nextButton = GetButton(name + "/window/button_next");
    buyButton = buyControl != nullptr ? buyControl->GetButton() : nullptr;
    closeButton = GetButton(name + "/window/button_0");
}

void GUIUpgradeWindow::ListUpgrades(const GameData& data) {
    for (const MachineUpgradeInfo* upgrade : data.character.machineUpgrades) {
        // An upgrade with a cost of 0 or less never gets a page.
        if (upgrade->cost > 0) {
            upgrades.push_back(upgrade);
        }
    }
    // Upgrades are ordered by qualification level, then by cost, and ties keep the data order
    // because the sort is stable. For example, (q1, 50), (q0, 200), (q1, 30) becomes (q0, 200),
    // (q1, 30), (q1, 50).
    std::stable_sort(upgrades.begin(), upgrades.end(),
                     [](const MachineUpgradeInfo* a, const MachineUpgradeInfo* b) {
                         return a->qualification != b->qualification
                                    ? a->qualification < b->qualification
                                    : a->cost < b->cost;
                     });
    upgradeCount = static_cast<std::int32_t>(upgrades.size());
}

Profile* GUIUpgradeWindow::CurrentProfile() const {
    // Yields null when no profile manager is set or the current profile is not a Profile.
    return profileManager != nullptr ? dynamic_cast<Profile*>(profileManager->GetCurrentProfile())
                                     : nullptr;
}

bool GUIUpgradeWindow::IsBought(const std::string& name) const {
    const Profile* profile = CurrentProfile();
    return profile != nullptr &&
           std::find(profile->boughtMachines.begin(), profile->boughtMachines.end(), name) !=
               profile->boughtMachines.end();
}

void GUIUpgradeWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
    const Profile* profile = CurrentProfile();
    // Compares counts only. For example, 3 upgrades listed and 2 names bought means something is
    // still to buy.
    somethingToBuy = profile != nullptr &&
                     profile->boughtMachines.size() < static_cast<std::size_t>(upgradeCount);
    if (somethingToBuy) {
        mechanic->SetCharacter("mechanic_stand");
    }
    // With nothing to buy, or no profile, the shop opens on the first page.
    ShowPage(somethingToBuy ? StartPage() : 0);
}

int GUIUpgradeWindow::StartPage() const {
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (!IsBought(upgrades[i]->name)) {
            return static_cast<int>(i);
        }
    }
    // Bought names that the list no longer holds can leave nothing to show first.
    return 0;
}

void GUIUpgradeWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
    buyHint->Stop(true);
}

void GUIUpgradeWindow::ShowPage(int index) {
    // The flags are cleared first so that Comment only sees the state of the page being shown now.
    justBought = canBuy = lacksQualification = lacksMoney = false;
    const Profile* profile = CurrentProfile();
    if (upgradeCount == 0 || profile == nullptr) {
        ShowNoPage();
        return;
    }
    // Out-of-range indexes are clamped. With 4 upgrades, -1 shows page 0 and 5 shows page 3, so
    // the previous and next buttons cannot step outside the list.
    page = std::clamp(index, 0, upgradeCount - 1);
    if (previousButton != nullptr) {
        previousButton->SetEnabled(page != 0);
    }
    if (nextButton != nullptr) {
        nextButton->SetEnabled(page < upgradeCount - 1);
    }
    const MachineUpgradeInfo& upgrade = *upgrades[page];
    if (preview != nullptr) {
        preview->GetWindow()->SetShaderUser(
            *gameData->GetShaderUser("ui/machines/preview_" + upgrade.name));
    }
    if (nameText != nullptr) {
        nameText->SetText("upgrade/machine_" + upgrade.name + "_name");
    }
    if (descriptionText != nullptr) {
        descriptionText->SetText("upgrade/machine_" + upgrade.name + "_description");
    }
    // The requirement texts must be filled before ShowPageTexts, which can clear
    // lacksQualification and lacksMoney for a bought upgrade.
    const bool met = ShowRequirements(upgrade, *profile);
    const bool bought = IsBought(upgrade.name);
    canBuy = met && !bought;
    ShowBuyControls(bought);
    ShowPageTexts(met, bought);
    // Any balloon still open is asked to close. Comment waits for it to finish fading, so the new
    // page's comment follows it.
    if (activeBalloon != nullptr && activeBalloon->active) {
        activeBalloon->closeRequested = true;
    }
}

void GUIUpgradeWindow::ShowNoPage() {
    page = 0;
    for (QuenzaEngine::GUIButton* button : {previousButton, nextButton, buyButton}) {
        if (button != nullptr) {
            button->SetEnabled(false);
        }
    }
    for (GUITools::GUIControl* control : std::initializer_list<GUITools::GUIControl*>{
             buyControl, nameText, preview, descriptionText, purchasedText, levelText, costText}) {
        Enable(control, false);
    }
    buyHint->Stop(true);
}

bool GUIUpgradeWindow::ShowRequirements(const MachineUpgradeInfo& upgrade, const Profile& profile) {
    // The player's level is derived from the total tips. For example, an upgrade needing level 2
    // while the player is at level 1 sets lacksQualification.
    const std::int32_t level = gameData->GetQualificationLevel(profile.tipsTotal);
    lacksQualification = level < upgrade.qualification;
    lacksMoney = static_cast<std::int64_t>(profile.money) < upgrade.cost;
    // Without both texts the flags are still computed, so the buy button and the comment keep
    // working.
    if (levelText == nullptr || costText == nullptr) {
        return !lacksQualification && !lacksMoney;
    }
    levelText->SetVariable("PROFESSIONALISM", Number(upgrade.qualification));
    levelText->SetVariable("LEVEL", Number(level));
    costText->SetVariable("COST", Number(upgrade.cost));
    costText->SetVariable("MONEY", Number(profile.money));
    levelText->UpdateLayout();
    costText->UpdateLayout();
    // Both texts get the wider natural width, so the level line and the cost line line up.
    const float width = std::max(levelText->GetNaturalWidth(), costText->GetNaturalWidth());
    levelText->SetLayoutWidth(width);
    costText->SetLayoutWidth(width);
    // Run 0 of the level text is coloured and run 1 of the cost text is coloured, red when that
    // requirement fails and green when it is met.
    ColourRun(*levelText, 0, lacksQualification ? kRed : kGreen);
    if (lacksMoney) {
        ColourRun(*costText, 1, kRed);
    } else {
        costText->SetColor(kWhite);
        ColourRun(*costText, 1, kGreen);
    }
    return !lacksQualification && !lacksMoney;
}

void GUIUpgradeWindow::ShowBuyControls(bool bought) {
    if (buyControl != nullptr) {
        if (bought) {
            Enable(buyControl, false);
        } else if (!IsControlEnabled(buyControl)) {
            Enable(buyControl, true);
            FadeIn(buyControl);
            FadeIn(buyTitle);
        }
    }
    if (buyButton != nullptr) {
        buyButton->SetEnabled(canBuy);
    }
    // The hint only starts here. Page changes, purchases, hiding and closing stop it.
    if (canBuy) {
        buyHint->Start();
    }
}

void GUIUpgradeWindow::ShowPageTexts(bool met, bool bought) {
    if (preview != nullptr) {
        // An unbought upgrade whose requirements fail shows its preview at the reduced full alpha;
        // met or bought shows it at 1.
        preview->SetFaderMax(met || bought ? 1.0f : kGreyedPreview);
    }
    for (GUITools::GUIControl* control :
         std::initializer_list<GUITools::GUIControl*>{nameText, preview, descriptionText}) {
        Enable(control, true);
        FadeIn(control);
    }
    for (GUITools::GUIControl* control :
         std::initializer_list<GUITools::GUIControl*>{purchasedText, levelText, costText}) {
        if (control != nullptr) {
            // The fade time of all three texts is reset before any of them is enabled, including
            // the ones that stay hidden.
            control->SetFadeTime(0.0f);
        }
    }
    Enable(purchasedText, bought);
    Enable(levelText, !bought);
    Enable(costText, !bought);
    if (bought) {
        FadeIn(purchasedText);
        if (buyButton != nullptr) {
            buyButton->SetEnabled(false);
        }
        // A bought upgrade draws no complaint.
        lacksQualification = lacksMoney = false;
    } else {
        FadeIn(levelText);
        FadeIn(costText);
    }
}

void GUIUpgradeWindow::Enable(GUITools::GUIControl* control, bool enable) {
    if (control != nullptr) {
        EnableControl(control, enable);
    }
}

void GUIUpgradeWindow::FadeIn(GUITools::GUIControl* control) {
    if (control != nullptr) {
        control->SetFadeTime(0.0f);
        control->Show(true, true);
    }
}

void GUIUpgradeWindow::Update() {
    // The mechanic and the active balloon are updated even while the window is hidden, so a
    // closing balloon can finish fading out after the shop is closed.
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    mechanic->Update();
    if (activeBalloon != nullptr) {
        activeBalloon->Update();
    }
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (previousButton != nullptr && previousButton->clicked) {
        buyHint->Stop(true);
        ShowPage(page - 1);
    }
    if (nextButton != nullptr && nextButton->clicked) {
        buyHint->Stop(true);
        ShowPage(page + 1);
    }
    // The buy button is handled after the page buttons and before Comment, so a purchase is
    // commented on in the same frame once no balloon is open.
    if (buyButton != nullptr && buyButton->clicked) {
        Buy();
    }
    Comment();
    // Close runs after Comment, so its close request also reaches a balloon that Comment opened in
    // this frame.
    if (closeButton != nullptr && closeButton->clicked) {
        Close();
    }
    buyHint->Update();
}

void GUIUpgradeWindow::Buy() {
    Profile* profile = CurrentProfile();
    if (profile == nullptr || upgradeCount == 0) {
        return;
    }
    const MachineUpgradeInfo& upgrade = *upgrades[page];
    // The button is enabled only for an upgrade the player can buy; a click
    // on anything else takes nothing.
    if (IsBought(upgrade.name) || static_cast<std::int64_t>(profile->money) < upgrade.cost) {
        return;
    }
    // The whole purchase is saved once, so that the file never holds the
    // machine without its price paid or the price without the machine.
    profile->boughtMachines.push_back(upgrade.name);
    profile->lastMachineDay = profile->daysCompleted;
    // The price has already been checked against the money above, so the subtraction cannot go
    // below zero.
    profile->money -= static_cast<std::uint32_t>(upgrade.cost);
    profile->Save();
    buyHint->Stop(true);
    // Redrawing the page shows it as bought and resets every flag. justBought is set after this
    // call so that it survives the reset.
    ShowPage(page);
    justBought = true;
}

void GUIUpgradeWindow::Comment() {
    // While the last balloon is still closing the flags wait, so that the
    // comment on a new page (or on a purchase) follows it.
    if (activeBalloon != nullptr && activeBalloon->active) {
        return;
    }
    // Only one comment is chosen, in this priority order. For example, a page lacking both level
    // and money shows only the low-qualification line.
    const char* key = justBought           ? "upgrade/mechanic_buy"
                      : canBuy             ? "upgrade/mechanic_can_buy"
                      : lacksQualification ? "upgrade/mechanic_low_qualification"
                      : lacksMoney         ? "upgrade/mechanic_no_money"
                                           : nullptr;
    if (key != nullptr) {
        // Purchases and buyable pages use the small balloon; complaints use the big one.
        activeBalloon = justBought || canBuy ? smallBalloon.get() : bigBalloon.get();
        activeBalloon->AddTextByKey("center", "center", true, Vector2(0.0f, 0.0f),
                                    Vector2(1.0f, 1.0f), key, 0);
        // Held balloons ignore the player's keys and clicks. They close only through
        // closeRequested, which ShowPage and Close set.
        activeBalloon->held = true;
        activeBalloon->Show(kCommentDelay);
    }
    // The flags are cleared even when no key was chosen, so each page state draws at most one
    // comment.
    justBought = canBuy = lacksQualification = lacksMoney = false;
}

void GUIUpgradeWindow::Close() {
    if (activeBalloon != nullptr && activeBalloon->active) {
        activeBalloon->closeRequested = true;
    }
    // Clearing the character hides the mechanic. Show only sets him again when something is left
    // to buy.
    mechanic->SetCharacter("");
    resultCode = kResultDone;
    buyHint->Stop(true);
}

}  // namespace Mirabon
