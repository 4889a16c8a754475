#pragma once
// The sample memory of a secondary buffer, shared by the buffer and its
// duplicates, with the one OpenAL buffer that holds a copy of it for playing
// whole.

#include <memory>
#include <vector>

#include "platform/dsound/ALHandles.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSDeviceCore;
class DSVoice;

class DSSampleData {
public:
    // Memory of the given size for samples of a checked PCM format, filled with silence.
    DSSampleData(std::shared_ptr<DSDeviceCore> core, const WAVEFORMATEX& format, DWORD size);
    DSSampleData(const DSSampleData&) = delete;
    DSSampleData& operator=(const DSSampleData&) = delete;
    ~DSSampleData();

    // The sample memory.
    BYTE* Bytes() { return bytes_.data(); }
    // Its size in bytes.
    DWORD Size() const { return static_cast<DWORD>(bytes_.size()); }
    // The bytes that hold whole frames, the length that plays.
    DWORD PlayableSize() const { return playable_; }
    // Bytes of one frame.
    DWORD BlockAlign() const { return format_.nBlockAlign; }
    // Frames a second at the original frequency.
    DWORD SampleRate() const { return format_.nSamplesPerSec; }
    // The sample format.
    const WAVEFORMATEX& Format() const { return format_; }
    // Copies bytes of the playable ring from offset on, wrapping at its end as often as needed.
    void CopyRing(DWORD offset, DWORD bytes, BYTE* out) const;
    // Puts bytes of the playable ring, from offset on, into an OpenAL buffer.
    bool Upload(ALuint buffer, DWORD offset, DWORD bytes, std::vector<BYTE>& scratch) const;

    // The OpenAL buffer with the whole memory, refreshed after writes; 0 when
    // OpenAL refuses it. No source may hold it while it is refreshed.
    ALuint WholeBuffer();

    // Registers a voice that plays this memory.
    void AddVoice(DSVoice* voice);
    // Forgets a voice.
    void RemoveVoice(DSVoice* voice);
    // Tells every voice that bytes from offset on were written.
    void Commit(DWORD offset, DWORD bytes);

private:
    std::shared_ptr<DSDeviceCore> core_;
    WAVEFORMATEX format_;
    std::vector<BYTE> bytes_;
    DWORD playable_;
    ALBuffer whole_;
    bool wholeStale_ = true;
    std::vector<DSVoice*> voices_;
};

// The OpenAL format of a checked PCM format.
ALenum ALFormatOf(const WAVEFORMATEX& format);

}  // namespace Platform
