#pragma once
// What the primary and the secondary buffers share: their DSBCAPS_* flags and
// the volume control, checked the same way for both.

#include "platform/dsound/ComObject.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSBuffer : public ComObject<IDirectSoundBuffer> {
public:
    // The volume last set, in hundredths of a decibel.
    HRESULT GetVolume(LPLONG volume) override;
    // Checks the control and the range, keeps the volume and applies it.
    HRESULT SetVolume(LONG volume) override;

protected:
    explicit DSBuffer(DWORD flags) : flags_(flags) {}

    // Sends an accepted volume to the mix.
    virtual void ApplyVolume(LONG volume) = 0;

    DWORD flags_;
    LONG volume_ = DSBVOLUME_MAX;
};

}  // namespace Platform
