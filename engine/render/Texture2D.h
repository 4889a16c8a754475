#pragma once
// A picture on the render device, shared by name. The render system binds
// textures by pointer and releases their device surfaces when the device is
// made again; how the surface is filled belongs to the implementation.

#include <cstdint>
#include <memory>
#include <string>

namespace QuenzaEngine {

class Image;
class TextureImage;

class Texture2D {
public:
    // Deletes the texture's sources.
    virtual ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Releases the device surface; it is made again when next needed.
    virtual void ReleaseSurface() = 0;

    // The name under which the texture is shared.
    const std::string& GetKey() const { return key; }
    // Whether the surface is made on first use and may be dropped while unused.
    bool IsDeferred() const { return deferred; }
    // Whether the texture has mip levels (the shaders choose their filter by it).
    bool UsesMipMapping() const;
    // Texture width: the uploaded width once a surface has been made, else the source's.
    std::int32_t GetWidth() const { return width; }
    // Texture height, likewise.
    std::int32_t GetHeight() const { return height; }
    // Bytes of all uploaded levels; 0 while there is no surface.
    std::uint32_t GetSurfaceBytes() const { return surfaceBytes; }

    // The number of users the texture manager counts.
    std::int32_t GetReferenceCount() const { return referenceCount; }
    // One more user; returns the new count.
    std::int32_t AddReference() { return ++referenceCount; }
    // One user fewer; returns the new count.
    std::int32_t DropReference() { return --referenceCount; }

    // Updates the texture manager has run since the texture was last bound.
    std::uint32_t GetUnusedFrames() const { return unusedFrames; }
    // Called by whoever binds the texture for drawing: it counts as used now.
    void MarkUsed() { unusedFrames = 0; }
    // Called by the texture manager's per-frame update.
    void CountUnusedFrame() { ++unusedFrames; }

protected:
    // Stores the key and the deferred flag and takes over the colour and alpha Images.
    Texture2D(const std::string& key, std::unique_ptr<Image> color, std::unique_ptr<Image> alpha,
              bool mipMapping, bool deferred);
    // Stores the key and the deferred flag and keeps the colour and alpha file names.
    Texture2D(const std::string& key, const std::string& colorName, const std::string& alphaName,
              bool mipMapping, bool deferred);
    // A texture without sources, for implementations that fill their surface themselves.
    Texture2D(const std::string& key, bool deferred);

    std::string key;
    std::unique_ptr<TextureImage> image;
    bool deferred = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t surfaceBytes = 0;
    std::int32_t referenceCount = 1;
    std::uint32_t unusedFrames = 0;
};

}  // namespace QuenzaEngine
