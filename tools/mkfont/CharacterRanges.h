#pragma once
// mkfont's list of characters: hexadecimal codes and ranges of them, joined
// by commas ("20-7E,A0-FF,401").

#include <string>
#include <vector>

namespace Tools {

// The characters the list names, in code order, each once. Throws
// std::runtime_error naming the list, the item and what is wrong with it on
// an empty item, anything but hexadecimal digits in a code, a code above FFFF
// or a range whose end comes before its start.
std::vector<char32_t> ParseCharacterRanges(const std::string& ranges);

}  // namespace Tools
