#include "engine/sound/SoundBufferManager.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundSystem.h"

namespace QuenzaEngine {

SoundBufferManager::SoundBufferManager(SoundSystem& system)
    : system(system), scratch(SoundBuffer::StreamSize) {}

SoundBufferManager::~SoundBufferManager() {
    for (unsigned slot : liveSlots) {
        delete slots[slot];
    }
    slots.clear();
    liveSlots.clear();
    freeSlots.clear();
}

SoundBuffer* SoundBufferManager::GetSoundBuffer(const std::string& fileName, bool preload) {
    SoundBuffer* source = FindStaticSource(ToLower(fileName));
    SoundBuffer* buffer = source != nullptr
                              ? system.DuplicateSoundBuffer(source, scratch.data())
                              : system.CreateSoundBuffer(fileName, scratch.data(), preload);
    const unsigned slot = TakeSlot();
    slots[slot] = buffer;
    liveSlots.push_back(slot);
    return buffer;
}

void SoundBufferManager::ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr) {
        return;
    }
    auto live = std::find_if(liveSlots.begin(), liveSlots.end(),
                             [&](unsigned slot) { return slots[slot] == buffer; });
    if (live == liveSlots.end()) {
        return;
    }
    const unsigned slot = *live;
    liveSlots.erase(live);
    delete slots[slot];
    slots[slot] = nullptr;
    freeSlots.push_back(slot);
}

void SoundBufferManager::Update() {
    for (unsigned slot : liveSlots) {
        slots[slot]->Update();
    }
}

// A streamed file is never shared: only a static buffer found first is a source.
SoundBuffer* SoundBufferManager::FindStaticSource(const std::string& lowerName) const {
    for (unsigned slot : liveSlots) {
        if (slots[slot]->GetFileName() == lowerName) {
            return slots[slot]->IsStreamed() ? nullptr : slots[slot];
        }
    }
    return nullptr;
}

// The slot freed last, else a new one at the end.
unsigned SoundBufferManager::TakeSlot() {
    if (!freeSlots.empty()) {
        const unsigned slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.push_back(nullptr);
    return static_cast<unsigned>(slots.size() - 1);
}

}  // namespace QuenzaEngine
