#include "platform/d3d7/OpaqueDraw.h"

#include <cstdint>
#include <cstring>

#include "platform/d3d7/PixelFormat.h"

namespace Platform::D3D7Impl {

namespace {

// Where the diffuse colour sits in a coloured vertex (after the position and
// the normal).
constexpr std::size_t kDiffuseOffset = 24;

bool VerticesOpaque(const DrawCall& call) {
    if (!(call.vertexFormat & D3DFVF_DIFFUSE) || call.vertices == nullptr) {
        return false;
    }
    const std::size_t stride = VertexStride(call.vertexFormat);
    for (DWORD i = 0; i < call.vertexCount; ++i) {
        D3DCOLOR color = 0;
        std::memcpy(&color, call.vertices + stride * i + kDiffuseOffset, sizeof(color));
        if ((color >> 24) != 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool BlendKeepsSource(const DeviceState& state, const DrawCall& call, bool textureOpaque) {
    if (state.Render(D3DRENDERSTATE_ALPHABLENDENABLE) == FALSE ||
        state.Render(D3DRENDERSTATE_SRCBLEND) != D3DBLEND_SRCALPHA ||
        state.Render(D3DRENDERSTATE_DESTBLEND) != D3DBLEND_INVSRCALPHA ||
        state.Render(D3DRENDERSTATE_LIGHTING) != FALSE) {
        return false;
    }
    // A later stage with a texture may change the alpha.
    for (DWORD stage = 1; stage < state.stageCount; ++stage) {
        if (state.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) {
            break;
        }
        if (state.textures[stage] != nullptr) {
            return false;
        }
    }
    // The first stage's alpha, as the backend sends it: the vertices' alpha
    // without a texture or with the alpha operation off; else the texture's
    // for an argument that is the texture alone, the vertices' for any other,
    // and both for a modulation.
    bool fromTexture = false;
    bool fromVertices = true;
    if (state.textures[0] != nullptr && state.Stage(0, D3DTSS_COLOROP) != D3DTOP_DISABLE) {
        const DWORD op = state.Stage(0, D3DTSS_ALPHAOP);
        const DWORD arg1 = state.Stage(0, D3DTSS_ALPHAARG1);
        const DWORD arg2 = state.Stage(0, D3DTSS_ALPHAARG2);
        if (op == D3DTOP_SELECTARG2) {
            fromTexture = arg2 == D3DTA_TEXTURE;
            fromVertices = !fromTexture;
        } else if (op == D3DTOP_MODULATE) {
            fromTexture = arg1 == D3DTA_TEXTURE || arg2 == D3DTA_TEXTURE;
            fromVertices = arg1 != D3DTA_TEXTURE || arg2 != D3DTA_TEXTURE;
        } else if (op != D3DTOP_DISABLE) {
            fromTexture = arg1 == D3DTA_TEXTURE;
            fromVertices = !fromTexture;
        }
    }
    return (!fromTexture || textureOpaque) && (!fromVertices || VerticesOpaque(call));
}

bool LevelIsOpaque(const DDPIXELFORMAT& format, const std::uint8_t* pixels, DWORD width,
                   DWORD height, LONG pitch) {
    if (IsCompressed(format)) {
        return false;
    }
    if (!(format.dwFlags & DDPF_ALPHAPIXELS) || format.dwRGBAlphaBitMask == 0) {
        return true;
    }
    const bool wide = SameColorFormat(format, FormatA8R8G8B8());
    if ((!wide && !SameColorFormat(format, FormatA4R4G4B4())) || pixels == nullptr) {
        return false;
    }
    for (DWORD y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(pitch) * y;
        for (DWORD x = 0; x < width; ++x) {
            // Little-endian words: the alpha is the top byte, or the top nibble.
            const bool full = wide ? row[4 * x + 3] == 0xFF : (row[2 * x + 1] & 0xF0) == 0xF0;
            if (!full) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Platform::D3D7Impl
