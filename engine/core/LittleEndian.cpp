/*
 * Encodes numbers and counted strings in little-endian byte order, with a reader over a fixed span
 * of bytes and a writer that appends to a growing vector. A read that would pass the end fails and
 * stays failed.
 */
#include "engine/core/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace QuenzaEngine {

void StoreLowBytesLE(std::uint64_t value, std::uint8_t* bytes, std::size_t count) {
    // The cap of 8 keeps the shift below 64 bits, since a larger shift is undefined.
    for (std::size_t i = 0; i < count && i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::uint8_t> EncodeWideUnits(const std::wstring& text) {
    // With at most 254 units the count byte, length + 1, is at most 255.
    const std::size_t length = std::min(text.size(), kMaxCountedStringLength);
    std::vector<std::uint8_t> units(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        // Files hold 16-bit units; a character beyond them has no stored form.
        const std::uint32_t c = text[i] > 0xFFFF ? 0xFFFD : static_cast<std::uint32_t>(text[i]);
        StoreLE(static_cast<std::uint16_t>(c), units.data() + 2 * i);
    }
    return units;
}

bool ByteReader::Read(void* data, std::size_t count) {
    // Once failed, every later read also fails and zeroes its output, so values read after an
    // overrun are zeros.
    if (failed || count > GetRemaining()) {
        failed = true;
        if (count > 0) {
            std::memset(data, 0, count);
        }
        return false;
    }
    if (count > 0) {
        std::memcpy(data, bytes.data() + position, count);
        position += count;
    }
    return true;
}

bool ByteReader::Skip(std::size_t count) {
    if (failed || count > GetRemaining()) {
        failed = true;
        return false;
    }
    position += count;
    return true;
}

void ByteWriter::Write(const void* data, std::size_t count) {
    if (count > 0) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + count);
    }
}

}  // namespace QuenzaEngine
