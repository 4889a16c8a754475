/*
 * Allocate always drops the old block first, then maps large blocks and takes small ones, or a
 * failed mapping, from calloc. Free releases the block the way it was got and resets every field.
 */
#include "platform/d3d7/PixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace Platform::D3D7Impl {

PixelMemory::~PixelMemory() {
    Free();
}

void PixelMemory::Allocate(std::size_t bytes) {
    Free();
    if (bytes == 0) {
        return;
    }
    // When mmap fails, the block comes from calloc instead.
    if (bytes >= kMappedSize) {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block != MAP_FAILED) {
            data = static_cast<std::uint8_t*>(block);
            size = bytes;
            mapped = true;
            return;
        }
    }
    // calloc zeroes only what the heap gives back used.
    void* block = std::calloc(bytes, 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    data = static_cast<std::uint8_t*>(block);
    size = bytes;
    mapped = false;
}

void PixelMemory::Free() {
    if (data != nullptr) {
        if (mapped) {
            // munmap is given the size that was mapped, which is why `size` is kept.
            munmap(data, size);
        } else {
            std::free(data);
        }
    }
    data = nullptr;
    size = 0;
    mapped = false;
}

}  // namespace Platform::D3D7Impl
