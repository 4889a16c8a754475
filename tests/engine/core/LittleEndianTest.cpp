#include "engine/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/VersionedHeader.h"

namespace QuenzaEngine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind of number written in turn, then read back in the same order.
TEST(LittleEndianTest, NumbersAndStringsRoundTrip) {
    ByteWriter out;
    out.WriteValue<std::int8_t>(-2);
    out.WriteUInt8(0xFE);
    out.WriteValue<std::int16_t>(-30000);
    out.WriteUInt16(0xBEEF);
    out.WriteInt32(std::numeric_limits<std::int32_t>::min());
    out.WriteUInt32(0xDEADBEEF);
    out.WriteValue<std::int64_t>(-5);
    out.WriteValue<std::uint64_t>(0x0123456789ABCDEFull);
    out.WriteFloat(-1.5f);
    out.WriteValue(0.1);
    out.WriteString("tea");
    out.WriteWString(L"caf\u00e9");

    ByteReader in(out.GetBytes());
    EXPECT_EQ(in.ReadValue<std::int8_t>(), -2);
    EXPECT_EQ(in.ReadUInt8(), 0xFE);
    EXPECT_EQ(in.ReadValue<std::int16_t>(), -30000);
    EXPECT_EQ(in.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(in.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(in.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadValue<std::int64_t>(), -5);
    EXPECT_EQ(in.ReadValue<std::uint64_t>(), 0x0123456789ABCDEFull);
    EXPECT_EQ(in.ReadFloat(), -1.5f);
    EXPECT_EQ(in.ReadValue<double>(), 0.1);
    std::string narrow;
    in.ReadString(narrow);
    EXPECT_EQ(narrow, "tea");
    std::wstring wide;
    in.ReadWString(wide);
    EXPECT_EQ(wide, L"caf\u00e9");
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.GetRemaining(), 0u);
}

// The stored bytes, written out by hand: lowest byte first, IEEE floats,
// strings with their count byte (characters + 1) and terminator.
TEST(LittleEndianTest, StoresLowestByteFirst) {
    ByteWriter out;
    out.WriteUInt16(0x0102);
    out.WriteUInt32(0x03040506);
    out.WriteValue<std::uint64_t>(0x0708090A0B0C0D0Eull);
    out.WriteFloat(1.0f);
    out.WriteInt32(-2);
    out.WriteString("ab");
    out.WriteWString(L"\u0102");
    const Bytes expected = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A,
                            0x09, 0x08, 0x07, 0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF,
                            3,    'a',  'b',  0,    2,    0x02, 0x01, 0,    0};
    EXPECT_EQ(out.GetBytes(), expected);

    ByteReader in(expected);
    EXPECT_EQ(in.ReadUInt16(), 0x0102);
    EXPECT_EQ(in.ReadUInt32(), 0x03040506u);
    EXPECT_EQ(LoadLE<std::uint32_t>(expected.data() + 2), 0x03040506u);
}

// Strings longer than the count byte can say are cut; characters beyond 16
// bits have no stored form.
TEST(LittleEndianTest, CountedStringsAreCutToTheirLimit) {
    ByteWriter out;
    out.WriteString(std::string(300, 'x'));
    out.WriteWString(std::wstring(1, static_cast<wchar_t>(0x1F600)));
    ByteReader in(out.GetBytes());
    std::string narrow;
    in.ReadString(narrow);
    EXPECT_EQ(narrow, std::string(kMaxCountedStringLength, 'x'));
    std::wstring wide;
    in.ReadWString(wide);
    EXPECT_EQ(wide, std::wstring(1, static_cast<wchar_t>(0xFFFD)));
}

