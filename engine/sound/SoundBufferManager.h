#pragma once
// Owns every sound buffer, lets sounds of one static file share their sample
// memory, and owns the scratch area through which every buffer fills.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SlotTable.h"

namespace QuenzaEngine {

class SoundBuffer;
class SoundSystem;

class SoundBufferManager {
public:
    // An empty manager whose buffers the system makes; allocates the scratch area.
    explicit SoundBufferManager(SoundSystem& system);
    // Deletes every buffer left and the scratch area.
    virtual ~SoundBufferManager();
    SoundBufferManager(const SoundBufferManager&) = delete;
    SoundBufferManager& operator=(const SoundBufferManager&) = delete;

    // A new buffer of the file; it shares the memory of a live static buffer of
    // the same name (compared lower-cased) when there is one.
    SoundBuffer* GetSoundBuffer(const std::string& fileName, bool preload);
    // Deletes a buffer of this manager; null is ignored.
    void ReleaseSoundBuffer(SoundBuffer* buffer);
    // Refills the streamed buffers; once a frame.
    void Update();

    // The number of live buffers.
    unsigned GetBufferCount() const { return static_cast<unsigned>(buffers.GetLiveSlots().size()); }
    // The buffers by slot, freed slots reused last in, first out.
    const SlotTable<SoundBuffer>& GetBuffers() const { return buffers; }

private:
    SoundBuffer* FindStaticSource(const std::string& lowerName) const;

    SoundSystem& system;
    SlotTable<SoundBuffer> buffers;
    std::vector<std::uint8_t> scratch;
};

}  // namespace QuenzaEngine
