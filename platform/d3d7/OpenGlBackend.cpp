#include "platform/d3d7/OpenGlBackend.h"

namespace Platform::D3D7Impl {

// The OpenGL backend is not built yet: it lists no adapter.
const D3D7MachineSetup& OpenGlMachine() {
    static const D3D7MachineSetup machine;
    return machine;
}

std::unique_ptr<Renderer> MakeOpenGlRenderer() {
    return nullptr;
}

}  // namespace Platform::D3D7Impl
