#pragma once
// One playable voice of a sound file: a sound buffer with a loop flag, a
// volume, a tempo and a 3D position.

#include <string>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class SoundBuffer;
class SoundBufferManager;

class Sound {
public:
    // Play states.
    static constexpr int Playing = 0;
    static constexpr int Paused = 1;
    static constexpr int Stopped = 2;

    // A sound of the file with a buffer from the manager; not looping, volume 1,
    // tempo 1, at the origin.
    Sound(SoundBufferManager* manager, const std::string& fileName, bool preload);
    // A sound of the source's file with its loop flag, volume, tempo and position,
    // sharing a static file's memory when it can.
    Sound(SoundBufferManager* manager, const Sound& source);
    // Gives the buffer back to the manager.
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Per-frame upkeep.
    virtual void Update();
    // Plays; false when it could not start.
    virtual bool Play() = 0;
    // Pauses where it is.
    virtual void Pause() = 0;
    // Stops and rewinds.
    virtual void Stop() = 0;
    // Sets whether the sound starts again at its end.
    virtual void SetLoop(bool loop);
    // Sets the linear volume, 0 to 1.
    virtual void SetVolume(float volume);
    // Sets the playback-rate factor.
    virtual void SetTempo(float tempo);
    // Places the sound in space.
    virtual void SetPosition(const Vector3& position);
    // 0 playing, 1 paused, 2 stopped.
    virtual int GetState() const = 0;

    // The file name as given at creation.
    const std::string& GetFileName() const { return fileName; }
    // Whether the sound loops.
    bool GetLoop() const { return loop; }
    // The linear volume.
    float GetVolume() const { return volume; }
    // The playback-rate factor.
    float GetTempo() const { return tempo; }
    // The 3D position.
    const Vector3& GetPosition() const { return position; }
    // The sound's buffer.
    SoundBuffer* GetBuffer() const { return buffer; }

private:
    SoundBufferManager* bufferManager;
    std::string fileName;
    SoundBuffer* buffer;
    bool loop = false;
    float volume = 1.0f;
    float tempo = 1.0f;
    Vector3 position;
};

}  // namespace QuenzaEngine
