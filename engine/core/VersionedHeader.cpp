/*
 * Reads and writes the 13-byte header field by field: the length at byte 0, the magic at bytes 4
 * to 8 and the version at bytes 9 to 12. PutHeader serves both writers and takes any sink that has
 * WriteUInt32 and Write.
 */
#include "engine/core/VersionedHeader.h"

#include <algorithm>

#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"

namespace QuenzaEngine {

namespace {
constexpr std::uint32_t kMagicSize = 5;

template <class Sink>
void PutHeader(Sink& out, const VersionedHeader& header) {
    // "ABC" is written as ABC followed by two zero bytes; "ABCDEFG" is written as ABCDE.
    std::string magic = header.magic.substr(0, kMagicSize);
    magic.resize(kMagicSize, '\0');
    out.WriteUInt32(header.length);
    out.Write(magic.data(), kMagicSize);
    out.WriteUInt32(header.version);
}

}  // namespace

// One read of the whole header, so a short file fails with the header's size.
VersionedHeader ReadVersionedHeader(FileBinary& file) {
    std::uint8_t bytes[kVersionedHeaderSize];
    file.Read(bytes, kVersionedHeaderSize);
    VersionedHeader header;
    header.length = LoadLE<std::uint32_t>(bytes);
    // All five bytes are kept, zero bytes included, so a magic written padded from "ABC" reads
    // back as five characters and does not equal "ABC" in CheckVersionedHeader.
    header.magic.assign(reinterpret_cast<const char*>(bytes + 4), kMagicSize);
    header.version = LoadLE<std::uint32_t>(bytes + 4 + kMagicSize);
    return header;
}

VersionedHeaderCheck CheckVersionedHeader(const VersionedHeader& header, std::string_view magic,
                                          std::uint64_t length,
                                          std::span<const std::uint32_t> versions) {
    // A wrong magic or length is reported before the version is looked at.
    if (header.magic != magic || header.length != length) {
        return VersionedHeaderCheck::WrongFormat;
    }
    if (!versions.empty() &&
        std::find(versions.begin(), versions.end(), header.version) == versions.end()) {
        return VersionedHeaderCheck::WrongVersion;
    }
    return VersionedHeaderCheck::Passed;
}

void WriteVersionedHeader(FileBinary& file, const VersionedHeader& header) {
    PutHeader(file, header);
}

void WriteVersionedHeader(ByteWriter& out, const VersionedHeader& header) {
    PutHeader(out, header);
}

}  // namespace QuenzaEngine
