/*
 * Implements the volume control that the primary and the secondary buffers share. Both calls
 * refuse a buffer made without DSBCAPS_CTRLVOLUME, and SetVolume hands each accepted value to the
 * subclass's ApplyVolume.
 */
#include "platform/dsound/DSBuffer.h"

#include "platform/dsound/DSTestHooks.h"

namespace Platform {

using DSTestHooks::InjectedFailure;

HRESULT DSBuffer::GetVolume(LPLONG volume) {
    if (volume == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::GetVolume")) {
        return failure;
    }
    if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) {
        return DSERR_CONTROLUNAVAIL;
    }
    *volume = volume_;
    return DS_OK;
}

HRESULT DSBuffer::SetVolume(LONG volume) {
    if (HRESULT failure = InjectedFailure("IDirectSoundBuffer::SetVolume")) {
        return failure;
    }
    if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
        return DSERR_INVALIDPARAM;
    }
    // The value is stored before it is applied, so GetVolume returns it whatever ApplyVolume does
    // with it.
    volume_ = volume;
    ApplyVolume(volume);
    return DS_OK;
}

}  // namespace Platform
