#pragma once
// The rules that turn a surface description into the surfaces to make.

#include <string>
#include <vector>

#include "platform/d3d7/D3D7Backend.h"
#include "platform/d3d7/Surface7.h"

namespace Platform::D3D7Impl {

// What the DirectDraw object knows when a surface is asked for.
struct SurfaceContext {
    const D3D7AdapterSetup& adapter;
    D3D7DisplayMode mode;
    bool exclusive = false;
    bool primaryExists = false;
};

// The surface asked for and the ones it carries, each attached to the one
// before it: the back buffer of a flip chain or the lower levels of a mip map.
struct SurfacePlan {
    SurfaceShape surface;
    std::vector<SurfaceShape> carried;
    bool primary = false;
};

// Checks a description (caps given, dwSize right) and plans its surfaces; the
// DirectDraw error when they cannot be made.
HRESULT PlanSurface(const DDSURFACEDESC2& description, const SurfaceContext& context,
                    SurfacePlan& plan);
// A short text of a description for the call log.
std::string DescribeRequest(const DDSURFACEDESC2* description);

}  // namespace Platform::D3D7Impl
