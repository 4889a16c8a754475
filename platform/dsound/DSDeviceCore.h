#pragma once
// One open OpenAL device and context behind a DirectSound device: shared by the
// device object and every buffer made on it, so it lives until the last of them.

#include <AL/alext.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Win32Types.h"
#include "platform/dsound/ALHandles.h"

namespace Platform {

class DSVoice;
class DSPrimaryBuffer;

class DSDeviceCore {
public:
    // Opens the default device, or a loopback device mixing at loopbackRate when it
    // is above 0. Returns null and sets result when no device can be opened.
    static std::shared_ptr<DSDeviceCore> Open(int loopbackRate, HRESULT& result);
    // The newest open loopback device, or null.
    static DSDeviceCore* NewestLoopback();
    // Loses the buffers of every open device.
    static void LoseAllBuffers();

    DSDeviceCore(const DSDeviceCore&) = delete;
    DSDeviceCore& operator=(const DSDeviceCore&) = delete;
    ~DSDeviceCore();

    // Makes this device's context the one OpenAL calls act on.
    void MakeCurrent();
    // Mixes frames of a loopback device into out (interleaved stereo floats),
    // keeping every buffer's queue fed as a running device would; a paused
    // one gives silence and mixes nothing.
    void Render(float* out, int frames);
    // Suspends (pause true) or resumes the mixing: a playback device through
    // ALC_SOFT_pause_device, a loopback device by mixing nothing until
    // resumed. False where the device cannot be suspended.
    bool SetPaused(bool pause);
    // Whether the mixing is suspended.
    bool IsPaused() const { return paused_; }

    // Registers a buffer's voice for upkeep, deferred 3D settings and loss.
    void AddVoice(DSVoice* voice);
    // Forgets a voice that is going away.
    void RemoveVoice(DSVoice* voice);
    // Brings every voice up to date with what the device has played.
    void UpdateVoices();

    // The device's primary buffer object, or null.
    DSPrimaryBuffer* Primary() const { return primary_; }
    // Records (or, with null, forgets) the primary buffer object.
    void SetPrimary(DSPrimaryBuffer* primary) { primary_ = primary; }
    // The cooperative level set on the device (0 before any).
    DWORD CooperativeLevel() const { return cooperativeLevel_; }
    // Records the cooperative level.
    void SetCooperativeLevel(DWORD level) { cooperativeLevel_ = level; }

    // Places the listener (DirectSound coordinates), now or at the next commit.
    void SetListenerPosition(const std::array<float, 3>& position, bool deferred);
    // Turns the listener (DirectSound coordinates), now or at the next commit.
    void SetListenerOrientation(const std::array<float, 6>& frontAndTop, bool deferred);
    // Applies the deferred listener settings and every voice's deferred position.
    void CommitDeferred();

private:
    DSDeviceCore(ALCDevicePtr device, ALCContextPtr context, LPALCRENDERSAMPLESSOFT render);
    void Lose();
    void ApplyListenerPosition(const std::array<float, 3>& position);
    void ApplyListenerOrientation(const std::array<float, 6>& frontAndTop);

    ALCDevicePtr device_;
    ALCContextPtr context_;
    LPALCRENDERSAMPLESSOFT render_;
    std::vector<DSVoice*> voices_;
    DSPrimaryBuffer* primary_ = nullptr;
    DWORD cooperativeLevel_ = 0;
    bool paused_ = false;
    std::optional<std::array<float, 3>> pendingPosition_;
    std::optional<std::array<float, 6>> pendingOrientation_;
};

}  // namespace Platform
