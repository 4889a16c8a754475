#pragma once
// The sources of a texture and what turns them into the pixels of its surface:
// the picture files (or two Images handed over), the placeholder in place of a
// file that cannot be read, power-of-two sizes within the device's limits, the
// alpha picture brought to the colour picture's size, and the mip-map chain.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureFormat.h"

namespace QuenzaEngine {

struct EngineVariables;
class Image;

// True for 0, 1 and every power of two up to 65536.
bool IsPowerOfTwo(std::uint32_t n);

class TextureImage {
public:
    // Takes over both Images (the alpha image may be null); they are kept for the texture's life.
    TextureImage(std::unique_ptr<Image> color, std::unique_ptr<Image> alpha, bool mipMapping);
    // Keeps the file names; the pictures are read each time the surface is made.
    TextureImage(const std::string& colorName, const std::string& alphaName, bool mipMapping);
    // Deletes the Images and every mip level.
    virtual ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    // Makes the Images ready for upload: reads the files (or a DDS file with its
    // levels), corrects the sizes and builds the mip chain.
    void Prepare();
    // Fills texture width, height, bits and format from the files' headers only.
    void ReadInfo();
    // Deletes the Images when read from files, and every mip level in any case.
    void ReleaseImages();
    // One 2 x 2 box reduction of the colour source (with the alpha source merged when given).
    static void ReduceMipLevel(const Image& color, const Image* alpha, Image& out);

    // Whether mip levels are made (asked for and r_use_mip_mapping on at construction).
    bool UsesMipMapping() const { return mipMapping; }
    // The colour picture, or null.
    const Image* GetColorImage() const { return colorImage.get(); }
    // The alpha picture, or null.
    const Image* GetAlphaImage() const { return alphaImage.get(); }
    // The mip levels below level 0.
    const std::vector<std::unique_ptr<Image>>& GetMipLevels() const { return mipLevels; }
    // Width of level 0 as it is uploaded.
    std::int32_t GetTextureWidth() const { return textureWidth; }
    // Height of level 0 as it is uploaded.
    std::int32_t GetTextureHeight() const { return textureHeight; }
    // 24 or 32.
    std::int32_t GetTextureBits() const { return textureBits; }
    // The surface format the pixels are prepared for.
    TextureFormat GetFormat() const { return format; }
    // The colour file name (empty when made from Images).
    const std::string& GetColorName() const { return colorName; }
    // The alpha file name (empty for none).
    const std::string& GetAlphaName() const { return alphaName; }

private:
    bool PrepareDDS();
    void LoadPictures();
    void CheckPowerOfTwo(const Image& image) const;
    void FitSize();
    void FitAlphaSize();
    void SetTextureInfo(const Image& image);
    void BuildMipChain();
    static void PaintRed(Image& level);
    static std::uint32_t TargetSide(std::uint32_t side, std::uint32_t limit);

    EngineVariables* settings = nullptr;
    std::string colorName;
    std::string alphaName;
    bool ownsImages = false;
    std::unique_ptr<Image> colorImage;
    std::unique_ptr<Image> alphaImage;
    bool mipMapping = false;
    std::vector<std::unique_ptr<Image>> mipLevels;
    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;
    std::int32_t textureBits = 24;
    TextureFormat format = TextureFormatNone;
};

}  // namespace QuenzaEngine
