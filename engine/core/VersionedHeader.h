#pragma once
// The 13-byte header at the start of the engine's binary files: the file's
// total length (header included), five magic characters and a version, all
// little-endian. CheckVersionedHeader compares the fields; each reader maps
// the outcome to its own errors.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace QuenzaEngine {

class ByteWriter;
class FileBinary;

struct VersionedHeader {
    std::uint32_t length = 0;  // total length in bytes, the header included
    std::string magic;         // five characters, no terminator in the file
    std::uint32_t version = 0;

    // Whether the magic is exactly the five given characters.
    bool HasMagic(const char* expected) const { return magic == expected; }
};

// The outcome of comparing a header with what its reader expects.
enum class VersionedHeaderCheck {
    Passed,
    WrongFormat,   // the magic or the length differs
    WrongVersion,  // magic and length match; the version is none of those accepted
};

// Compares the magic and the length first, then the version with each of
// versions; an empty list of versions accepts any version.
VersionedHeaderCheck CheckVersionedHeader(const VersionedHeader& header, std::string_view magic,
                                          std::uint64_t length,
                                          std::span<const std::uint32_t> versions);

// The same with the versions listed in place.
inline VersionedHeaderCheck CheckVersionedHeader(const VersionedHeader& header,
                                                 std::string_view magic, std::uint64_t length,
                                                 std::initializer_list<std::uint32_t> versions) {
    return CheckVersionedHeader(header, magic, length,
                                std::span<const std::uint32_t>(versions.begin(), versions.size()));
}

// The number of bytes the header takes in a file.
constexpr std::uint32_t kVersionedHeaderSize = 13;

// Reads the header at the file's position; a file too short for it ends in
// the read error of FileBinary::Read.
VersionedHeader ReadVersionedHeader(FileBinary& file);

// Writes the header at the file's position; a magic of other than five
// characters is cut or padded with zero bytes to five.
void WriteVersionedHeader(FileBinary& file, const VersionedHeader& header);
// Appends the header to bytes being built, in the same form.
void WriteVersionedHeader(ByteWriter& out, const VersionedHeader& header);

}  // namespace QuenzaEngine
