/*
 * Maps SDL scancodes to DirectInput key codes and virtual-key codes through one table indexed by
 * scancode, built on first use from loops over contiguous key ranges and a list of fixed keys.
 * CodesOfScancode reads the table directly, ScancodeOfKeyCode searches it in reverse, and
 * MessageVirtualKey folds left and right modifiers into the side-less codes that key messages
 * carry.
 */
#include "platform/win32/KeyMap.h"

#include <SDL.h>

#include <array>

#include "platform/DirectInput.h"
#include "platform/Win32Window.h"

namespace Platform::Win32 {

namespace {

// One fixed key: its SDL scancode and the two codes it reports.
struct KeyEntry {
    SDL_Scancode scancode;
    BYTE keyCode;
    int virtualKey;
};

// Keys with fixed codes; letters, digits, F-keys and the keypad digits are added
// in BuildTable.
constexpr KeyEntry kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, DIK_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK, VK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, DIK_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, DIK_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, DIK_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL, VK_CAPITAL},
    {SDL_SCANCODE_F11, DIK_F11, VK_F1 + 10},
    {SDL_SCANCODE_F12, DIK_F12, VK_F12},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, DIK_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, DIK_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR, VK_PRIOR},
    {SDL_SCANCODE_DELETE, DIK_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, DIK_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT, VK_NEXT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, DIK_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, DIK_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, DIK_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL, VK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, DIK_APPS, VK_APPS},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, DIK_LMENU, VK_LMENU},
    {SDL_SCANCODE_LGUI, DIK_LWIN, VK_LWIN},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, DIK_RMENU, VK_RMENU},
    {SDL_SCANCODE_RGUI, DIK_RWIN, VK_RWIN},
};

// Key codes of the letters A to Z, in alphabetical order.
constexpr BYTE kLetterKeyCodes[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                      DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                      DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};

// Key codes of the keypad digits 0 to 9.
constexpr BYTE kKeypadKeyCodes[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3,
                                      DIK_NUMPAD4, DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7,
                                      DIK_NUMPAD8, DIK_NUMPAD9};

using Table = std::array<KeyCodes, SDL_NUM_SCANCODES>;

// The virtual key is narrowed to a byte; every VK_* code used here fits.
void Put(Table& table, int scancode, BYTE keyCode, int virtualKey) {
    table[scancode] = KeyCodes{keyCode, static_cast<BYTE>(virtualKey)};
}

// Scancodes that no loop or fixed entry reaches stay {0, 0}, meaning the key reports nothing.
Table BuildTable() {
    Table table{};
    for (int i = 0; i < 26; ++i) {
        // Virtual keys of letters are their capital ASCII codes, so scancode A + 3 gives 'D'.
        Put(table, SDL_SCANCODE_A + i, kLetterKeyCodes[i], 'A' + i);
    }
    // SDL orders the digit row 1..9, 0, as the keys lie; so do the key codes.
    for (int i = 0; i < 10; ++i) {
        // At i = 9 the scancode is SDL's 0 key and the key code DIK_1 + 9; the virtual key is '0'
        // because VK digits start at '0', unlike SDL's row.
        Put(table, SDL_SCANCODE_1 + i, static_cast<BYTE>(DIK_1 + i), i == 9 ? '0' : '1' + i);
    }
    for (int i = 0; i < 10; ++i) {
        // F1 to F10 only; F11 and F12 come from the fixed list.
        Put(table, SDL_SCANCODE_F1 + i, static_cast<BYTE>(DIK_F1 + i), VK_F1 + i);
    }
    // SDL orders the keypad digits 1..9, 0.
    for (int i = 0; i < 10; ++i) {
        // i = 0 gives digit 1 for SDL_SCANCODE_KP_1, and i = 9 gives digit 0, so SDL_SCANCODE_KP_0
        // gets DIK_NUMPAD0 and VK_NUMPAD0.
        int digit = (i + 1) % 10;
        Put(table, SDL_SCANCODE_KP_1 + i, kKeypadKeyCodes[digit], VK_NUMPAD0 + digit);
    }
    // The fixed keys go in last, so they override any scancode the loops already set.
    for (const KeyEntry& entry : kFixedKeys) {
        Put(table, entry.scancode, entry.keyCode, entry.virtualKey);
    }
    return table;
}

const Table& GetTable() {
    // Built once, on the first lookup, under C++ static initialisation.
    static const Table table = BuildTable();
    return table;
}

}  // namespace

KeyCodes CodesOfScancode(int scancode) {
    // Scancode 0 is SDL's unknown key, so neither it nor any out-of-range value reaches the table.
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) {
        return KeyCodes{0, 0};
    }
    return GetTable()[scancode];
}

int ScancodeOfKeyCode(BYTE keyCode) {
    if (keyCode == 0) {
        return 0;
    }
    const Table& table = GetTable();
    // The search runs from the lowest scancode, so a key code shared by two scancodes, as
    // DIK_BACKSLASH is, gives the lower one.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (table[scancode].keyCode == keyCode) {
            return scancode;
        }
    }
    return 0;
}

// For example VK_RSHIFT becomes VK_SHIFT, while VK_RETURN passes through.
BYTE MessageVirtualKey(BYTE virtualKey) {
    switch (virtualKey) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return virtualKey;
    }
}

}  // namespace Platform::Win32
