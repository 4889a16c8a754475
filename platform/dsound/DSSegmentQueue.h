#pragma once
// The queue through which a source plays a ring of sample memory: segments
// copied from the ring one after another into OpenAL buffers, kept a little
// ahead of the play cursor and, when looping, wrapping to the ring's start.

#include <deque>
#include <vector>

#include "platform/dsound/ALHandles.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSSampleData;

class DSSegmentQueue {
public:
    // An empty queue of the source over the sample memory (both outlive it).
    DSSegmentQueue(const DSSampleData& data, ALuint source);

    // Stops the source and takes every buffer off it.
    void Clear();
    // Clears and makes the next segment start at a ring offset.
    void StartAt(DWORD offset);
    // Takes back the segments the source has finished.
    void UnqueueProcessed();
    // Queues segments until enough lies ahead of the cursor or, without looping,
    // the ring's end is queued; false when OpenAL refuses a buffer.
    bool TopUp(bool looping);
    // Stops queueing at the ring's end (looping turned off); false when bytes past
    // it are queued already.
    bool EndAtRingEnd();
    // Goes on queueing past the ring's end (looping turned on).
    void ContinuePastRingEnd() { endQueued_ = false; }

    // The ring offset the source is playing.
    DWORD Cursor() const;
    // The ring offset after the last queued byte.
    DWORD End() const { return end_; }
    // Whether the ring's end is queued for a play that does not loop.
    bool EndQueued() const { return endQueued_; }
    // Whether bytes written at a ring offset were queued and are not yet played.
    bool Holds(DWORD offset, DWORD bytes) const;

private:
    struct Segment {
        ALuint buffer;
        DWORD offset;
        DWORD bytes;
    };

    bool Queue(DWORD offset, DWORD bytes);
    ALuint TakeBuffer();
    DWORD PlayedBytes() const;
    DWORD Ahead() const { return queuedBytes_ - PlayedBytes(); }

    const DSSampleData& data_;
    ALuint source_;
    DWORD lookahead_;
    DWORD segmentBytes_;
    std::deque<Segment> segments_;
    DWORD queuedBytes_ = 0;
    DWORD end_ = 0;
    bool endQueued_ = false;
    std::vector<ALBuffer> buffers_;
    std::vector<ALuint> free_;
    std::vector<BYTE> scratch_;
};

}  // namespace Platform
