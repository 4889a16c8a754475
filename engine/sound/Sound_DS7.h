#pragma once
// A sound played through a DirectSound buffer, with its play state kept up to
// date once a frame.

#include "engine/sound/Sound.h"

namespace QuenzaEngine {

class SoundBuffer_DS7;

class Sound_DS7 : public Sound {
public:
    // A stopped sound of the file, with its settings applied to the buffer.
    Sound_DS7(SoundBufferManager* manager, const std::string& fileName, bool preload);
    // A stopped copy of the source with its loop flag, volume, tempo and position.
    Sound_DS7(SoundBufferManager* manager, const Sound& source);

    // Restores a lost buffer and notices a sound that has played out.
    void Update() override;
    // Starts a stopped sound from the beginning, restarts a playing one, resumes a
    // paused one. Returns true.
    bool Play() override;
    // Pauses where it is.
    void Pause() override;
    // Stops and rewinds.
    void Stop() override;
    // Stores the flag; a playing static sound goes on with or without looping.
    void SetLoop(bool loop) override;
    // Stores and applies the volume.
    void SetVolume(float volume) override;
    // Stores and applies the tempo.
    void SetTempo(float tempo) override;
    // Stores and applies the position.
    void SetPosition(const Vector3& position) override;
    // 0 playing, 1 paused, 2 stopped.
    int GetState() const override { return state; }

private:
    void ApplySettings();
    void RestartRestoredStream();

    SoundBuffer_DS7* dsBuffer;
    int state = Stopped;
};

}  // namespace QuenzaEngine
