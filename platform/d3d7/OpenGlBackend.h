#pragma once
// The OpenGL backend's machine and renderer.

#include <memory>

#include "platform/d3d7/D3D7Backend.h"
#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

// What this machine offers through OpenGL (probed once, on first use).
const D3D7MachineSetup& OpenGlMachine();
// A renderer for a new DirectDraw object; it makes its context when a device is created.
std::unique_ptr<Renderer> MakeOpenGlRenderer();

}  // namespace Platform::D3D7Impl
