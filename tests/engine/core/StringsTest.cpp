/*
 * Tests the engine's narrow and wide string helpers: replacing and removing text, number
 * formatting and parsing, trimming, case mapping, code-page conversion and the program folder.
 * Conversions depend on the process code page, which tests switch with Platform::SetCodePage. The
 * fixture's ScopedCodePage member puts back whatever page was current before each test. Narrow
 * helpers apply ASCII rules byte by byte, while the wide ones also handle spaces and letters
 * beyond ASCII. Parsers follow the C library's conversions, so their edge cases mirror strtol,
 * strtoul and atof on a 32-bit long.
 */
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "platform/CodePage.h"
#include "tests/ScopedSettings.h"

using namespace QuenzaEngine;

namespace {

// Every test leaves the code page it found behind, whatever it switched to.
class StringsTest : public ::testing::Test {
protected:
    TestSupport::ScopedCodePage restore;
};

TEST_F(StringsTest, ReplaceAllNeverSearchesAnInsertedText) {
    struct Case {
        std::string text, what, with, expected;
    };
    // Searching resumes after each inserted text. So aaaa with aa replaced by a gives aa, not a,
    // and replacing a with aa doubles the text without looping. An empty search text leaves the
    // text unchanged.
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa"},           {"aaaa", "a", "aa", "aaaaaaaa"},
        {"x%n%y%n%", "%n%", "12", "x12y12"}, {"abc", "", "x", "abc"},
        {"abc", "zz", "x", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.what, c.with);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.what << " -> " << c.with;
        // The wide variant must give the same result for every row.
        std::wstring wide = NarrowToWide(c.text);
        ReplaceAllW(wide, NarrowToWide(c.what), NarrowToWide(c.with));
        EXPECT_EQ(wide, NarrowToWide(c.expected));
    }
    EXPECT_EQ(ReplacedAllW(L"aaaa", L"aa", L"a"), L"aa");
}

TEST_F(StringsTest, RemoveAllDropsEveryOccurrence) {
    std::string text = "a..b...c";
    RemoveAll(text, ".");
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(RemovedAllW(L"a--b--", L"--"), L"ab");
}

TEST_F(StringsTest, ReplaceAllNoCaseMatchesAnyCaseAndKeepsTheReplacementAsGiven) {
    // The search ignores case, but the replacement is inserted exactly as given.
    EXPECT_EQ(ReplacedAllNoCaseW(L"Day %day% of %DAY%", L"%DAY%", L"3"), L"Day 3 of 3");
    EXPECT_EQ(ReplacedAllNoCaseW(L"%Name%, %NAME%", L"%name%", L"Bob"), L"Bob, Bob");
    // A replacement that matches the search text is skipped, so the loop ends.
    EXPECT_EQ(ReplacedAllNoCaseW(L"xXx", L"x", L"XX"), L"XXXXXX");
    // Case is matched beyond ASCII.
    EXPECT_EQ(ReplacedAllNoCaseW(L"ДЕНЬ %ДЕНЬ%", L"%день%", L"5"), L"ДЕНЬ 5");
    std::wstring text = L"Score: %SCORE%";
    ReplaceAllNoCaseW(text, L"%score%", L"100");
    EXPECT_EQ(text, L"Score: 100");
}

