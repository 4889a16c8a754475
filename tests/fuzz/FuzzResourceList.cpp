// Damaged resource lists: read by the data keeper, then everything they name
// loaded at once.

#include "FuzzSupport.h"
#include "gametools/DataKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::StartRenderServices();
    FuzzSupport::FromDiskAndPack("lists\\resources.xml", data, size, [] {
        GameTools::DataKeeper keeper("en");
        keeper.LoadResources("data\\lists\\resources.xml", false);
        keeper.LoadAll();
    });
    return 0;
}
