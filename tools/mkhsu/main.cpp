// mkhsu: writes a house-upgrades file from a list of its records.
//
//   mkhsu LIST OUTPUT.hsu
//
// LIST holds one record per line: "KEY TEXTURE X Y" (the key, the picture of
// the house's texture pack, the place in GUI units); '#' starts a comment line.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/common/HouseUpgradesWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkhsu LIST OUTPUT.hsu\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            throw std::runtime_error(std::string("cannot read \"") + argv[1] + "\"");
        }
        const std::string list((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const auto records = Tools::ParseHouseUpgradeList(list);
        const auto bytes = Tools::EncodeHouseUpgrades(records);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error(std::string("cannot write \"") + argv[2] + "\"");
        }
        std::printf("%s: %zu records\n", argv[2], records.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkhsu: %s: %s\n", argv[1], error.what());
        return 1;
    }
}
