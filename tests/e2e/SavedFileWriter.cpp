/*
 * Builds saved-file bytes for the end-to-end checks. Every writer appends to one body buffer, and
 * File copies that body behind a freshly built 13-byte header, so the body is filled first and
 * File is called last.
 */
#include "tests/e2e/SavedFileWriter.h"

#include <cstring>

namespace Mirabon::EndToEnd {

void SavedFileWriter::U32(std::uint32_t value) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) {
        body.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void SavedFileWriter::F32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void SavedFileWriter::Wide(const std::string& text) {
    U8(static_cast<std::uint8_t>(text.size() + 1));
    for (char c : text) {
        U8(static_cast<std::uint8_t>(c));
        U8(0);
    }
    U8(0);
    U8(0);
}

void SavedFileWriter::Narrow(const std::string& text) {
    U8(static_cast<std::uint8_t>(text.size() + 1));
    for (char c : text) {
        U8(static_cast<std::uint8_t>(c));
    }
    U8(0);
}

Bytes SavedFileWriter::File(const char (&magic)[6], std::uint32_t version) const {
    SavedFileWriter header;
    // The length counts the header too: 4 length bytes, 5 magic bytes and 4 version bytes make 13.
    header.U32(static_cast<std::uint32_t>(13 + body.size()));
    for (int i = 0; i < 5; ++i) {
        header.U8(static_cast<std::uint8_t>(magic[i]));
    }
    header.U32(version);
    Bytes file = header.body;
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace Mirabon::EndToEnd
