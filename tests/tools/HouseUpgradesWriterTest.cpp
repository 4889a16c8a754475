/*
 * Checks the house-upgrade tool. ParseHouseUpgradeList turns a text list into records, and
 * EncodeHouseUpgrades writes those records as bytes, which are compared whole against a
 * hand-written fixture. An empty record list and malformed text lines are checked too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/HouseUpgradesWriter.h"

namespace Tools {
namespace {

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps the bytes exactly as stored; a missing file reads as an empty string,
    // which the check on expected catches.
    std::ifstream in(std::string(QUENZA_TEST_DIR) + "/tools/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// house_upgrades.hsu is written by hand from the format, byte by byte, for the
// records of house_upgrades.list.
TEST(HouseUpgradesWriterTest, ListEncodesToTheHandWrittenFile) {
    const std::vector<HouseUpgradeRecord> records =
        ParseHouseUpgradeList(ReadFixture("house_upgrades.list"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].key, "upgrade_roof_left");
    EXPECT_FLOAT_EQ(records[1].x, -12.25f);
    const std::vector<std::uint8_t> bytes = EncodeHouseUpgrades(records);
    const std::string expected = ReadFixture("house_upgrades.hsu");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(HouseUpgradesWriterTest, EmptyListIsAHeaderAndAZeroCount) {
    const std::vector<std::uint8_t> bytes = EncodeHouseUpgrades({});
    const std::vector<std::uint8_t> expected{17,  0, 0, 0, 'H', 'S', 'U', 'M', 'B',
                                             100, 0, 0, 0, 0,   0,   0,   0};
    EXPECT_EQ(bytes, expected);
}

TEST(HouseUpgradesWriterTest, MalformedLinesAreRefusedWithTheirNumber) {
    // The refused lines have too few numbers, a word where a number belongs, and too many numbers.
    for (const char* list :
         {"upgrade_a tex 1\n", "# c\nupgrade_a tex one 2\n", "upgrade_a tex 1 2 3\n"}) {
        SCOPED_TRACE(list);
        EXPECT_THROW(ParseHouseUpgradeList(list), std::runtime_error);
    }
    try {
        ParseHouseUpgradeList("\n# two\nupgrade_a tex 1\n");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos);
    }
}

}  // namespace
}  // namespace Tools
