#pragma once
// The primary buffer: the device's mix, with the master volume and the 3D
// listener. OpenAL mixes at the device's own rate and resamples every buffer to
// it, so a format set here is checked but does not change the mixing rate.

#include <memory>

#include "platform/dsound/DSBuffer.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSDeviceCore;

class DSPrimaryBuffer : public DSBuffer {
public:
    // The primary buffer of the device, with the given DSBCAPS_* flags.
    DSPrimaryBuffer(std::shared_ptr<DSDeviceCore> core, DWORD flags);
    ~DSPrimaryBuffer() override;

    HRESULT QueryInterface(REFIID iid, LPVOID* object) override;
    HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override;
    HRESULT GetStatus(LPDWORD status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                 LPDWORD bytes2, DWORD flags) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT SetFormat(LPCWAVEFORMATEX format) override;
    HRESULT SetFrequency(DWORD frequency) override;
    HRESULT Stop() override;
    HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;
    HRESULT Restore() override;

    // Marks the buffer lost (it stops) until Restore.
    void Lose();
    // The device the buffer belongs to.
    DSDeviceCore& Core() const { return *core_; }

private:
    void ApplyVolume(LONG volume) override;
    std::shared_ptr<DSDeviceCore> core_;
    bool playing_ = false;
    bool lost_ = false;
};

}  // namespace Platform
