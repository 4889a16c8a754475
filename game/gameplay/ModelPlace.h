#pragma once
// Where the café reads its points from models: a place is the minimum corner
// (x, y) of a model's world bounding box, a far corner its maximum corner.
// Room models are authored in absolute GUI units, so these are GUI positions.

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class Model;
class GUIWindow;
}  // namespace QuenzaEngine

namespace Mirabon {

// The minimum corner (x, y) of the model's world box.
QuenzaEngine::Vector2 PlaceOf(const QuenzaEngine::Model& model);
// The maximum corner (x, y) of the model's world box.
QuenzaEngine::Vector2 FarCornerOf(const QuenzaEngine::Model& model);
// The centre (x, y) of the model's world box.
QuenzaEngine::Vector2 CentreOf(const QuenzaEngine::Model& model);
// An absolute GUI position as a position relative to the window's parent.
QuenzaEngine::Vector2 InParentSpace(const QuenzaEngine::GUIWindow& window,
                                    const QuenzaEngine::Vector2& absolute);

}  // namespace Mirabon
