/*
 * Converts between code-page narrow text and wide text, changes case, trims, replaces substrings,
 * formats and parses numbers, and finds the program's folder. Conversion and case changes go one
 * character at a time through the Platform layer. The variants that return a new string copy the
 * text and call the in-place versions. Parsing relies on strtol, strtoul and strtod, so leading
 * spaces are skipped, text with no digits gives 0 and trailing text is ignored.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ProgramPath.h"

namespace QuenzaEngine {

namespace {

template <typename String>
void ReplaceEvery(String& text, const String& what, const String& with) {
    // An empty pattern would match at every position, so it counts as nothing to replace.
    if (what.empty()) {
        return;
    }
    std::size_t position = 0;
    while ((position = text.find(what, position)) != String::npos) {
        text.replace(position, what.size(), with);
        // The search resumes after the inserted text, so a replacement that contains the pattern
        // is not matched again: replacing "a" with "aa" in "aa" gives "aaaa".
        position += with.size();
    }
}

// The C library on Windows has a 32-bit long and clamps there; ours is 64 bits.
int ClampToInt(long value) {
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool StartsNegative(const char* text) {
    // Skips the same leading spaces that strtoul skips, so StringToUnsigned can tell a negated
    // number from a large one.
    while (*text != '\0' && Platform::IsSpaceNarrow(*text)) {
        ++text;
    }
    return *text == '-';
}

}  // namespace

void ConvertNarrowToWide(const std::string& text, std::wstring& out) {
    out.clear();
    // Each wide character uses at least one byte, so the text's length is an upper bound on the
    // result.
    out.reserve(text.size());
    const auto maxBytes = static_cast<std::size_t>(Platform::MaxCharBytes());
    std::size_t position = 0;
    while (position < text.size()) {
        wchar_t ch = 0;
        // At most one character's worth of bytes is offered, and never more than remain.
        const std::size_t offered = std::min(maxBytes, text.size() - position);
        const int used = Platform::MultiByteToChar(&ch, text.data() + position, offered);
        // A result of 0 ends the conversion and keeps what was converted so far.
        if (used == 0) {
            break;
        }
        if (used < 0) {
            // A negative result drops one byte and retries at the next, so a bad sequence loses
            // bytes instead of ending the text.
            ++position;
            continue;
        }
        out.push_back(ch);
        position += static_cast<std::size_t>(used);
    }
}

std::wstring NarrowToWide(const std::string& text) {
    std::wstring out;
    ConvertNarrowToWide(text, out);
    return out;
}

void ConvertWideToNarrow(const std::wstring& text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (wchar_t ch : text) {
        // Output stops at the first zero character, even when the wide string continues past it.
        if (ch == L'\0') {
            break;
        }
        char bytes[4];
        const int length = Platform::CharToMultiByte(bytes, ch);
        // A character the code page cannot represent is left out, and the rest still converts.
        if (length < 0) {
            continue;
        }
        if (length == 0) {
            break;
        }
        out.append(bytes, static_cast<std::size_t>(length));
    }
}

std::string WideToNarrow(const std::wstring& text) {
    std::string out;
    ConvertWideToNarrow(text, out);
    return out;
}

void MakeUpper(std::string& text) {
    for (char& ch : text) {
        ch = Platform::ToUpperNarrow(ch);
    }
}

void MakeLower(std::string& text) {
    for (char& ch : text) {
        ch = Platform::ToLowerNarrow(ch);
    }
}

void MakeUpperW(std::wstring& text) {
    for (wchar_t& ch : text) {
        ch = Platform::ToUpperWide(ch);
    }
}

void MakeLowerW(std::wstring& text) {
    for (wchar_t& ch : text) {
        ch = Platform::ToLowerWide(ch);
    }
}

std::string ToUpper(const std::string& text) {
    std::string copy = text;
    MakeUpper(copy);
    return copy;
}

std::string ToLower(const std::string& text) {
    std::string copy = text;
    MakeLower(copy);
    return copy;
}

std::wstring ToLowerW(const std::wstring& text) {
    std::wstring copy = text;
    MakeLowerW(copy);
    return copy;
}

void TrimLeft(std::string& text) {
    std::size_t count = 0;
    while (count < text.size() && Platform::IsSpaceNarrow(text[count])) {
        ++count;
    }
    text.erase(0, count);
}

void TrimRight(std::string& text) {
    std::size_t length = text.size();
    while (length > 0 && Platform::IsSpaceNarrow(text[length - 1])) {
        --length;
    }
    text.erase(length);
}

void Trim(std::string& text) {
    TrimLeft(text);
    TrimRight(text);
}

void TrimLeadingChar(std::string& text, char c) {
    std::size_t count = 0;
    while (count < text.size() && text[count] == c) {
        ++count;
    }
    text.erase(0, count);
}

std::string TrimmedRight(const std::string& text) {
    std::string copy = text;
    TrimRight(copy);
    return copy;
}

void TrimLeftW(std::wstring& text) {
    std::size_t count = 0;
    while (count < text.size() && Platform::IsSpaceWide(text[count])) {
        ++count;
    }
    text.erase(0, count);
}

void TrimRightW(std::wstring& text) {
    std::size_t length = text.size();
    while (length > 0 && Platform::IsSpaceWide(text[length - 1])) {
        --length;
    }
    text.erase(length);
}

std::wstring TrimmedLeftW(const std::wstring& text) {
    std::wstring copy = text;
    TrimLeftW(copy);
    return copy;
}

std::wstring TrimmedRightW(const std::wstring& text) {
    std::wstring copy = text;
    TrimRightW(copy);
    return copy;
}

std::wstring TrimmedW(const std::wstring& text) {
    return TrimmedLeftW(TrimmedRightW(text));
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    ReplaceEvery(text, what, with);
}

void RemoveAll(std::string& text, const std::string& what) {
    ReplaceEvery(text, what, std::string());
}

void ReplaceAllW(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    ReplaceEvery(text, what, with);
}

std::wstring ReplacedAllW(const std::wstring& text, const std::wstring& what,
                          const std::wstring& with) {
    std::wstring copy = text;
    ReplaceAllW(copy, what, with);
    return copy;
}

std::wstring RemovedAllW(const std::wstring& text, const std::wstring& what) {
    return ReplacedAllW(text, what, std::wstring());
}

// A lower-cased copy is searched and kept aligned with the text by making
// every replacement in both; case mapping never changes the length.
void ReplaceAllNoCaseW(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    if (what.empty()) {
        return;
    }
    std::wstring lower = ToLowerW(text);
    const std::wstring lowerWhat = ToLowerW(what);
    std::size_t position = 0;
    while ((position = lower.find(lowerWhat, position)) != std::wstring::npos) {
        // Both copies are cut by what.size(), which equals lowerWhat.size(): replacing "ab" with
        // "x" in "ABab" gives "xx".
        text.replace(position, what.size(), with);
        lower.replace(position, what.size(), with);
        position += with.size();
    }
}

std::wstring ReplacedAllNoCaseW(const std::wstring& text, const std::wstring& what,
                                const std::wstring& with) {
    std::wstring copy = text;
    ReplaceAllNoCaseW(copy, what, with);
    return copy;
}

// A count of 0 keeps the plain format: a zero precision would print nothing
// for the value 0. A negative count acts as none.
std::string IntToString(int value, int digits) {
    char buffer[64];
    if (digits == 0) {
        std::snprintf(buffer, sizeof(buffer), "%i", value);
    } else {
        // The precision pads with zeros: 7 with 3 digits gives "007" and -7 gives "-007"; snprintf
        // cuts anything beyond 63 characters.
        std::snprintf(buffer, sizeof(buffer), "%.*i", digits, value);
    }
    return buffer;
}

std::string UnsignedToString(unsigned value, int digits) {
    char buffer[64];
    if (digits == 0) {
        std::snprintf(buffer, sizeof(buffer), "%u", value);
    } else {
        std::snprintf(buffer, sizeof(buffer), "%.*u", digits, value);
    }
    return buffer;
}

std::string UnsignedToHexString(unsigned value, int digits) {
    char buffer[64];
    if (digits == 0) {
        std::snprintf(buffer, sizeof(buffer), "%X", value);
    } else {
        // UnsignedToHexString(255, 4) gives "00FF", in capitals.
        std::snprintf(buffer, sizeof(buffer), "%.*X", digits, value);
    }
    return buffer;
}

std::string FloatToString(float value, int decimals) {
    char buffer[64];
    // A negative count of decimals leaves the precision unset, so six decimals are printed.
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

std::string BoolToString(bool value) {
    return value ? "1" : "0";
}

// The wide formatters print through the narrow ones: the digits are ASCII in
// every code page, and both forms always give the same text.
std::wstring IntToWString(int value, int digits) {
    return NarrowToWide(IntToString(value, digits));
}

std::wstring UnsignedToWString(unsigned value, int digits) {
    return NarrowToWide(UnsignedToString(value, digits));
}

std::wstring FloatToWString(float value, int decimals) {
    return NarrowToWide(FloatToString(value, decimals));
}

int StringToInt(const std::string& text, int base) {
    // With a 64-bit long, "3000000000" parses whole and is clamped to INT_MAX.
    return ClampToInt(std::strtol(text.c_str(), nullptr, base));
}

// Gives the 32-bit result: a negative number wraps modulo 2^32, and a number
// whose magnitude needs more than 32 bits is 0xFFFFFFFF.
unsigned StringToUnsigned(const std::string& text, int base) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoul sets errno only on overflow, so an earlier error is cleared first.
    errno = 0;
    const unsigned long value = std::strtoul(start, &end, base);
    // end == start means no digits were read.
    if (end == start) {
        return 0;
    }
    if (errno == ERANGE) {
        return UINT_MAX;
    }
    // With a 64-bit unsigned long, "-5" comes back as 2^64 - 5. Its magnitude of 5 fits, and the
    // cast keeps the low 32 bits, 2^32 - 5. "5000000000" has a magnitude above UINT_MAX and gives
    // UINT_MAX.
    const unsigned long magnitude = StartsNegative(start) ? 0UL - value : value;
    if (magnitude > UINT_MAX) {
        return UINT_MAX;
    }
    return static_cast<unsigned>(value);
}

float StringToFloat(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

bool StringToBool(const std::string& text) {
    // Only a leading decimal integer counts: "2" is true, while "0x1" and "abc" are false.
    return StringToInt(text, 10) != 0;
}

int WStringToInt(const std::wstring& text, int base) {
    return ClampToInt(std::wcstol(text.c_str(), nullptr, base));
}

float WStringToFloat(const std::wstring& text) {
    return static_cast<float>(std::wcstod(text.c_str(), nullptr));
}

bool WStringToBool(const std::wstring& text) {
    return WStringToInt(text, 10) != 0;
}

// Starts with the customary 260 characters and grows the buffer while the
// path comes back cut, so a long path never yields a wrong folder.
std::string GetProgramFolder() {
    std::vector<char> buffer(260);
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        // A length equal to the buffer size means the path was cut, so the buffer doubles. Once it
        // reaches 65536 it stops growing and the cut path is used.
        if (length < size || buffer.size() >= 65536) {
            return Internal::ProgramFolderOf(
                std::string(buffer.data(), std::min(length, size - 1)));
        }
        buffer.resize(buffer.size() * 2);
    }
}

namespace Internal {

std::string ProgramFolderOf(const std::string& programFile) {
    // "C:\Games\q.exe" gives "C:\Games". A name without a backslash comes back whole, and an empty
    // name, as when GetModuleFileNameA returns 0, gives an empty folder.
    const std::size_t separator = programFile.rfind('\\');
    return separator == std::string::npos ? programFile : programFile.substr(0, separator);
}

}  // namespace Internal

}  // namespace QuenzaEngine
