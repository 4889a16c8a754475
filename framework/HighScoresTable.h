#pragma once
// The best scores of the players on this computer, grouped by a key, each key
// keeping a fixed number of entries; kept in "high_scores.hsf" of the save
// folder and saved after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameTools {
class VersionedFile;
}

namespace GameFramework {

// One entry of the table.
struct HighScoreEntry {
    std::wstring name;         // the player's name, at most 254 characters
    int key = 0;               // the group the entry belongs to
    std::uint32_t score = 0;   // ranks compare it as unsigned
    std::uint32_t serial = 0;  // order of insertion
};

// The running score of one level.
class ScoreKeeper {
public:
    // Starts with the score.
    explicit ScoreKeeper(int score) : score(score) {}
    virtual ~ScoreKeeper() = default;

    int score;
};

class HighScoresTable {
public:
    // Loads the table of the folder; a file that cannot be read is kept aside
    // as ".bad" and an empty table is saved in its place.
    HighScoresTable(unsigned maximumPerKey, const std::string& folder);
    // Deletes every entry.
    virtual ~HighScoresTable();

    HighScoresTable(const HighScoresTable&) = delete;
    HighScoresTable& operator=(const HighScoresTable&) = delete;

    // Adds the score, ranks, trims the key to its maximum and saves; the new
    // entry, or null when it did not make the table.
    HighScoreEntry* AddScore(const std::wstring& name, int key, std::uint32_t score);
    // The n-th entry (from 0) of the key in table order; null past the end.
    HighScoreEntry* GetEntry(int key, int n) const;
    // How many entries the key has.
    int GetEntryCount(int key) const;
    // Appends an entry without ranking, trimming or saving.
    HighScoreEntry* InsertEntry(const std::wstring& name, int key, std::uint32_t score,
                                std::uint32_t serial);
    // Writes the file; false (logged) when it could not be written, and false
    // without writing while a damaged table that could not be moved aside
    // holds the file's place.
    bool Save();
    // Empties the table, starts the serials again from 0 and saves.
    void Reset();

    // The file's path.
    std::string GetFilePath() const;
    // The serial of the next entry added.
    std::uint32_t GetNextSerial() const { return nextSerial; }

private:
    void Load();

    std::unique_ptr<GameTools::VersionedFile> file;
    unsigned maximumPerKey;
    std::vector<std::unique_ptr<HighScoreEntry>> entries;
    std::string folder;
    std::uint32_t nextSerial = 0;
    bool damagedFileStays = false;
};

}  // namespace GameFramework
