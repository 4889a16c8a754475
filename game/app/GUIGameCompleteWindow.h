#pragma once
// The game-complete step, after the last day of the game, which the café has no screen for: shown,
// it answers at once with 1 (the high scores or the main menu), handled in the next dispatch round
// of the same frame.

#include "framework/GUIScreenBases.h"

namespace Mirabon {

class GUIGameCompleteWindow : public GameFramework::GUIGameCompleteWindowBase {
public:
    GUIGameCompleteWindow();
    ~GUIGameCompleteWindow() override;

    // Stores the opener and posts 1 for the next dispatch round.
    void Show(int opener) override;
};

}  // namespace Mirabon
