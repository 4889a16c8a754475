// Damaged .ogg files.

#include "FuzzSound.h"
#include "engine/sound/SoundFileReaderOGG.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The OGG reader type goes to ReadSound with the bytes, named audio\sound.ogg.
    FuzzSupport::ReadSound<QuenzaEngine::SoundFileReaderOGG>("audio\\sound.ogg", data, size);
    return 0;
}
