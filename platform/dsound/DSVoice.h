#pragma once
// The playback of one secondary buffer: an OpenAL source that plays the
// buffer's sample memory as a ring, from a play cursor, once or looping.
//
// A buffer that is written only while it is silent plays whole: its source
// holds the one OpenAL buffer of the sample memory (shared with duplicates).
// A buffer that is written while it plays (streaming) plays as a queue of
// segments copied from the memory a little ahead of the play cursor: the
// cursor advances as queued segments are processed, and writes behind the
// cursor are picked up when their bytes come round again. A write into bytes
// already queued requeues from the cursor, so what plays is always what the
// memory holds. The queue is fed whenever the buffer or the primary buffer is
// asked for its status or cursor; should it run dry in between, playing goes
// on from where the queue ended.

#include <array>
#include <memory>
#include <optional>

#include "platform/dsound/ALHandles.h"
#include "platform/dsound/DSSegmentQueue.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSDeviceCore;
class DSSampleData;

class DSVoice {
public:
    // A voice of the sample memory; playWhole chooses whole playing over a queue
    // from the start, spatial places the source in 3D instead of centring it.
    DSVoice(std::shared_ptr<DSDeviceCore> core, std::shared_ptr<DSSampleData> data, bool playWhole,
            bool spatial);
    DSVoice(const DSVoice&) = delete;
    DSVoice& operator=(const DSVoice&) = delete;
    ~DSVoice();

    // Makes the OpenAL source; false when the device has no source left.
    bool Create();

    // Plays from the play cursor, or on a playing voice only changes the looping choice.
    HRESULT Play(bool looping);
    // Stops; the play cursor stays.
    void Stop();
    // Catches up with the device: feeds the queue, notices the end of a one-shot play.
    void Update();
    // Whether the voice is playing.
    bool IsPlaying() const { return mode_ != Mode::Stopped; }
    // Whether the current play loops.
    bool IsLooping() const { return looping_; }

    // The play cursor as a byte offset.
    DWORD PlayCursor();
    // The offset from which bytes are not yet handed to OpenAL.
    DWORD WriteCursor();
    // Moves the play cursor (rounded down to a whole frame).
    void SetCursor(DWORD position);

    // Sets the source's gain.
    void SetGain(float gain);
    // Sets the source's pitch (1 plays at the format's rate).
    void SetPitch(float pitch);
    // Places a spatial source (DirectSound axes), now or at the next commit.
    void SetSpatialPosition(const std::array<float, 3>& position, bool deferred);
    // Applies a deferred position.
    void CommitDeferredPosition();

    // Reacts to bytes of the sample memory having been written.
    void OnWrite(DWORD offset, DWORD bytes);
    // Stops, rewinds and marks the voice lost until Restore.
    void Lose();
    // Whether the voice was lost and not yet restored.
    bool IsLost() const { return lost_; }
    // Makes a lost voice usable again.
    void Restore() { lost_ = false; }

private:
    enum class Mode { Stopped, Whole, Queue };

    HRESULT StartWhole();
    HRESULT StartQueue(DWORD from);
    void ChangeLooping(bool looping);
    void UpdateWhole();
    void UpdateQueue();
    void ResetSource();
    DWORD WholeOffset() const;
    ALint SourceState() const;
    void ApplyPosition(const std::array<float, 3>& position);

    std::shared_ptr<DSDeviceCore> core_;
    std::shared_ptr<DSSampleData> data_;
    bool playWhole_;
    bool spatial_;

    Mode mode_ = Mode::Stopped;
    bool looping_ = false;
    bool attached_ = false;
    bool lost_ = false;
    DWORD position_ = 0;

    std::optional<std::array<float, 3>> pendingPosition_;

    ALSource source_;
    std::unique_ptr<DSSegmentQueue> queue_;
};

}  // namespace Platform
