/*
 * Turns house-upgrade records into file bytes and reads those records from a text list.
 * EncodeHouseUpgrades writes the versioned header with 0 as its first field, the record count, and
 * for each record its key, texture, x, y and two zero floats. It then writes the final size at
 * offset 0 over that 0. ParseHouseUpgradeList keeps the list's order and throws on the first
 * malformed line.
 */
#include "tools/common/HouseUpgradesWriter.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

std::vector<std::uint8_t> EncodeHouseUpgrades(const std::vector<HouseUpgradeRecord>& records) {
    QuenzaEngine::ByteWriter out;
    WriteVersionedHeader(out, {0, "HSUMB", 100});
    out.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const HouseUpgradeRecord& record : records) {
        out.WriteString(record.key);
        out.WriteString(record.texture);
        out.WriteFloat(record.x);
        out.WriteFloat(record.y);
        out.WriteFloat(0.0f);
        out.WriteFloat(0.0f);
    }
    out.StoreAt(0, static_cast<std::uint32_t>(out.GetSize()));
    return out.TakeBytes();
}

std::vector<HouseUpgradeRecord> ParseHouseUpgradeList(const std::string& text) {
    std::vector<HouseUpgradeRecord> records;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Only a '#' in the first column starts a comment. "  # note" is not skipped: '#' and
        // 'note' are read as key and texture, no number follows, and the line is refused.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        HouseUpgradeRecord record;
        std::string rest;
        // A missing or non-numeric X or Y fails the extraction, and so does any token after Y, so
        // "a b 1 2 3" is refused. number also counts skipped lines, so the message gives the
        // text's own line.
        if (!(fields >> record.key >> record.texture >> record.x >> record.y) || (fields >> rest)) {
            throw std::runtime_error("line " + std::to_string(number) +
                                     ": expected \"KEY TEXTURE X Y\", found \"" + line + "\"");
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace Tools
