#pragma once
// A window that opens over the day while a tutorial tip holds the mouse (the
// GUI manager's modal list is not empty: the tip's targets, or the empty
// entry of its delay) would leave its own widgets without input, and the
// player without a way back. While it is up it sets the tip's list aside
// and lists its own widgets; when it goes it puts the tip's list back, so
// that the same tip holds the mouse again.

#include <utility>
#include <vector>

#include "engine/gui/GUIManager.h"

namespace Mirabon {

class TipMouseHold {
public:
    // Nothing when no tip holds the mouse or the hold is already taken.
    void Take(const std::vector<QuenzaEngine::GUIWindow*>& widgets) {
        QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
        if (gui == nullptr || gui->modalList.empty() || holding) {
            return;
        }
        setAside = std::move(gui->modalList);
        gui->modalList.clear();
        for (QuenzaEngine::GUIWindow* widget : widgets) {
            if (widget != nullptr) {
                gui->modalList.push_back(widget);
            }
        }
        holding = true;
    }

    void GiveBack() {
        if (!holding) {
            return;
        }
        if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
            gui->modalList = std::move(setAside);
        }
        setAside.clear();
        holding = false;
    }

private:
    // The tip's modal list while the window holds the mouse.
    std::vector<QuenzaEngine::GUIWindow*> setAside;
    bool holding = false;
};

}  // namespace Mirabon
