#pragma once
// The game's mouse cursor: a set of kinds, each with a Windows cursor and a
// cursor of the engine's GUI. The console variable "ui_custom_cursor" chooses
// which of the two is used: on, the GUI cursor of the current kind is drawn
// and the Windows cursor stays hidden; off, the Windows cursor is shown.

#include <map>

#include "platform/Win32Window.h"

namespace QuenzaEngine {
class GUICursor;
}

namespace GameFramework {

// The two pictures of one cursor kind.
struct GameCursorEntry {
    HCURSOR windowsCursor = nullptr;
    QuenzaEngine::GUICursor* guiCursor = nullptr;  // owned by the GUI manager
};

class GUIGameCursorBase {
public:
    // Registers "ui_custom_cursor" and hides the Windows cursor.
    GUIGameCursorBase();
    // Removes every GUI cursor through the GUI manager and unregisters the variable.
    virtual ~GUIGameCursorBase();

    GUIGameCursorBase(const GUIGameCursorBase&) = delete;
    GUIGameCursorBase& operator=(const GUIGameCursorBase&) = delete;

    // Per frame: applies a change of "ui_custom_cursor" while the cursor is
    // shown; false while it is hidden.
    virtual bool Update();
    // Shows or hides the cursor in use.
    virtual void Show(bool visible);

    // Adds a kind with the Windows cursor of the resource and the GUI cursor
    // (hidden); a kind already present keeps its first entry.
    void AddCursor(int kind, int cursorResourceId, QuenzaEngine::GUICursor* cursor);
    // Whether the cursor in use is shown.
    bool IsVisible() const;
    // Switches to the kind's pictures; a kind never added changes only the current kind.
    void SetCursorKind(int kind);

    int GetCursorKind() const { return currentKind; }
    bool IsCustomMode() const { return customMode; }

protected:
    bool customCursorSetting = true;
    bool customMode = true;
    std::map<int, GameCursorEntry> cursors;
    int currentKind = -1;
    GameCursorEntry* currentEntry = nullptr;
};

}  // namespace GameFramework
