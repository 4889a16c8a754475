#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/TextureFormat.h"

namespace QuenzaEngine {

class FileBinary;
class Image;

// A DirectDraw Surface file opened for reading: its header, the surface format a
// texture should use for it, and its mip levels read one at a time into Images.
// Handles DXT1 to DXT5 blocks and uncompressed 32-bit pixels described by masks.
class FileDDS {
public:
    // Opens the file through the file manager and reads its header. DXT data stay
    // compressed when deviceFormats (bit k for TextureFormat k, as the render system
    // keeps them) holds their format, else they are decoded. Throws FileError when the
    // file cannot be opened or read, or its header describes no picture this reader
    // handles ("Incorrect \"name\" file format").
    FileDDS(const std::string& name, std::uint32_t deviceFormats);
    // Closes the file.
    ~FileDDS();
    FileDDS(const FileDDS&) = delete;
    FileDDS& operator=(const FileDDS&) = delete;

    // Width of the first level.
    std::uint32_t GetWidth() const { return width; }
    // Height of the first level.
    std::uint32_t GetHeight() const { return height; }
    // Depth of the first level (1 for flat pictures).
    std::uint32_t GetDepth() const { return depth; }
    // Number of mip levels, the first included.
    std::uint32_t GetMipMapCount() const { return mipMapCount; }
    // The surface format the levels are read for.
    TextureFormat GetFormat() const { return format; }
    // Bytes per 4 x 4 block: 8 for DXT1, 16 for DXT2 to DXT5, 0 for uncompressed files.
    std::uint32_t GetBlockSize() const;
    // Bytes that the level occupies in the file.
    std::uint64_t GetLevelSize(std::uint32_t level) const;
    // Bytes of all the mip levels of one face.
    std::uint64_t GetFaceSize() const;
    // Where the level of the face starts in the file.
    std::uint64_t GetLevelOffset(std::uint32_t face, std::uint32_t level) const;
    // Reads the level of the first face into the image, rows bottom row first: as
    // blocks for a compressed format, else as 24- or 32-bit pixels. On failure logs
    // why, releases the image and returns false.
    bool ReadLevel(std::uint32_t level, Image& image);

private:
    void ReadHeader();
    void ChooseFormat(std::uint32_t deviceFormats);
    std::uint32_t LevelWidth(std::uint32_t level) const;
    std::uint32_t LevelHeight(std::uint32_t level) const;
    bool IsCompressed() const;
    void ReadLevelData(std::uint32_t level, Image& image);
    void ReadMaskedPixels(std::uint32_t w, std::uint32_t h, Image& image);
    void ReadBlocks(std::uint32_t w, std::uint32_t h, Image& image);
    void DecodeBlocks(std::uint32_t w, std::uint32_t h, Image& image);

    std::string name;
    std::unique_ptr<FileBinary> file;
    std::uint32_t flags = 0;
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint32_t depth = 1;
    std::uint32_t mipMapCount = 1;
    std::uint32_t pixelFlags = 0;
    std::uint32_t fourCC = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha
    TextureFormat format = TextureFormatNone;
};

}  // namespace QuenzaEngine
