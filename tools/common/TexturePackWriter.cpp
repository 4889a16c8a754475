/*
 * Writes a texture pack index: the header, the page count, then one record per picture with its
 * name, its page and a UV rectangle. The length is patched in last. TexturePackPageName builds the
 * names of the page images.
 */
#include "tools/common/TexturePackWriter.h"

#include <stdexcept>

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

using QuenzaEngine::ByteWriter;

std::vector<std::uint8_t> EncodeTexturePack(const TexturePackFile& file) {
    ByteWriter out;
    WriteVersionedHeader(out, {0, "GFTPF", file.version});
    out.WriteUInt32(file.pageCount);
    out.WriteUInt32(static_cast<std::uint32_t>(file.pictures.size()));
    for (const TexturePackRecord& picture : file.pictures) {
        // Throws before any of the offending record is written; the partly built buffer is dropped
        // along with the exception.
        if (picture.name.size() > QuenzaEngine::kMaxCountedStringLength) {
            throw std::invalid_argument("the picture name \"" + picture.name +
                                        "\" is longer than 254 characters");
        }
        out.WriteString(picture.name);
        out.WriteUInt32(picture.page);
        out.WriteFloat(picture.u0);
        out.WriteFloat(picture.v0);
        out.WriteFloat(picture.u1);
        out.WriteFloat(picture.v1);
    }
    out.StoreAt(0, static_cast<std::uint32_t>(out.GetSize()));
    return out.TakeBytes();
}

std::string TexturePackPageName(std::uint32_t page, bool opacity) {
    // For example, page 3 with opacity set gives texture_pack_3_opacity.jpg.
    return "texture_pack_" + std::to_string(page) + (opacity ? "_opacity.jpg" : "_diffuse.jpg");
}

}  // namespace Tools
