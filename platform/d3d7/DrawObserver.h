#pragma once
// A watcher of what the OpenGL backend draws: each draw with the state it was
// drawn with, and each present. Benchmarks use it to replay a frame's
// geometry elsewhere; nothing is watched while none is set.

#include <cstddef>

#include "platform/d3d7/Renderer.h"

namespace Platform::D3D7Impl {

class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    // A draw was made with the state (its memory is still the caller's; it
    // reaches OpenGL later, in a batch).
    virtual void Drawn(const DeviceState& state, const DrawCall& call) = 0;
    // A batch of `draws` draws went to OpenGL as one draw call.
    virtual void Sent(std::size_t /*draws*/) {}
    // A back buffer was shown.
    virtual void Presented() = 0;
};

// The watcher, or null.
extern DrawObserver* drawObserver;

}  // namespace Platform::D3D7Impl
