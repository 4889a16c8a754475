#include "platform/dsound/DSSegmentQueue.h"

#include <algorithm>

#include "platform/dsound/DSSampleData.h"

namespace Platform {

namespace {

DWORD AlignDown(DWORD value, DWORD block) {
    return value - value % block;
}

bool Overlaps(DWORD start1, DWORD end1, DWORD start2, DWORD end2) {
    return start1 < end2 && start2 < end1;
}

}  // namespace

DSSegmentQueue::DSSegmentQueue(const DSSampleData& data, ALuint source)
    : data_(data), source_(source) {
    DWORD block = data.BlockAlign();
    DWORD perSecond = data.SampleRate() * block;
    // A quarter of the ring (at least 50 ms, at most 2 s) is kept queued beyond
    // the cursor: far enough ahead to ride out a slow frame, far enough behind the
    // bytes a streaming writer refills that those are read after they are written.
    DWORD quarter = std::min(data.PlayableSize() / 4, 2 * perSecond);
    lookahead_ = AlignDown(std::max(quarter, perSecond / 20), block);
    segmentBytes_ = std::max(block, AlignDown(lookahead_ / 4, block));
}

void DSSegmentQueue::Clear() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    for (const Segment& segment : segments_) {
        free_.push_back(segment.buffer);
    }
    segments_.clear();
    queuedBytes_ = 0;
}

void DSSegmentQueue::StartAt(DWORD offset) {
    Clear();
    end_ = offset;
    endQueued_ = false;
}

void DSSegmentQueue::UnqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !segments_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
        queuedBytes_ -= segments_.front().bytes;
        segments_.pop_front();
    }
}

bool DSSegmentQueue::TopUp(bool looping) {
    DWORD ring = data_.PlayableSize();
    DWORD ahead = Ahead();
    while (ahead < lookahead_ && !endQueued_) {
        // A looping segment may wrap round a small ring more than once.
        DWORD bytes = looping ? segmentBytes_ : std::min(segmentBytes_, ring - end_);
        if (!Queue(end_, bytes)) {
            return false;
        }
        ahead += bytes;
        end_ = (end_ + bytes) % ring;
        endQueued_ = !looping && end_ == 0;
    }
    return true;
}

bool DSSegmentQueue::EndAtRingEnd() {
    DWORD queuedTo = Cursor() + Ahead();
    if (queuedTo > data_.PlayableSize()) {
        return false;
    }
    endQueued_ = queuedTo == data_.PlayableSize();
    return true;
}

DWORD DSSegmentQueue::Cursor() const {
    DWORD played = PlayedBytes();
    for (const Segment& segment : segments_) {
        if (played < segment.bytes) {
            return (segment.offset + played) % data_.PlayableSize();
        }
        played -= segment.bytes;
    }
    return end_;
}

bool DSSegmentQueue::Holds(DWORD offset, DWORD bytes) const {
    DWORD ring = data_.PlayableSize();
    if (offset >= ring) {
        return false;
    }
    DWORD end = std::min(offset + bytes, ring);
    DWORD ahead = Ahead();
    if (ahead >= ring) {
        return true;
    }
    // The queued bytes not yet played run from the cursor, maybe round the end.
    DWORD start = Cursor();
    DWORD stop = start + ahead;
    return Overlaps(start, std::min(stop, ring), offset, end) ||
           (stop > ring && Overlaps(0, stop - ring, offset, end));
}

bool DSSegmentQueue::Queue(DWORD offset, DWORD bytes) {
    ALuint buffer = TakeBuffer();
    if (buffer == 0) {
        return false;
    }
    if (!data_.Upload(buffer, offset, bytes, scratch_)) {
        free_.push_back(buffer);
        return false;
    }
    alSourceQueueBuffers(source_, 1, &buffer);
    segments_.push_back({buffer, offset, bytes});
    queuedBytes_ += bytes;
    return true;
}

ALuint DSSegmentQueue::TakeBuffer() {
    if (free_.empty()) {
        ALBuffer buffer = MakeALBuffer();
        if (buffer.Get() == 0) {
            return 0;
        }
        free_.push_back(buffer.Get());
        buffers_.push_back(std::move(buffer));
    }
    ALuint buffer = free_.back();
    free_.pop_back();
    return buffer;
}

DWORD DSSegmentQueue::PlayedBytes() const {
    // Counted from the first segment still queued, processed or not.
    ALint offset = 0;
    alGetSourcei(source_, AL_BYTE_OFFSET, &offset);
    return std::min(static_cast<DWORD>(std::max(offset, 0)), queuedBytes_);
}

}  // namespace Platform
