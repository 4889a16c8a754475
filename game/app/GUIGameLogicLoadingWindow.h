#pragma once
// The level-loading step: no window of its own. Opened with a day's data
// keeper, it loads everything at once and posts 1 at once, so that the day
// starts in the same frame.

#include "framework/GUILoadingWindowBase.h"

namespace Mirabon {

class LevelManager;

class GUIGameLogicLoadingWindow : public GameFramework::GUILoadingWindowBase {
public:
    // Keeps the level manager (unused by the screen).
    explicit GUIGameLogicLoadingWindow(LevelManager* levelManager);
    ~GUIGameLogicLoadingWindow() override;

    // Loads the keeper completely and posts 1 for the next dispatch round.
    void Open(int opener, GameTools::DataKeeper* keeper) override;

    LevelManager* GetLevelManager() const { return levelManager; }

private:
    LevelManager* levelManager;
};

}  // namespace Mirabon
