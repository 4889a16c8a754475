#pragma once
// Helpers shared by the file tests: a temporary folder, byte fixtures, and a
// log kept in memory whose records the tests read.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine::TestSupport {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes ReadNative(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteNative(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes Fixture(const std::string& name) {
    return ReadNative(fs::path(QUENZA_TEST_DIR) / "engine/core/fixtures" / name);
}

// A fresh folder below /tmp, removed with the object.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/quenza_files_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            native = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(native, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The native path of a name below the folder ('/' separated).
    fs::path Native(const std::string& name = "") const {
        return name.empty() ? native : native / name;
    }
    // The program's (backslash) form of a name below the folder.
    std::string Path(const std::string& name = "") const {
        return Platform::FromNativePath(Native(name).string());
    }

private:
    fs::path native;
};

// The process's log, kept in memory only; each use registers it again and
// empties its records.
inline MessageManager& FreshLog() {
    static MessageManager* log = new MessageManager("Test", false, false, "", "");
    MessageManager::GetInstance(log);
    log->ClearLogRecords();
    return *log;
}

// Every record's text, in order, as the log page would show them.
inline std::string LogText() {
    std::string text;
    MessageManager* log = MessageManager::GetInstance();
    for (unsigned i = 0; log != nullptr && i < log->GetLogRecordCount(); ++i) {
        text += log->GetLogRecord(i)->text;
    }
    return text;
}

}  // namespace QuenzaEngine::TestSupport
