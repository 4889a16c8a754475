/*
 * Implements the primary buffer over the shared core. It registers itself with the core for its
 * lifetime, so CreatePrimary can hand out the same object again. It sets the master volume as the
 * OpenAL listener gain and tracks only whether it is playing and whether it is lost. Calls that
 * would touch the mix memory or its cursor fail with DSERR_INVALIDCALL, and the 3D listener
 * interface is offered only when the buffer was made with DSBCAPS_CTRL3D.
 */
#include "platform/dsound/DSPrimaryBuffer.h"

#include <AL/al.h>

#include "platform/dsound/DS3DListener.h"
#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSTestHooks.h"

namespace Platform {

using DSTestHooks::InjectedFailure;

DSPrimaryBuffer::DSPrimaryBuffer(std::shared_ptr<DSDeviceCore> core, DWORD flags)
    : DSBuffer(flags), core_(std::move(core)) {
    // The core's pointer lets CreatePrimary return this object again and lets the core's Lose
    // reach it; the destructor clears it.
    core_->SetPrimary(this);
}

DSPrimaryBuffer::~DSPrimaryBuffer() {
    core_->SetPrimary(nullptr);
}

HRESULT DSPrimaryBuffer::QueryInterface(REFIID iid, LPVOID* object) {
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
    // A new listener object is made for each request, and only on a buffer created with
    // DSBCAPS_CTRL3D.
    if (iid == IID_IDirectSound3DListener && (flags_ & DSBCAPS_CTRL3D) != 0) {
        *object = static_cast<IDirectSound3DListener*>(new DS3DListener(this));
        return DS_OK;
    }
    return DSERR_NOINTERFACE;
}

HRESULT DSPrimaryBuffer::GetCurrentPosition(LPDWORD, LPDWORD) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::GetCurrentPosition")) {
        return failure;
    }
    // The mix is OpenAL's own; it has no cursor to read.
    return DSERR_INVALIDCALL;
}

HRESULT DSPrimaryBuffer::GetStatus(LPDWORD status) {
    if (status == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *status = 0;
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::GetStatus")) {
        return failure;
    }
    // Asked once a frame: a good moment to feed every buffer's queue.
    core_->UpdateVoices();
    // A lost buffer reports only DSBSTATUS_BUFFERLOST. A playing one always reports looping too,
    // since Play accepts only looping.
    if (lost_) {
        *status = DSBSTATUS_BUFFERLOST;
    } else if (playing_) {
        *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
    }
    return DS_OK;
}

HRESULT DSPrimaryBuffer::Lock(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Lock")) {
        return failure;
    }
    // Writing the mix directly is not offered.
    return DSERR_INVALIDCALL;
}

HRESULT DSPrimaryBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Play")) {
        return failure;
    }
    // The mix always runs; the primary buffer plays only looping.
    if (reserved != 0 || priority != 0 || flags != DSBPLAY_LOOPING) {
        // For example, Play(0, 0, 0) fails here, because only DSBPLAY_LOOPING on its own is
        // accepted.
        return DSERR_INVALIDPARAM;
    }
    if (lost_) {
        return DSERR_BUFFERLOST;
    }
    playing_ = true;
    return DS_OK;
}

HRESULT DSPrimaryBuffer::SetCurrentPosition(DWORD) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetCurrentPosition")) {
        return failure;
    }
    return DSERR_INVALIDCALL;
}

HRESULT DSPrimaryBuffer::SetFormat(LPCWAVEFORMATEX format) {
    if (format == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetFormat")) {
        return failure;
    }
    // Levels below DSSCL_PRIORITY, including 0 when SetCooperativeLevel was never called, cannot
    // set the format.
    if (core_->CooperativeLevel() < DSSCL_PRIORITY) {
        return DSERR_PRIOLEVELNEEDED;
    }
    // The format is only checked: nothing is stored, and the check's result is returned.
    return CheckPcmFormat(*format);
}

HRESULT DSPrimaryBuffer::SetFrequency(DWORD) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetFrequency")) {
        return failure;
    }
    return DSERR_CONTROLUNAVAIL;
}

HRESULT DSPrimaryBuffer::Stop() {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Stop")) {
        return failure;
    }
    playing_ = false;
    return DS_OK;
}

HRESULT DSPrimaryBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Unlock")) {
        return failure;
    }
    return DSERR_INVALIDCALL;
}

HRESULT DSPrimaryBuffer::Restore() {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::Restore")) {
        return failure;
    }
    // Restore clears only the lost mark. Lose already reset playing_, so Play must be called
    // again.
    lost_ = false;
    return DS_OK;
}

void DSPrimaryBuffer::ApplyVolume(LONG volume) {
    core_->MakeCurrent();
    // The listener gain scales everything the context mixes; for example, volume -2000 gives a
    // gain of 10^-1 = 0.1.
    alListenerf(AL_GAIN, VolumeToGain(volume));
}

void DSPrimaryBuffer::Lose() {
    lost_ = true;
    playing_ = false;
}

}  // namespace Platform
