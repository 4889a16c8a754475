#pragma once
// Helpers for narrow strings (keys, names, paths, console variables; bytes in
// the current code page) and wide strings (texts shown to the player; UTF-16
// units): conversion, case, trimming, replacing, number formatting and
// parsing, and the program's own folder. In-place forms take the string by
// reference; the other forms return a new string.

#include <string>

namespace QuenzaEngine {

// Converts narrow text in the current code page to wide text into `out`,
// stopping at the first NUL; bytes that start no valid character are skipped.
void ConvertNarrowToWide(const std::string& text, std::wstring& out);
// Narrow text in the current code page as wide text (see ConvertNarrowToWide).
std::wstring NarrowToWide(const std::string& text);
// Converts wide text to narrow text in the current code page into `out`,
// stopping at the first NUL; characters the code page cannot hold are skipped.
void ConvertWideToNarrow(const std::wstring& text, std::string& out);
// Wide text as narrow text in the current code page (see ConvertWideToNarrow).
std::string WideToNarrow(const std::wstring& text);

// Upper-cases narrow text in place.
void MakeUpper(std::string& text);
// Lower-cases narrow text in place.
void MakeLower(std::string& text);
// Upper-cases wide text in place.
void MakeUpperW(std::wstring& text);
// Lower-cases wide text in place.
void MakeLowerW(std::wstring& text);
// An upper-cased copy of narrow text.
std::string ToUpper(const std::string& text);
// A lower-cased copy of narrow text.
std::string ToLower(const std::string& text);
// A lower-cased copy of wide text.
std::wstring ToLowerW(const std::wstring& text);

// Removes white space from the start of narrow text.
void TrimLeft(std::string& text);
// Removes white space from the end of narrow text.
void TrimRight(std::string& text);
// Removes white space from both ends of narrow text.
void Trim(std::string& text);
// Removes every leading occurrence of `c` from narrow text.
void TrimLeadingChar(std::string& text, char c);
// A copy of narrow text without white space at its end.
std::string TrimmedRight(const std::string& text);
// Removes white space from the start of wide text.
void TrimLeftW(std::wstring& text);
// Removes white space from the end of wide text.
void TrimRightW(std::wstring& text);
// A copy of wide text without white space at its start.
std::wstring TrimmedLeftW(const std::wstring& text);
// A copy of wide text without white space at its end.
std::wstring TrimmedRightW(const std::wstring& text);
// A copy of wide text without white space at either end.
std::wstring TrimmedW(const std::wstring& text);

// Replaces every occurrence of `what` by `with`, left to right; an inserted
// `with` is never searched again. An empty `what` changes nothing.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
// Removes every occurrence of `what`.
void RemoveAll(std::string& text, const std::string& what);
// Replaces every occurrence of `what` by `with` in wide text (as ReplaceAll).
void ReplaceAllW(std::wstring& text, const std::wstring& what, const std::wstring& with);
// A copy of wide text with every occurrence of `what` replaced by `with`.
std::wstring ReplacedAllW(const std::wstring& text, const std::wstring& what,
                          const std::wstring& with);
// A copy of wide text with every occurrence of `what` removed.
std::wstring RemovedAllW(const std::wstring& text, const std::wstring& what);
// Replaces every occurrence of `what`, matched without regard to case, by
// `with` (inserted as given) in wide text.
void ReplaceAllNoCaseW(std::wstring& text, const std::wstring& what, const std::wstring& with);
// A copy of wide text passed through ReplaceAllNoCaseW.
std::wstring ReplacedAllNoCaseW(const std::wstring& text, const std::wstring& what,
                                const std::wstring& with);

// Signed decimal text, zero-padded to at least `digits` digits when not 0.
std::string IntToString(int value, int digits = 0);
// Unsigned decimal text, zero-padded to at least `digits` digits when not 0.
std::string UnsignedToString(unsigned value, int digits = 0);
// Upper-case hexadecimal text without prefix, zero-padded to at least
// `digits` digits when not 0.
std::string UnsignedToHexString(unsigned value, int digits = 0);
// Fixed-point text with exactly `decimals` decimals (none and no point for 0).
std::string FloatToString(float value, int decimals);
// "1" for true, "0" for false.
std::string BoolToString(bool value);
// IntToString as wide text.
std::wstring IntToWString(int value, int digits = 0);
// UnsignedToString as wide text.
std::wstring UnsignedToWString(unsigned value, int digits = 0);
// FloatToString as wide text.
std::wstring FloatToWString(float value, int decimals);

// The integer at the start of the text (after white space) in the given base
// (0: the prefix chooses); 0 when there is none, clamped to the int range.
int StringToInt(const std::string& text, int base = 10);
// The unsigned integer at the start of the text in the given base; a negative
// number wraps to 32 bits, a number too large gives 0xFFFFFFFF.
unsigned StringToUnsigned(const std::string& text, int base = 10);
// The number at the start of the text as a float; 0 when there is none.
float StringToFloat(const std::string& text);
// Whether the decimal integer at the start of the text is not 0.
bool StringToBool(const std::string& text);
// The integer at the start of wide text (as StringToInt).
int WStringToInt(const std::wstring& text, int base = 10);
// The number at the start of wide text as a float; 0 when there is none.
float WStringToFloat(const std::wstring& text);
// Whether the decimal integer at the start of wide text is not 0.
bool WStringToBool(const std::wstring& text);

// The folder of the program file, with backslashes and no trailing backslash.
std::string GetProgramFolder();

namespace Internal {
// The part of a program file's path before its last backslash (the whole path
// when it holds none); what GetProgramFolder returns for that path.
std::string ProgramFolderOf(const std::string& programFile);
}  // namespace Internal

}  // namespace QuenzaEngine
