/*
 * Tests the registry functions, which read values from text files. HKEY_LOCAL_MACHINE reads a
 * machine file, registry.ini beside the program unless TestRegistry::UseFiles names one.
 * HKEY_CURRENT_USER reads registry.ini in a folder named after the key's maker, under
 * XDG_CONFIG_HOME or ~/.config. Each line holds a full key path, a value name, "=" and the value.
 * Keys and names match without regard to case, the first matching line wins, and the value is
 * trimmed. The fixture gives each test its own temporary folder, named by process id and test
 * name, and points XDG_CONFIG_HOME at its config subfolder.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ScopedSettings.h"

namespace {

namespace fs = std::filesystem;

const char* const kKey = "SOFTWARE\\Corvel Games\\Mirabon";

// Reads a value the way the engine does: open, query into 4096 bytes, close.
LSTATUS ReadValue(HKEY root, const char* key, const char* name, std::string& text) {
    HKEY opened = nullptr;
    LSTATUS status = RegOpenKeyExA(root, key, 0, KEY_READ, &opened);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    char buffer[4096];
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    status = RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status == ERROR_SUCCESS) {
        EXPECT_EQ(type, REG_SZ);
        // The returned size counts the terminating null, so the text is one byte shorter; a size
        // of 0 gives "".
        text.assign(buffer, size > 0 ? size - 1 : 0);
    }
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    return status;
}

class RegistryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears anything left by an earlier run with the same process id and test name.
        fs::remove_all(folder);
        fs::create_directories(folder / "config");
        Platform::TestRegistry::UseFiles((folder / "machine.ini").string(), "");
    }
    void TearDown() override {
        Platform::TestRegistry::Reset();
        fs::remove_all(folder);
    }
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // folder is declared before configHome, so it is built first; configHome reads it while being
    // constructed.
    const fs::path folder = fs::temp_directory_path() /
                            ("quenza_registry_" + std::to_string(::getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const QuenzaEngine::TestSupport::ScopedEnvironment configHome{"XDG_CONFIG_HOME",
                                                                  (folder / "config").c_str()};
};

TEST_F(RegistryFilesTest, ReadsLinesOfBothFiles) {
    // The "\r" is stripped and the line with no "=" is skipped. The value splits at the first "=",
    // so "  C:\\Games\\Mirabon = 2  " trims to "C:\\Games\\Mirabon = 2". The second Version line
    // loses to the first, and Deep belongs to the subkey Sub.
    Write(folder / "machine.ini",
          "SOFTWARE\\Corvel Games\\Mirabon\\Version = 101\r\n"
          "not a value line\n"
          "software\\corvel games\\mirabon\\InstallPath=  C:\\Games\\Mirabon = 2  \n"
          "SOFTWARE\\Corvel Games\\Mirabon\\Version = 999\n"
          "SOFTWARE\\Corvel Games\\Mirabon\\Sub\\Deep = x\n");
    Write(folder / "config" / "Corvel Games" / "registry.ini",
          "SOFTWARE\\Corvel Games\\Mirabon\\Language = cz\n");

    std::string text;
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kKey, "VERSION", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "101");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kKey, "InstallPath", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "C:\\Games\\Mirabon = 2");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kKey, "Deep", text), ERROR_FILE_NOT_FOUND);
    // Language exists only in the user file, so the machine root does not see it.
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kKey, "Language", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, "Language", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "cz");
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "SOFTWARE\\Other\\Game", "Language", text),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadValue(HKEY_USERS, kKey, "Version", text), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryFilesTest, MissingFilesHoldNothing) {
    // A non-null start shows that a failed open sets the handle to null.
    HKEY opened = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryFilesTest, TooLargeValueAsksForMoreRoom) {
    std::string line = kKey;
    line += "\\Big = ";
    line.append(4096, 'b');
    line += '\n';
    Write(folder / "machine.ini", line);
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &opened), ERROR_SUCCESS);
    BYTE buffer[4096];
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    // 4096 'b's need 4097 bytes with the null. The call fails with ERROR_MORE_DATA and sets size
    // to the room needed.
    EXPECT_EQ(RegQueryValueExA(opened, "Big", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4097u);
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    // A closed handle is no longer known.
    EXPECT_EQ(RegCloseKey(opened), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryFilesTest, CurrentUserFileIsNamedAfterASafeMaker) {
    const std::string config = (folder / "config").string();
    struct Case {
        const char* key;
        std::string path;
    };
    // The maker is the component after "SOFTWARE", matched in any case. It must be a plain name:
    // missing, ".", "..", empty or containing '/' gives "", as does any first component other than
    // SOFTWARE.
    const Case cases[] = {
        {"SOFTWARE\\Corvel Games\\Mirabon", config + "/Corvel Games/registry.ini"},
        {"software\\Maker", config + "/Maker/registry.ini"},
        {"SOFTWARE", ""},
        {"SOFTWARE\\..\\x", ""},
        {"SOFTWARE\\.\\x", ""},
        {"SOFTWARE\\\\x", ""},
        {"SOFTWARE\\a/b\\x", ""},
        {"HARDWARE\\Maker\\x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Platform::GetRegistryFilePath(HKEY_CURRENT_USER, c.key), c.path);
    }
    EXPECT_EQ(Platform::GetRegistryFilePath(HKEY_CLASSES_ROOT, kKey), "");

    // Without XDG_CONFIG_HOME, an absolute HOME gives HOME/.config.
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(Platform::GetRegistryFilePath(HKEY_CURRENT_USER, kKey),
                  std::string(home) + "/.config/Corvel Games/registry.ini");
    }
}

TEST_F(RegistryFilesTest, LocalMachineFileLiesInTheProgramFolder) {
    // Reset drops the UseFiles override, so the default location applies: registry.ini in the
    // folder of the running program.
    Platform::TestRegistry::Reset();
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(Platform::GetRegistryFilePath(HKEY_LOCAL_MACHINE, kKey),
              (program.parent_path() / "registry.ini").string());
}

}  // namespace
