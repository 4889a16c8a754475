#pragma once
// The byte order of every binary file the engine reads and writes: numbers
// little-endian, narrow strings as a count byte (characters + 1), the
// characters and a zero byte, wide strings the same with 16-bit units.
// ByteReader and ByteWriter work over bytes in memory; FileBinary reads and
// writes the same way through the mixins below.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace QuenzaEngine {

// The numbers the files store: integers of 1, 2, 4 or 8 bytes and IEEE floats.
template <class T>
concept StoredNumber = (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                        (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8)) ||
                       std::is_same_v<T, float> || std::is_same_v<T, double>;

// The unsigned integer that holds a stored number's bits.
template <StoredNumber T>
using StoredBits = std::conditional_t<
    sizeof(T) == 1, std::uint8_t,
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// The number stored little-endian in the sizeof(T) bytes at bytes.
template <StoredNumber T>
constexpr T LoadLE(const std::uint8_t* bytes) {
    StoredBits<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits |= static_cast<StoredBits<T>>(static_cast<StoredBits<T>>(bytes[i]) << (8 * i));
    }
    return std::bit_cast<T>(bits);
}

// Stores the number little-endian in the sizeof(T) bytes at bytes.
template <StoredNumber T>
constexpr void StoreLE(T value, std::uint8_t* bytes) {
    const auto bits = std::bit_cast<StoredBits<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Stores the low count bytes (at most 8) of the value little-endian at bytes.
void StoreLowBytesLE(std::uint64_t value, std::uint8_t* bytes, std::size_t count);

// The longest string the counted forms hold, so that the count byte never wraps.
constexpr std::size_t kMaxCountedStringLength = 254;

// The 16-bit units of a wide string as stored, cut to kMaxCountedStringLength;
// a character beyond 16 bits is stored as U+FFFD.
std::vector<std::uint8_t> EncodeWideUnits(const std::wstring& text);

// Numbers and counted strings read through Source::Read(void* data, count),
// which either fills all count bytes or reports the failure in its own way.
template <class Source>
class LittleEndianReads {
public:
    // A stored number of type T.
    template <StoredNumber T>
    T ReadValue() {
        std::uint8_t bytes[sizeof(T)] = {};
        Self().Read(bytes, sizeof(T));
        return LoadLE<T>(bytes);
    }
    // One byte.
    std::uint8_t ReadUInt8() { return ReadValue<std::uint8_t>(); }
    // A little-endian 16-bit unsigned number.
    std::uint16_t ReadUInt16() { return ReadValue<std::uint16_t>(); }
    // A little-endian 32-bit unsigned number.
    std::uint32_t ReadUInt32() { return ReadValue<std::uint32_t>(); }
    // A little-endian 32-bit signed number.
    std::int32_t ReadInt32() { return ReadValue<std::int32_t>(); }
    // A little-endian IEEE single-precision number.
    float ReadFloat() { return ReadValue<float>(); }

    // Reads a narrow counted string; bytes without a terminator are taken whole.
    void ReadString(std::string& text) {
        const std::uint8_t count = ReadUInt8();
        std::vector<char> bytes(count);
        Self().Read(bytes.data(), count);
        text.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    }
    // Reads a wide counted string, up to its first zero unit.
    void ReadWString(std::wstring& text) {
        const std::uint8_t count = ReadUInt8();
        std::vector<std::uint8_t> bytes(2u * count);
        Self().Read(bytes.data(), 2u * count);
        text.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto unit = LoadLE<std::uint16_t>(bytes.data() + 2 * i);
            if (unit == 0) {
                break;
            }
            text.push_back(static_cast<wchar_t>(unit));
        }
    }

private:
    Source& Self() { return static_cast<Source&>(*this); }
};

