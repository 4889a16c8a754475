/*
 * Keeps a map from cursor kind to a Windows cursor handle and a GUI cursor, plus a pointer to the
 * current kind's entry. `customMode`, copied from the setting bound to the config variable,
 * decides whether Show and IsVisible act on the current entry's GUI cursor or on the system cursor
 * through Controls. SetCursorKind carries the shown state from the old GUI cursor to the new one
 * and always sets the window's mouse cursor. Update applies a changed setting only while the
 * cursor is visible: it hides with the old mode, then shows with the new one, so only one cursor
 * is shown.
 */
#include "framework/GUIGameCursorBase.h"

#include "engine/core/Config.h"
#include "engine/core/Window.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

const char kVariable[] = "ui_custom_cursor";

}  // namespace

GUIGameCursorBase::GUIGameCursorBase() {
    if (Config* config = Config::GetInstance()) {
        // Binds `customCursorSetting` to the variable, so the configuration writes into it;
        // `customMode` only follows it here and in Update.
        config->Register(kVariable, ConfigVariableType::Bool, false, true, &customCursorSetting,
                         "1", true);
    }
    customMode = customCursorSetting;
    // No kind is current yet, so this reaches Controls and hides the system cursor.
    Show(false);
}

GUIGameCursorBase::~GUIGameCursorBase() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        // Every stored entry is passed to the GUI manager, including entries added with a null GUI
        // cursor.
        for (auto& [kind, entry] : cursors) {
            gui->RemoveCursor(entry.guiCursor);
        }
    }
    if (Config* config = Config::GetInstance()) {
        config->Unregister(kVariable);
    }
}

void GUIGameCursorBase::AddCursor(int kind, int cursorResourceId, GUICursor* cursor) {
    if (cursor != nullptr) {
        // A new GUI cursor stays hidden until it becomes current and is shown.
        cursor->visible = false;
    }
    Window* window = Window::GetInstance();
    // Without a window the entry gets a null handle.
    const HCURSOR handle = window != nullptr ? window->LoadMouseCursor(cursorResourceId) : nullptr;
    // emplace leaves an existing kind untouched. std::map nodes do not move on insert, so
    // `currentEntry` stays valid as kinds are added.
    cursors.emplace(kind, GameCursorEntry{handle, cursor});
}

bool GUIGameCursorBase::IsVisible() const {
    // Falls back to the system cursor when not in custom mode, when no kind is current, or when
    // the current kind has no GUI cursor.
    if (customMode && currentEntry != nullptr && currentEntry->guiCursor != nullptr) {
        return currentEntry->guiCursor->visible;
    }
    const Controls* controls = Controls::GetInstance();
    return controls != nullptr && controls->IsCursorVisible();
}

void GUIGameCursorBase::Show(bool visible) {
    if (customMode && currentEntry != nullptr && currentEntry->guiCursor != nullptr) {
        currentEntry->guiCursor->visible = visible;
    } else if (Controls* controls = Controls::GetInstance()) {
        controls->SetCursorVisible(visible);
    }
}

void GUIGameCursorBase::SetCursorKind(int kind) {
    if (kind == currentKind) {
        return;
    }
    // The kind is stored before the lookup, so an unknown kind still counts as current and a later
    // call with it returns early.
    currentKind = kind;
    const auto found = cursors.find(kind);
    if (found == cursors.end()) {
        return;
    }
    // Moves visibility from the old GUI cursor to the new one. For example, with kind 1 shown,
    // switching to 2 hides 1's cursor and shows 2's. A hidden cursor stays hidden.
    if (currentEntry != nullptr && customMode && IsVisible()) {
        Show(false);
        currentEntry = &found->second;
        Show(true);
    }
    currentEntry = &found->second;
    if (Window* window = Window::GetInstance()) {
        window->SetMouseCursor(currentEntry->windowsCursor);
    }
}

bool GUIGameCursorBase::Update() {
    if (!IsVisible()) {
        return false;
    }
    const Config* config = Config::GetInstance();
    // Show(false) runs under the old mode and Show(true) under the new one. Turning the setting
    // off therefore hides the GUI cursor and shows the system cursor.
    if (config != nullptr && config->IsChanged(kVariable)) {
        Show(false);
        customMode = customCursorSetting;
        Show(true);
    }
    return true;
}

}  // namespace GameFramework
