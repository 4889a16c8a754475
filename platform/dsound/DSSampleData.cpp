/*
 * Holds a secondary buffer's sample bytes and turns them into OpenAL buffers. Upload copies a
 * range of the ring into a given buffer through a caller's scratch vector. WholeBuffer keeps one
 * buffer with all the playable memory, and reloads it lazily once Commit has marked it stale.
 * Voices register so that Commit can tell each of them about written bytes before the whole buffer
 * is marked for refreshing.
 */
#include "platform/dsound/DSSampleData.h"

#include <algorithm>
#include <cstring>

#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSVoice.h"

namespace Platform {

ALenum ALFormatOf(const WAVEFORMATEX& format) {
    // Relies on a checked format: anything that is not mono is stereo, and anything that is not
    // 8-bit is 16-bit.
    if (format.nChannels == 1) {
        return format.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return format.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// playable_ drops a trailing partial frame; for example, size 1001 with nBlockAlign 4 gives 1000.
DSSampleData::DSSampleData(std::shared_ptr<DSDeviceCore> core, const WAVEFORMATEX& format,
                           DWORD size)
    : core_(std::move(core)),
      format_(format),
      // Unsigned 8-bit silence is 0x80, signed 16-bit silence is 0.
      bytes_(size, format.wBitsPerSample == 8 ? 0x80 : 0x00),
      playable_(size - size % format.nBlockAlign) {}

DSSampleData::~DSSampleData() {
    // Members, whole_ among them, are destroyed after this body runs, so this device's context is
    // current while they go.
    core_->MakeCurrent();
}

void DSSampleData::CopyRing(DWORD offset, DWORD bytes, BYTE* out) const {
    while (bytes > 0) {
        // For example, with playable_ 1000, offset 900 and bytes 300, 100 bytes come from the end
        // and then 200 from the start.
        DWORD part = std::min(bytes, playable_ - offset);
        std::memcpy(out, bytes_.data() + offset, part);
        out += part;
        bytes -= part;
        offset = 0;
    }
}

bool DSSampleData::Upload(ALuint buffer, DWORD offset, DWORD bytes,
                          std::vector<BYTE>& scratch) const {
    scratch.resize(bytes);
    CopyRing(offset, bytes, scratch.data());
    // Clearing the error first lets the check below see only the result of alBufferData.
    alGetError();
    alBufferData(buffer, ALFormatOf(format_), scratch.data(), static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(format_.nSamplesPerSec));
    return alGetError() == AL_NO_ERROR;
}

ALuint DSSampleData::WholeBuffer() {
    core_->MakeCurrent();
    // The OpenAL buffer is made on first use. A 0 means it could not be made, and the next call
    // tries again.
    if (whole_.Get() == 0) {
        whole_ = MakeALBuffer();
        if (whole_.Get() == 0) {
            return 0;
        }
    }
    if (wholeStale_) {
        alGetError();
        alBufferData(whole_.Get(), ALFormatOf(format_), bytes_.data(),
                     static_cast<ALsizei>(playable_), static_cast<ALsizei>(format_.nSamplesPerSec));
        // Only the playable bytes are loaded. On failure wholeStale_ stays set, so the next call
        // reloads.
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        wholeStale_ = false;
    }
    return whole_.Get();
}

void DSSampleData::AddVoice(DSVoice* voice) {
    voices_.push_back(voice);
}

void DSSampleData::RemoveVoice(DSVoice* voice) {
    std::erase(voices_, voice);
}

void DSSampleData::Commit(DWORD offset, DWORD bytes) {
    for (DSVoice* voice : voices_) {
        voice->OnWrite(offset, bytes);
    }
    // Every voice has let go of the whole buffer now, so it can be refreshed.
    wholeStale_ = true;
}

}  // namespace Platform
