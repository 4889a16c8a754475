// Damaged pack files: the index read when the file manager opens the pack
// folder (the pack held in memory and read from disk), then look-ups and
// every listed entry opened and read.

#include <algorithm>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Start();
    FuzzSupport::WriteGameFile("data/damaged.pak", data, size);
    for (std::uint32_t memoryLimit : {0u, 16u << 20}) {
        try {
            FileManager files(FuzzSupport::GameFolder(), true, "data", memoryLimit);
            std::vector<std::string> names;
            files.GetFileList("data", "*.*", names);
            files.FileExists("data\\a.txt");
            for (const std::string& name : names) {
                std::unique_ptr<FileBinary> file(
                    files.OpenFileBinary("data\\" + name, false, 1u << 20));
                std::vector<std::uint8_t> bytes(std::min<std::uint32_t>(file->GetSize(), 1u << 16));
                file->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            }
        } catch (const Error&) {
        }
        MessageManager::GetInstance()->ClearLogRecords();
    }
    return 0;
}
