#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Plane.h"

namespace QuenzaEngine {

struct BoundingVolume;

// The six planes of a camera's clip volume, with the inside on each plane's positive side.
class Frustum {
public:
    // Six default planes.
    Frustum() = default;
    virtual ~Frustum() = default;
    Frustum(const Frustum&) = default;
    Frustum& operator=(const Frustum&) = default;

    // Rebuilds the planes from the camera's matrices in the device layout (points as row
    // vectors): the clip volume -w <= x, y, z <= w of view x projection.
    void SetFromMatrix(const Matrix4& projection, const Matrix4& view);
    // Whether the volume's sphere reaches inside every plane; a sphere of radius below
    // 0.001 is never visible.
    bool IsVisible(const BoundingVolume& volume) const;

private:
    Plane planes[6];
};

}  // namespace QuenzaEngine
