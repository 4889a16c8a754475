#pragma once
// A texture of the Direct3D 7 render system: it owns one DirectDraw texture
// surface with its mip-map chain, chooses the surface's pixel format from what
// the device offers and fills every level from its TextureImage. Textures made
// by the render system's factories register with it when constructed and
// unregister when destroyed, so that a device reset reaches their surfaces.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"
#include "platform/d3d7/D3D.h"

namespace QuenzaEngine {

class Image;
class RenderSystem_D3D7;

class Texture2D_D3D7 : public Texture2D {
public:
    // A texture from two Images (the alpha image may be null); the surface is
    // made now unless deferred. Registers with the render system.
    Texture2D_D3D7(RenderSystem_D3D7& renderSystem, const std::string& key,
                   std::unique_ptr<Image> color, std::unique_ptr<Image> alpha, bool mipMapping,
                   bool deferred);
    // A texture from a colour file and an optional alpha file; a deferred one
    // reads only the files' headers now. Registers with the render system.
    Texture2D_D3D7(RenderSystem_D3D7& renderSystem, const std::string& key,
                   const std::string& colorName, const std::string& alphaName, bool mipMapping,
                   bool deferred);
    // Releases the surface and leaves the render system's list.
    ~Texture2D_D3D7() override;

    // Makes the surface when there is none.
    virtual void CreateSurface();
    // The surface, made first when there is none (null when it cannot be made).
    virtual IDirectDrawSurface7* GetSurface();
    // Releases the surface's reference and sets the surface bytes to 0.
    void ReleaseSurface() override;

    // What the format search looks for in the device's texture formats, and what it found.
    struct FormatSearch {
        std::int32_t bitCount = 0;
        bool alpha = false;
        DWORD fourCC = 0;
        bool found = false;
        DDPIXELFORMAT* match = nullptr;
    };
    // Texture-format enumeration: copies the first format that fits the FormatSearch at
    // `context` and stops; skips luminance and bump-map formats and 4-bit alpha masks.
    static HRESULT EnumTextureFormatCallback(DDPIXELFORMAT* format, void* context);

protected:
    // A texture without sources or registration, for classes that fill their own surface.
    Texture2D_D3D7(const std::string& key, bool deferred);

private:
    void Register(RenderSystem_D3D7& system);
    bool Supports(TextureFormat code) const;
    TextureFormat ChoosePixelFormat(DDPIXELFORMAT& format, std::int32_t bytesPerPixel) const;
    bool FindFormat(std::int32_t bitCount, bool alpha, DWORD fourCC, DDPIXELFORMAT& format) const;
    bool FillLevels(DWORD levelCount, TextureFormat code);
    bool FillLevel(IDirectDrawSurface7* level, const Image& source, const Image* alpha,
                   TextureFormat code);

    RenderSystem_D3D7* renderSystem = nullptr;
    IDirectDraw7* const* directDrawLink = nullptr;
    IDirect3DDevice7* const* deviceLink = nullptr;
    IDirectDrawSurface7* surface = nullptr;
    bool registered = false;
};

}  // namespace QuenzaEngine
