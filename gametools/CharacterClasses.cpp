#include "gametools/CharacterClasses.h"

#include <cwctype>

#include "platform/CodePage.h"

namespace GameTools {

namespace {

// The platform layer chooses the C library's wide character classes on its
// first wide call; asking it once makes the classes below follow Unicode.
void EnsureWideClasses() {
    static const bool ready = Platform::IsSpaceWide(L' ');
    (void)ready;
}

bool IsSurrogate(wchar_t ch) {
    return ch >= 0xD800 && ch <= 0xDFFF;
}

}  // namespace

bool IsGraphicChar(wchar_t ch) {
    EnsureWideClasses();
    return IsSurrogate(ch) || std::iswgraph(static_cast<std::wint_t>(ch)) != 0;
}

bool IsAlphaNumericChar(wchar_t ch) {
    EnsureWideClasses();
    return std::iswalnum(static_cast<std::wint_t>(ch)) != 0;
}

}  // namespace GameTools
