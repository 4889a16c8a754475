/*
 * Runs the profile list by pairing the profiles base, which holds the profile manager and the
 * selected name, with a menu window of eight fixed rows and a scroll. Show rebuilds the name list,
 * enables as many rows as there are profiles and resets the scroll. Each Update, only while shown,
 * writes the names for the scroll position into the rows, selects a clicked profile and restyles
 * the rows, then turns the side buttons into a result code.
 */
#include "game/app/GUIProfilesWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIScroll.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "guitools/GUIControl.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

GUIProfilesWindow::GUIProfilesWindow(GameFramework::AudioManager* audio,
                                     GameFramework::ProfileManagerBase* profileManager,
                                     GameTools::DataKeeper* dataKeeper,
                                     GUITools::GUIToolManager* toolManager,
                                     GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIProfilesWindowBase(profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    const std::string& name = GetWindowName();
    // Row i takes control 7 - i, so row 0 is button_profile_7 and row 7 is button_profile_0; the
    // row's control, button and title share one path.
    for (int i = 0; i < kRowCount; ++i) {
        // Row 0 is the top one, the control whose name ends in 7.
        const std::string path =
            name + "/window/text_area/button_profile_" + std::to_string(kRowCount - 1 - i);
        rows[i] = GetControl(path);
        rowButtons[i] = GetButton(path);
        rowTitles[i] = GetTextControl(path + "/title");
    }
    scroll = GetScroll(name + "/window/scroll");
    if (scroll != nullptr) {
        scroll->inverted = true;
    }
    createButton = GetButton(name + "/window/create");
    renameButton = GetButton(name + "/window/rename");
    deleteButton = GetButton(name + "/window/delete");
    doneButton = GetButton(name + "/window/done");
}

GUIProfilesWindow::~GUIProfilesWindow() = default;

void GUIProfilesWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    // The selected name is cleared on each show; only rename and delete set it again.
    selectedName.clear();
    RebuildNames();
    const int count = static_cast<int>(profileManager->profiles.size());
    for (int row = 0; row < kRowCount; ++row) {
        if (rows[row] != nullptr) {
            // Only rows with a profile are enabled: with 3 profiles, rows 0 to 2.
            EnableControl(rows[row], row < count);
        }
    }
    // The scroll goes back to position 0 on each show, so the first entry, the current profile's,
    // is on row 0.
    SetUpScroll();
    GUIMenuWindow::Show(true);
}

void GUIProfilesWindow::RebuildNames() {
    // The current profile's name comes first, the others in the manager's order.
    names.clear();
    names.reserve(profileManager->profiles.size());
    // The empty first entry is kept for the current profile; with no current profile it stays
    // empty, and the list then has one entry more than there are profiles.
    names.emplace_back();
    const GameFramework::ProfileBase* current = profileManager->GetCurrentProfile();
    for (const auto& profile : profileManager->profiles) {
        if (profile.get() == current) {
            names.front() = profile->name;
        } else {
            names.push_back(profile->name);
        }
    }
}

void GUIProfilesWindow::SetUpScroll() {
    if (scroll == nullptr) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(profileManager->profiles.size());
    if (count > kRowCount) {
        scroll->SetEnabled(true);
        // With 12 profiles and 8 rows the scroll gets 5 positions, 0 to 4; position 4 shows
        // entries 4 to 11.
        scroll->SetValueCount(count + 1 - kRowCount);
    } else {
        scroll->SetEnabled(false);
        scroll->SetValueCount(2);
    }
    scroll->SetPosition(0);
}

void GUIProfilesWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

std::wstring GUIProfilesWindow::NameAt(int row) const {
    // The scroll position plus the row gives the index into names.
    const std::size_t index = (scroll != nullptr ? scroll->GetPosition() : 0u) + row;
    return index < names.size() ? names[index] : std::wstring();
}

void GUIProfilesWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    UpdateRows();
    PostClicks();
}

void GUIProfilesWindow::UpdateRows() {
    // Titles are written only for rows that have an entry; later rows keep their old text.
    for (int row = 0; row < kRowCount && row < static_cast<int>(names.size()); ++row) {
        if (rowTitles[row] != nullptr) {
            rowTitles[row]->SetLiteralText(NameAt(row));
        }
    }
    for (int row = 0; row < kRowCount; ++row) {
        QuenzaEngine::GUIButton* button = rowButtons[row];
        // The loop stops at the first missing or hidden button, so the rows after it are neither
        // clicked nor restyled.
        if (button == nullptr || !button->visible) {
            break;
        }
        const std::wstring name = NameAt(row);
        if (button->clicked) {
            // A name that finds no profile (the empty first entry while no
            // profile is current) ignores the click.
            if (GameFramework::ProfileBase* found = profileManager->FindProfile(name)) {
                profileManager->SelectProfile(found, true);
            }
        }
        // The current profile is read again after a possible SelectProfile, so a clicked row is
        // disabled and restyled in the same frame; the order of names only changes at the next
        // Show.
        const GameFramework::ProfileBase* current = profileManager->GetCurrentProfile();
        const bool isCurrent = current != nullptr && current->name == name;
        button->SetEnabled(!isCurrent);
        if (rowTitles[row] != nullptr) {
            rowTitles[row]->SetFont(isCurrent         ? "common_1"
                                    : button->hovered ? "common_2"
                                                      : "common_0");
        }
    }
}

void GUIProfilesWindow::PostClicks() {
    // Rename and delete both take the current profile's name, which is empty when none is current;
    // if several buttons are clicked in one frame, the last one checked sets resultCode.
    const GameFramework::ProfileBase* current = profileManager->GetCurrentProfile();
    const std::wstring currentName = current != nullptr ? current->name : std::wstring();
    if (createButton != nullptr && createButton->clicked) {
        resultCode = GameFramework::ResultToNewProfile;
    }
    if (renameButton != nullptr && renameButton->clicked) {
        resultCode = GameFramework::ResultToRenameProfile;
        selectedName = currentName;
    }
    if (deleteButton != nullptr && deleteButton->clicked) {
        resultCode = GameFramework::ResultToDeleteProfile;
        selectedName = currentName;
    }
    if (doneButton != nullptr && doneButton->clicked) {
        resultCode = GameFramework::ResultToMainMenu;
    }
}

}  // namespace Mirabon