// A read that runs past the end takes nothing: the value is zero, the
// position stays, and the reader stays failed. The bytes sit inside a larger
// buffer, so a read beyond the span would find the guard bytes.
TEST(LittleEndianTest, ReadingPastTheEndFails) {
    const Bytes buffer = {0x01, 0x02, 0x03, 0xAA, 0xAA, 0xAA, 0xAA};
    ByteReader in(buffer.data(), 3);
    EXPECT_EQ(in.ReadUInt16(), 0x0201);
    EXPECT_EQ(in.ReadUInt32(), 0u);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.GetPosition(), 2u);
    // Failed stays failed, even for a read that would fit.
    EXPECT_EQ(in.ReadUInt8(), 0u);

    const Bytes shortString = {5, 'a', 'b'};
    ByteReader strings(shortString);
    std::string text = "kept?";
    strings.ReadString(text);
    EXPECT_TRUE(strings.Failed());
    EXPECT_EQ(text, "");

    ByteReader skipping(buffer.data(), 3);
    EXPECT_TRUE(skipping.Skip(3));
    EXPECT_FALSE(skipping.Skip(1));
    EXPECT_TRUE(skipping.Failed());
}

TEST(LittleEndianTest, StoreAtPatchesOnlyBytesWritten) {
    ByteWriter out;
    out.WriteUInt32(0);
    out.WriteUInt8(9);
    EXPECT_TRUE(out.StoreAt<std::uint32_t>(0, 0x0A0B0C0D));
    EXPECT_FALSE(out.StoreAt<std::uint32_t>(2, 1));
    EXPECT_FALSE(out.StoreAt<std::uint8_t>(6, 1));
    EXPECT_EQ(out.GetBytes(), (Bytes{0x0D, 0x0C, 0x0B, 0x0A, 9}));
    std::uint8_t pixel[4] = {0, 0, 0, 0xEE};
    StoreLowBytesLE(0x112233, pixel, 3);
    EXPECT_EQ(Bytes(pixel, pixel + 4), (Bytes{0x33, 0x22, 0x11, 0xEE}));
}

TEST(LittleEndianTest, VersionedHeaderChecks) {
    using Check = VersionedHeaderCheck;
    const VersionedHeader header{40, "QEMLF", 202};
    struct Case {
        const char* what;
        std::string magic;
        std::uint64_t length;
        std::vector<std::uint32_t> versions;
        Check expected;
    };
    const Case cases[] = {
        {"all match", "QEMLF", 40, {202}, Check::Passed},
        {"second version listed", "QEMLF", 40, {203, 202}, Check::Passed},
        {"any version", "QEMLF", 40, {}, Check::Passed},
        {"version not listed", "QEMLF", 40, {203, 201}, Check::WrongVersion},
        {"magic differs", "QEPSF", 40, {202}, Check::WrongFormat},
        {"magic shorter", "QEML", 40, {202}, Check::WrongFormat},
        {"length differs", "QEMLF", 41, {202}, Check::WrongFormat},
        // The format is judged first: a wrong version behind it is not reported.
        {"format and version wrong", "QEMLF", 39, {1}, Check::WrongFormat},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckVersionedHeader(header, c.magic, c.length, c.versions), c.expected)
            << c.what;
    }
    // A magic stored with zero bytes matches only the same five characters.
    const VersionedHeader padded{13, std::string("AB\0\0\0", 5), 1};
    EXPECT_EQ(CheckVersionedHeader(padded, std::string_view("AB\0\0\0", 5), 13, {1}),
              Check::Passed);
    EXPECT_EQ(CheckVersionedHeader(padded, "AB", 13, {1}), Check::WrongFormat);
}

TEST(LittleEndianTest, VersionedHeaderWrittenToBytes) {
    ByteWriter out;
    WriteVersionedHeader(out, {0x11223344, "QEFNT", 201});
    const Bytes expected = {0x44, 0x33, 0x22, 0x11, 'Q', 'E', 'F', 'N', 'T', 201, 0, 0, 0};
    EXPECT_EQ(out.GetBytes(), expected);
    EXPECT_EQ(out.GetSize(), kVersionedHeaderSize);
}

}  // namespace
}  // namespace QuenzaEngine
