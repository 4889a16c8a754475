#pragma once
// The stage-complete step, which the café has no screen for: opened after a
// level-complete screen asked for it, it answers at once with 13, so the
// game goes straight on to the start-of-day screen in the same frame.

#include "framework/GUIScreenBases.h"

namespace Mirabon {

class LevelManager;

class GUIStageCompleteWindow : public GameFramework::GUIStageCompleteWindowBase {
public:
    explicit GUIStageCompleteWindow(LevelManager* levelManager);
    ~GUIStageCompleteWindow() override;

    // Stores the opener and the level, then posts 13 for the next dispatch round.
    void Open(int opener, const GameFramework::LevelRecord* record) override;
};

}  // namespace Mirabon
