/*
 * Converts between narrow bytes and wide characters for the active code page, which is kept in
 * g_codePage. The C code page passes bytes straight through. The three single-byte Windows pages
 * map bytes 0x80..0xFF through 128-entry tables, searching them in reverse for encoding. Code page
 * 932 goes through two iconv converters that are opened on first use. SetLocale maps a language
 * name to a code page, and SetCodePage switches only to a page it can serve. The case and
 * white-space helpers use the C library's character classes, which EnsureCharacterClasses sets
 * once before first use.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cwctype>

namespace Platform {

namespace {

// Unicode values of the bytes 0x80..0xFF of a single-byte code page. Bytes the
// code page leaves unassigned map to the C1 control of the same value, as the
// system's own tables do, so that every byte converts and round-trips.
using ByteTable = std::array<char16_t, 128>;

constexpr ByteTable kWindows1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr ByteTable kWindows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

constexpr ByteTable kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// One direction of the Shift-JIS conversion through iconv, opened on first use
// and kept for the run. The wide side is UTF-16LE, assembled byte by byte.
class IconvConverter {
public:
    // A failed iconv_open leaves the handle at (iconv_t)-1, which IsOpen checks. Nothing is
    // thrown, so callers rely on IsOpen or on Convert returning -1.
    IconvConverter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (IsOpen()) {
            iconv_close(handle);
        }
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsOpen() const { return handle != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; the number of bytes written, or -1 when any byte
    // does not convert or the output does not fit.
    int Convert(const unsigned char* in, std::size_t inSize, unsigned char* out,
                std::size_t outCapacity) {
        if (!IsOpen()) {
            return -1;
        }
        // Resets the conversion state first, so a failed or partial earlier conversion cannot
        // affect this one.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(reinterpret_cast<const char*>(in));
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = inSize;
        std::size_t outLeft = outCapacity;
        // Also fails when input is left over, as with a lead byte whose trail byte is missing.
        if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return -1;
        }
        // Bytes written are the capacity minus what iconv left free; for one UTF-16 unit that is 4
        // - 2 = 2.
        return static_cast<int>(outCapacity - outLeft);
    }

private:
    iconv_t handle;
};

IconvConverter& ShiftJisDecoder() {
    // Each direction is a function-local static, opened on first call and closed at program exit.
    static IconvConverter converter("UTF-16LE", "CP932");
    return converter;
}

IconvConverter& ShiftJisEncoder() {
    static IconvConverter converter("CP932", "UTF-16LE");
    return converter;
}

struct LocaleCodePage {
    const char* name;
    unsigned codePage;
};

// The names are lower case because SetLocale compares against the ASCII-lowered request.
constexpr LocaleCodePage kLocales[] = {
    {"c", CODE_PAGE_C}, {"english", 1252}, {"german", 1252}, {"french", 1252},  {"italian", 1252},
    {"spanish", 1252},  {"russian", 1251}, {"czech", 1250},  {"japanese", 932},
};

// Starts at the C code page, so until a SetCodePage call succeeds, bytes and characters map one to
// one.
unsigned g_codePage = CODE_PAGE_C;

// Sets the C library's character classes to Unicode once, so that the wide
// case and white-space calls cover every script the game's texts use. Narrow
// bytes above 0x7F are no letters and no spaces there, which keeps narrow case
// ASCII and leaves Shift-JIS trail bytes untouched.
void EnsureCharacterClasses() {
    static const bool ready = [] {
        // Falls back to the plain C locale when C.UTF-8 is not available, in which case the wide
        // calls may cover fewer characters.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
            std::setlocale(LC_CTYPE, "C");
        }
        return true;
    }();
    (void)ready;
}

const ByteTable* SingleByteTable(unsigned codePage) {
    switch (codePage) {
        case 1250:
            return &kWindows1250;
        case 1251:
            return &kWindows1251;
        case 1252:
            return &kWindows1252;
        default:
            return nullptr;
    }
}

bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int ShiftJisToChar(wchar_t* out, const unsigned char* bytes, std::size_t count) {
    // A lead byte takes two bytes and anything else takes one. For example, 0x81 with a count of 1
    // fails instead of reading past the input.
    std::size_t length = IsShiftJisLeadByte(bytes[0]) ? 2 : 1;
    if (count < length) {
        return -1;
    }
    unsigned char unit[4];
    // Only exactly one UTF-16 unit (2 bytes) is accepted; any other output length gives -1.
    if (ShiftJisDecoder().Convert(bytes, length, unit, sizeof(unit)) != 2) {
        return -1;
    }
    // The unit is assembled little-endian, with byte 0 as the low half and byte 1 as the high
    // half.
    if (out != nullptr) {
        *out = static_cast<wchar_t>(unit[0] | (unit[1] << 8));
    }
    return static_cast<int>(length);
}

int CharToShiftJis(char* out, std::uint32_t value) {
    // A value above 0xFFFF or a lone surrogate cannot be a single UTF-16 unit, so it is refused
    // before iconv sees it.
    if (value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return -1;
    }
    // For example, 0x1234 becomes {0x34, 0x12}, the UTF-16LE order the encoder reads.
    const unsigned char unit[2] = {static_cast<unsigned char>(value & 0xFF),
                                   static_cast<unsigned char>(value >> 8)};
    unsigned char bytes[4];
    int written = ShiftJisEncoder().Convert(unit, sizeof(unit), bytes, sizeof(bytes));
    // Results longer than two bytes are rejected, in line with MaxCharBytes.
    if (written < 1 || written > 2) {
        return -1;
    }
    for (int i = 0; i < written; ++i) {
        out[i] = static_cast<char>(bytes[i]);
    }
    return written;
}

int CharToSingleByte(char* out, std::uint32_t value, const ByteTable& table) {
    // Linear search, where a match at index i is the byte 0x80 + i, so index 5 gives 0x85. A value
    // missing from the table gives -1.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == value) {
            out[0] = static_cast<char>(0x80 + i);
            return 1;
        }
    }
    return -1;
}

std::string AsciiLower(const std::string& text) {
    std::string lower = text;
    for (char& ch : lower) {
        ch = ToLowerNarrow(ch);
    }
    return lower;
}

}  // namespace

bool SetLocale(const std::string& name) {
    // The match is case-insensitive, so "Russian" and "RUSSIAN" both select the same entry. An
    // unknown name returns false and keeps the current code page.
    const std::string key = AsciiLower(name);
    for (const LocaleCodePage& locale : kLocales) {
        if (key == locale.name) {
            return SetCodePage(locale.codePage);
        }
    }
    return false;
}

bool SetCodePage(unsigned codePage) {
    // Runs before any switch, so the case helpers use Unicode classes whichever page is chosen.
    EnsureCharacterClasses();
    // 932 counts as supported only when iconv opened both directions. An unsupported page returns
    // false and leaves g_codePage unchanged.
    bool supported = codePage == CODE_PAGE_C || SingleByteTable(codePage) != nullptr ||
                     (codePage == 932 && ShiftJisDecoder().IsOpen() && ShiftJisEncoder().IsOpen());
    if (supported) {
        g_codePage = codePage;
    }
    return supported;
}

unsigned GetCodePage() {
    return g_codePage;
}

int MaxCharBytes() {
    // The most bytes that one character can take in the current page.
    return g_codePage == 932 ? 2 : 1;
}

int MultiByteToChar(wchar_t* out, const char* bytes, std::size_t count) {
    // Null input returns 0 and writes nothing.
    if (bytes == nullptr) {
        return 0;
    }
    if (count == 0) {
        return -1;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    // A NUL byte also returns 0, after writing L'\0', so 0 marks the end of a string rather than a
    // consumed byte.
    if (data[0] == 0) {
        if (out != nullptr) {
            *out = L'\0';
        }
        return 0;
    }
    // ASCII converts to itself in every page, and the C page passes every byte through as its
    // value, so 0xE9 gives 0xE9.
    if (data[0] < 0x80 || g_codePage == CODE_PAGE_C) {
        if (out != nullptr) {
            *out = static_cast<wchar_t>(data[0]);
        }
        return 1;
    }
    if (g_codePage == 932) {
        return ShiftJisToChar(out, data, count);
    }
    const ByteTable* table = SingleByteTable(g_codePage);
    if (table == nullptr) {
        return -1;
    }
    // The table index is the byte minus 0x80, so byte 0xC5 reads entry 0x45.
    if (out != nullptr) {
        *out = static_cast<wchar_t>((*table)[data[0] - 0x80]);
    }
    return 1;
}

int CharToMultiByte(char* out, wchar_t ch) {
    // A null out returns 0 and converts nothing.
    if (out == nullptr) {
        return 0;
    }
    const auto value = static_cast<std::uint32_t>(ch);
    // The reverse of the C page's pass-through: values up to 0xFF become one byte, and higher
    // values find no table and give -1.
    if (value < 0x80 || (g_codePage == CODE_PAGE_C && value <= 0xFF)) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    if (g_codePage == 932) {
        return CharToShiftJis(out, value);
    }
    const ByteTable* table = SingleByteTable(g_codePage);
    return table == nullptr ? -1 : CharToSingleByte(out, value, *table);
}

wchar_t ToUpperWide(wchar_t ch) {
    EnsureCharacterClasses();
    return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(ch)));
}

wchar_t ToLowerWide(wchar_t ch) {
    EnsureCharacterClasses();
    return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(ch)));
}

bool IsSpaceWide(wchar_t ch) {
    EnsureCharacterClasses();
    return std::iswspace(static_cast<std::wint_t>(ch)) != 0;
}

char ToUpperNarrow(char ch) {
    EnsureCharacterClasses();
    // The cast to unsigned char keeps bytes above 0x7F from becoming negative values, which
    // toupper does not accept.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

char ToLowerNarrow(char ch) {
    EnsureCharacterClasses();
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

bool IsSpaceNarrow(char ch) {
    EnsureCharacterClasses();
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

}  // namespace Platform
