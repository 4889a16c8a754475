/*
 * Holds the indices in the vector that matches the width chosen at construction, and caches the
 * smallest index in use and the span of vertices the indices reach. Lock, Resize and SetIndexCount
 * mark that cache stale. GetMinIndex and GetVertexSpan then rebuild it on demand by scanning the
 * indices in use. Lock and Unlock only set flags and hand out the array's address.
 */
#include "engine/render/IndexBuffer.h"

#include <algorithm>

#include "engine/core/Error.h"

namespace QuenzaEngine {

// Every slot counts as in use until SetIndexCount says otherwise.
IndexBuffer::IndexBuffer(int usage, bool use32Bit, std::uint32_t capacity)
    : usage(usage),
      is32Bit(use32Bit ? 1 : 0),
      indexSize(use32Bit ? 4 : 2),
      capacity(capacity),
      countInUse(capacity) {
    if (use32Bit) {
        longIndices.resize(capacity);
    } else {
        shortIndices.resize(capacity);
    }
}

// Sizes the arrays and copies the count and cached range, but not the indices themselves; a
// derived constructor must copy those.
IndexBuffer::IndexBuffer(int usage, const IndexBuffer& source)
    : IndexBuffer(usage, source.Is32Bit(), source.capacity) {
    countInUse = source.countInUse;
    rangeStale = source.rangeStale;
    minIndex = source.minIndex;
    vertexSpan = source.vertexSpan;
}

IndexBuffer::~IndexBuffer() = default;

void* IndexBuffer::Lock(std::uint32_t first, std::uint32_t count) {
    locked = true;
    lockedFirst = first;
    lockedCount = count;
    rangeStale = true;
    // The offset is in bytes, so index 10 of a 16-bit buffer lies 20 bytes in.
    return static_cast<std::uint8_t*>(MutableData()) + std::size_t{first} * indexSize;
}

void IndexBuffer::Unlock() {
    locked = false;
}

void IndexBuffer::Prepare() {}

void IndexBuffer::SetIndices(std::uint32_t first, std::uint32_t count,
                             const std::uint32_t* indices) {
    void* target = Lock(first, count);
    if (Is32Bit()) {
        std::copy(indices, indices + count, static_cast<std::uint32_t*>(target));
    } else {
        auto* shorts = static_cast<std::uint16_t*>(target);
        for (std::uint32_t i = 0; i < count; ++i) {
            // A 16-bit buffer keeps only the low bits: 70000 is stored as 4464.
            shorts[i] = static_cast<std::uint16_t>(indices[i] & 0xFFFFu);
        }
    }
    Unlock();
}

void IndexBuffer::Resize(std::uint32_t newCapacity) {
    if (locked) {
        throw Error("A locked index buffer cannot be resized");
    }
    if (Is32Bit()) {
        // Resizing the vector can move its array.
        longIndices.resize(newCapacity);
    } else {
        shortIndices.resize(newCapacity);
    }
    capacity = newCapacity;
    rangeStale = true;
}

void IndexBuffer::SetIndexCount(std::uint32_t count) {
    countInUse = count;
    rangeStale = true;
}

std::uint32_t IndexBuffer::GetMinIndex() {
    if (rangeStale) {
        UpdateIndexRange();
    }
    return minIndex;
}

std::uint32_t IndexBuffer::GetVertexSpan() {
    if (rangeStale) {
        UpdateIndexRange();
    }
    return vertexSpan;
}

const void* IndexBuffer::GetData() const {
    return Is32Bit() ? static_cast<const void*>(longIndices.data())
                     : static_cast<const void*>(shortIndices.data());
}

void* IndexBuffer::MutableData() {
    return Is32Bit() ? static_cast<void*>(longIndices.data())
                     : static_cast<void*>(shortIndices.data());
}

std::uint32_t IndexBuffer::IndexAt(std::uint32_t position) const {
    return Is32Bit() ? longIndices[position] : std::uint32_t{shortIndices[position]};
}

void IndexBuffer::UpdateIndexRange() {
    rangeStale = false;
    // A count in use beyond the capacity would read past the array: only the
    // slots that exist take part.
    const std::uint32_t count = std::min(countInUse, capacity);
    if (count == 0) {
        minIndex = 0;
        vertexSpan = 0;
        return;
    }
    std::uint32_t lowest = IndexAt(0);
    std::uint32_t highest = lowest;
    for (std::uint32_t i = 1; i < count; ++i) {
        const std::uint32_t index = IndexAt(i);
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    minIndex = lowest;
    // Indices 5, 9 and 7 give a minimum of 5 and a span of 5 vertices (5 to 9).
    vertexSpan = highest - lowest + 1;
}

}  // namespace QuenzaEngine
