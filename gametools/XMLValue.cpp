/*
 * Stores one text value in narrow or wide form and builds the other form only when it is first
 * asked for, keeping it afterwards; form records which strings are current. Numeric getters parse
 * whichever string is current without converting it, reading the wide one only when form is
 * WideOnly. Several numbers in one value are read by splitting the text into runs of alphanumeric
 * characters, '+', '-' and '.', so "1, 0.5 0" holds three numbers.
 */
#include "gametools/XMLValue.h"

#include "engine/core/Strings.h"
#include "gametools/CharacterClasses.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// Narrow bytes are classified as the wide characters of the same number.
wchar_t AsWide(char ch) {
    return static_cast<wchar_t>(static_cast<unsigned char>(ch));
}
wchar_t AsWide(wchar_t ch) {
    return ch;
}

template <class Char>
bool IsNumberChar(Char unit) {
    const wchar_t ch = AsWide(unit);
    return IsAlphaNumericChar(ch) || ch == L'+' || ch == L'-' || ch == L'.';
}

// Calls token(piece) for each maximal run of number characters, in order,
// while it returns true.
template <class String, class Token>
void ForEachToken(const String& text, Token token) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsNumberChar(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && IsNumberChar(text[i])) {
            ++i;
        }
        if (i > start && !token(text.substr(start, i - start))) {
            return;
        }
    }
}

float ToFloat(const std::string& text) {
    return StringToFloat(text);
}
float ToFloat(const std::wstring& text) {
    return WStringToFloat(text);
}
int ToInt(const std::string& text) {
    return StringToInt(text, 10);
}
int ToInt(const std::wstring& text) {
    return WStringToInt(text, 10);
}

}  // namespace

XMLValue::XMLValue(const std::wstring& text) {
    SetWString(text);
}

// Setting either form makes the other stale, which form records until the next conversion.
void XMLValue::SetString(const std::string& text) {
    narrow = text;
    form = NarrowOnly;
}

void XMLValue::SetWString(const std::wstring& text) {
    wide = text;
    form = WideOnly;
}

const std::string& XMLValue::GetString() const {
    if (form == WideOnly) {
        // The conversion fills the cached string inside a const getter; form Both then stops it
        // from being repeated until a setter runs.
        ConvertWideToNarrow(wide, narrow);
        form = Both;
    }
    return narrow;
}

const std::wstring& XMLValue::GetWString() const {
    if (form == NarrowOnly) {
        ConvertNarrowToWide(narrow, wide);
        form = Both;
    }
    return wide;
}

float XMLValue::GetFloat() const {
    return form == WideOnly ? ToFloat(wide) : ToFloat(narrow);
}

int XMLValue::GetInt() const {
    return form == WideOnly ? ToInt(wide) : ToInt(narrow);
}

bool XMLValue::GetBool() const {
    return GetInt() != 0;
}

template <class Convert>
void XMLValue::ReadNumbers(unsigned count, Convert convert) const {
    // Without this guard, store would convert the first token into index 0 before testing the
    // count.
    if (count == 0) {
        return;
    }
    unsigned index = 0;
    // store returns false once count values are written, which stops ForEachToken; with fewer
    // tokens, the remaining outputs keep what the caller put there.
    auto store = [&](const auto& token) {
        convert(index, token);
        return ++index < count;
    };
    if (form == WideOnly) {
        ForEachToken(wide, store);
    } else {
        ForEachToken(narrow, store);
    }
}

void XMLValue::GetFloats(float* out, unsigned count) const {
    ReadNumbers(count, [out](unsigned i, const auto& token) { out[i] = ToFloat(token); });
}

void XMLValue::GetInts(int* out, unsigned count) const {
    ReadNumbers(count, [out](unsigned i, const auto& token) { out[i] = ToInt(token); });
}

Color XMLValue::GetFloat4() const {
    // Example: "1, 0.5 0" gives the tokens "1", "0.5" and "0", so the colour is (1, 0.5, 0, 0);
    // the zero start fills what the text lacks.
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GetFloats(values, 4);
    return Color(values[0], values[1], values[2], values[3]);
}

Vector2 XMLValue::GetFloat2() const {
    float values[2] = {0.0f, 0.0f};
    GetFloats(values, 2);
    return Vector2(values[0], values[1]);
}

std::pair<int, int> XMLValue::GetInt2() const {
    int values[2] = {0, 0};
    GetInts(values, 2);
    return {values[0], values[1]};
}

}  // namespace GameTools
