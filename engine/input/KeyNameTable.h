/*
 * Fixes the one string by which each key and mouse button is named. The DirectInput controls pair
 * each keyboard constant with a device key code and keep the states under these strings, so a
 * query finds a key only when its text equals one of these values exactly.
 */
#pragma once
// The names by which every key and mouse button is looked up. Each name is in
// capitals, digits and underscores, or is one punctuation symbol, so that a
// query upper-cased with ToUpper finds it.

#include <array>
#include <cstddef>

namespace QuenzaEngine {

// Holds only static constants and one static accessor, so it is used without an instance.
class KeyNameTable {
public:
    // How many names the table holds.
    static constexpr std::size_t Count = 108;
    // How many of them, at the start, name mouse buttons.
    static constexpr std::size_t MouseButtonCount = 8;

    // Every name in table order: the mouse buttons, then the keyboard keys.
    static const std::array<const char*, Count>& GetNames();

    // The names, one constant each; digits are DIGIT_0 to DIGIT_9 and each
    // punctuation key is named after its symbol's name.
    static constexpr const char* MOUSE1 = "MOUSE1";
    // Together with MOUSE1 these are the first MouseButtonCount names; the keyboard table in the
    // DirectInput controls starts after them.
    static constexpr const char* MOUSE2 = "MOUSE2";
    static constexpr const char* MOUSE3 = "MOUSE3";
    static constexpr const char* MOUSE4 = "MOUSE4";
    static constexpr const char* MOUSE5 = "MOUSE5";
    static constexpr const char* MOUSE6 = "MOUSE6";
    static constexpr const char* MOUSE7 = "MOUSE7";
    static constexpr const char* MOUSE8 = "MOUSE8";
    // Keyboard names start here; the DirectInput key table lists them in this same order, 100 of
    // them, Count minus MouseButtonCount.
    static constexpr const char* CAPS_LOCK = "CAPS_LOCK";
    static constexpr const char* NUM_LOCK = "NUM_LOCK";
    static constexpr const char* SCROLL_LOCK = "SCROLL_LOCK";
    // A digit key is queried as the bare digit, so "0" finds it and "DIGIT_0" does not.
    static constexpr const char* DIGIT_0 = "0";
    static constexpr const char* DIGIT_1 = "1";
    static constexpr const char* DIGIT_2 = "2";
    static constexpr const char* DIGIT_3 = "3";
    static constexpr const char* DIGIT_4 = "4";
    static constexpr const char* DIGIT_5 = "5";
    static constexpr const char* DIGIT_6 = "6";
    static constexpr const char* DIGIT_7 = "7";
    static constexpr const char* DIGIT_8 = "8";
    static constexpr const char* DIGIT_9 = "9";
    static constexpr const char* A = "A";
    static constexpr const char* B = "B";
    static constexpr const char* C = "C";
    static constexpr const char* D = "D";
    static constexpr const char* E = "E";
    static constexpr const char* F = "F";
    static constexpr const char* G = "G";
    static constexpr const char* H = "H";
    static constexpr const char* I = "I";
    static constexpr const char* J = "J";
    // Inside the DirectInput controls, where K aliases this class, this member is written K::K.
    static constexpr const char* K = "K";
    static constexpr const char* L = "L";
    static constexpr const char* M = "M";
    static constexpr const char* N = "N";
    static constexpr const char* O = "O";
    static constexpr const char* P = "P";
    static constexpr const char* Q = "Q";
    static constexpr const char* R = "R";
    static constexpr const char* S = "S";
    static constexpr const char* T = "T";
    static constexpr const char* U = "U";
    static constexpr const char* V = "V";
    static constexpr const char* W = "W";
    static constexpr const char* X = "X";
    static constexpr const char* Y = "Y";
    static constexpr const char* Z = "Z";
    static constexpr const char* BACKSPACE = "BACKSPACE";
    static constexpr const char* TAB = "TAB";
    static constexpr const char* SPACE = "SPACE";
    static constexpr const char* ENTER = "ENTER";
    static constexpr const char* ESCAPE = "ESCAPE";
    // Left and right modifier keys are separate names; no name covers both sides, so a check for
    // either side has to ask for both.
    static constexpr const char* RSHIFT = "RSHIFT";
    static constexpr const char* LSHIFT = "LSHIFT";
    static constexpr const char* RCTRL = "RCTRL";
    static constexpr const char* LCTRL = "LCTRL";
    static constexpr const char* RALT = "RALT";
    static constexpr const char* LALT = "LALT";
    static constexpr const char* PAGEUP = "PAGEUP";
    static constexpr const char* PAGEDOWN = "PAGEDOWN";
    static constexpr const char* END = "END";
    static constexpr const char* HOME = "HOME";
    static constexpr const char* PRINTSCRN = "PRINTSCRN";
    static constexpr const char* INSERT = "INSERT";
    // DELETE and NUMPAD_DELETE hold different strings, so each keeps its own entry in the
    // name-keyed maps; the numpad one is paired with DIK_DECIMAL.
    static constexpr const char* DELETE = "DELETE";
    static constexpr const char* PAUSE = "PAUSE";
    static constexpr const char* LEFTARROW = "LEFTARROW";
    static constexpr const char* UPARROW = "UPARROW";
    static constexpr const char* RIGHTARROW = "RIGHTARROW";
    static constexpr const char* DOWNARROW = "DOWNARROW";
    static constexpr const char* NUMPAD_0 = "NUMPAD_0";
    static constexpr const char* NUMPAD_1 = "NUMPAD_1";
    static constexpr const char* NUMPAD_2 = "NUMPAD_2";
    static constexpr const char* NUMPAD_3 = "NUMPAD_3";
    static constexpr const char* NUMPAD_4 = "NUMPAD_4";
    static constexpr const char* NUMPAD_5 = "NUMPAD_5";
    static constexpr const char* NUMPAD_6 = "NUMPAD_6";
    static constexpr const char* NUMPAD_7 = "NUMPAD_7";
    static constexpr const char* NUMPAD_8 = "NUMPAD_8";
    static constexpr const char* NUMPAD_9 = "NUMPAD_9";
    static constexpr const char* NUMPAD_MULTIPLY = "NUMPAD_MULTIPLY";
    static constexpr const char* NUMPAD_PLUS = "NUMPAD_PLUS";
    // Differs from MINUS, whose text is the symbol itself; every value here has to be distinct,
    // because the name-keyed maps keep only the first entry for a repeated string.
    static constexpr const char* NUMPAD_MINUS = "NUMPAD_MINUS";
    static constexpr const char* NUMPAD_DELETE = "NUMPAD_DELETE";
    static constexpr const char* NUMPAD_DIVIDE = "NUMPAD_DIVIDE";
    static constexpr const char* F1 = "F1";
    static constexpr const char* F2 = "F2";
    static constexpr const char* F3 = "F3";
    static constexpr const char* F4 = "F4";
    static constexpr const char* F5 = "F5";
    static constexpr const char* F6 = "F6";
    static constexpr const char* F7 = "F7";
    static constexpr const char* F8 = "F8";
    static constexpr const char* F9 = "F9";
    static constexpr const char* F10 = "F10";
    static constexpr const char* F11 = "F11";
    static constexpr const char* F12 = "F12";
    // This key is queried by the text "~", not by the word GRAVE.
    static constexpr const char* GRAVE = "~";
    static constexpr const char* SEMICOLON = ";";
    static constexpr const char* EQUALS = "=";
    static constexpr const char* COMMA = ",";
    static constexpr const char* MINUS = "-";
    static constexpr const char* PERIOD = ".";
    static constexpr const char* SLASH = "/";
    static constexpr const char* LBRACKET = "[";
    // One backslash character; the doubled one is the C++ escape.
    static constexpr const char* BACKSLASH = "\\";
    static constexpr const char* RBRACKET = "]";
    // Last entry of the DirectInput key table.
    static constexpr const char* APOSTROPHE = "'";
};

}  // namespace QuenzaEngine
