/*
 * Direct3D 7 index buffers. A capacity of 65536 or more takes 32-bit indices. The copy
 * constructors let the base take the width, count and range, then copy the source's indices byte
 * for byte.
 */
#include "engine/render/IndexBuffer_D3D7.h"

#include <cstring>

namespace QuenzaEngine {

IndexBuffer_D3D7::IndexBuffer_D3D7(int usage, std::uint32_t capacity)
    : IndexBuffer(usage, capacity > kMax16BitCapacity, capacity) {}

IndexBuffer_D3D7::IndexBuffer_D3D7(int usage, const IndexBuffer& source)
    : IndexBuffer(usage, source) {
    // Locking marks the copied range stale, as a lock always does.
    void* target = Lock(0, capacity);
    // A capacity of 0 copies nothing, so an empty array's address is never used.
    if (capacity > 0) {
        std::memcpy(target, source.GetData(), std::size_t{capacity} * indexSize);
    }
    Unlock();
}

IndexBuffer_D3D7::IndexBuffer_D3D7(const IndexBuffer& source)
    : IndexBuffer_D3D7(source.GetUsage(), source) {}

IndexBuffer_D3D7::IndexBuffer_D3D7(const IndexBuffer_D3D7& source)
    : IndexBuffer_D3D7(static_cast<const IndexBuffer&>(source)) {}

IndexBuffer_D3D7::~IndexBuffer_D3D7() = default;

}  // namespace QuenzaEngine
