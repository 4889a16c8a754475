#pragma once
// A window that opens over the day while a tutorial tip holds the mouse (the
// GUI manager's modal list is not empty: the tip's targets, or the empty
// entry of its delay) would leave its own widgets without input, and the
// player without a way back. While it is up it holds the mouse for its own
// widgets through the GUI manager, which sets the tip's list aside; when it
// goes the manager puts back what the tip holds by then, so that the same
// tip holds the mouse again (or nothing does, once the tip has ended).

#include <vector>

#include "engine/gui/GUIManager.h"

namespace Mirabon {

class TipMouseHold {
public:
    TipMouseHold() = default;
    TipMouseHold(const TipMouseHold&) = delete;
    TipMouseHold& operator=(const TipMouseHold&) = delete;
    ~TipMouseHold() { GiveBack(); }

    // Nothing when no tip holds the mouse or the hold is already taken.
    void Take(const std::vector<QuenzaEngine::GUIWindow*>& widgets) {
        QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
        if (gui == nullptr || gui->modalList.empty() || gui->HoldsMouse(this)) {
            return;
        }
        std::vector<QuenzaEngine::GUIWindow*> own;
        for (QuenzaEngine::GUIWindow* widget : widgets) {
            if (widget != nullptr) {
                own.push_back(widget);
            }
        }
        gui->HoldMouse(this, own);
    }

    void GiveBack() {
        if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
            gui->ReleaseMouse(this);
        }
    }
};

}  // namespace Mirabon
