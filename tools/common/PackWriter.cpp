/*
 * Lays out a pack in one pass. IndexSize measures the header, the count and the per-name index
 * entries. PutPack turns that size into each file's offset, checks that the total fits in 32 bits,
 * and writes the header, the names, the offset and size pairs, and then the bytes. PutPack is a
 * template so that the same layout can go to a FileBinary or a ByteWriter.
 */
#include "tools/common/PackWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

namespace {

constexpr char kMagic[] = "QEPAK";
constexpr std::uint32_t kVersion = 100;
constexpr std::uint32_t kMaxNameLength = 254;

// Only A to Z are changed; every other byte compares as it stands.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::uint64_t IndexSize(const std::vector<PackSource>& sources) {
    // The 4 covers the file count after the header. Each name then counts its characters plus 2,
    // and 8 more for its offset and size.
    std::uint64_t size = QuenzaEngine::kVersionedHeaderSize + 4;
    for (const PackSource& source : sources) {
        if (source.name.size() > kMaxNameLength) {
            throw std::runtime_error("name longer than 254 characters: " + source.name);
        }
        size += 2 + source.name.size() + 8;
    }
    return size;
}

// Writes the pack to the sink (a file or a byte writer); returns its length.
template <class Sink>
std::uint32_t PutPack(Sink& file, const std::vector<PackSource>& sources) {
    // The data starts right after the index, so the first offset is the index size. For example,
    // names "a.txt" and "b" with 10 and 20 bytes give an index of header + 30. Their offsets are
    // header + 30 and header + 40, and the total length is header + 60.
    std::uint64_t length = IndexSize(sources);
    std::vector<std::uint32_t> offsets;
    for (const PackSource& source : sources) {
        offsets.push_back(static_cast<std::uint32_t>(length));
        length += source.bytes.size();
    }
    // This is checked before anything is written, as are over-long names in IndexSize, so a throw
    // here leaves the sink unwritten.
    if (length > UINT32_MAX) {
        throw std::runtime_error("the pack would be larger than 4 GiB");
    }
    QuenzaEngine::WriteVersionedHeader(file,
                                       {static_cast<std::uint32_t>(length), kMagic, kVersion});
    file.WriteUInt32(static_cast<std::uint32_t>(sources.size()));
    for (const PackSource& source : sources) {
        file.WriteString(source.name);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        file.WriteUInt32(offsets[i]);
        file.WriteUInt32(static_cast<std::uint32_t>(sources[i].bytes.size()));
    }
    for (const PackSource& source : sources) {
        file.Write(source.bytes.data(), static_cast<std::uint32_t>(source.bytes.size()));
    }
    return static_cast<std::uint32_t>(length);
}

}  // namespace

std::uint32_t WritePack(QuenzaEngine::FileBinary& file, const std::vector<PackSource>& sources) {
    return PutPack(file, sources);
}

std::vector<std::uint8_t> EncodePack(const std::vector<PackSource>& sources) {
    QuenzaEngine::ByteWriter out;
    PutPack(out, sources);
    return out.TakeBytes();
}

void WriteAppendedPack(QuenzaEngine::FileBinary& file, const std::vector<PackSource>& sources) {
    // The length written covers only the pack, not this 7-byte trailer.
    file.WriteUInt32(WritePack(file, sources));
    file.Write("APC", 3);
}

std::vector<PackSource> CollectFolder(const std::string& nativeFolder) {
    namespace fs = std::filesystem;
    std::vector<PackSource> sources;
    const fs::path root(nativeFolder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The relative path with '/' separators becomes backslashed, so dir/sub/x.png turns into
        // dir\sub\x.png.
        std::string name = entry.path().lexically_relative(root).generic_string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read " + entry.path().string());
        }
        sources.push_back({name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>())});
    }
    // Names that are equal after lower-casing keep no fixed relative order, because std::sort is
    // not stable.
    std::sort(sources.begin(), sources.end(), [](const PackSource& a, const PackSource& b) {
        return LowerAscii(a.name) < LowerAscii(b.name);
    });
    return sources;
}

}  // namespace Tools
