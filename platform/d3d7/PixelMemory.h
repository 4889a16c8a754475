#pragma once
// The pixel memory of a surface: zeroed when it is made, without writing the
// zeros. A large block is mapped from the kernel, whose fresh pages read as
// zeros and take room only once written; a small one comes from calloc.
// A surface whose loader writes every byte then pays for its pixels once.

#include <cstddef>
#include <cstdint>

namespace Platform::D3D7Impl {

class PixelMemory {
public:
    // Blocks of at least this many bytes are mapped.
    static constexpr std::size_t kMappedSize = 64 * 1024;

    PixelMemory() = default;
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Makes `size` zeroed bytes (none for 0), dropping what it held; throws
    // std::bad_alloc when the memory cannot be had.
    void Allocate(std::size_t size);
    // Whether the block was mapped from the kernel.
    bool Mapped() const { return mapped; }
    bool Empty() const { return data == nullptr; }
    std::uint8_t* Data() const { return data; }
    std::size_t Size() const { return size; }

private:
    void Free();

    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool mapped = false;
};

}  // namespace Platform::D3D7Impl
