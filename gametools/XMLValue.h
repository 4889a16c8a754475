#pragma once
// The text of an XML attribute or element, kept in narrow and wide form. Only
// the form that was set last is current; the other one is rebuilt from it on
// the first request.

#include <string>
#include <utility>

#include "engine/core/MathTypes.h"

namespace GameTools {

class XMLValue {
public:
    // Both texts empty.
    XMLValue() = default;
    // Holds the wide text.
    explicit XMLValue(const std::wstring& text);
    virtual ~XMLValue() = default;
    XMLValue(const XMLValue&) = default;
    XMLValue& operator=(const XMLValue&) = default;

    // Stores narrow text; the wide text is stale from now on.
    void SetString(const std::string& text);
    // Stores wide text; the narrow text is stale from now on.
    void SetWString(const std::wstring& text);
    // The text in narrow form (converted in the current code page when stale).
    const std::string& GetString() const;
    // The text in wide form (converted from the current code page when stale).
    const std::wstring& GetWString() const;

    // The text read as a decimal number with a fraction (0 when none starts it).
    float GetFloat() const;
    // The text read as a decimal integer (0 when none starts it).
    int GetInt() const;
    // Whether the text reads as a non-zero integer.
    bool GetBool() const;
    // Reads up to count numbers, one per run of letters, digits, signs and
    // points; entries without a number in the text keep their contents.
    void GetFloats(float* out, unsigned count) const;
    // Reads up to count integers the same way.
    void GetInts(int* out, unsigned count) const;
    // Four numbers, missing ones 0 (colours).
    QuenzaEngine::Color GetFloat4() const;
    // Two numbers, missing ones 0 (positions and sizes).
    QuenzaEngine::Vector2 GetFloat2() const;
    // Two integers, missing ones 0.
    std::pair<int, int> GetInt2() const;

private:
    // Which text is current.
    enum Form : int { NarrowOnly = 0, WideOnly = 1, Both = 2 };

    template <class Convert>
    void ReadNumbers(unsigned count, Convert convert) const;

    mutable int form = Both;
    mutable std::string narrow;
    mutable std::wstring wide;
};

}  // namespace GameTools
