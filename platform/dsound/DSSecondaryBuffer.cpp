/*
 * Implements secondary buffers. Each DSSecondaryBuffer owns one DSVoice, which plays sample memory
 * shared through DSSampleData with the buffer's duplicates. Create and Duplicate both end in
 * Finish, which makes the voice's OpenAL objects and applies the stored volume and frequency. Lock
 * hands out pointers straight into the shared memory and records the range. Unlock matches a
 * recorded range and commits the written bytes, which the sample data passes on to every voice
 * playing it. Playback, cursors, status and loss are forwarded to the voice.
 */
#include "platform/dsound/DSSecondaryBuffer.h"

#include <algorithm>
#include <new>

#include "platform/dsound/DS3DBuffer.h"
#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSSampleData.h"
#include "platform/dsound/DSTestHooks.h"
#include "platform/dsound/DSVoice.h"

namespace Platform {

using DSTestHooks::InjectedFailure;

HRESULT DSSecondaryBuffer::Create(std::shared_ptr<DSDeviceCore> core, DWORD flags,
                                  const WAVEFORMATEX& format, DWORD size,
                                  DSSecondaryBuffer** buffer) {
    *buffer = nullptr;
    std::shared_ptr<DSSampleData> data;
    // Sample memory can be large, so a failed allocation becomes DSERR_OUTOFMEMORY instead of an
    // exception.
    try {
        data = std::make_shared<DSSampleData>(core, format, size);
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    return Finish(new DSSecondaryBuffer(std::move(core), std::move(data), flags), buffer);
}

HRESULT DSSecondaryBuffer::Duplicate(const DSSecondaryBuffer& original,
                                     DSSecondaryBuffer** duplicate) {
    *duplicate = nullptr;
    // The duplicate shares the core and the sample data but gets its own voice, and it copies
    // volume and frequency so it plays at the same settings.
    auto* made = new DSSecondaryBuffer(original.core_, original.data_, original.flags_);
    made->volume_ = original.volume_;
    made->frequency_ = original.frequency_;
    return Finish(made, duplicate);
}

HRESULT DSSecondaryBuffer::Finish(DSSecondaryBuffer* made, DSSecondaryBuffer** buffer) {
    // If the voice's OpenAL objects cannot be made, the new buffer is released and *buffer stays
    // null.
    if (!made->voice_->Create()) {
        made->Release();
        return DSERR_OUTOFMEMORY;
    }
    made->voice_->SetGain(VolumeToGain(made->volume_));
    // Pitch is the frequency over the sample rate; for example, 22050 over 44100 gives 0.5.
    // DSBFREQUENCY_ORIGINAL leaves the pitch unset here.
    if (made->frequency_ != DSBFREQUENCY_ORIGINAL) {
        made->voice_->SetPitch(static_cast<float>(made->frequency_) /
                               static_cast<float>(made->data_->SampleRate()));
    }
    *buffer = made;
    return DS_OK;
}

// voice_ is built from the members core_ and data_, because the parameters have been moved from.
// It is told whether the buffer is static and whether it is 3D.
DSSecondaryBuffer::DSSecondaryBuffer(std::shared_ptr<DSDeviceCore> core,
                                     std::shared_ptr<DSSampleData> data, DWORD flags)
    : DSBuffer(flags),
      core_(std::move(core)),
      data_(std::move(data)),
      voice_(std::make_unique<DSVoice>(core_, data_, (flags & DSBCAPS_STATIC) != 0,
                                       (flags & DSBCAPS_CTRL3D) != 0)) {}

DSSecondaryBuffer::~DSSecondaryBuffer() = default;

void DSSecondaryBuffer::ApplyVolume(LONG volume) {
    voice_->SetGain(VolumeToGain(volume));
}

HRESULT DSSecondaryBuffer::QueryInterface(REFIID iid, LPVOID* object) {
    if (object == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *object = nullptr;
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::QueryInterface")) {
        return failure;
    }
    if (iid == IID_IDirectSoundBuffer) {
        AddRef();
        *object = static_cast<IDirectSoundBuffer*>(this);
        return DS_OK;
    }
    // A new 3D object is made for each request, and only on a buffer created with DSBCAPS_CTRL3D.
    if (iid == IID_IDirectSound3DBuffer && (flags_ & DSBCAPS_CTRL3D) != 0) {
        *object = static_cast<IDirectSound3DBuffer*>(new DS3DBuffer(this));
        return DS_OK;
    }
    return DSERR_NOINTERFACE;
}

HRESULT DSSecondaryBuffer::GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::GetCurrentPosition")) {
        return failure;
    }
    // Either cursor may be left out by passing null.
    if (playCursor != nullptr) {
        *playCursor = voice_->PlayCursor();
    }
    if (writeCursor != nullptr) {
        *writeCursor = voice_->WriteCursor();
    }
    return DS_OK;
}

HRESULT DSSecondaryBuffer::GetStatus(LPDWORD status) {
    if (status == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *status = 0;
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::GetStatus")) {
        return failure;
    }
    // The voice is updated first so the status reflects what has played since the last call; a
    // lost buffer reports only DSBSTATUS_BUFFERLOST.
    core_->MakeCurrent();
    voice_->Update();
    if (voice_->IsLost()) {
        *status = DSBSTATUS_BUFFERLOST;
    } else if (voice_->IsPlaying()) {
        *status = DSBSTATUS_PLAYING | (voice_->IsLooping() ? DSBSTATUS_LOOPING : 0);
    }
    return DS_OK;
}

