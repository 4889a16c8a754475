// mkfont's list of characters: codes and ranges in any order and case, each
// character once; every malformed item is refused with a message naming it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mkfont/CharacterRanges.h"

namespace {

using Tools::ParseCharacterRanges;

// Each list is parsed whole and compared with a sorted, duplicate-free result. For example,
// "401,20-21,41" gives 20, 21, 41, 401, and in "41,40-42,41" the repeated 41 and the overlapping
// range give it only once. Hex digits may be in either case, leading zeros are allowed, zero
// itself is a valid code, and a range whose two ends match yields a single code.
TEST(CharacterRangesTest, CodesAndRangesGiveEachCharacterOnceInCodeOrder) {
    const struct {
        const char* list;
        std::vector<char32_t> expected;
    } cases[] = {
        {"41", {0x41}},
        {"0", {0x0}},
        {"20-22", {0x20, 0x21, 0x22}},
        {"7E-7E", {0x7E}},
        {"401,20-21,41", {0x20, 0x21, 0x41, 0x401}},
        {"41,40-42,41", {0x40, 0x41, 0x42}},
        {"a0-A1,ff", {0xA0, 0xA1, 0xFF}},
        {"00FF", {0xFF}},
        {"FFFE-FFFF", {0xFFFE, 0xFFFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCharacterRanges(c.list), c.expected) << c.list;
    }
}

// A bad list must throw std::runtime_error whose message quotes the whole list, quotes the failing
// item followed by a space, and gives the reason. An empty item is quoted as "", so for ",20" the
// check finds `"" ` in the message. Only the failing item is named: in "20,7E-20" the valid "20"
// passes and "7E-20" is reported as ending before it starts.
TEST(CharacterRangesTest, AMalformedItemIsRefusedByName) {
    const struct {
        const char* list;
        const char* item;
        const char* reason;
    } cases[] = {
        {"", "", "empty item"},
        {"20,", "", "empty item"},
        {",20", "", "empty item"},
        {"20,,30", "", "empty item"},
        {"20-", "20-", "no hexadecimal code"},
        {"-20", "-20", "no hexadecimal code"},
        {"20-30-40", "20-30-40", "no hexadecimal code"},
        {"2G", "2G", "no hexadecimal code"},
        {"0x20", "0x20", "no hexadecimal code"},
        {" 20", " 20", "no hexadecimal code"},
        {"+20", "+20", "no hexadecimal code"},
        {"20,7E-20", "7E-20", "ends before it starts"},
        {"10000", "10000", "beyond FFFF"},
        {"20-1FFFFFFFFFFFFFFFFFFFF", "20-1FFFFFFFFFFFFFFFFFFFF", "beyond FFFF"},
    };
    for (const auto& c : cases) {
        try {
            ParseCharacterRanges(c.list);
            // Reached only when the parser returned instead of throwing, so the bad list was
            // accepted.
            ADD_FAILURE() << "\"" << c.list << "\" was taken";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"" + std::string(c.list) + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find("\"" + std::string(c.item) + "\" "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
