/*
 * Pins the key name table: the exact order of its names, that every name is distinct and unchanged
 * by upper-casing, and that the mouse button names come first with CAPS_LOCK directly after them.
 */
#include "engine/input/KeyNameTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Strings.h"

namespace QuenzaEngine {
namespace {

TEST(KeyNameTableTest, HoldsTheNamesInTheirFixedOrder) {
    std::string joined;
    for (const char* name : KeyNameTable::GetNames()) {
        // Each name is followed by a space, so the expected string also ends with one.
        joined += std::string(name) + " ";
    }
    EXPECT_EQ(joined,
              "MOUSE1 MOUSE2 MOUSE3 MOUSE4 MOUSE5 MOUSE6 MOUSE7 MOUSE8 CAPS_LOCK NUM_LOCK "
              "SCROLL_LOCK 0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J K L M N O P Q R S T U V W X "
              "Y Z BACKSPACE TAB SPACE ENTER ESCAPE RSHIFT LSHIFT RCTRL LCTRL RALT LALT PAGEUP "
              "PAGEDOWN END HOME PRINTSCRN INSERT DELETE PAUSE LEFTARROW UPARROW RIGHTARROW "
              "DOWNARROW NUMPAD_0 NUMPAD_1 NUMPAD_2 NUMPAD_3 NUMPAD_4 NUMPAD_5 NUMPAD_6 NUMPAD_7 "
              "NUMPAD_8 NUMPAD_9 NUMPAD_MULTIPLY NUMPAD_PLUS NUMPAD_MINUS NUMPAD_DELETE "
              "NUMPAD_DIVIDE F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 ~ ; = , - . / [ \\ ] ' ");
}

TEST(KeyNameTableTest, NamesAreDistinctAndSurviveUpperCasing) {
    std::set<std::string> distinct;
    for (const char* name : KeyNameTable::GetNames()) {
        distinct.insert(name);
        // Upper-casing leaves every name as it is, so upper-cased text can match any entry
        // exactly.
        EXPECT_EQ(ToUpper(name), name);
    }
    // The count of distinct names equals Count, so no name appears twice.
    EXPECT_EQ(distinct.size(), KeyNameTable::Count);
    // With MOUSE1 to MOUSE8 first, index MouseButtonCount is the first non-mouse entry, which must
    // be the CAPS_LOCK constant's text.
    EXPECT_STREQ(KeyNameTable::GetNames()[KeyNameTable::MouseButtonCount], KeyNameTable::CAPS_LOCK);
}

}  // namespace
}  // namespace QuenzaEngine
