#pragma once
// The manifest of the data set: one line per file, tab-separated: the path
// relative to the game folder (backslashes), where it lies ("pack0" ...
// "pack2", "disk" below data, "game" in the game folder itself), its kind, the reader that takes
// it, its size in bytes and its 64-bit FNV-1a hash in hexadecimal. Lines are sorted by path.

#include <cstdint>
#include <span>
#include <string>

namespace Tools {

class DataSet;

// The 64-bit FNV-1a hash of the bytes.
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes);

// The manifest's text, with a heading line naming the columns.
std::string MakeManifest(const DataSet& dataSet);

// The manifest's file name in the game folder.
inline constexpr const char* kManifestName = "manifest.txt";

}  // namespace Tools
