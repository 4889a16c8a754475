/*
 * Tests reading string values from the registry through ReadRegistryString. The fixture switches
 * Platform::TestRegistry to its table before each test and resets it after. Values stored with
 * SetString and SetValue are then what the readers see. The cases cover how a root index picks a
 * registry root, the lookup order when no root is given, which value types and sizes are read, and
 * the rule that a failed read leaves the output string unchanged.
 */
#include "engine/core/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuenzaEngine {
namespace {

const char* const kKey = "SOFTWARE\\Corvel Games\\Mirabon";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::TestRegistry::UseTable(); }
    void TearDown() override { Platform::TestRegistry::Reset(); }
};

TEST_F(RegistryTest, RootIndices) {
    // Indices 0 to 4 pick the five roots in this order, and any other index falls back to the
    // current user.
    EXPECT_EQ(GetRegistryRoot(0), HKEY_CLASSES_ROOT);
    EXPECT_EQ(GetRegistryRoot(1), HKEY_CURRENT_CONFIG);
    EXPECT_EQ(GetRegistryRoot(2), HKEY_CURRENT_USER);
    EXPECT_EQ(GetRegistryRoot(3), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(GetRegistryRoot(4), HKEY_USERS);
    EXPECT_EQ(GetRegistryRoot(5), HKEY_CURRENT_USER);
    EXPECT_EQ(GetRegistryRoot(-1), HKEY_CURRENT_USER);
}

TEST_F(RegistryTest, LocalMachineComesBeforeCurrentUser) {
    Platform::TestRegistry::SetString(HKEY_CURRENT_USER, kKey, "Language", "ru");
    Platform::TestRegistry::SetString(HKEY_LOCAL_MACHINE, kKey, "Language", "en");
    Platform::TestRegistry::SetString(HKEY_CURRENT_USER, kKey, "InstallPath", "C:\\Games");

    std::string value;
    // With no root index, the local machine is searched first. The current user is used only when
    // the value is missing there, so Language reads en and InstallPath still reads from the
    // current user.
    EXPECT_TRUE(ReadRegistryString(kKey, "Language", value));
    EXPECT_EQ(value, "en");
    EXPECT_TRUE(ReadRegistryString(kKey, "InstallPath", value));
    EXPECT_EQ(value, "C:\\Games");
    // Index 2 reads the current user alone, so it sees its own value.
    EXPECT_TRUE(ReadRegistryString(2, kKey, "Language", value));
    EXPECT_EQ(value, "ru");
}

TEST_F(RegistryTest, OnlyTextValuesThatFitAreRead) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
        bool read;
        const char* text;
    };
    // Only REG_SZ is read, and DWORD and expandable strings are refused. Text ends at the first
    // NUL, data with no terminator is used whole, and up to 4096 bytes are accepted while 4097 are
    // refused.
    const std::vector<Case> cases = {
        {"Dword", REG_DWORD, {101, 0, 0, 0}, false, ""},
        {"Expand", REG_EXPAND_SZ, {'%', 'x', '%', 0}, false, ""},
        {"Empty", REG_SZ, {0}, true, ""},
        {"NoBytes", REG_SZ, {}, true, ""},
        {"EmbeddedZero", REG_SZ, {'1', '0', 0, '9', 0}, true, "10"},
        {"Unterminated", REG_SZ, {'1', '0', '1'}, true, "101"},
        {"Largest", REG_SZ, std::vector<BYTE>(4096, 'a'), true, nullptr},
        {"TooLarge", REG_SZ, std::vector<BYTE>(4097, 'a'), false, ""},
    };
    for (const Case& c : cases) {
        Platform::TestRegistry::SetValue(HKEY_LOCAL_MACHINE, kKey, c.name, c.type, c.data);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value = "untouched";
        EXPECT_EQ(ReadRegistryString(3, kKey, c.name, value), c.read);
        // A null text in a row means the 4096-byte run of 'a'.
        const std::string expected =
            !c.read ? "untouched" : (c.text ? c.text : std::string(4096, 'a'));
        EXPECT_EQ(value, expected);
    }
}

TEST_F(RegistryTest, MissingKeyOrValueCannotBeRead) {
    Platform::TestRegistry::SetString(HKEY_LOCAL_MACHINE, kKey, "Version", "101");
    std::string value = "untouched";
    // A missing key, a missing value, or a root that lacks the key all return false without
    // touching the output.
    EXPECT_FALSE(ReadRegistryString("SOFTWARE\\Other", "Version", value));
    EXPECT_FALSE(ReadRegistryString(kKey, "Language", value));
    EXPECT_FALSE(ReadRegistryString(0, kKey, "Version", value));
    EXPECT_EQ(value, "untouched");
    // Keys and value names ignore case, as in the system registry.
    EXPECT_TRUE(ReadRegistryString("software\\corvel games\\MIRABON", "version", value));
    EXPECT_EQ(value, "101");
}

}  // namespace
}  // namespace QuenzaEngine
