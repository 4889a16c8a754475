#pragma once
// Shared set-up of the texture tests: the render system on the recorder (or
// on OpenGL), picture files written into the game folder, and reading back
// the levels of a texture surface.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D_D3D7.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tools/common/ImageWriters.h"

namespace QuenzaEngine::TestSupport {

// A picture of one colour (channels 1, 3 or 4 bytes).
inline Tools::Picture Solid(std::uint32_t width, std::uint32_t height,
                            std::vector<std::uint8_t> pixel) {
    Tools::Picture picture{width, height, static_cast<std::uint32_t>(pixel.size()), {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        picture.pixels.insert(picture.pixels.end(), pixel.begin(), pixel.end());
    }
    return picture;
}

// A level of a surface as locked: its description and a copy of its bytes.
struct LevelBytes {
    DWORD width = 0;
    DWORD height = 0;
    LONG pitch = 0;
    DDPIXELFORMAT format{};
    std::vector<std::uint8_t> bytes;

    // The 32-bit word at column x of row y (little-endian).
    std::uint32_t Word32(DWORD x, DWORD y) const {
        const std::uint8_t* p = &bytes[static_cast<std::size_t>(y) * pitch + x * 4];
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    // The 16-bit word at column x of row y.
    std::uint16_t Word16(DWORD x, DWORD y) const {
        const std::uint8_t* p = &bytes[static_cast<std::size_t>(y) * pitch + x * 2];
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
};

// Every level of a texture surface, the top level first.
inline std::vector<LevelBytes> ReadLevels(IDirectDrawSurface7* surface) {
    std::vector<LevelBytes> levels;
    IDirectDrawSurface7* level = surface;
    level->AddRef();
    while (level != nullptr) {
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        EXPECT_EQ(level->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
        LevelBytes out;
        out.width = d.dwWidth;
        out.height = d.dwHeight;
        out.format = d.ddpfPixelFormat;
        const bool compressed = (d.ddpfPixelFormat.dwFlags & DDPF_FOURCC) != 0;
        out.pitch = compressed ? 0 : d.lPitch;
        const std::size_t size =
            compressed ? d.dwLinearSize : static_cast<std::size_t>(d.lPitch) * d.dwHeight;
        const auto* bytes = static_cast<const std::uint8_t*>(d.lpSurface);
        out.bytes.assign(bytes, bytes + size);
        level->Unlock(nullptr);
        levels.push_back(out);
        DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX, 0};
        IDirectDrawSurface7* next = nullptr;
        if (FAILED(level->GetAttachedSurface(&caps, &next))) {
            next = nullptr;
        }
        level->Release();
        level = next;
    }
    return levels;
}

// The description of a surface.
inline DDSURFACEDESC2 Describe(IDirectDrawSurface7* surface) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    surface->GetSurfaceDesc(&d);
    return d;
}

class TextureFixture : public RenderFixture {
protected:
    // Writes a file below the game folder's "data" folder and gives its engine name.
    std::string WriteData(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        WriteNative(temp.Native("data/" + name), bytes);
        return "data\\" + name;
    }
    std::string WriteTga(const std::string& name, const Tools::Picture& picture) {
        return WriteData(name, Tools::EncodeTGA(picture, false, false));
    }

    EngineVariables& Settings() { return config->engineVariables; }

    // A texture from files, made by the render system.
    std::unique_ptr<Texture2D_D3D7> FromFiles(const std::string& color, const std::string& alpha,
                                              bool deferred = false, bool mipMapping = false) {
        std::unique_ptr<Texture2D> made =
            renderSystem->CreateTexture("key", color, alpha, mipMapping ? 1 : 0, deferred);
        return std::unique_ptr<Texture2D_D3D7>(static_cast<Texture2D_D3D7*>(made.release()));
    }
};

}  // namespace QuenzaEngine::TestSupport
