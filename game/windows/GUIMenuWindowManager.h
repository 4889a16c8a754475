#pragma once
// The coordinator of the game's menu windows: only one of them holds the
// active slot at a time (on its way in, shown or on its way out), and once a
// frame it drives the show and hide animation of every registered window, the
// hidden ones first, so that a window that finishes hiding hands the slot to
// one waiting to appear within the same frame.

#include <vector>

namespace GUITools {
class GUIWindowBase;
}

namespace Mirabon {

class GameData;
class GUIMenuWindow;

class GUIMenuWindowManager {
public:
    // An idle manager with no window; the game data gives the publisher logos.
    explicit GUIMenuWindowManager(GameData* gameData);
    // Forgets the list; the windows belong to the application object.
    virtual ~GUIMenuWindowManager() = default;

    GUIMenuWindowManager(const GUIMenuWindowManager&) = delete;
    GUIMenuWindowManager& operator=(const GUIMenuWindowManager&) = delete;

    // Appends a window (every menu window's constructor calls it).
    void AddWindow(GUIMenuWindow* window);
    // Gives the slot to the window when the manager is idle; else nothing.
    void SetActive(GUIMenuWindow* window);
    // Frees the slot.
    void ClearActive();
    // The start of a frame, before the screens' updates; nothing to do.
    void BeginUpdate();
    // The animation pass after the screens' updates: the hidden windows
    // first, then the shown ones, each in the order of construction.
    void UpdateWindows();
    // Shows the small publisher logos in the window's optional
    // "/logo_additional_0" and "/logo_additional_1" controls, and disables
    // the control of a logo the game data lacks.
    void SetPublisherLogos(GUITools::GUIWindowBase& window);

    bool IsIdle() const { return idle; }
    GUIMenuWindow* GetActiveWindow() const { return activeWindow; }
    const std::vector<GUIMenuWindow*>& GetWindows() const { return windows; }

private:
    GameData* gameData;
    std::vector<GUIMenuWindow*> windows;
    bool idle = true;
    GUIMenuWindow* activeWindow = nullptr;
};

}  // namespace Mirabon
