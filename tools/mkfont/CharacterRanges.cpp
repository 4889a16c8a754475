/*
 * Turns a comma-separated list of hexadecimal codes and dash ranges into a sorted vector of
 * characters with no duplicates. ParseCharacterRanges cuts the list at each comma and hands each
 * side of a dash to ParseCode. It gathers every code of every range in a set, so overlapping items
 * merge. Any bad item stops the parse through Reject, which throws with the whole list and the
 * offending item quoted.
 */
#include "tools/mkfont/CharacterRanges.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

namespace Tools {

namespace {

constexpr unsigned long kLastCode = 0xFFFF;

[[noreturn]] void Reject(const std::string& ranges, const std::string& item,
                         const std::string& reason) {
    throw std::runtime_error("bad character ranges \"" + ranges + "\": \"" + item + "\" " + reason);
}

// One code: hexadecimal digits only, up to FFFF.
char32_t ParseCode(const std::string& ranges, const std::string& item, const std::string& text) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    // from_chars accepts no sign and no "0x" prefix, so "+20" or "0x20" stops early and is
    // rejected here.
    if (text.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        Reject(ranges, item, "is no hexadecimal code or range of codes");
    }
    // An overflowing item such as "10000000000000000" gets this message, not the one above.
    if (error == std::errc::result_out_of_range || value > kLastCode) {
        Reject(ranges, item, "goes beyond FFFF");
    }
    return static_cast<char32_t>(value);
}

}  // namespace

std::vector<char32_t> ParseCharacterRanges(const std::string& ranges) {
    std::set<char32_t> codes;
    std::size_t start = 0;
    // Using <= lets the loop run once past a trailing comma, so "20," ends in an empty item and is
    // rejected, as is an empty list.
    while (start <= ranges.size()) {
        // When no comma is left, find gives npos and min turns it into the end of the string, so
        // start becomes size + 1 and the loop stops.
        const std::size_t comma = std::min(ranges.find(',', start), ranges.size());
        const std::string item = ranges.substr(start, comma - start);
        if (item.empty()) {
            Reject(ranges, item, "is an empty item");
        }
        // Only the first dash splits the item: in "20-30-40" the end text is "30-40", which
        // ParseCode rejects.
        const std::size_t dash = item.find('-');
        const char32_t first = ParseCode(ranges, item, item.substr(0, dash));
        const char32_t last =
            dash == std::string::npos ? first : ParseCode(ranges, item, item.substr(dash + 1));
        if (last < first) {
            Reject(ranges, item, "ends before it starts");
        }
        for (char32_t c = first; c <= last; ++c) {
            codes.insert(c);
        }
        start = comma + 1;
    }
    return std::vector<char32_t>(codes.begin(), codes.end());
}

}  // namespace Tools
