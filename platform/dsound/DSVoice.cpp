#include "platform/dsound/DSVoice.h"

#include <algorithm>

#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSDeviceCore.h"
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

DSVoice::DSVoice(std::shared_ptr<DSDeviceCore> core, std::shared_ptr<DSSampleData> data,
                 bool playWhole, bool spatial)
    : core_(std::move(core)), data_(std::move(data)), playWhole_(playWhole), spatial_(spatial) {
    DWORD block = data_->BlockAlign();
    DWORD perSecond = data_->SampleRate() * block;
    // A queue holds a quarter of the ring (at least 50 ms) beyond the cursor: far
    // enough ahead to ride out a slow frame, far enough behind the bytes a
    // streaming writer refills that those are read after they are written.
    lookahead_ = AlignDown(std::max(data_->PlayableSize() / 4, perSecond / 20), block);
    segment_ = std::max(block, AlignDown(lookahead_ / 4, block));
    core_->AddVoice(this);
    data_->AddVoice(this);
}

DSVoice::~DSVoice() {
    core_->MakeCurrent();
    if (source_.Get() != 0) {
        ResetSource();
    }
    data_->RemoveVoice(this);
    core_->RemoveVoice(this);
}

bool DSVoice::Create() {
    core_->MakeCurrent();
    source_ = MakeALSource();
    ALuint source = source_.Get();
    if (source == 0) {
        return false;
    }
    if (spatial_) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    } else {
        // Centred on the listener whatever the listener does.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return true;
}

HRESULT DSVoice::Play(bool looping) {
    core_->MakeCurrent();
    Update();
    if (mode_ != Mode::Stopped) {
        ChangeLooping(looping);
        return DS_OK;
    }
    looping_ = looping;
    return playWhole_ ? StartWhole() : StartQueue(position_);
}

void DSVoice::Stop() {
    core_->MakeCurrent();
    Update();
    if (mode_ == Mode::Whole) {
        // Paused rather than stopped, so that a later Play resumes sample-exactly.
        position_ = WholeOffset();
        alSourcePause(source_.Get());
    } else if (mode_ == Mode::Queue) {
        position_ = QueueCursor();
        ResetSource();
    }
    mode_ = Mode::Stopped;
}

void DSVoice::Update() {
    if (mode_ == Mode::Whole) {
        UpdateWhole();
    } else if (mode_ == Mode::Queue) {
        UpdateQueue();
    }
}

DWORD DSVoice::PlayCursor() {
    core_->MakeCurrent();
    Update();
    switch (mode_) {
        case Mode::Whole:
            return WholeOffset();
        case Mode::Queue:
            return QueueCursor();
        case Mode::Stopped:
            break;
    }
    return position_;
}

DWORD DSVoice::WriteCursor() {
    DWORD play = PlayCursor();
    return mode_ == Mode::Queue ? queueEnd_ : play;
}

void DSVoice::SetCursor(DWORD position) {
    core_->MakeCurrent();
    Update();
    position = AlignDown(position, data_->BlockAlign());
    if (position >= data_->PlayableSize()) {
        position = 0;
    }
    if (mode_ == Mode::Whole) {
        alSourcei(source_.Get(), AL_BYTE_OFFSET, static_cast<ALint>(position));
    } else if (mode_ == Mode::Queue) {
        StartQueue(position);
    } else {
        position_ = position;
        if (attached_ && SourceState() == AL_PAUSED) {
            alSourcei(source_.Get(), AL_BYTE_OFFSET, static_cast<ALint>(position));
        }
    }
}

void DSVoice::SetGain(float gain) {
    core_->MakeCurrent();
    alSourcef(source_.Get(), AL_GAIN, gain);
}

void DSVoice::SetPitch(float pitch) {
    core_->MakeCurrent();
    alSourcef(source_.Get(), AL_PITCH, pitch);
}

void DSVoice::SetSpatialPosition(const std::array<float, 3>& position, bool deferred) {
    if (deferred) {
        pendingPosition_ = position;
        return;
    }
    pendingPosition_.reset();
    ApplyPosition(position);
}

void DSVoice::CommitDeferredPosition() {
    if (pendingPosition_) {
        ApplyPosition(*pendingPosition_);
        pendingPosition_.reset();
    }
}

void DSVoice::OnWrite(DWORD offset, DWORD bytes) {
    core_->MakeCurrent();
    Update();
    if (mode_ == Mode::Stopped) {
        // Let go of the shared OpenAL buffer so that it can be refreshed.
        if (attached_) {
            ResetSource();
        }
    } else if (mode_ == Mode::Whole) {
        // The shared buffer cannot change under a playing source: go on as a queue.
        StartQueue(WholeOffset());
    } else if (WriteReachesQueue(offset, bytes)) {
        StartQueue(QueueCursor());
    }
}

void DSVoice::Lose() {
    core_->MakeCurrent();
    ResetSource();
    mode_ = Mode::Stopped;
    position_ = 0;
    lost_ = true;
}

