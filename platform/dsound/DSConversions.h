#pragma once
// Conversions between DirectSound's units and OpenAL's.

#include <array>

#include "platform/dsound/DirectSound.h"

namespace Platform {

// Gain of a volume in hundredths of a decibel: 10^(volume / 2000), with
// DSBVOLUME_MIN and below silent.
float VolumeToGain(LONG volume);

// A point or direction in OpenAL's right-handed axes from DirectSound's
// left-handed ones: z is negated.
std::array<float, 3> ToOpenALAxes(const std::array<float, 3>& v);

// DS_OK for a PCM format that buffers can hold (1 or 2 channels, 8 or 16 bits,
// DSBFREQUENCY_MIN to DSBFREQUENCY_MAX samples a second, block alignment of one
// frame), else DSERR_BADFORMAT.
HRESULT CheckPcmFormat(const WAVEFORMATEX& format);

}  // namespace Platform
