#pragma once
// The sound system over DirectSound: the device, the primary buffer and the
// 3D listener, and the DirectSound sounds and buffers.

#include "engine/sound/SoundSystem.h"
#include "platform/dsound/DirectSound.h"

namespace QuenzaEngine {

class SoundSystem_DS7 : public SoundSystem {
public:
    // Opens the default device with the priority level for the window, creates and
    // formats the primary buffer and, with use3D, gets the 3D listener. Logs each
    // step; throws Error with an empty text when the device cannot be set up.
    explicit SoundSystem_DS7(bool use3D, HWND window = nullptr);
    // Releases the listener, the primary buffer and the device.
    ~SoundSystem_DS7() override;

    // Restores a lost primary buffer and commits deferred 3D settings.
    void Refresh() override;
    // Suspends or resumes the DirectSound device (false where it cannot be).
    bool PauseDevice(bool pause) override;
    // Makes a DirectSound sound of the file.
    Sound* CreateSound(const std::string& fileName, bool preload) override;
    // Makes a DirectSound sound with the file and settings of another.
    Sound* CloneSound(const Sound& source) override;
    // Makes a DirectSound buffer that loads the file.
    SoundBuffer* CreateSoundBuffer(const std::string& fileName, std::uint8_t* scratch,
                                   bool preload) override;
    // Makes a DirectSound buffer that shares the source's memory.
    SoundBuffer* DuplicateSoundBuffer(SoundBuffer* source, std::uint8_t* scratch) override;
    // Stores the position and sets it on the listener, deferred.
    void SetListenerPosition(const Vector3& position) override;
    // Stores the orientation and sets it on the listener, deferred.
    void SetListenerOrientation(const Vector3& front, const Vector3& top) override;

    // Logs a failed DirectSound call as "DirectSound Subsystem (call): text".
    static void CheckResult(const char* call, HRESULT result);
    // Linear volume (0 to 1) to DirectSound attenuation in hundredths of a decibel.
    static int VolumeToAttenuation(float volume);

    // The DirectSound device.
    IDirectSound* GetDevice() const { return device; }

private:
    [[noreturn]] void Fail(const char* reason);
    void Release();

    IDirectSound* device = nullptr;
    IDirectSoundBuffer* primary = nullptr;
    IDirectSound3DListener* listener = nullptr;
};

}  // namespace QuenzaEngine
