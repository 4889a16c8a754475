/*
 * Checks the platform's code page layer: choosing a code page by locale name or number, the
 * C-library-style conversions between one character and its bytes, and the case and space tests.
 * Each test runs with a ScopedCodePage member that lives for the whole test, and the single-byte
 * tables are compared against iconv as an outside reference.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "tests/ScopedSettings.h"

namespace {

class CodePageTest : public ::testing::Test {
protected:
    QuenzaEngine::TestSupport::ScopedCodePage restore;
};

// Names match without regard to case, as "German" and "CZECH" show; "C" selects code page 0, and
// only page 932 needs two bytes a character.
TEST_F(CodePageTest, LocaleNamesChooseTheirCodePage) {
    struct Case {
        const char* name;
        unsigned codePage;
        int maxBytes;
    };
    const Case cases[] = {
        {"english", 1252, 1}, {"German", 1252, 1},  {"french", 1252, 1},
        {"italian", 1252, 1}, {"spanish", 1252, 1}, {"russian", 1251, 1},
        {"CZECH", 1250, 1},   {"japanese", 932, 2}, {"C", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Platform::SetLocale(c.name)) << c.name;
        EXPECT_EQ(Platform::GetCodePage(), c.codePage) << c.name;
        EXPECT_EQ(Platform::MaxCharBytes(), c.maxBytes) << c.name;
    }
}

// Each failed call leaves the code page of the last success, here 1251.
TEST_F(CodePageTest, UnknownLocalesAndCodePagesChangeNothing) {
    ASSERT_TRUE(Platform::SetLocale("russian"));
    EXPECT_FALSE(Platform::SetLocale("klingon"));
    EXPECT_FALSE(Platform::SetLocale(""));
    EXPECT_FALSE(Platform::SetCodePage(437));
    EXPECT_EQ(Platform::GetCodePage(), 1251u);
}

// As with mbtowc, a string starting with its terminator yields 0 and stores L'\0', a byte count of
// 0 yields -1, and a null destination still reports the bytes used.
TEST_F(CodePageTest, MultiByteToCharKeepsTheCLibraryContract) {
    wchar_t ch = L'?';
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "", 1), 0);
    EXPECT_EQ(ch, L'\0');
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "a", 0), -1);
    EXPECT_EQ(Platform::MultiByteToChar(nullptr, "a", 1), 1);

    // Under 932 a two-byte character needs both bytes in the count and a valid trail byte; a lone
    // 0xDF converts by itself while a lone 0xA0 is refused.
    ASSERT_TRUE(Platform::SetCodePage(932));
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "\x88\x9F", 2), 2);
    EXPECT_EQ(ch, L'\u4E9C');
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "\x88\x9F", 1), -1);  // trail byte not offered
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "\x81\x20", 2), -1);  // invalid trail byte
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "\xDF", 1), 1);       // half-width katakana
    EXPECT_EQ(ch, L'\uFF9F');
    EXPECT_EQ(Platform::MultiByteToChar(&ch, "\xA0", 1), -1);
}

// A null destination answers 0, as wctomb does for an encoding without shift state; the checks
// before SetCodePage run under the code page in force when the test starts.
TEST_F(CodePageTest, CharToMultiByteKeepsTheCLibraryContract) {
    char bytes[2] = {};
    EXPECT_EQ(Platform::CharToMultiByte(nullptr, L'a'), 0);
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\u00FF'), 1);
    EXPECT_EQ(bytes[0], '\xFF');
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\u0100'), -1);
    EXPECT_EQ(Platform::CharToMultiByte(bytes, static_cast<wchar_t>(-1)), -1);

    // Under 932, surrogates and values past 16 bits are refused, and each accepted character takes
    // one or two bytes.
    ASSERT_TRUE(Platform::SetCodePage(932));
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\u3042'), 2);
    EXPECT_EQ(std::string(bytes, 2), "\x82\xA0");
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\uFF71'), 1);
    EXPECT_EQ(bytes[0], '\xB1');
    EXPECT_EQ(Platform::CharToMultiByte(bytes, static_cast<wchar_t>(0xD800)), -1);
    EXPECT_EQ(Platform::CharToMultiByte(bytes, static_cast<wchar_t>(0x1F600)), -1);
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\u0416'), 2);  // Cyrillic is in the set
    EXPECT_EQ(Platform::CharToMultiByte(bytes, L'\u00E9'), -1);
}

// The single-byte tables agree with the C library's converters on every
// assigned byte; unassigned bytes stand for themselves. Every byte round-trips.
TEST_F(CodePageTest, SingleByteTablesMatchTheSystemConvertersAndRoundTrip) {
    for (unsigned codePage : {1250u, 1251u, 1252u}) {
        const std::string name = "CP" + std::to_string(codePage);
        iconv_t reference = iconv_open("UTF-16LE", name.c_str());
        ASSERT_NE(reference, reinterpret_cast<iconv_t>(-1)) << name;
        ASSERT_TRUE(Platform::SetCodePage(codePage));
        // Values start at 1 because byte 0 would convert as a terminator and return 0 rather than
        // 1.
        for (unsigned value = 1; value < 256; ++value) {
            char byte = static_cast<char>(value);
            wchar_t ch = 0;
            ASSERT_EQ(Platform::MultiByteToChar(&ch, &byte, 1), 1);

            char* in = &byte;
            std::size_t inLeft = 1;
            unsigned char unit[4] = {};
            char* out = reinterpret_cast<char*>(unit);
            std::size_t outLeft = sizeof(unit);
            // Resets iconv's conversion state so that each byte converts on its own.
            iconv(reference, nullptr, nullptr, nullptr, nullptr);
            // iconv returns 0 only when the byte converted; the first two output bytes then form
            // one UTF-16 unit, low byte first.
            bool assigned = iconv(reference, &in, &inLeft, &out, &outLeft) == 0;
            wchar_t expected = assigned ? static_cast<wchar_t>(unit[0] | (unit[1] << 8))
                                        : static_cast<wchar_t>(value);
            EXPECT_EQ(ch, expected) << name << " byte " << value;

            char back = 0;
            // Mapping back must give the same single byte, so no two bytes share a character.
            EXPECT_EQ(Platform::CharToMultiByte(&back, ch), 1);
            EXPECT_EQ(back, byte) << name << " byte " << value;
        }
        iconv_close(reference);
    }
}

TEST_F(CodePageTest, WideCaseAndSpaceFollowUnicodeNarrowStaysAscii) {
    EXPECT_EQ(Platform::ToUpperWide(L'ж'), L'Ж');
    EXPECT_EQ(Platform::ToLowerWide(L'Č'), L'č');
    EXPECT_EQ(Platform::ToUpperWide(L'1'), L'1');
    EXPECT_TRUE(Platform::IsSpaceWide(L'\u3000'));
    EXPECT_TRUE(Platform::IsSpaceWide(L'\t'));
    EXPECT_FALSE(Platform::IsSpaceWide(L'x'));

    EXPECT_EQ(Platform::ToUpperNarrow('q'), 'Q');
    EXPECT_EQ(Platform::ToLowerNarrow('Q'), 'q');
    // Narrow case and space tests leave every byte from 0x80 up unchanged and never count it as
    // space.
    for (int value = 0x80; value < 0x100; ++value) {
        const char byte = static_cast<char>(value);
        EXPECT_EQ(Platform::ToUpperNarrow(byte), byte) << value;
        EXPECT_EQ(Platform::ToLowerNarrow(byte), byte) << value;
        EXPECT_FALSE(Platform::IsSpaceNarrow(byte)) << value;
    }
    EXPECT_TRUE(Platform::IsSpaceNarrow('\v'));
}

}  // namespace
