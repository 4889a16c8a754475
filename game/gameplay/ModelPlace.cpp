/*
 * Reads 2D points from a model's world bounding box, dropping z. Also turns an absolute GUI point
 * into one measured from a window's origin. The functions keep no state.
 */
#include "game/gameplay/ModelPlace.h"

#include "engine/graphics/Model.h"
#include "engine/gui/GUIWindow.h"

namespace Mirabon {

using QuenzaEngine::Vector2;

Vector2 PlaceOf(const QuenzaEngine::Model& model) {
    const QuenzaEngine::BoundingVolume& box = model.GetBoundingVolume();
    return Vector2(box.worldMinimum.x, box.worldMinimum.y);
}

Vector2 FarCornerOf(const QuenzaEngine::Model& model) {
    const QuenzaEngine::BoundingVolume& box = model.GetBoundingVolume();
    return Vector2(box.worldMaximum.x, box.worldMaximum.y);
}

Vector2 CentreOf(const QuenzaEngine::Model& model) {
    const QuenzaEngine::BoundingVolume& box = model.GetBoundingVolume();
    return Vector2(box.centre.x, box.centre.y);
}

Vector2 InParentSpace(const QuenzaEngine::GUIWindow& window, const Vector2& absolute) {
    const Vector2 origin = window.GetOrigin();
    // An absolute point (120, 80) with origin (100, 50) gives (20, 30).
    return Vector2(absolute.x - origin.x, absolute.y - origin.y);
}

}  // namespace Mirabon
