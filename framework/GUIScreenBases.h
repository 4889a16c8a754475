#pragma once
// The bases of the standard screens that the application object creates
// through its factories and opens with the right arguments. Most only carry a
// screen's result; the high-score, level-complete and stage-complete bases
// keep what they are opened with. Including this header gives every screen
// base of the framework.

#include <cstdint>

#include "framework/GUIFrameworkWindow.h"
#include "framework/GUIGameLogicMenuWindowBase.h"
#include "framework/GUIGameLogicWindowBase.h"
#include "framework/GUILoadingWindowBase.h"
#include "framework/GUIOptionsWindowBase.h"
#include "framework/GUIProfileWindowBases.h"

namespace GameFramework {

class HighScoresTable;
class LevelManagerBase;
struct HighScoreEntry;
struct LevelRecord;

// Publisher logos at start-up.
class GUILogosWindowBase : public GUIFrameworkWindow {};
// The main menu.
class GUIMainMenuWindowBase : public GUIFrameworkWindow {};
// The start screen before a level.
class GUIStartGameLogicWindowBase : public GUIFrameworkWindow {};
// Whether to continue the game in progress.
class GUIContinueGameLogicWindowBase : public GUIFrameworkWindow {};
// Help.
class GUIHelpWindowBase : public GUIFrameworkWindow {};
// Whether to quit the program.
class GUIExitWindowBase : public GUIFrameworkWindow {};
// The pause during a level.
class GUIGameLogicPauseWindowBase : public GUIFrameworkWindow {};
// Whether to restart the level.
class GUIGameLogicRestartWindowBase : public GUIFrameworkWindow {};
// Whether to leave the level for the main menu.
class GUIGameLogicMenuExitWindowBase : public GUIFrameworkWindow {};
// Whether to quit the program during a level.
class GUIGameLogicGameExitWindowBase : public GUIFrameworkWindow {};
// The level is lost.
class GUIGameOverWindowBase : public GUIFrameworkWindow {};
// After the last level of the last stage.
class GUIGameCompleteWindowBase : public GUIFrameworkWindow {};

// The high-score table, opened with the entry to highlight (or none).
class GUIHighScoresWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIHighScoresWindowBase(HighScoresTable* table);
    ~GUIHighScoresWindowBase() override;

    // Stores the opener and the entry to highlight; null highlights none.
    virtual void Open(int opener, HighScoreEntry* entry);

    HighScoresTable* GetTable() const { return table; }
    HighScoreEntry* GetHighlightedEntry() const { return highlightedEntry; }

protected:
    HighScoresTable* table;
    HighScoreEntry* highlightedEntry = nullptr;
};

// The level is won; keeps the level manager so that the game's screen can ask
// whether the level was the last of its stage or of the game.
class GUILevelCompleteWindowBase : public GUIFrameworkWindow {
public:
    explicit GUILevelCompleteWindowBase(LevelManagerBase* levelManager);
    ~GUILevelCompleteWindowBase() override;

    // Stores the opener, the record's stage and level and the level's time in
    // seconds. A null record is an Error.
    virtual void Open(int opener, const LevelRecord* record, float time);

    LevelManagerBase* GetLevelManager() const { return levelManager; }
    std::int32_t GetStage() const { return stage; }
    std::int32_t GetLevel() const { return level; }
    float GetLevelTime() const { return levelTime; }

protected:
    LevelManagerBase* levelManager;
    std::int32_t stage = 0;
    std::int32_t level = 0;
    float levelTime = 0.0f;
};

// The last level of a stage is won.
class GUIStageCompleteWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIStageCompleteWindowBase(LevelManagerBase* levelManager);
    ~GUIStageCompleteWindowBase() override;

    // Stores the opener and the record's stage and level. A null record is an Error.
    virtual void Open(int opener, const LevelRecord* record);

    LevelManagerBase* GetLevelManager() const { return levelManager; }
    std::int32_t GetStage() const { return stage; }
    std::int32_t GetLevel() const { return level; }

protected:
    LevelManagerBase* levelManager;
    std::int32_t stage = 0;
    std::int32_t level = 0;
};

}  // namespace GameFramework