// Numbers and counted strings written through Sink::Write(const void* data, count).
template <class Sink>
class LittleEndianWrites {
public:
    // Writes a stored number of type T.
    template <StoredNumber T>
    void WriteValue(T value) {
        std::uint8_t bytes[sizeof(T)];
        StoreLE(value, bytes);
        Self().Write(bytes, sizeof(T));
    }
    // Writes one byte.
    void WriteUInt8(std::uint8_t value) { WriteValue(value); }
    // Writes a little-endian 16-bit unsigned number.
    void WriteUInt16(std::uint16_t value) { WriteValue(value); }
    // Writes a little-endian 32-bit unsigned number.
    void WriteUInt32(std::uint32_t value) { WriteValue(value); }
    // Writes a little-endian 32-bit signed number.
    void WriteInt32(std::int32_t value) { WriteValue(value); }
    // Writes a little-endian IEEE single-precision number.
    void WriteFloat(float value) { WriteValue(value); }

    // Writes a narrow string: a count byte (characters + 1), the characters and
    // a zero byte; characters beyond kMaxCountedStringLength are left out.
    void WriteString(const std::string& text) { WriteNarrow(text.data(), text.size()); }
    // Writes a narrow string as above.
    void WriteString(const char* text) { WriteNarrow(text, std::char_traits<char>::length(text)); }
    // Writes a wide string: a count byte, then 16-bit units and a zero unit.
    void WriteWString(const std::wstring& text) {
        const std::vector<std::uint8_t> units = EncodeWideUnits(text);
        WriteCounted(units.data(), units.size() / 2, 2);
    }
    // Writes a wide string as above.
    void WriteWString(const wchar_t* text) { WriteWString(std::wstring(text)); }

private:
    Sink& Self() { return static_cast<Sink&>(*this); }

    void WriteNarrow(const char* text, std::size_t length) {
        length = length < kMaxCountedStringLength ? length : kMaxCountedStringLength;
        WriteCounted(text, length, 1);
    }

    void WriteCounted(const void* units, std::size_t count, std::uint32_t unitSize) {
        WriteUInt8(static_cast<std::uint8_t>(count + 1));
        Self().Write(units, static_cast<std::uint32_t>(count * unitSize));
        static const std::uint8_t kZero[2] = {0, 0};
        Self().Write(kZero, unitSize);
    }
};

// Reads numbers and strings from bytes in memory. A read past the end reads
// nothing, gives zeros and marks the reader failed until it is discarded.
class ByteReader : public LittleEndianReads<ByteReader> {
public:
    // Reads the size bytes at data, which must outlive the reader.
    ByteReader(const std::uint8_t* data, std::size_t size) : bytes(data, size) {}
    // Reads the bytes of the span, which must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    // Copies count bytes into data. False, with data zeroed and the reader
    // failed, when fewer than count bytes are left.
    bool Read(void* data, std::size_t count);
    // Moves past count bytes; false, and the reader failed, when fewer are left.
    bool Skip(std::size_t count);

    // Whether any read or skip has run past the end.
    bool Failed() const { return failed; }
    // The offset of the next byte to read.
    std::size_t GetPosition() const { return position; }
    // The bytes between the position and the end.
    std::size_t GetRemaining() const { return bytes.size() - position; }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    bool failed = false;
};

// Builds bytes in memory, appending numbers, strings and raw bytes.
class ByteWriter : public LittleEndianWrites<ByteWriter> {
public:
    // Appends count bytes from data.
    void Write(const void* data, std::size_t count);
    // Appends count zero bytes.
    void WriteZeros(std::size_t count) { bytes.resize(bytes.size() + count, 0); }
    // Stores the number over bytes already written at offset; false, with
    // nothing changed, when they do not reach that far.
    template <StoredNumber T>
    bool StoreAt(std::size_t offset, T value) {
        if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
            return false;
        }
        StoreLE(value, bytes.data() + offset);
        return true;
    }

    // The bytes written so far.
    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }
    // The number of bytes written so far.
    std::size_t GetSize() const { return bytes.size(); }
    // Hands over the bytes written, leaving the writer empty.
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

}  // namespace QuenzaEngine
