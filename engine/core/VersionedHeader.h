#pragma once
// The 13-byte header at the start of the engine's binary files: the file's
// total length (header included), five magic characters and a version, all
// little-endian. Each reader checks the fields it needs and reports its own
// errors.

#include <cstdint>
#include <string>

namespace QuenzaEngine {

class FileBinary;

struct VersionedHeader {
    std::uint32_t length = 0;  // total length in bytes, the header included
    std::string magic;         // five characters, no terminator in the file
    std::uint32_t version = 0;

    // Whether the magic is exactly the five given characters.
    bool HasMagic(const char* expected) const { return magic == expected; }
};

// The number of bytes the header takes in a file.
constexpr std::uint32_t kVersionedHeaderSize = 13;

// Reads the header at the file's position; a file too short for it ends in
// the read error of FileBinary::Read.
VersionedHeader ReadVersionedHeader(FileBinary& file);

// Writes the header at the file's position; a magic of other than five
// characters is cut or padded with zero bytes to five.
void WriteVersionedHeader(FileBinary& file, const VersionedHeader& header);

}  // namespace QuenzaEngine
