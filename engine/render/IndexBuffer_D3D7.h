#pragma once
// The index buffer of the Direct3D 7 render system.

#include "engine/render/IndexBuffer.h"

namespace QuenzaEngine {

class IndexBuffer_D3D7 : public IndexBuffer {
public:
    // Largest capacity that keeps 16-bit indices.
    static constexpr std::uint32_t kMax16BitCapacity = 65535;

    // `capacity` slots, 32-bit above 65535, all in use; contents undefined.
    IndexBuffer_D3D7(int usage, std::uint32_t capacity);
    // A copy of the source's indices, width, count in use and range, with the given usage.
    IndexBuffer_D3D7(int usage, const IndexBuffer& source);
    // A copy of the source with its usage.
    explicit IndexBuffer_D3D7(const IndexBuffer& source);
    // A copy of the source with its usage.
    IndexBuffer_D3D7(const IndexBuffer_D3D7& source);
    ~IndexBuffer_D3D7() override;
};

}  // namespace QuenzaEngine
