/*
 * Shows the high-score table as a menu window. Open sets the button caption from the opener, shows
 * or hides the no-records note and fills each row from table 0, highlighting one entry. Update
 * posts the main-menu result when the button is clicked while the window is shown. Hide closes
 * both base halves.
 */
#include "game/app/GUIHighScoresWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/HighScoresTable.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

namespace {

// Builds a row widget's path: window "w", row 2 and "/name" give "w/window/record_2/name".
std::string RowPath(const std::string& window, int row, const char* part) {
    return window + "/window/record_" + std::to_string(row) + part;
}

}  // namespace

// The profile manager is accepted but not used.
GUIHighScoresWindow::GUIHighScoresWindow(GameFramework::ProfileManagerBase* /*profileManager*/,
                                         GameFramework::AudioManager* audio,
                                         GameFramework::HighScoresTable* table,
                                         GameTools::DataKeeper* dataKeeper,
                                         GUITools::GUIToolManager* toolManager,
                                         GUIMenuWindowManager* manager,
                                         QuenzaEngine::GUIWindow* parent)
    : GUIHighScoresWindowBase(table),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    button = GetButton(GetWindowName() + "/window/button_0");
    caption = GetTextControl(GetWindowName() + "/window/button_0/title");
}

GUIHighScoresWindow::~GUIHighScoresWindow() = default;

void GUIHighScoresWindow::Open(int opener, GameFramework::HighScoreEntry* entry) {
    GUIHighScoresWindowBase::Open(opener, entry);
    if (caption != nullptr) {
        // Opened from the main menu, the button reads back; opened from anywhere else, it reads
        // continue.
        caption->SetText(opener == GameFramework::ScreenMainMenu ? "common/back"
                                                                 : "common/continue");
    }
    // A null table counts as having no entries, which also keeps the loop below from calling
    // GetEntry on it.
    const int count = table != nullptr ? table->GetEntryCount(0) : 0;
    EnableControl(GetWindowName() + "/window/no_records", count == 0);
    // Rows past the entry count get a null entry and are hidden: with 3 entries, every row from
    // index 3 on is blank.
    for (int row = 0; row < kRowCount; ++row) {
        FillRow(row, row < count ? table->GetEntry(0, row) : nullptr);
    }
    GUIMenuWindow::Show(true);
}

void GUIHighScoresWindow::FillRow(int row, const GameFramework::HighScoreEntry* entry) {
    const std::string& window = GetWindowName();
    GUITools::GUITextControl* place = GetTextControl(RowPath(window, row, "/place"));
    GUITools::GUITextControl* name = GetTextControl(RowPath(window, row, "/name"));
    GUITools::GUITextControl* score = GetTextControl(RowPath(window, row, "/score"));
    for (GUITools::GUITextControl* control : {place, name, score}) {
        if (control == nullptr) {
            continue;
        }
        EnableControl(control, entry != nullptr);
        if (entry != nullptr) {
            // The highlight is matched by pointer, so only the entry object equal to
            // highlightedEntry gets the "common_1" font.
            control->SetFont(entry == highlightedEntry ? "common_1" : "common");
        }
    }
    if (entry == nullptr) {
        return;
    }
    if (place != nullptr) {
        // Places count from 1, so row 0 shows "1.".
        place->SetLiteralText(std::to_wstring(row + 1) + L".");
    }
    if (name != nullptr) {
        name->SetLiteralText(entry->name);
    }
    if (score != nullptr) {
        score->SetVariable("DAY", std::to_wstring(entry->score));
    }
}

void GUIHighScoresWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIHighScoresWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    // Clicks are ignored while the window is not shown.
    if (GUIMenuWindow::IsShown() && button != nullptr && button->clicked) {
        resultCode = GameFramework::ResultToMainMenu;
    }
}

}  // namespace Mirabon
