#pragma once
// Test controls of the DirectSound stand-in: a loopback device that renders
// samples on demand, injected failures and lost buffers.

#include <string>
#include <vector>

#include "platform/Win32Types.h"

namespace Platform::DirectSoundTest {

// Makes later DirectSoundCreate calls open a loopback device that mixes in
// stereo float at the given rate and plays only when RenderSamples asks.
void UseLoopbackDevice(int sampleRate);
// Makes later DirectSoundCreate calls open the default output device again.
void UseDefaultDevice();
// Mixes the given number of frames on the newest open loopback device and
// returns them as interleaved left/right samples in [-1, 1]. Throws
// std::logic_error when no loopback device is open.
std::vector<float> RenderSamples(int frames);
// Makes every later call of the named operation fail with the given result. Names:
// "DirectSoundCreate", "IDirectSound::CreateSoundBuffer", "IDirectSoundBuffer::Play",
// "IDirectSound3DListener::CommitDeferredSettings" and so on for every operation
// that returns a result.
void FailCall(const std::string& call, HRESULT result);
// Loses every buffer of every open device, the primary buffers included: they stop
// and report DSBSTATUS_BUFFERLOST until restored.
void LoseBuffers();
// Back to the default device with no injected failures.
void Reset();

}  // namespace Platform::DirectSoundTest