HRESULT DSSecondaryBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1,
                                LPVOID* part2, LPDWORD bytes2, DWORD flags) {
    if (part1 == nullptr || bytes1 == nullptr || flags != 0) {
        return DSERR_INVALIDPARAM;
    }
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Lock")) {
        return failure;
    }
    DWORD size = data_->Size();
    // The limits are the full size, not the playable size, so the bytes of a trailing partial
    // frame can be locked too.
    if (offset >= size || bytes == 0 || bytes > size) {
        return DSERR_INVALIDPARAM;
    }
    if (voice_->IsLost()) {
        return DSERR_BUFFERLOST;
    }
    // For example, with size 1000, offset 900 and bytes 300, part1 is 100 bytes at offset 900 and
    // part2 is the first 200 bytes; without part2 only the 100 bytes are locked.
    LockedRange range{offset, std::min(bytes, size - offset), 0};
    // Without a place for the second part the lock ends at the end of the buffer.
    if (part2 != nullptr) {
        range.bytes2 = bytes - range.bytes1;
        *part2 = range.bytes2 > 0 ? data_->Bytes() : nullptr;
    }
    if (bytes2 != nullptr) {
        *bytes2 = range.bytes2;
    }
    *part1 = data_->Bytes() + offset;
    *bytes1 = range.bytes1;
    // Each lock is recorded so Unlock can check the pointers it gets back, and several locks may
    // be open at once.
    locks_.push_back(range);
    return DS_OK;
}

HRESULT DSSecondaryBuffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Unlock")) {
        return failure;
    }
    BYTE* base = data_->Bytes();
    // A lock matches when the pointers are the ones handed out and each count is no larger than
    // the one locked; a smaller count means only that much was written.
    auto lock = std::find_if(locks_.begin(), locks_.end(), [&](const LockedRange& range) {
        bool firstOk = part1 == base + range.offset && bytes1 <= range.bytes1;
        bool secondOk = part2 == nullptr
                            ? bytes2 == 0
                            : part2 == base && range.bytes2 > 0 && bytes2 <= range.bytes2;
        return firstOk && secondOk;
    });
    if (lock == locks_.end()) {
        return DSERR_INVALIDPARAM;
    }
    DWORD offset = lock->offset;
    // The first matching lock is consumed, so each Lock needs its own Unlock.
    locks_.erase(lock);
    // The two parts are committed separately, the second always from offset 0.
    Commit(offset, bytes1);
    Commit(0, bytes2);
    return DS_OK;
}

HRESULT DSSecondaryBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Play")) {
        return failure;
    }
    // Only DSBPLAY_LOOPING may be set; without it the buffer plays once.
    if (reserved != 0 || priority != 0 || (flags & ~DSBPLAY_LOOPING) != 0) {
        return DSERR_INVALIDPARAM;
    }
    if (voice_->IsLost()) {
        return DSERR_BUFFERLOST;
    }
    return voice_->Play((flags & DSBPLAY_LOOPING) != 0);
}

HRESULT DSSecondaryBuffer::SetCurrentPosition(DWORD position) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetCurrentPosition")) {
        return failure;
    }
    if (position >= data_->Size()) {
        return DSERR_INVALIDPARAM;
    }
    voice_->SetCursor(position);
    return DS_OK;
}

HRESULT DSSecondaryBuffer::SetFormat(LPCWAVEFORMATEX) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetFormat")) {
        return failure;
    }
    // A secondary buffer keeps the format it was made with.
    return DSERR_INVALIDCALL;
}

HRESULT DSSecondaryBuffer::SetFrequency(DWORD frequency) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetFrequency")) {
        return failure;
    }
    if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) {
        return DSERR_CONTROLUNAVAIL;
    }
    // DSBFREQUENCY_ORIGINAL is accepted alongside the range and means the format's own rate.
    if (frequency != DSBFREQUENCY_ORIGINAL &&
        (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
        return DSERR_INVALIDPARAM;
    }
    frequency_ = frequency;
    DWORD rate = data_->SampleRate();
    // The original rate gives a pitch of 1.0; for example, 11025 on a 22050 buffer gives 0.5.
    DWORD played = frequency == DSBFREQUENCY_ORIGINAL ? rate : frequency;
    voice_->SetPitch(static_cast<float>(played) / static_cast<float>(rate));
    return DS_OK;
}

HRESULT DSSecondaryBuffer::Stop() {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Stop")) {
        return failure;
    }
    voice_->Stop();
    return DS_OK;
}

HRESULT DSSecondaryBuffer::Restore() {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Restore")) {
        return failure;
    }
    voice_->Restore();
    return DS_OK;
}

void DSSecondaryBuffer::SetSpatialPosition(const std::array<float, 3>& position, bool deferred) {
    // A deferred position waits in the voice until the core's CommitDeferred applies it.
    voice_->SetSpatialPosition(position, deferred);
}

void DSSecondaryBuffer::Commit(DWORD offset, DWORD bytes) {
    // Zero-length parts, such as an absent second part, are not passed on to the voices.
    if (bytes > 0) {
        data_->Commit(offset, bytes);
    }
}

}  // namespace Platform
