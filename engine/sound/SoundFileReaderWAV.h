#pragma once
// Reads RIFF/WAVE files with 8- or 16-bit PCM data in one or two channels.

#include "engine/sound/SoundFileReader.h"

namespace QuenzaEngine {

class SoundFileReaderWAV : public SoundFileReader {
public:
    // Opens the file and finds its format and data chunks; throws FileError
    // ("... - no RIFF header", "no format chunk", "no data chunk") for a file it
    // cannot use.
    explicit SoundFileReaderWAV(const std::string& fileName);

    // Rewinds.
    void Open() override;
    // Does nothing: the file stays open for the reader's life.
    void Close() override;
    // Back to the first data byte.
    void Rewind() override;
    // Reads the next data bytes, at most those the data chunk has left.
    void Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
              bool& atEnd) override;

private:
    struct Chunk {
        std::uint32_t start;  // the first byte after the chunk's header
        std::uint32_t size;
    };

    void ReadRiffHeader();
    void ReadFormatChunk();
    void FindDataChunk();
    bool FindChunk(const char* id, std::uint32_t minimumSize, Chunk& found);
    bool WalkChunks(const char* id, std::uint32_t minimumSize, bool padded, Chunk& found);

    std::uint32_t dataStart = 0;
    std::uint32_t remaining = 0;
};

}  // namespace QuenzaEngine
