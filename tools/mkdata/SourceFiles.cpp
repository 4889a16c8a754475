/*
 * Reads a whole file in binary mode into a byte vector, or into a string made from those same
 * bytes with no newline or encoding conversion.
 */
#include "tools/mkdata/SourceFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Tools {

std::vector<std::uint8_t> ReadSourceFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read \"" + nativePath + "\"");
    }
    // The istreambuf_iterator pair copies every byte up to the end of the file unformatted, so
    // blanks and zero bytes are kept.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

std::string ReadSourceText(const std::string& nativePath) {
    const std::vector<std::uint8_t> bytes = ReadSourceFile(nativePath);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace Tools
