#include "engine/graphics/ShaderUser.h"

#include <algorithm>

#include "engine/graphics/Shader.h"

namespace QuenzaEngine {

ShaderUser::ShaderUser(Shader* shader, const ShaderDescriptor& description)
    : ShaderDescriptor(description), shader(shader) {
    for (std::uint32_t i = 0; i < stageCount; ++i) {
        const ShaderStage& stage = stages[i];
        // The extra wrap step makes a looping animation show its last frame
        // for a whole frame time before it starts again.
        auto control = std::make_unique<AnimationControl>(1, std::max(stage.frameCount, 1u));
        control->repeat = true;
        control->speed = stage.speed;
        // A new control already stands at position 0.
        if ((stage.stageFlags & StageRandomStart) != 0) {
            control->RandomizeStart();
        }
        control->Play();
        controls.push_back(std::move(control));
    }
    shader->AddReference();
}

ShaderUser::~ShaderUser() {
    controls.clear();
    if (shader->DropReference() <= 0) {
        delete shader;
    }
}

void ShaderUser::Apply() const {
    shader->Apply(*this);
}

void ShaderUser::Update() {
    for (std::uint32_t i = 0; i < stageCount; ++i) {
        ShaderStage& stage = stages[i];
        if (stage.animationKind == ShaderAnimationStatic) {
            stage.currentFrame = 0;
            continue;
        }
        controls[i]->Update();
        const std::uint32_t frame = controls[i]->GetFrameA();
        if (stage.animationKind == ShaderAnimationAtlas) {
            ShowAtlasCell(stage, frame);
        } else if (HasFilesPerFrame(stage.animationKind)) {
            stage.currentFrame = frame;
        }
    }
}

// The texture window of the cell is shrunk by 0.1 % and inset by 0.05 % of a
// cell on each side, so that neighbouring cells never bleed in. Rows count
// from v = 0: frame 0 is the first cell of the top row (the one ending at v = 1).
void ShaderUser::ShowAtlasCell(ShaderStage& stage, std::uint32_t frame) {
    const std::uint32_t columns = std::max(stage.columns, 1u);
    const std::uint32_t rows = std::max(stage.rows, 1u);
    const std::uint32_t column = frame % columns;
    const std::uint32_t row = rows - frame / columns - 1;
    constexpr float e = 0.001f;
    constexpr float k = 1.0f - e;
    stage.scaleU = k * (1.0f / static_cast<float>(columns));
    stage.scaleV = k * (1.0f / static_cast<float>(rows));
    stage.offsetU = stage.scaleU * (static_cast<float>(column) + e * 0.5f) / k;
    stage.offsetV = stage.scaleV * (static_cast<float>(row) + e * 0.5f) / k;
    // The atlas is the stage's only texture.
    stage.currentFrame = 0;
}

}  // namespace QuenzaEngine
