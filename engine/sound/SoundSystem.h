#pragma once
// The device layer of the sound services: one process-wide sound system that
// makes sounds and sound buffers and keeps the 3D listener.

#include <cstdint>
#include <string>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class Sound;
class SoundBuffer;
class SoundBufferManager;

class SoundSystem : public GlobalPointerHolder<SoundSystem> {
public:
    // A system with 3D sound when use3D is set; the listener is all zeros.
    explicit SoundSystem(bool use3D);
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Per-frame upkeep of the device.
    virtual void Refresh();
    // Suspends the device's mixing (pause true) or resumes it; every sound
    // keeps its place. Whether the device took the change (the base has no
    // device: false).
    virtual bool PauseDevice(bool pause);
    // Makes a sound of the file over the buffer manager.
    virtual Sound* CreateSound(const std::string& fileName, bool preload) = 0;
    // Makes a sound with the file and settings of another.
    virtual Sound* CloneSound(const Sound& source) = 0;
    // Makes a buffer that loads the file, filling through the scratch area.
    virtual SoundBuffer* CreateSoundBuffer(const std::string& fileName, std::uint8_t* scratch,
                                           bool preload) = 0;
    // Makes a buffer that shares the source's sample data.
    virtual SoundBuffer* DuplicateSoundBuffer(SoundBuffer* source, std::uint8_t* scratch) = 0;
    // Places the listener.
    virtual void SetListenerPosition(const Vector3& position);
    // Turns the listener to face front with top up.
    virtual void SetListenerOrientation(const Vector3& front, const Vector3& top);
    // Puts the listener at the origin facing (0, 0, -1) with (0, 1, 0) up.
    virtual void ResetListener();

    // Stores the buffer manager that every sound made here uses (not owned).
    void SetBufferManager(SoundBufferManager* manager) { bufferManager = manager; }
    // The buffer manager, or null before the sound manager exists.
    SoundBufferManager* GetBufferManager() const { return bufferManager; }
    // Whether 3D sound is on.
    bool Is3DEnabled() const { return use3D; }
    // The stored listener position.
    const Vector3& GetListenerPosition() const { return listenerPosition; }
    // The stored direction the listener faces.
    const Vector3& GetListenerFront() const { return listenerFront; }
    // The stored up direction of the listener.
    const Vector3& GetListenerTop() const { return listenerTop; }

protected:
    // Turns 3D sound off (the listener could not be had).
    void Disable3D() { use3D = false; }

private:
    SoundBufferManager* bufferManager = nullptr;
    Vector3 listenerPosition;
    Vector3 listenerFront;
    Vector3 listenerTop;
    bool use3D;
};

}  // namespace QuenzaEngine
