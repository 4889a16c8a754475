#pragma once
// Writes the data set into a game folder: the packs and loose files below
// data\, the files of the game folder itself and the manifest; or, loose,
// every file unpacked below the data folder.

#include <cstdint>
#include <string>

namespace Tools {

class DataSet;

// The largest pack the game holds in memory.
inline constexpr std::uint32_t kMaxPackSize = 16u * 1024u * 1024u;

// Replaces the folder's data\ with the packs and loose files and writes the
// game folder's own files and the manifest. Throws std::runtime_error when a
// pack would exceed kMaxPackSize or a file cannot be written.
void WriteGameFolder(const DataSet& dataSet, const std::string& gameFolder);

// Replaces the folder's data\ with every file unpacked, and writes the game
// folder's own files and the manifest.
void WriteLooseFolder(const DataSet& dataSet, const std::string& folder);

}  // namespace Tools
