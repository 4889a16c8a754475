/*
 * Plays the sample memory through one OpenAL source in one of three modes: stopped, whole (the
 * source holds the memory's single shared buffer) or queue (a DSSegmentQueue feeds copied
 * segments). Most public calls make the device context current and call Update first, so the mode
 * matches the source's real state before they act. position_ holds the cursor only while stopped;
 * a playing voice reads it from the source or the queue. A write drops a whole-playing voice to
 * queue mode at its current offset, and requeues a queued voice from its cursor when it overwrote
 * queued bytes.
 */
#include "platform/dsound/DSVoice.h"

#include <algorithm>

#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSSampleData.h"

namespace Platform {

namespace {

// Rounds down to a whole frame, e.g. 1003 with a 4-byte block gives 1000.
DWORD AlignDown(DWORD value, DWORD block) {
    return value - value % block;
}

}  // namespace

DSVoice::DSVoice(std::shared_ptr<DSDeviceCore> core, std::shared_ptr<DSSampleData> data,
                 bool playWhole, bool spatial)
    : core_(std::move(core)), data_(std::move(data)), playWhole_(playWhole), spatial_(spatial) {
    // The destructor undoes both registrations, after clearing the source.
    core_->AddVoice(this);
    data_->AddVoice(this);
}

DSVoice::~DSVoice() {
    // The context must be current before the source is cleared, since OpenAL calls act on the
    // current context.
    core_->MakeCurrent();
    // queue_ stays null when Create failed or was never called, and ResetSource dereferences it.
    if (queue_) {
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
    queue_ = std::make_unique<DSSegmentQueue>(*data_, source);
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
    // A playing voice keeps its cursor; only the looping choice changes.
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
        // Pausing keeps the source's offset equal to position_, which StartWhole checks to resume
        // without rewinding.
        alSourcePause(source_.Get());
    } else if (mode_ == Mode::Queue) {
        // The cursor is saved before the queue is cleared, so the next Play requeues from it.
        position_ = queue_->Cursor();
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
            return queue_->Cursor();
        case Mode::Stopped:
            break;
    }
    return position_;
}

DWORD DSVoice::WriteCursor() {
    DWORD play = PlayCursor();
    // In queue mode the bytes between the play cursor and End are already copied into OpenAL
    // buffers, so later writes must go at or after End.
    return mode_ == Mode::Queue ? queue_->End() : play;
}

void DSVoice::SetCursor(DWORD position) {
    core_->MakeCurrent();
    Update();
    // E.g. with 8000 playable bytes and 4-byte frames, 8002 rounds to 8000, which is out of range
    // and becomes 0.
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
        // A paused whole source is moved too, so that StartWhole still sees its offset equal to
        // position_ and resumes there.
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
    } else if (queue_->Holds(offset, bytes)) {
        // The queue holds stale copies of the written bytes; requeueing from the cursor picks up
        // the new ones.
        StartQueue(queue_->Cursor());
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
    // The shared buffer is attached once and stays until ResetSource; a 0 from WholeBuffer means
    // it could not be made.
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
    // E.g. Stop at 4000 leaves the source paused at 4000 with position_ 4000, so Play resumes; any
    // other state rewinds and seeks.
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
    // Clearing also detaches a whole buffer, so that segments can be queued on the source.
    ResetSource();
    // The queue itself never loops: looping the ring is done by queueing its start again.
    alSourcei(source_.Get(), AL_LOOPING, AL_FALSE);
    queue_->StartAt(from);
    // On failure the voice stops with its cursor at from, so a later Play tries from there again.
    if (!queue_->TopUp(looping_)) {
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
        // Lifts the stop at the ring's end and queues the next lap at once.
        queue_->ContinuePastRingEnd();
        queue_->TopUp(true);
    } else if (!queue_->EndAtRingEnd()) {
        // Queued bytes of the next lap must not play any more.
        StartQueue(queue_->Cursor());
    }
}

void DSVoice::UpdateWhole() {
    // Only a one-shot play stops by itself; a looping whole source keeps playing.
    if (SourceState() == AL_STOPPED) {
        // A one-shot play has reached the end; the cursor goes back to the start.
        mode_ = Mode::Stopped;
        position_ = 0;
    }
}

void DSVoice::UpdateQueue() {
    queue_->UnqueueProcessed();
    if (SourceState() == AL_PLAYING) {
        queue_->TopUp(looping_);
    } else if (queue_->EndQueued()) {
        ResetSource();
        mode_ = Mode::Stopped;
        position_ = 0;
    } else {
        // The queue ran dry before anyone fed it: go on from where it ended.
        StartQueue(queue_->End());
    }
}

void DSVoice::ResetSource() {
    queue_->Clear();
    attached_ = false;
}

DWORD DSVoice::WholeOffset() const {
    ALint offset = 0;
    alGetSourcei(source_.Get(), AL_BYTE_OFFSET, &offset);
    // Negative offsets count as 0; the modulo folds an offset at or past the ring size back into
    // it.
    DWORD position = static_cast<DWORD>(std::max(offset, 0)) % data_->PlayableSize();
    return AlignDown(position, data_->BlockAlign());
}

ALint DSVoice::SourceState() const {
    // Stays AL_INITIAL if the query fails.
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
