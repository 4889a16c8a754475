#pragma once
// A secondary sound buffer: sample memory (maybe shared with duplicates) that the
// caller writes through Lock and Unlock, played by its own voice with its own
// cursor, volume and frequency.

#include <array>
#include <memory>
#include <vector>

#include "platform/dsound/DSBuffer.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSDeviceCore;
class DSSampleData;
class DSVoice;

class DSSecondaryBuffer : public DSBuffer {
public:
    // Makes a buffer of a checked format and size on the device; on failure
    // returns the result and leaves *buffer null.
    static HRESULT Create(std::shared_ptr<DSDeviceCore> core, DWORD flags,
                          const WAVEFORMATEX& format, DWORD size, DSSecondaryBuffer** buffer);
    // Makes a buffer that shares the original's memory and starts with its volume
    // and frequency, stopped at offset 0.
    static HRESULT Duplicate(const DSSecondaryBuffer& original, DSSecondaryBuffer** duplicate);

    ~DSSecondaryBuffer() override;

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

    // Places the sound (DirectSound axes), now or at the next commit.
    void SetSpatialPosition(const std::array<float, 3>& position, bool deferred);
    // The device the buffer was made on.
    const DSDeviceCore* Core() const { return core_.get(); }

private:
    void ApplyVolume(LONG volume) override;
    struct LockedRange {
        DWORD offset;
        DWORD bytes1;
        DWORD bytes2;
    };

    DSSecondaryBuffer(std::shared_ptr<DSDeviceCore> core, std::shared_ptr<DSSampleData> data,
                      DWORD flags);
    static HRESULT Finish(DSSecondaryBuffer* made, DSSecondaryBuffer** buffer);
    void Commit(DWORD offset, DWORD bytes);

    std::shared_ptr<DSDeviceCore> core_;
    std::shared_ptr<DSSampleData> data_;
    DWORD frequency_ = DSBFREQUENCY_ORIGINAL;
    std::vector<LockedRange> locks_;
    std::unique_ptr<DSVoice> voice_;
};

}  // namespace Platform
