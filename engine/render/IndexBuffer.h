#pragma once
// The triangle indices of one model in system memory: 16-bit, or 32-bit when
// the buffer holds more than 65535 of them. It caches the range of vertices
// its indices in use reach, which the render system hands to the device.

#include <cstdint>
#include <vector>

namespace QuenzaEngine {

class IndexBuffer {
public:
    // Frees the index array.
    virtual ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    // Marks the buffer locked and the range stale; returns the address of index `first`.
    virtual void* Lock(std::uint32_t first, std::uint32_t count);
    // Ends the access that Lock gave.
    virtual void Unlock();
    // Readies the buffer for drawing; the render system calls it before each draw.
    virtual void Prepare();

    // Writes count indices from `first` (a 16-bit buffer keeps the low 16 bits of each).
    void SetIndices(std::uint32_t first, std::uint32_t count, const std::uint32_t* indices);
    // Changes the number of index slots, keeping the index width: those kept
    // keep their values, added ones start at 0, and the count in use stays.
    // A locked buffer refuses it, since its lock would point at the old array.
    void Resize(std::uint32_t newCapacity);
    // Sets how many indices are drawn and marks the range stale.
    void SetIndexCount(std::uint32_t count);
    // The smallest index in use (0 when none is in use).
    std::uint32_t GetMinIndex();
    // The number of vertices from the smallest to the largest index in use (0 when none).
    std::uint32_t GetVertexSpan();

    // The usage value given by the creator.
    int GetUsage() const { return usage; }
    // Whether the indices are 32-bit.
    bool Is32Bit() const { return is32Bit != 0; }
    // Bytes per index: 4 or 2.
    int GetIndexSize() const { return indexSize; }
    // The number of index slots.
    std::uint32_t GetCapacity() const { return capacity; }
    // The number of indices drawn.
    std::uint32_t GetIndexCount() const { return countInUse; }
    // The index array (capacity x index size bytes).
    const void* GetData() const;
    // Whether the buffer is marked locked.
    bool IsLocked() const { return locked; }

protected:
    // A buffer of `capacity` slots, 32-bit when the flag is set; all of them in use.
    IndexBuffer(int usage, bool use32Bit, std::uint32_t capacity);
    // Takes the source's index width, capacity, count in use and cached range.
    IndexBuffer(int usage, const IndexBuffer& source);

    // The index array, for the constructors that fill it.
    void* MutableData();

    int usage = 0;
    int is32Bit = 0;
    int indexSize = 2;
    std::uint32_t capacity = 0;
    std::uint32_t countInUse = 0;

private:
    void UpdateIndexRange();
    std::uint32_t IndexAt(std::uint32_t position) const;

    std::vector<std::uint16_t> shortIndices;
    std::vector<std::uint32_t> longIndices;
    bool locked = false;
    std::uint32_t lockedFirst = 0;
    std::uint32_t lockedCount = 0;
    bool rangeStale = true;
    std::uint32_t minIndex = 0;
    std::uint32_t vertexSpan = 0;
};

}  // namespace QuenzaEngine
