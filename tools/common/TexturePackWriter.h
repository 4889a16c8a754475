#pragma once
// Writes texture pack descriptions ("texture_pack.tpf"): the versioned header
// ("GFTPF", version 100), the page count, the picture count and one record per
// picture (its name, its page and the corners of its rectangle in the page's
// texture coordinates). The pages are JPEG pictures beside the file, named by
// TexturePackPageName. Shared by mktpf and the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

// One picture of a pack: texture coordinates (u0, v0) are those of its
// lower-left corner, (u1, v1) those of its upper-right one (v grows upwards
// from the page's bottom row).
struct TexturePackRecord {
    std::string name;
    std::uint32_t page = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

struct TexturePackFile {
    std::uint32_t version = 100;
    std::uint32_t pageCount = 0;
    std::vector<TexturePackRecord> pictures;
};

// The bytes of the file, records in the order given, names as they are and
// page indices as given (a test may write one beyond the pages). Throws
// std::invalid_argument for a name longer than 254 characters, which the
// record's count byte cannot hold.
std::vector<std::uint8_t> EncodeTexturePack(const TexturePackFile& file);

// The file name of a page's colour picture ("texture_pack_<page>_diffuse.jpg")
// or opacity picture ("texture_pack_<page>_opacity.jpg").
std::string TexturePackPageName(std::uint32_t page, bool opacity);

}  // namespace Tools
