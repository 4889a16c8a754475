#pragma once
// Reading the few files the data set takes from outside its own sources: the
// fonts mkfont built, the font table and the fonts' licences.

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

// The file's bytes; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadSourceFile(const std::string& nativePath);

// The file's text.
std::string ReadSourceText(const std::string& nativePath);

}  // namespace Tools
