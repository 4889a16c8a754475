#pragma once
// One resource queued in a data keeper, to be created by its staged loading:
// the kind, the name to register it under and what its manager needs to make it.

#include <memory>
#include <string>

#include "engine/graphics/ShaderDescriptor.h"

namespace GameTools {

// The kinds of a queued resource.
enum PendingKind : int {
    PendingShaderUser = 0,
    PendingModel = 1,
    PendingParticleSystem = 2,
};

struct PendingResource {
    int kind = PendingShaderUser;
    // The full name it will be registered under.
    std::string name;
    // Passed to the manager that creates it: its textures may drop their
    // surfaces while unused.
    bool temporaryTextures = false;
    // The created object goes to the keeper's unnamed list.
    bool unnamed = false;
    // Shader users only: the description to build the user from.
    std::unique_ptr<QuenzaEngine::ShaderDescriptor> descriptor;
    // Models and particle systems: the file below the data folder.
    std::string fileName;
    // Models only: built with coloured vertices.
    bool colorVertices = false;
    // Models only: whether the speed below replaces the file's own.
    bool hasAnimationSpeed = false;
    float animationSpeed = 0.0f;
};

}  // namespace GameTools
