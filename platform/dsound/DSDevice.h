#pragma once
// The DirectSound device object: makes the primary buffer and secondary
// buffers on one open OpenAL device.

#include <memory>

#include "platform/dsound/ComObject.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSDeviceCore;

class DSDevice : public ComObject<IDirectSound> {
public:
    // The device object of an open device.
    explicit DSDevice(std::shared_ptr<DSDeviceCore> core);
    ~DSDevice() override;

    HRESULT QueryInterface(REFIID iid, LPVOID* object) override;
    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                              LPUNKNOWN outer) override;
    HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                 LPDIRECTSOUNDBUFFER* duplicate) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
    // Suspends or resumes the device's mixing (PauseSoundDevice).
    HRESULT Pause(bool pause);

private:
    HRESULT CreatePrimary(const DSBUFFERDESC& description, LPDIRECTSOUNDBUFFER* buffer);
    HRESULT CreateSecondary(const DSBUFFERDESC& description, LPDIRECTSOUNDBUFFER* buffer);

    std::shared_ptr<DSDeviceCore> core_;
};

}  // namespace Platform
