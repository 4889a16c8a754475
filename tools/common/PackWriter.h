#pragma once
// Writes pack files: an index of names, offsets and sizes after the versioned
// header, then the files' bytes. Shared by the pack tool and the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace QuenzaEngine {
class FileBinary;
}

namespace Tools {

// One file to put in a pack: its name relative to the data folder (with
// backslashes) and its bytes.
struct PackSource {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Writes a pack of the files at the file's position, in the order given;
// offsets count from the pack's start. Returns the pack's length.
std::uint32_t WritePack(QuenzaEngine::FileBinary& file, const std::vector<PackSource>& sources);

// The bytes of a pack of the files, as WritePack writes it.
std::vector<std::uint8_t> EncodePack(const std::vector<PackSource>& sources);

// Writes the pack followed by its trailer (the pack's length and "APC"), so
// that it can follow any other bytes of the file.
void WriteAppendedPack(QuenzaEngine::FileBinary& file, const std::vector<PackSource>& sources);

// The files below a native folder, named relative to it with backslashes, in
// the order of their lower-cased names. Symbolic links to folders are not followed.
std::vector<PackSource> CollectFolder(const std::string& nativeFolder);

}  // namespace Tools
