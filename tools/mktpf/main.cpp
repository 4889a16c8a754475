// mktpf: packs the pictures of a folder into a texture pack: pages of at most
// 1024 x 1024 pixels ("texture_pack_<i>_diffuse.jpg" and "_opacity.jpg") and
// their description "texture_pack.tpf", written into the output folder.
//
//   mktpf FOLDER OUT

#include <cstdio>
#include <exception>

#include "engine/core/MessageManager.h"
#include "tools/mktpf/TexturePackBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mktpf FOLDER OUT\n");
        return 2;
    }
    // The log keeps the picture readers' reasons in memory for the messages.
    QuenzaEngine::MessageManager log("mktpf", false, false, "", "");
    QuenzaEngine::MessageManager::GetInstance(&log);
    try {
        const Tools::TexturePackSummary summary = Tools::BuildTexturePack(argv[1], argv[2]);
        std::printf("%s: %u pictures on %u pages\n", argv[2], summary.pictures, summary.pages);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mktpf: %s\n", error.what());
        QuenzaEngine::MessageManager::ClearInstance();
        return 1;
    }
    QuenzaEngine::MessageManager::ClearInstance();
    return 0;
}
