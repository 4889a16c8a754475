#pragma once
// A picture on the render device, shared by name. The render system binds
// textures by pointer and releases their device surfaces when the device is
// made again; how the surface is filled belongs to the implementation.

#include <string>

namespace QuenzaEngine {

class Texture2D {
public:
    virtual ~Texture2D() = default;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Releases the device surface; it is made again when next needed.
    virtual void ReleaseSurface() = 0;

    // The name under which the texture is shared.
    const std::string& GetKey() const { return key; }
    // Whether the surface is made on first use and may be dropped while unused.
    bool IsDeferred() const { return deferred; }

protected:
    // Stores the key and the deferred flag.
    Texture2D(const std::string& key, bool deferred) : key(key), deferred(deferred) {}

    std::string key;
    bool deferred = false;
};

}  // namespace QuenzaEngine
