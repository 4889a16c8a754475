/*
 * Keeps the listener's place and orientation for the device layer. The base refresh does nothing,
 * and its device pause always reports false.
 */
#include "engine/sound/SoundSystem.h"

namespace QuenzaEngine {

SoundSystem::SoundSystem(bool use3D) : use3D(use3D) {}

SoundSystem::~SoundSystem() = default;

void SoundSystem::Refresh() {}

bool SoundSystem::PauseDevice(bool) {
    return false;
}

void SoundSystem::SetListenerPosition(const Vector3& position) {
    listenerPosition = position;
}

void SoundSystem::SetListenerOrientation(const Vector3& front, const Vector3& top) {
    listenerFront = front;
    listenerTop = top;
}

void SoundSystem::ResetListener() {
    // Goes through the virtual setters, so a derived system passes the reset to its device.
    SetListenerPosition(Vector3(0.0f, 0.0f, 0.0f));
    SetListenerOrientation(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace QuenzaEngine
