#pragma once
// The game-over step after a lost day, which the café has no screen for: shown, it
// answers at once with 1 (the high scores or the main menu), handled in the next dispatch round of
// the same frame.

#include "framework/GUIScreenBases.h"

namespace Mirabon {

class GUIGameOverWindow : public GameFramework::GUIGameOverWindowBase {
public:
    GUIGameOverWindow();
    ~GUIGameOverWindow() override;

    // Stores the opener and posts 1 for the next dispatch round.
    void Show(int opener) override;
};

}  // namespace Mirabon
