/*
 * Sound_DS7 copies the settings stored by its Sound base onto the DirectSound buffer the base
 * loaded, and keeps its own state field in step with that buffer. The setters store a value and
 * then apply it. Update runs once a frame: it restores a lost buffer and turns a finished playback
 * into Stopped.
 */
#include "engine/sound/Sound_DS7.h"

#include "engine/sound/SoundBuffer_DS7.h"

namespace QuenzaEngine {

Sound_DS7::Sound_DS7(SoundBufferManager* manager, const std::string& fileName, bool preload)
    : Sound(manager, fileName, preload), dsBuffer(static_cast<SoundBuffer_DS7*>(GetBuffer())) {
    ApplySettings();
}

Sound_DS7::Sound_DS7(SoundBufferManager* manager, const Sound& source)
    : Sound(manager, source), dsBuffer(static_cast<SoundBuffer_DS7*>(GetBuffer())) {
    ApplySettings();
}

void Sound_DS7::ApplySettings() {
    // Only a streamed buffer takes the loop flag here; a static one gets it on each Play.
    if (dsBuffer->IsStreamed()) {
        dsBuffer->SetLoop(GetLoop());
    }
    dsBuffer->SetVolume(GetVolume());
    dsBuffer->SetTempo(GetTempo());
    dsBuffer->SetPosition(GetPosition());
}

void Sound_DS7::Update() {
    if (dsBuffer->IsLost()) {
        if (!dsBuffer->Restore()) {
            return;
        }
        if (dsBuffer->IsStreamed()) {
            RestartRestoredStream();
        }
    }
    // A sound whose buffer has played out still reads Playing here; Stop records Stopped and
    // resets a stream's state.
    if (state == Playing && !dsBuffer->IsPlaying()) {
        Stop();
    }
}

// A restored stream starts again from the beginning of its file, paused again
// when it was paused.
void Sound_DS7::RestartRestoredStream() {
    const int previous = state;
    Stop();
    if (previous == Playing) {
        Play();
    } else if (previous == Paused) {
        Play();
        Pause();
    }
}

bool Sound_DS7::Play() {
    // Stopping a playing buffer first, which rewinds it, makes Play start it again from the
    // beginning instead of carrying on.
    if (dsBuffer->IsPlaying()) {
        dsBuffer->Stop();
        if (dsBuffer->IsStreamed()) {
            dsBuffer->SetStreamState(SoundBuffer::StreamStopped);
        }
    }
    dsBuffer->Play(GetLoop());
    state = Playing;
    return true;
}

void Sound_DS7::Pause() {
    dsBuffer->Pause();
    if (dsBuffer->IsStreamed()) {
        dsBuffer->SetStreamState(SoundBuffer::StreamPaused);
    }
    state = Paused;
}

void Sound_DS7::Stop() {
    dsBuffer->Stop();
    if (dsBuffer->IsStreamed()) {
        dsBuffer->SetStreamState(SoundBuffer::StreamStopped);
    }
    state = Stopped;
}

void Sound_DS7::SetLoop(bool loop) {
    Sound::SetLoop(loop);
    if (!dsBuffer->IsStreamed() && dsBuffer->IsPlaying()) {
        dsBuffer->Play(loop);
    }
}

void Sound_DS7::SetVolume(float volume) {
    Sound::SetVolume(volume);
    dsBuffer->SetVolume(volume);
}

void Sound_DS7::SetTempo(float tempo) {
    Sound::SetTempo(tempo);
    dsBuffer->SetTempo(tempo);
}

void Sound_DS7::SetPosition(const Vector3& position) {
    Sound::SetPosition(position);
    dsBuffer->SetPosition(position);
}

}  // namespace QuenzaEngine