TEST_F(StringsTest, FormattersGiveTheSameTextNarrowAndWide) {
    struct Case {
        std::string narrow;
        std::wstring wide;
        std::string expected;
    };
    // The width counts digits and excludes the sign, so -7 at width 3 is -007. A width of 0 adds
    // no padding, and zero at width 2 is 00. Hex digits are upper case, floats have fixed
    // decimals, and 0 decimals drops the point.
    const Case cases[] = {
        {UnsignedToString(7, 3), UnsignedToWString(7, 3), "007"},
        {UnsignedToString(7, 0), UnsignedToWString(7, 0), "7"},
        {UnsignedToString(UINT_MAX), UnsignedToWString(UINT_MAX), "4294967295"},
        {IntToString(-7, 3), IntToWString(-7, 3), "-007"},
        {IntToString(0), IntToWString(0), "0"},
        {IntToString(0, 2), IntToWString(0, 2), "00"},
        {IntToString(INT_MIN), IntToWString(INT_MIN), "-2147483648"},
        {UnsignedToHexString(255, 4), NarrowToWide(UnsignedToHexString(255, 4)), "00FF"},
        {UnsignedToHexString(255, 0), NarrowToWide(UnsignedToHexString(255, 0)), "FF"},
        {FloatToString(1.0f, 2), FloatToWString(1.0f, 2), "1.00"},
        {FloatToString(1.0f, 0), FloatToWString(1.0f, 0), "1"},
        {FloatToString(0.1f, 3), FloatToWString(0.1f, 3), "0.100"},
        {FloatToString(-2.3f, 1), FloatToWString(-2.3f, 1), "-2.3"},
        {BoolToString(true), L"1", "1"},
        {BoolToString(false), L"0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.narrow, c.expected);
        // The expected wide text widens each ASCII character, so both forms must match digit for
        // digit.
        EXPECT_EQ(c.wide, std::wstring(c.expected.begin(), c.expected.end()));
    }
}

TEST_F(StringsTest, WideFormattersAreDigitsInADoubleByteCodePage) {
    // Under a double-byte code page, the wide formatters still produce plain ASCII digits, sign
    // and point.
    ASSERT_TRUE(Platform::SetCodePage(932));
    EXPECT_EQ(IntToWString(-12, 4), L"-0012");
    EXPECT_EQ(FloatToWString(3.5f, 2), L"3.50");
}

TEST_F(StringsTest, FormattedNumbersStayWithinTheBuffer) {
    // Formatted numbers are capped at 63 characters, however large the width or precision asked
    // for.
    EXPECT_EQ(IntToString(1, 200), std::string(63, '0'));
    EXPECT_EQ(FloatToString(1.0f, 200).size(), 63u);
}

TEST_F(StringsTest, IntegerParsersFollowTheCLibraryOnA32BitLong) {
    struct IntCase {
        const char* text;
        int base;
        int expected;
    };
    // Leading spaces are skipped and base 0 detects a 0x prefix. Parsing stops at the first
    // non-digit, no digits give 0, and out-of-range values clamp to INT_MAX or INT_MIN.
    const IntCase ints[] = {
        {"ff", 16, 255},
        {"0x1A", 0, 26},
        {"12abc", 10, 12},
        {"  -42", 10, -42},
        {"abc", 10, 0},
        {"", 10, 0},
        {"99999999999", 10, INT_MAX},
        {"-99999999999", 10, INT_MIN},
        {"-ff", 16, -255},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(StringToInt(c.text, c.base), c.expected) << c.text;
        EXPECT_EQ(WStringToInt(NarrowToWide(c.text), c.base), c.expected) << c.text;
    }

    struct UnsignedCase {
        const char* text;
        int base;
        unsigned expected;
    };
    // As with strtoul, a negative value wraps: -1 becomes the maximum and -4294967295 becomes 1.
    // Anything beyond 32 bits saturates to the maximum, even when negated. Base 0 reads 010 as
    // octal 8, and a space after the sign yields 0.
    const UnsignedCase unsigneds[] = {
        {"4294967295", 10, 0xFFFFFFFFu},
        {"4294967296", 10, 0xFFFFFFFFu},
        {"-1", 10, 0xFFFFFFFFu},
        {" -4294967295", 10, 1u},
        {"-4294967296", 10, 0xFFFFFFFFu},
        {"99999999999999999999999", 10, 0xFFFFFFFFu},
        {"-0", 10, 0u},
        {"FFfe", 16, 0xFFFEu},
        {"010", 0, 8u},
        {"- 5", 10, 0u},
        {"x", 10, 0u},
    };
    for (const UnsignedCase& c : unsigneds) {
        EXPECT_EQ(StringToUnsigned(c.text, c.base), c.expected) << c.text;
    }
}

TEST_F(StringsTest, FloatAndBoolParsers) {
    EXPECT_FLOAT_EQ(StringToFloat("1.5"), 1.5f);
    // Leading spaces are skipped and trailing text is ignored; text with no number gives 0.
    EXPECT_FLOAT_EQ(StringToFloat(" -2.25x"), -2.25f);
    EXPECT_EQ(StringToFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(WStringToFloat(L"0.125"), 0.125f);
    EXPECT_EQ(WStringToFloat(L"zero"), 0.0f);

    // A value is true when it parses as a nonzero integer, so " 7" and "-3" are true. "0.9" parses
    // as 0 and "yes" as no number, so both are false.
    for (const char* text : {"1", "2", " 7", "-3"}) {
        EXPECT_TRUE(StringToBool(text)) << text;
        EXPECT_TRUE(WStringToBool(NarrowToWide(text))) << text;
    }
    for (const char* text : {"0", "", "yes", "0.9"}) {
        EXPECT_FALSE(StringToBool(text)) << text;
        EXPECT_FALSE(WStringToBool(NarrowToWide(text))) << text;
    }
}

TEST_F(StringsTest, NarrowTrims) {
    std::string text = "  name \t";
    // Both ends lose spaces and tabs.
    Trim(text);
    EXPECT_EQ(text, "name");

    std::string command = "\\\\exit";
    // Every leading repeat of the character is removed, not just the first.
    TrimLeadingChar(command, '\\');
    EXPECT_EQ(command, "exit");

    std::string blanks = " \t\r\n";
    TrimLeft(blanks);
    EXPECT_EQ(blanks, "");

    std::string right = " a b \n";
    TrimRight(right);
    EXPECT_EQ(right, " a b");
    // Vertical tab and form feed count as white space.
    EXPECT_EQ(TrimmedRight("x \v\f"), "x");
    // Bytes above 0x7F are never white space, so a narrow trim keeps them.
    EXPECT_EQ(TrimmedRight("a\xA0"), "a\xA0");
}

TEST_F(StringsTest, WideTrimsKnowUnicodeSpaces) {
    // Wide trims also remove Unicode spaces such as U+3000 and U+2003.
    EXPECT_EQ(TrimmedW(L"\u3000 name\t "), L"name");
    EXPECT_EQ(TrimmedLeftW(L"  a "), L"a ");
    EXPECT_EQ(TrimmedRightW(L"  a \n"), L"  a");
    std::wstring text = L"\t\t";
    TrimLeftW(text);
    EXPECT_EQ(text, L"");
    text = L"b \u2003";
    TrimRightW(text);
    EXPECT_EQ(text, L"b");
}

TEST_F(StringsTest, NarrowCaseIsAsciiAndSafeForHighBytes) {
    // Only ASCII letters change case; bytes above 0x7F pass through unchanged.
    EXPECT_EQ(ToUpper("mouse1 numpad_0"), "MOUSE1 NUMPAD_0");
    EXPECT_EQ(ToLower("Data\\T\xC9t\xE9.PNG"), "data\\t\xC9t\xE9.png");
    std::string text = "Abc\xFF";
    MakeUpper(text);
    EXPECT_EQ(text, "ABC\xFF");
    MakeLower(text);
    EXPECT_EQ(text, "abc\xFF");
}

TEST_F(StringsTest, WideCaseCoversEveryScriptTheGameUses) {
    // Wide case mapping covers accented Latin, Cyrillic and fullwidth letters, and upper then
    // lower round-trips to the original.
    EXPECT_EQ(ToLowerW(L"ÄÖÜ ДЕНЬ ABC ČŘŽ"), L"äöü день abc čřž");
    std::wstring text = L"éàñ привет ｇ";
    MakeUpperW(text);
    EXPECT_EQ(text, L"ÉÀÑ ПРИВЕТ Ｇ");
    MakeLowerW(text);
    EXPECT_EQ(text, L"éàñ привет ｇ");
}

TEST_F(StringsTest, ConversionsFollowTheCurrentCodePageBothWays) {
    struct Case {
        unsigned codePage;
        std::string narrow;
        std::wstring wide;
    };
    // Code page 0 maps each byte to the code point of the same number. Under 932, backslash and
    // tilde stay as ASCII.
    const Case cases[] = {
        {0, "caf\xE9 \xFF", L"caf\u00E9 \u00FF"},
        {1252, "caf\xE9 \x80 \x9C", L"café € œ"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8", L"Привет Ё"},
        {1250, "\x8A\xE8\xF8 \xB9", L"Ščř ą"},
        {932, "\x82\xA0\xB1 A\\~", L"あｱ A\\~"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Platform::SetCodePage(c.codePage));
        EXPECT_EQ(NarrowToWide(c.narrow), c.wide) << c.codePage;
        EXPECT_EQ(WideToNarrow(c.wide), c.narrow) << c.codePage;
        // The output arguments start with old text to show that conversion replaces it rather than
        // appending.
        std::wstring wide = L"old";
        ConvertNarrowToWide(c.narrow, wide);
        EXPECT_EQ(wide, c.wide);
        std::string narrow = "old";
        ConvertWideToNarrow(c.wide, narrow);
        EXPECT_EQ(narrow, c.narrow);
    }
}

TEST_F(StringsTest, ConversionsStopAtAnEmbeddedNul) {
    // An embedded NUL ends the conversion in both directions.
    EXPECT_EQ(NarrowToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(WideToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
    ASSERT_TRUE(Platform::SetCodePage(932));
    // A lead byte whose trail is the NUL is dropped, then the NUL ends the text.
    EXPECT_EQ(NarrowToWide(std::string("x\x82\0\xA0", 4)), L"x");
}

TEST_F(StringsTest, WhatDoesNotConvertIsDropped) {
    ASSERT_TRUE(Platform::SetCodePage(932));
    // A lead byte without a valid trail byte goes; the byte after it is read anew.
    EXPECT_EQ(NarrowToWide("A\x81 B"), L"A B");
    // A lead byte at the very end is dropped.
    EXPECT_EQ(NarrowToWide("A\x82"), L"A");
    // The two stray bytes are dropped, and the final valid pair yields one character.
    EXPECT_EQ(NarrowToWide("\x80\xFD\x82\xA2"), L"い");
    // Characters the page cannot map are dropped, including ones outside the Basic Multilingual
    // Plane.
    EXPECT_EQ(WideToNarrow(L"a\u00E9b\U0001F600"), "ab");

    ASSERT_TRUE(Platform::SetCodePage(1252));
    EXPECT_EQ(WideToNarrow(L"a\u0416b"), "ab");
    // When nothing maps, the result is empty.
    EXPECT_EQ(WideToNarrow(L"\u0416\u0417"), "");

    ASSERT_TRUE(Platform::SetCodePage(Platform::CODE_PAGE_C));
    // Under the C code page, code points above U+00FF are dropped.
    EXPECT_EQ(WideToNarrow(L"\u0100x"), "x");
}

TEST_F(StringsTest, ProgramFolderIsThePathBeforeTheLastBackslash) {
    // The path is cut at the last backslash; a name with no backslash comes back unchanged.
    EXPECT_EQ(Internal::ProgramFolderOf("C:\\Games\\Cafe\\game.exe"), "C:\\Games\\Cafe");
    EXPECT_EQ(Internal::ProgramFolderOf("\\opt\\cafe\\game"), "\\opt\\cafe");
    EXPECT_EQ(Internal::ProgramFolderOf("game.exe"), "game.exe");
}

TEST_F(StringsTest, ProgramFolderNamesTheFolderOfThisProgram) {
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    // The folder uses the engine's backslash form, starting with a backslash and without a
    // trailing one.
    EXPECT_EQ(folder.front(), '\\');
    EXPECT_NE(folder.back(), '\\');
    std::string native = folder;
    std::replace(native.begin(), native.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::is_directory(native)) << native;
    // Turned back into a host path, it must equal the parent folder of the running executable as
    // /proc/self/exe reports it.
    EXPECT_EQ(std::filesystem::path(native),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
