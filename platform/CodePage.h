#pragma once
// Stand-in for the C run-time's locale and multibyte code page. Narrow text is
// read and written in one code page at a time: 0 (the "C" locale, bytes map one
// to one onto U+0000..U+00FF), 1250, 1251, 1252 (single-byte tables) or 932
// (Shift-JIS, double-byte). Wide characters are UTF-16 units; no conversion
// here produces a value above 0xFFFF.
//
// Wide case conversion and white space follow Unicode (the C library's
// LC_CTYPE is set to "C.UTF-8" once, falling back to "C"); narrow case and
// white space stay ASCII.

#include <cstddef>
#include <string>

namespace Platform {

// Code page of the "C" locale: bytes 0x00..0xFF are U+0000..U+00FF.
constexpr unsigned CODE_PAGE_C = 0;

// Chooses the code page of a locale by name, as setlocale does for character
// handling ("C" gives 0; "english", "german", "french", "italian" and
// "spanish" 1252; "russian" 1251; "czech" 1250; "japanese" 932; case is
// ignored).
// Returns false and changes nothing for a name it does not know.
bool SetLocale(const std::string& name);

// Makes the given code page current; returns false and changes nothing when
// the code page is not supported.
bool SetCodePage(unsigned codePage);

// The current code page (0 for the "C" locale).
unsigned GetCodePage();

// The most bytes one character takes in the current code page (2 for 932, else 1).
int MaxCharBytes();

// Converts the character at the start of `bytes` (at most `count` of them are
// read): 0 for a NUL byte, -1 when no valid character starts there, else the
// number of bytes used. Stores the character in `out` unless `out` is null.
int MultiByteToChar(wchar_t* out, const char* bytes, std::size_t count);

// Converts one wide character into `out` (room for MaxCharBytes() bytes):
// the number of bytes written, or -1 when the current code page cannot hold
// the character. A null `out` returns 0 (no shift states).
int CharToMultiByte(char* out, wchar_t ch);

// Upper-cases a wide character (Unicode case rules).
wchar_t ToUpperWide(wchar_t ch);

// Lower-cases a wide character (Unicode case rules).
wchar_t ToLowerWide(wchar_t ch);

// Whether a wide character is white space (Unicode rules).
bool IsSpaceWide(wchar_t ch);

// Upper-cases a byte (ASCII letters only).
char ToUpperNarrow(char ch);

// Lower-cases a byte (ASCII letters only).
char ToLowerNarrow(char ch);

// Whether a byte is ASCII white space (blank, tab, line feed, vertical tab,
// form feed, carriage return).
bool IsSpaceNarrow(char ch);

}  // namespace Platform
