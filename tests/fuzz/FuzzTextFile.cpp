// Damaged text files in every encoding the reader detects: lines narrow and
// wide, with and without comments, as words, and the whole text at once.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTextual.h"

using namespace QuenzaEngine;

// Serves the input as "data\text.txt", loose and then packed, and reads it five ways, each through
// a freshly opened textual file given TextEncodingAnsi. The five ways are narrow lines with both
// flags false, then both true; wide lines with only the first flag, then only the second; and
// finally ReadAll into a wide string, whose flag is true because way 4 is even. Line reading stops
// when ReadLine returns false or after 10000 lines. In the ReadAll pass, "more" stays false, so
// that loop ends after one call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::FromDiskAndPack("text.txt", data, size, [] {
        for (int way = 0; way < 5; ++way) {
            std::unique_ptr<FileTextual> file(
                FileManager::GetInstance()->OpenFileTextual("data\\text.txt", 0, TextEncodingAnsi));
            std::string narrow;
            std::wstring wide;
            for (int line = 0; line < 10000; ++line) {
                bool more = false;
                switch (way) {
                    case 0:
                        more = file->ReadLine(narrow, false, false);
                        break;
                    case 1:
                        more = file->ReadLine(narrow, true, true);
                        break;
                    case 2:
                        more = file->ReadLine(wide, true, false);
                        break;
                    case 3:
                        more = file->ReadLine(wide, false, true);
                        break;
                    default:
                        file->ReadAll(wide, way % 2 == 0);
                        break;
                }
                if (!more) {
                    break;
                }
            }
        }
    });
    return 0;
}
