#pragma once
// Shared set-up of the sample data tests: the headless services of the
// window tests over the game folder that the sample_data target writes, with
// its packs opened as the game opens them, and the manifest of that folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MessageManager.h"
#include "platform/FileSystem.h"
#include "tests/guitools/WindowFixture.h"

namespace SampleData::TestSupport {

// One line of the manifest.
struct ManifestEntry {
    std::string path;
    std::string place;
    std::string kind;
    std::string reader;
};

inline std::vector<ManifestEntry> ReadManifest() {
    std::ifstream in(std::string(SAMPLE_GAME_DIR) + "/manifest.txt");
    std::vector<ManifestEntry> entries;
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ManifestEntry entry;
        std::getline(fields, entry.path, '\t');
        std::getline(fields, entry.place, '\t');
        std::getline(fields, entry.kind, '\t');
        std::getline(fields, entry.reader, '\t');
        entries.push_back(entry);
    }
    return entries;
}

// The names of the manifest's window descriptions.
inline std::vector<std::string> WindowNames() {
    std::vector<std::string> names;
    const std::string folder = "data\\ui\\windows\\";
    for (const ManifestEntry& entry : ReadManifest()) {
        if (entry.path.starts_with(folder + "window_")) {
            names.push_back(
                entry.path.substr(folder.size(), entry.path.size() - folder.size() - 4));
        }
    }
    return names;
}

// The log's warnings and errors since the last fresh log, one line each.
inline std::vector<std::string> Complaints() {
    std::vector<std::string> lines;
    QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
    for (unsigned i = 0; log != nullptr && i < log->GetLogRecordCount(); ++i) {
        const QuenzaEngine::LogRecord* record = log->GetLogRecord(i);
        if (record->kind >= QuenzaEngine::LogKind::Warning) {
            lines.push_back(record->text);
        }
    }
    return lines;
}

class SampleDataFixture : public GUITools::TestSupport::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The game folder with its three packs, held in memory as the game holds them.
        files.Emplace(Platform::FromNativePath(SAMPLE_GAME_DIR), true, "data", 16u * 1024u * 1024u);
        QuenzaEngine::TestSupport::FreshLog();
    }
};

}  // namespace SampleData::TestSupport
