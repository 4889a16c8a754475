/*
 * Stands for a sound of eight bytes of 0x80, reported as mono 8-bit at 22050 samples per second,
 * without touching any file. Position is the only state: Read hands the bytes out, and Open or
 * Rewind starts them over.
 */
#include "engine/sound/SoundFileReaderEMP.h"

#include <algorithm>
#include <cstring>

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kSilentBytes = 8;
constexpr unsigned char kSilence8 = 0x80;

}  // namespace

SoundFileReaderEMP::SoundFileReaderEMP(const std::string& fileName)
    : SoundFileReader(fileName, false) {
    dataSize = kSilentBytes;
    channels = 1;
    bitsPerSample = 8;
    sampleRate = 22050;
}

void SoundFileReaderEMP::Open() {
    Rewind();
}

void SoundFileReaderEMP::Close() {}

void SoundFileReaderEMP::Rewind() {
    position = 0;
}

void SoundFileReaderEMP::Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
                              bool& atEnd) {
    if (count == 0) {
        bytesRead = 0;
        atEnd = true;
        return;
    }
    // Two reads of 5 give 5 bytes, then 3 with atEnd set.
    const std::uint32_t n = std::min(count, kSilentBytes - position);
    std::memset(destination, kSilence8, n);
    position += n;
    bytesRead = n;
    atEnd = position >= kSilentBytes;
}

}  // namespace QuenzaEngine
