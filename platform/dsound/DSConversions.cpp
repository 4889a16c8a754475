/*
 * Converts DirectSound values into OpenAL terms and checks that a wave format is plain PCM that
 * the buffers can play.
 */
#include "platform/dsound/DSConversions.h"

#include <cmath>

namespace Platform {

float VolumeToGain(LONG volume) {
    if (volume <= DSBVOLUME_MIN) {
        return 0.0f;
    }
    // Hundredths of a decibel become an amplitude: -600 gives 10^(-0.3), about 0.5, and 0 gives 1.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

std::array<float, 3> ToOpenALAxes(const std::array<float, 3>& v) {
    // DirectSound uses left-handed axes and OpenAL right-handed ones, so z changes sign.
    return {v[0], v[1], -v[2]};
}

HRESULT CheckPcmFormat(const WAVEFORMATEX& format) {
    bool channelsOk = format.nChannels == 1 || format.nChannels == 2;
    bool bitsOk = format.wBitsPerSample == 8 || format.wBitsPerSample == 16;
    bool rateOk =
        format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
    bool ok = format.wFormatTag == WAVE_FORMAT_PCM && channelsOk && bitsOk && rateOk &&
              format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
    return ok ? DS_OK : DSERR_BADFORMAT;
}

}  // namespace Platform
