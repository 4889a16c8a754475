#pragma once
// The saved files' layouts written afresh for the whole-game checks, apart
// from the game's own writers: little-endian numbers, wide strings (a count
// byte of characters plus one, then UTF-16LE units ending in 0), narrow
// strings (the same count, then bytes ending in 0), and the 13-byte versioned
// header (total length, five-character magic, version) put in front.

#include <cstdint>
#include <string>
#include <vector>

namespace Mirabon::EndToEnd {

using Bytes = std::vector<std::uint8_t>;

class SavedFileWriter {
public:
    void U8(std::uint8_t value) { body.push_back(value); }
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value);
    // ASCII text as a wide string.
    void Wide(const std::string& text);
    void Narrow(const std::string& text);

    // The header, then the body.
    Bytes File(const char (&magic)[6], std::uint32_t version) const;

private:
    Bytes body;
};

}  // namespace Mirabon::EndToEnd
