#pragma once
// The high-score table, a menu window on "window_high_scores": up to ten rows
// of place, name and score, the row of a new entry in a highlighted font, a
// text for an empty table and one button that posts 3.

#include "framework/GUIScreenBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace GameFramework {
class ProfileManagerBase;
}

namespace Mirabon {

class GUIHighScoresWindow : public GameFramework::GUIHighScoresWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_high_scores";
    static constexpr int kRowCount = 10;

    // The application object's factory passes the profile manager too; the
    // screen has no use for it.
    GUIHighScoresWindow(GameFramework::ProfileManagerBase* profileManager,
                        GameFramework::AudioManager* audio, GameFramework::HighScoresTable* table,
                        GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                        GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    ~GUIHighScoresWindow() override;

    // Fills the rows of key 0 and shows the window; the caption reads
    // "common/back" from the main menu and "common/continue" otherwise.
    void Open(int opener, GameFramework::HighScoreEntry* entry) override;
    void Hide() override;
    void Update() override;

private:
    void FillRow(int row, const GameFramework::HighScoreEntry* entry);

    QuenzaEngine::GUIButton* button = nullptr;
    GUITools::GUITextControl* caption = nullptr;
};

}  // namespace Mirabon