HRESULT DSVoice::StartWhole() {
    ALuint source = source_.Get();
    if (!attached_) {
        ALuint whole = data_->WholeBuffer();
        if (whole == 0) {
            return DSERR_OUTOFMEMORY;
        }
        core_->MakeCurrent();
        alSourcei(source, AL_BUFFER, static_cast<ALint>(whole));
        attached_ = true;
    }
    alSourcei(source, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
    bool resumes = SourceState() == AL_PAUSED && WholeOffset() == position_;
    if (!resumes) {
        alSourceRewind(source);
        if (position_ != 0) {
            alSourcei(source, AL_BYTE_OFFSET, static_cast<ALint>(position_));
        }
    }
    alSourcePlay(source);
    mode_ = Mode::Whole;
    return DS_OK;
}

HRESULT DSVoice::StartQueue(DWORD from) {
    ResetSource();
    queueEnd_ = from;
    endQueued_ = false;
    if (!TopUp()) {
        ResetSource();
        mode_ = Mode::Stopped;
        position_ = from;
        return DSERR_OUTOFMEMORY;
    }
    alSourcePlay(source_.Get());
    mode_ = Mode::Queue;
    return DS_OK;
}

void DSVoice::ChangeLooping(bool looping) {
    if (looping == looping_) {
        return;
    }
    looping_ = looping;
    if (mode_ == Mode::Whole) {
        alSourcei(source_.Get(), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    } else if (looping) {
        endQueued_ = false;
        TopUp();
    } else {
        // Queued bytes from the next lap must not play any more.
        DWORD cursor = QueueCursor();
        DWORD queuedEnd = cursor + QueuedAhead();
        if (queuedEnd == data_->PlayableSize()) {
            endQueued_ = true;
        } else if (queuedEnd > data_->PlayableSize()) {
            StartQueue(cursor);
        }
    }
}

void DSVoice::UpdateWhole() {
    if (SourceState() == AL_STOPPED) {
        // A one-shot play has reached the end; the cursor goes back to the start.
        mode_ = Mode::Stopped;
        position_ = 0;
    }
}

void DSVoice::UpdateQueue() {
    UnqueueProcessed();
    if (SourceState() == AL_PLAYING) {
        TopUp();
    } else if (endQueued_) {
        ResetSource();
        mode_ = Mode::Stopped;
        position_ = 0;
    } else {
        // The queue ran dry before anyone fed it: go on from where it ended.
        StartQueue(queueEnd_);
    }
}

void DSVoice::ResetSource() {
    ALuint source = source_.Get();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    attached_ = false;
    for (const Segment& segment : queue_) {
        freeBuffers_.push_back(segment.buffer);
    }
    queue_.clear();
    queuedBytes_ = 0;
}

void DSVoice::UnqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_.Get(), AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queue_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_.Get(), 1, &buffer);
        freeBuffers_.push_back(buffer);
        queuedBytes_ -= queue_.front().bytes;
        queue_.pop_front();
    }
}

bool DSVoice::TopUp() {
    DWORD ring = data_->PlayableSize();
    DWORD ahead = QueuedAhead();
    while (ahead < lookahead_ && !endQueued_) {
        DWORD bytes = looping_ ? segment_ : std::min(segment_, ring - queueEnd_);
        if (!QueueSegment(queueEnd_, bytes)) {
            return false;
        }
        ahead += bytes;
        queueEnd_ = (queueEnd_ + bytes) % ring;
        endQueued_ = !looping_ && queueEnd_ == 0;
    }
    return true;
}

bool DSVoice::QueueSegment(DWORD offset, DWORD bytes) {
    ALuint buffer = TakeBuffer();
    if (buffer == 0) {
        return false;
    }
    if (!data_->Upload(buffer, offset, bytes, scratch_)) {
        freeBuffers_.push_back(buffer);
        return false;
    }
    alSourceQueueBuffers(source_.Get(), 1, &buffer);
    queue_.push_back({buffer, offset, bytes});
    queuedBytes_ += bytes;
    return true;
}

ALuint DSVoice::TakeBuffer() {
    if (freeBuffers_.empty()) {
        ALBuffer buffer = MakeALBuffer();
        if (buffer.Get() == 0) {
            return 0;
        }
        freeBuffers_.push_back(buffer.Get());
        buffers_.push_back(std::move(buffer));
    }
    ALuint buffer = freeBuffers_.back();
    freeBuffers_.pop_back();
    return buffer;
}

DWORD DSVoice::QueueOffset() const {
    ALint offset = 0;
    alGetSourcei(source_.Get(), AL_BYTE_OFFSET, &offset);
    return std::min(static_cast<DWORD>(std::max(offset, 0)), queuedBytes_);
}

DWORD DSVoice::QueuedAhead() const {
    return queuedBytes_ - QueueOffset();
}

DWORD DSVoice::QueueCursor() const {
    DWORD offset = QueueOffset();
    for (const Segment& segment : queue_) {
        if (offset < segment.bytes) {
            return (segment.offset + offset) % data_->PlayableSize();
        }
        offset -= segment.bytes;
    }
    return queueEnd_;
}

DWORD DSVoice::WholeOffset() const {
    ALint offset = 0;
    alGetSourcei(source_.Get(), AL_BYTE_OFFSET, &offset);
    DWORD position = static_cast<DWORD>(std::max(offset, 0)) % data_->PlayableSize();
    return AlignDown(position, data_->BlockAlign());
}

bool DSVoice::WriteReachesQueue(DWORD offset, DWORD bytes) const {
    DWORD ring = data_->PlayableSize();
    if (offset >= ring) {
        return false;
    }
    DWORD end = std::min(offset + bytes, ring);
    DWORD ahead = QueuedAhead();
    if (ahead >= ring) {
        return true;
    }
    // The queued bytes not yet played run from the cursor, maybe round the end.
    DWORD start = QueueCursor();
    DWORD stop = start + ahead;
    return Overlaps(start, std::min(stop, ring), offset, end) ||
           (stop > ring && Overlaps(0, stop - ring, offset, end));
}

ALint DSVoice::SourceState() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_.Get(), AL_SOURCE_STATE, &state);
    return state;
}

void DSVoice::ApplyPosition(const std::array<float, 3>& position) {
    core_->MakeCurrent();
    std::array<float, 3> p = ToOpenALAxes(position);
    alSource3f(source_.Get(), AL_POSITION, p[0], p[1], p[2]);
}

}  // namespace Platform
