/*
 * Builds the manifest text from a data set. The files are gathered as pointers and sorted by the
 * path they have in the game folder. Each one is then written as a tab-separated row whose size
 * and hash are taken from its bytes.
 */
#include "tools/mkdata/Manifest.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/mkdata/DataSet.h"

namespace Tools {

namespace {

const char* PlaceName(DataPlace place) {
    switch (place) {
        case DataPlace::Pack0:
            return "pack0";
        case DataPlace::Pack1:
            return "pack1";
        case DataPlace::Pack2:
            return "pack2";
        case DataPlace::Game:
            return "game";
        case DataPlace::Disk:
            break;
    }
    return "disk";
}

std::string GamePath(const DataFile& file) {
    // Game-place files keep their path as given, and every other place gets "data\" in front. A
    // pack file "a.png" therefore sorts and prints as "data\a.png".
    return file.place == DataPlace::Game ? file.path : "data\\" + file.path;
}

}  // namespace

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
    // FNV-1a starts from the 64-bit offset basis, xors in each byte and then multiplies by the
    // 64-bit FNV prime. Unsigned wraparound supplies the modulo 2^64, and empty input returns the
    // basis unchanged.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string MakeManifest(const DataSet& dataSet) {
    std::vector<const DataFile*> files;
    for (const DataFile& file : dataSet.GetFiles()) {
        files.push_back(&file);
    }
    std::sort(files.begin(), files.end(),
              [](const DataFile* a, const DataFile* b) { return GamePath(*a) < GamePath(*b); });
    std::string text = "path\twhere\tkind\treader\tsize\thash\n";
    for (const DataFile* file : files) {
        char numbers[64];
        // %016llx pads the hash to 16 hex digits, so the hash column has the same width on every
        // row.
        std::snprintf(numbers, sizeof numbers, "%zu\t%016llx", file->bytes.size(),
                      static_cast<unsigned long long>(HashBytes(file->bytes)));
        text += GamePath(*file) + "\t" + PlaceName(file->place) + "\t" + file->kind + "\t" +
                file->reader + "\t" + numbers + "\n";
    }
    return text;
}

}  // namespace Tools
