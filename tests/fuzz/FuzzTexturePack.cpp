// Damaged texture packs: the bytes as "data\house\textures\texture_pack.tpf"
// beside two small page pictures, read by the pack; a pack that loads makes
// a window of every picture it holds, plain and mirrored, and asks for one
// name it does not hold, which ends the call with the pack's fatal error.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/GUIManager.h"
#include "game/gameplay/TexturePack.h"
#include "tools/common/ImageWriters.h"

namespace {

const FuzzSupport::Files& Pages() {
    static const FuzzSupport::Files pages = [] {
        FuzzSupport::Files files;
        const Tools::Picture picture{8, 4, 3, FuzzSupport::Bytes(8 * 4 * 3, 120)};
        for (const char* page : {"0", "1"}) {
            const std::string base = std::string("house\\textures\\texture_pack_") + page;
            files.push_back({base + "_diffuse.bmp", Tools::EncodeBMP(picture)});
            files.push_back({base + "_opacity.bmp", Tools::EncodeBMP(picture)});
        }
        return files;
    }();
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::StartGUIServices();
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    FuzzSupport::FromDiskAndPack(
        "house\\textures\\texture_pack.tpf", data, size,
        [gui] {
            Mirabon::TexturePack pack("house\\textures", true);
            std::vector<std::string> names;
            for (const auto& entry : pack.pictures) {
                names.push_back(entry.first);
            }
            for (const std::string& name : names) {
                for (bool mirrored : {false, true}) {
                    gui->RemoveWindow(pack.CreateWindow(name, mirrored ? 2 : 0, {10, 20}, {1, 0.5f},
                                                        nullptr, mirrored));
                }
            }
            pack.CreateWindow("NOT IN ANY PACK", 2, {0, 0}, {1, 1}, nullptr, false);
        },
        Pages());
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
