/*
 * Keeps all entries in one vector, ranked by score and then by age, and mirrors it to a versioned
 * file. Load takes the stored order as it is. AddScore appends, re-ranks, trims only the added key
 * and saves at once. A file that fails to read is discarded, handed to KeepDamagedFile and
 * replaced by an empty table. If KeepDamagedFile reports failure, Save refuses to write, so the
 * damaged file is not overwritten.
 */
#include "framework/HighScoresTable.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "framework/SavedFiles.h"
#include "gametools/VersionedFile.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

constexpr int kVersion = 101;
// The shortest stored entry: an empty name (3 bytes), key, score and serial.
constexpr std::uint32_t kMinEntrySize = 3 + 4 + 4 + 4;

}  // namespace

HighScoresTable::HighScoresTable(unsigned maximumPerKey, const std::string& folder)
    : file(std::make_unique<GameTools::VersionedFile>("GFHSF", kVersion)),
      maximumPerKey(maximumPerKey),
      folder(folder) {
    Load();
}

HighScoresTable::~HighScoresTable() = default;

std::string HighScoresTable::GetFilePath() const {
    return folder + "\\high_scores.hsf";
}

void HighScoresTable::Load() {
    try {
        file->Open(GetFilePath(), false);
        FileBinary& in = *file->GetFile();
        // The layout is the next serial, the entry count, then per entry the name, key, score and
        // serial; Save writes the same order, already ranked, so no sort is needed here.
        nextSerial = in.ReadUInt32();
        const std::uint32_t count = in.ReadUInt32();
        CheckRecordCount(in, count, kMinEntrySize);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::wstring name;
            in.ReadWString(name);
            const int key = static_cast<int>(in.ReadUInt32());
            const std::uint32_t score = in.ReadUInt32();
            const std::uint32_t serial = in.ReadUInt32();
            InsertEntry(name, key, score, serial);
        }
        file->Close();
    } catch (const FileError& error) {
        file->Discard();
        damagedFileStays =
            !KeepDamagedFile(GetFilePath(), "The high-score table cannot be read (" +
                                                error.GetText() + ") and starts empty");
        // Reset also drops any entries read before the failure; its save is skipped while the
        // damaged file stays.
        Reset();
    }
}

HighScoreEntry* HighScoresTable::InsertEntry(const std::wstring& name, int key, std::uint32_t score,
                                             std::uint32_t serial) {
    auto entry = std::make_unique<HighScoreEntry>();
    entry->name = LimitName(name);
    entry->key = key;
    entry->score = score;
    entry->serial = serial;
    entries.push_back(std::move(entry));
    return entries.back().get();
}

HighScoreEntry* HighScoresTable::AddScore(const std::wstring& name, int key, std::uint32_t score) {
    HighScoreEntry* added = InsertEntry(name, key, score, nextSerial++);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        // Higher score first; on equal scores the lower serial, the older entry, ranks ahead.
        return a->score != b->score ? a->score > b->score : a->serial < b->serial;
    });
    unsigned seen = 0;
    HighScoreEntry* result = added;
    std::erase_if(entries, [&](const std::unique_ptr<HighScoreEntry>& entry) {
        // Only entries of the added key are counted and cut. Example with a maximum of 3: a key
        // holding 50, 40 and 30 plus a new 30 ranks as 50, 40, old 30, new 30; the new entry is
        // fourth, is erased, and the call answers null. A maximum of 0 erases every entry of the
        // key.
        if (entry->key != key || ++seen <= maximumPerKey) {
            return false;
        }
        if (entry.get() == added) {
            result = nullptr;
        }
        return true;
    });
    // Saved even when the new score was dropped, since the serial counter advanced.
    Save();
    return result;
}

HighScoreEntry* HighScoresTable::GetEntry(int key, int n) const {
    for (const auto& entry : entries) {
        if (entry->key == key && n-- == 0) {
            return entry.get();
        }
    }
    return nullptr;
}

int HighScoresTable::GetEntryCount(int key) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [key](const auto& entry) { return entry->key == key; }));
}

bool HighScoresTable::Save() {
    if (damagedFileStays) {
        return false;
    }
    return SaveVersionedFile(*file, GetFilePath(), [this](FileBinary& out) {
        out.WriteUInt32(nextSerial);
        out.WriteUInt32(static_cast<std::uint32_t>(entries.size()));
        for (const auto& entry : entries) {
            out.WriteWString(entry->name);
            out.WriteUInt32(static_cast<std::uint32_t>(entry->key));
            out.WriteUInt32(entry->score);
            out.WriteUInt32(entry->serial);
        }
    });
}

void HighScoresTable::Reset() {
    entries.clear();
    nextSerial = 0;
    Save();
}

}  // namespace GameFramework
