// Damaged .wav files.

#include "FuzzSound.h"
#include "engine/sound/SoundFileReaderWAV.h"

// Hands the input, as "audio\sound.wav", to ReadSound with the WAV reader: opened, decoded over
// two chunked passes with rewinds, then closed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadSound<QuenzaEngine::SoundFileReaderWAV>("audio\\sound.wav", data, size);
    return 0;
}
