#pragma once
// The vertex buffer of the Direct3D 7 render system: Direct3D's colour words
// and the constructors that copy or convert another buffer.

#include "engine/render/VertexBuffer.h"

namespace QuenzaEngine {

class VertexBuffer_D3D7 : public VertexBuffer {
public:
    // count vertices of the chosen layout; coloured vertices start white.
    VertexBuffer_D3D7(int usage, bool hasColors, std::uint32_t count);
    // The source's vertices in the chosen layout (colours dropped, or white when added).
    VertexBuffer_D3D7(int usage, bool hasColors, const VertexBuffer& source);
    // An exact copy of the source: usage, layout, count and bytes.
    explicit VertexBuffer_D3D7(const VertexBuffer& source);
    // An exact copy of the source.
    VertexBuffer_D3D7(const VertexBuffer_D3D7& source);
    ~VertexBuffer_D3D7() override;

    // Red, green, blue and alpha from their bytes times 1/255.
    Color UnpackColor(std::uint32_t packed) const override;
    // Each channel 255 at 1 or above, 0 at 0 or below, else value x 255 + 0.5 truncated.
    std::uint32_t PackColor(const Color& color) const override;
    // The packed word with its alpha byte replaced, packed as PackColor does.
    std::uint32_t PackAlpha(std::uint32_t packed, float alpha) const override;

private:
    void ConvertFrom(const VertexBuffer& source);
    void CopyBytes(const VertexBuffer& source);
};

}  // namespace QuenzaEngine
