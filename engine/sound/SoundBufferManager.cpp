/*
 * Makes every buffer through the sound system, keeps them in a slot table that owns and deletes
 * them, and lends all of them one scratch area.
 */
#include "engine/sound/SoundBufferManager.h"

#include <memory>

#include "engine/core/Strings.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundSystem.h"

namespace QuenzaEngine {

SoundBufferManager::SoundBufferManager(SoundSystem& system)
    : system(system), scratch(SoundBuffer::StreamSize) {}

SoundBufferManager::~SoundBufferManager() {
    buffers.Clear();
}

SoundBuffer* SoundBufferManager::GetSoundBuffer(const std::string& fileName, bool preload) {
    // Buffers keep their names lower-cased, so the lookup lowers too; a static match is
    // duplicated, and anything else is loaded anew.
    SoundBuffer* source = FindStaticSource(ToLower(fileName));
    SoundBuffer* buffer = source != nullptr
                              ? system.DuplicateSoundBuffer(source, scratch.data())
                              : system.CreateSoundBuffer(fileName, scratch.data(), preload);
    // The table owns the buffer from here; ReleaseSoundBuffer deletes it.
    buffers.Add(std::unique_ptr<SoundBuffer>(buffer));
    return buffer;
}

void SoundBufferManager::ReleaseSoundBuffer(SoundBuffer* buffer) {
    buffers.Remove(buffer);
}

void SoundBufferManager::Update() {
    buffers.ForEachLive([](SoundBuffer& buffer) { buffer.Update(); });
}

// A streamed file is never shared: only a static buffer found first is a source.
SoundBuffer* SoundBufferManager::FindStaticSource(const std::string& lowerName) const {
    for (unsigned slot : buffers.GetLiveSlots()) {
        SoundBuffer* buffer = buffers.GetTable()[slot];
        if (buffer->GetFileName() == lowerName) {
            return buffer->IsStreamed() ? nullptr : buffer;
        }
    }
    return nullptr;
}

}  // namespace QuenzaEngine
