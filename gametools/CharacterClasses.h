#pragma once
// Wide character classes shared by the XML reader: which characters are
// printed (graphic) and which are letters or digits.

namespace GameTools {

// Whether the character is printed (not white space or a control character).
// Halves of a UTF-16 surrogate pair count as printed.
bool IsGraphicChar(wchar_t ch);

// Whether the character is a letter or a digit.
bool IsAlphaNumericChar(wchar_t ch);

}  // namespace GameTools
