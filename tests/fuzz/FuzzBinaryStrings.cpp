// Damaged binary strings: narrow, wide and string lists read in turn from a
// file held in memory until the bytes run out.

#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Start();
    auto* block = new std::uint8_t[size == 0 ? 1 : size];
    if (size > 0) {
        std::memcpy(block, data, size);
    }
    FileBinary file("strings.bin", 0, 0, static_cast<std::uint32_t>(size), block, true);
    try {
        for (int round = 0; round < 64 && file.GetPosition() < file.GetSize(); ++round) {
            std::string narrow;
            std::wstring wide;
            std::vector<std::string> list;
            switch (round % 3) {
                case 0:
                    file.ReadString(narrow);
                    break;
                case 1:
                    file.ReadWString(wide);
                    break;
                default:
                    file.ReadStringVector(list);
                    break;
            }
        }
    } catch (const Error&) {
    }
    return 0;
}
