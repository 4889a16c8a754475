// Damaged level catalogues: the bytes as "data\levels\levels.xml", read by
// the level manager, then walked from the first level to the last.

#include <memory>

#include "FuzzSupport.h"
#include "framework/LevelManagerBase.h"

using namespace GameFramework;

namespace {

class Levels : public LevelManagerBase {
public:
    StageRecord* CreateStage() override { return new StageRecord(); }
    LevelRecord* CreateLevel() override { return new LevelRecord(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::FromDiskAndPack("levels\\levels.xml", data, size, [] {
        Levels levels;
        levels.Load();
        LevelPair pair;
        for (int step = 0; step < 100000 && !levels.IsLastLevel(pair); ++step) {
            const LevelPair next = levels.GetNextLevel(pair);
            if (next == pair) {
                break;
            }
            pair = next;
        }
        levels.GetLevel(pair.stage, pair.level);
        levels.GetStage(pair.stage);
    });
    return 0;
}
