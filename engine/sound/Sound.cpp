/*
 * Base of a playable voice: a sound takes its buffer from the buffer manager when built, returns
 * it when destroyed, and keeps its own playback settings.
 */
#include "engine/sound/Sound.h"

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundBufferManager.h"

namespace QuenzaEngine {

Sound::Sound(SoundBufferManager* manager, const std::string& fileName, bool preload)
    : bufferManager(manager),
      fileName(fileName),
      buffer(manager->GetSoundBuffer(fileName, preload)),
      position(0.0f, 0.0f, 0.0f) {}

// Always asks for a preloaded buffer, whatever the source asked for.
Sound::Sound(SoundBufferManager* manager, const Sound& source)
    : bufferManager(manager),
      fileName(source.fileName),
      buffer(manager->GetSoundBuffer(source.fileName, true)),
      loop(source.loop),
      volume(source.volume),
      tempo(source.tempo),
      position(source.position) {}

Sound::~Sound() {
    bufferManager->ReleaseSoundBuffer(buffer);
}

void Sound::Update() {}

void Sound::SetLoop(bool value) {
    loop = value;
    // Only streams keep a loop flag in the buffer, where the ring refill reads it.
    if (buffer->IsStreamed()) {
        buffer->SetLoop(value);
    }
}

void Sound::SetVolume(float value) {
    volume = value;
}

void Sound::SetTempo(float value) {
    tempo = value;
}

void Sound::SetPosition(const Vector3& value) {
    position = value;
}

}  // namespace QuenzaEngine
