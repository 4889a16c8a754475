#pragma once
// A sound buffer held in a DirectSound buffer: the whole data of a static
// file, or the ring of a stream, whose chunks are refilled as the buffer's
// play cursor leaves them.

#include "engine/core/MathTypes.h"
#include "engine/sound/SoundBuffer.h"
#include "platform/dsound/DirectSound.h"

namespace QuenzaEngine {

class SoundSystem_DS7;

class SoundBuffer_DS7 : public SoundBuffer {
public:
    // A buffer that loads the file on the system's device.
    SoundBuffer_DS7(SoundSystem_DS7& system, const std::string& fileName, std::uint8_t* scratch,
                    bool preload);
    // A buffer of the source's file that shares its DirectSound memory.
    SoundBuffer_DS7(SoundSystem_DS7& system, SoundBuffer_DS7& source, std::uint8_t* scratch);
    // Releases the reader and the DirectSound buffers.
    ~SoundBuffer_DS7() override;

    // Deletes the reader and releases the DirectSound buffers.
    void Release() override;

    // Plays from the current position (creating the DirectSound buffer when there
    // is none); static buffers loop when asked, streams always run round the ring.
    void Play(bool loop);
    // Stops and rewinds; a buffer that is not preloaded gives up its memory.
    void Stop();
    // Stops where it is.
    void Pause();
    // Whether the DirectSound buffer is playing.
    bool IsPlaying();
    // Whether the DirectSound buffer's memory was lost.
    bool IsLost();
    // Restores lost memory and reloads a static buffer; false when that fails.
    bool Restore();
    // Sets the linear volume (0 to 1).
    void SetVolume(float volume);
    // Plays at tempo times the file's sample rate.
    void SetTempo(float tempo);
    // Places a 3D buffer in space (applied at the sound system's next refresh).
    void SetPosition(const Vector3& position);

    // Whether a DirectSound buffer exists.
    bool HasDirectSoundBuffer() const { return buffer != nullptr; }

protected:
    void CreateBuffer(SoundBuffer* source) override;
    void ReleaseBuffer() override;
    bool WriteChunk(unsigned index, std::uint32_t count) override;
    void QueueBuffer(unsigned index) override;
    void UnqueueProcessedBuffers(std::vector<unsigned>& chunks) override;

private:
    void CreateDirectSoundBuffer();
    void DuplicateDirectSoundBuffer(SoundBuffer_DS7& source);
    void Attach3DBuffer();
    void ApplySettings();
    void FillStaticBuffer();
    DWORD Status(const char* call);
    std::uint32_t AdvanceFromCursor(DWORD cursor);
    void ListPlayedChunks(std::uint64_t windowStart, std::uint64_t windowEnd,
                          std::vector<unsigned>& chunks) const;
    void EndPlayedOutStream();

    SoundSystem_DS7& system;
    IDirectSound* device;
    IDirectSoundBuffer* buffer = nullptr;
    IDirectSound3DBuffer* buffer3D = nullptr;
    std::uint32_t lastPlayPosition = 0;
    std::uint64_t bytesPlayed = 0;
    bool streamEnded = false;
    float volume = 1.0f;
    float tempo = 1.0f;
    Vector3 position;
};

}  // namespace QuenzaEngine
