// Damaged model files, loaded as the game loads them and then animated and
// drawn for a few frames.

#include <memory>

#include "FuzzSupport.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::StartRenderServices();
    FuzzSupport::FromDiskAndPack("model.mdl", data, size, [] {
        std::unique_ptr<Model> model(
            ModelManager::GetInstance()->LoadModel("model.mdl", nullptr, ModelVisible, false));
        for (int frame = 0; frame < 3; ++frame) {
            FuzzSupport::NextFrame();
            model->Update(false);
            model->Render();
        }
    });
    return 0;
}
