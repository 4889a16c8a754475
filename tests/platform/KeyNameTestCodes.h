/*
 * Holds one constexpr array of key codes, written with the DIK_ constants from the platform's
 * DirectInput header. Position i holds the code for the i-th name in the key-name table, so
 * adding, removing or moving a name there needs the same change at the same position here. Both
 * test suites that include it compare against this single array, which keeps the two from drifting
 * apart.
 */
#pragma once
// The DIK code of every keyboard key name, in the order of the key-name table:
// the window stand-in's tests and the controls' tests check against one list.

#include "platform/DirectInput.h"

namespace KeyNameTestCodes {

// There are 100 entries, sixteen rows of six and a last row of four. Being inline, the array has
// one definition across every test file that includes it.
inline constexpr BYTE kNamedKeyCodes[] = {
    DIK_CAPITAL,   DIK_NUMLOCK,   DIK_SCROLL,   DIK_0,          DIK_1,        DIK_2,
    DIK_3,         DIK_4,         DIK_5,        DIK_6,          DIK_7,        DIK_8,
    DIK_9,         DIK_A,         DIK_B,        DIK_C,          DIK_D,        DIK_E,
    DIK_F,         DIK_G,         DIK_H,        DIK_I,          DIK_J,        DIK_K,
    DIK_L,         DIK_M,         DIK_N,        DIK_O,          DIK_P,        DIK_Q,
    DIK_R,         DIK_S,         DIK_T,        DIK_U,          DIK_V,        DIK_W,
    DIK_X,         DIK_Y,         DIK_Z,        DIK_BACK,       DIK_TAB,      DIK_SPACE,
    DIK_RETURN,    DIK_ESCAPE,    DIK_RSHIFT,   DIK_LSHIFT,     DIK_RCONTROL, DIK_LCONTROL,
    DIK_RMENU,     DIK_LMENU,     DIK_PRIOR,    DIK_NEXT,       DIK_END,      DIK_HOME,
    DIK_SYSRQ,     DIK_INSERT,    DIK_DELETE,   DIK_PAUSE,      DIK_LEFT,     DIK_UP,
    DIK_RIGHT,     DIK_DOWN,      DIK_NUMPAD0,  DIK_NUMPAD1,    DIK_NUMPAD2,  DIK_NUMPAD3,
    DIK_NUMPAD4,   DIK_NUMPAD5,   DIK_NUMPAD6,  DIK_NUMPAD7,    DIK_NUMPAD8,  DIK_NUMPAD9,
    DIK_MULTIPLY,  DIK_ADD,       DIK_SUBTRACT, DIK_DECIMAL,    DIK_DIVIDE,   DIK_F1,
    DIK_F2,        DIK_F3,        DIK_F4,       DIK_F5,         DIK_F6,       DIK_F7,
    DIK_F8,        DIK_F9,        DIK_F10,      DIK_F11,        DIK_F12,      DIK_GRAVE,
    DIK_SEMICOLON, DIK_EQUALS,    DIK_COMMA,    DIK_MINUS,      DIK_PERIOD,   DIK_SLASH,
    DIK_LBRACKET,  DIK_BACKSLASH, DIK_RBRACKET, DIK_APOSTROPHE,
};

}  // namespace KeyNameTestCodes
