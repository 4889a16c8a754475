#pragma once
// The silent reader: eight bytes of unsigned 8-bit silence, opening no file.
// It stands in for a sound file that is missing, unknown or unreadable.

#include "engine/sound/SoundFileReader.h"

namespace QuenzaEngine {

class SoundFileReaderEMP : public SoundFileReader {
public:
    // A silent source of 8 bytes, mono, 8 bits, 22050 samples per second.
    explicit SoundFileReaderEMP(const std::string& fileName);

    // Rewinds.
    void Open() override;
    // Does nothing.
    void Close() override;
    // Back to the first of the 8 bytes.
    void Rewind() override;
    // Hands out 0x80 bytes up to the 8 available.
    void Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
              bool& atEnd) override;

private:
    std::uint32_t position = 0;
};

}  // namespace QuenzaEngine
