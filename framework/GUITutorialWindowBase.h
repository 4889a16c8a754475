#pragma once
// The base of the window that shows the current tutorial tip: while a tip
// waits for its delay it keeps the mouse away from every widget, it shows the
// tip when the delay has run out, and it tells the tutorial when it has closed.

namespace GameFramework {

class Tutorial;

class GUITutorialWindowBase {
public:
    // Not shown.
    explicit GUITutorialWindowBase(Tutorial* tutorial);
    virtual ~GUITutorialWindowBase();

    GUITutorialWindowBase(const GUITutorialWindowBase&) = delete;
    GUITutorialWindowBase& operator=(const GUITutorialWindowBase&) = delete;

    // Per frame: shows the tip when it is due, blocks the mouse while it waits,
    // and hides the window when the tip has ended.
    virtual void Update();
    // Marks the window shown; the game's window then shows the tip.
    virtual void Show();
    // Marks the window hidden and releases the mouse (empties the screens'
    // modal list, below any window that holds the mouse over them).
    virtual void Hide();

    bool IsShown() const { return shown; }

protected:
    Tutorial* tutorial;
    bool shown = false;
};

}  // namespace GameFramework
