#pragma once
// Builds a texture pack from a folder of pictures: every BMP, TGA, PNG or
// JPEG file directly in the folder is placed onto pages of at most 1024 x
// 1024 pixels (TexturePacker), each page written as a colour JPEG and an
// opacity JPEG, and "texture_pack.tpf" lists each picture by its file name
// without the extension, lower-cased (the pack's readers look names up
// lower-cased), with its page and rectangle.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/ImageWriters.h"

namespace Tools {

struct TexturePackSummary {
    std::uint32_t pictures = 0;
    std::uint32_t pages = 0;
};

// The largest page side.
inline constexpr std::uint32_t kTexturePackMaxSide = 1024;

// A picture to pack under its name in the pack (red, green, blue, alpha;
// top row first).
struct NamedPicture {
    std::string name;
    Picture pixels;
};

// The files of a packed texture pack: the pages' pictures and
// "texture_pack.tpf", each by its file name.
struct PackedTexturePack {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    TexturePackSummary summary;
};

// Packs the pictures in the order given into pages and the description, in
// memory. Throws std::runtime_error when two pictures share a name, a name
// is longer than 254 characters or not lower case, or a picture is larger
// than a page.
PackedTexturePack PackPictures(const std::vector<NamedPicture>& pictures);

// Packs the pictures of the folder into the output folder (made when
// missing). Throws std::runtime_error, with nothing written, when a picture
// cannot be read or is larger than a page, when two pictures give the same
// lower-cased name, when a name is longer than 254 characters, or when the
// output folder is the pictures' folder.
TexturePackSummary BuildTexturePack(const std::filesystem::path& folder,
                                    const std::filesystem::path& outFolder);

}  // namespace Tools
