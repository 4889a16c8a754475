#pragma once
// Every file of the sample data set, held in memory until it is written: its
// path, what kind of file it is, which of the game's readers takes it, where
// it goes (a pack, a loose file below data\, or the game folder) and its bytes.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

// Where a file is written.
enum class DataPlace {
    Pack0,  // the interface: everything below ui\ (pack0.pak)
    Pack1,  // the café, the house and the final screen (pack1.pak)
    Pack2,  // the sounds and the music (pack2.pak)
    Disk,   // a loose file below data (read from disk only, or shipped unread)
    Game,   // a file of the game folder itself, beside the data folder
};

struct DataFile {
    // Relative to data\ (or to the game folder for DataPlace::Game), with
    // backslashes, lower case.
    std::string path;
    std::string kind;
    std::string reader;
    DataPlace place = DataPlace::Pack0;
    std::vector<std::uint8_t> bytes;
};

class DataSet {
public:
    // Adds a file that goes into a pack, the pack chosen by its folder: ui\ in
    // pack0, audio\ in pack2, everything else in pack1.
    void AddPacked(const std::string& path, const std::string& kind, const std::string& reader,
                   std::vector<std::uint8_t> bytes);
    // The same for text.
    void AddPacked(const std::string& path, const std::string& kind, const std::string& reader,
                   std::string_view text);
    // Adds a loose file below the data folder or, with DataPlace::Game, in the game folder.
    void AddLoose(DataPlace place, const std::string& path, const std::string& kind,
                  const std::string& reader, std::string_view text);
    // Adds a file of any place; throws std::runtime_error for a path that is
    // empty, not lower case, uses "/" or ".." or is already taken.
    void Add(DataFile file);

    // The files, in the order they were added.
    const std::vector<DataFile>& GetFiles() const { return files; }
    // Whether a file of the path has been added.
    bool Has(const std::string& path) const;

private:
    std::vector<DataFile> files;
    std::set<std::string> paths;
};

// The pack a packed path belongs in.
DataPlace PackOf(const std::string& path);

// The bytes of a text.
std::vector<std::uint8_t> BytesOf(std::string_view text);

}  // namespace Tools
