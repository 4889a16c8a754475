/*
 * A light keeps only its device slot; Refresh does nothing here.
 */
#include "engine/render/Light.h"

namespace QuenzaEngine {

Light::Light(int lightIndex) : lightIndex(lightIndex) {}

Light::~Light() = default;

void Light::Refresh() {}

}  // namespace QuenzaEngine
