#pragma once
// What a model holds to draw its surface: its own copy of a shader
// description bound to the shared Shader of that description, with one frame
// player per stage that animates this user's textures on its own clock.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/ShaderDescriptor.h"

namespace QuenzaEngine {

class Shader;

class ShaderUser : public ShaderDescriptor {
public:
    // Copies the description, binds to the shader (one more reference) and
    // starts a repeating frame player per stage, at a random frame for stages
    // that ask for it.
    ShaderUser(Shader* shader, const ShaderDescriptor& description);
    // Deletes the frame players and drops the reference to the shader,
    // deleting the shader when this user was its last.
    ~ShaderUser() override;
    ShaderUser(const ShaderUser&) = delete;
    ShaderUser& operator=(const ShaderUser&) = delete;

    // Applies this user's blending, textures and transforms to the render system.
    void Apply() const;
    // Advances the texture animation by the frame time: picks each animated
    // stage's current frame, or its atlas cell's texture transform.
    void Update();

    // The shared shader.
    Shader* GetShader() const { return shader; }
    // The frame player of a stage in use.
    const AnimationControl& GetControl(std::uint32_t stage) const { return *controls[stage]; }
    // The frame player of a stage in use, for owners that pick its frame.
    AnimationControl& GetControl(std::uint32_t stage) { return *controls[stage]; }

private:
    void ShowAtlasCell(ShaderStage& stage, std::uint32_t frame);

    Shader* shader;
    std::vector<std::unique_ptr<AnimationControl>> controls;
};

}  // namespace QuenzaEngine
