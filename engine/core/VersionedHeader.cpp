#include "engine/core/VersionedHeader.h"

#include "engine/core/FileBinary.h"

namespace QuenzaEngine {

namespace {
constexpr std::uint32_t kMagicSize = 5;

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

// One read of the whole header, so a short file fails with the header's size.
VersionedHeader ReadVersionedHeader(FileBinary& file) {
    std::uint8_t bytes[kVersionedHeaderSize];
    file.Read(bytes, kVersionedHeaderSize);
    VersionedHeader header;
    header.length = LittleEndian32(bytes);
    header.magic.assign(reinterpret_cast<const char*>(bytes + 4), kMagicSize);
    header.version = LittleEndian32(bytes + 4 + kMagicSize);
    return header;
}

void WriteVersionedHeader(FileBinary& file, const VersionedHeader& header) {
    std::string magic = header.magic.substr(0, kMagicSize);
    magic.resize(kMagicSize, '\0');
    file.WriteUInt32(header.length);
    file.Write(magic.data(), kMagicSize);
    file.WriteUInt32(header.version);
}

}  // namespace QuenzaEngine
