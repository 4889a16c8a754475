#pragma once
// A texture of the Direct3D 7 render system: it owns one DirectDraw texture
// surface. Implementations register with RenderSystem_D3D7 when constructed
// and unregister when destroyed, so that a device reset reaches their surfaces.

#include "engine/render/Texture2D.h"
#include "platform/d3d7/DDraw.h"

namespace QuenzaEngine {

class Texture2D_D3D7 : public Texture2D {
public:
    // Makes the surface when there is none.
    virtual void CreateSurface() = 0;
    // The surface, made first when there is none (null when it cannot be made).
    virtual IDirectDrawSurface7* GetSurface() = 0;

protected:
    using Texture2D::Texture2D;
};

}  // namespace QuenzaEngine
