#include "engine/sound/SoundFileReaderWAV.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kRiffHeaderSize = 12;
constexpr std::uint32_t kChunkHeaderSize = 8;
constexpr std::uint32_t kFormatRecordSize = 16;
constexpr std::uint16_t kFormatPcm = 1;

bool SameId(const std::uint8_t* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

}  // namespace

SoundFileReaderWAV::SoundFileReaderWAV(const std::string& fileName)
    : SoundFileReader(fileName, true) {
    ReadRiffHeader();
    ReadFormatChunk();
    FindDataChunk();
}

void SoundFileReaderWAV::ReadRiffHeader() {
    std::uint8_t header[kRiffHeaderSize];
    file->Read(header, kRiffHeaderSize);
    if (!SameId(header, "RIFF") || LoadLE<std::uint32_t>(header + 4) == 0 ||
        !SameId(header + 8, "WAVE")) {
        throw FileError(LoadErrorText("no RIFF header"));
    }
}

void SoundFileReaderWAV::ReadFormatChunk() {
    Chunk chunk{};
    if (!FindChunk("fmt ", kFormatRecordSize, chunk)) {
        throw FileError(LoadErrorText("no format chunk"));
    }
    std::uint8_t record[kFormatRecordSize];
    file->Read(record, kFormatRecordSize);
    ByteReader fields(record);
    const std::uint16_t tag = fields.ReadUInt16();
    const std::uint16_t channelCount = fields.ReadUInt16();
    const std::uint32_t rate = fields.ReadUInt32();
    fields.Skip(6);  // the byte rate and the block alignment
    const std::uint16_t bits = fields.ReadUInt16();
    // The rest of an extended record is skipped; the chunk must lie within the file.
    const bool chunkFits =
        static_cast<std::uint64_t>(chunk.start) + chunk.size <= std::uint64_t{file->GetSize()};
    // No channels or a rate of 0 cannot be played, any more than three or more channels.
    const bool usable = tag == kFormatPcm && channelCount >= 1 && channelCount <= 2 && rate > 0 &&
                        rate <= INT_MAX && (bits == 8 || bits == 16);
    if (!usable || !chunkFits) {
        throw FileError(LoadErrorText("no format chunk"));
    }
    channels = channelCount;
    sampleRate = static_cast<int>(rate);
    bitsPerSample = bits;
}

void SoundFileReaderWAV::FindDataChunk() {
    Chunk chunk{};
    if (!FindChunk("data", 0, chunk)) {
        throw FileError(LoadErrorText("no data chunk"));
    }
    dataStart = chunk.start;
    dataSize = chunk.size;
    remaining = dataSize;
}

// Chunks of odd size are followed by a pad byte in well-formed files; files
// written without the pad are still found by a second walk that skips none.
bool SoundFileReaderWAV::FindChunk(const char* id, std::uint32_t minimumSize, Chunk& found) {
    return WalkChunks(id, minimumSize, true, found) || WalkChunks(id, minimumSize, false, found);
}

// Walks the chunks from offset 12 to the first one with the identifier and at
// least the given size, leaving the file just after its header.
bool SoundFileReaderWAV::WalkChunks(const char* id, std::uint32_t minimumSize, bool padded,
                                    Chunk& found) {
    const std::uint64_t fileSize = file->GetSize();
    std::uint64_t position = kRiffHeaderSize;
    while (position < fileSize && position <= INT_MAX) {
        file->Seek(0, static_cast<int>(position));
        std::uint8_t header[kChunkHeaderSize];
        if (padded) {
            std::uint32_t got = 0;
            file->Read(header, kChunkHeaderSize, &got);
            if (got < kChunkHeaderSize) {
                return false;
            }
        } else {
            // A header cut short by the end of the file is the file layer's error.
            file->Read(header, kChunkHeaderSize);
        }
        const std::uint32_t size = LoadLE<std::uint32_t>(header + 4);
        if (SameId(header, id) && size >= minimumSize) {
            found = {static_cast<std::uint32_t>(position + kChunkHeaderSize), size};
            return true;
        }
        position += kChunkHeaderSize + std::uint64_t{size} + (padded ? (size & 1u) : 0u);
    }
    return false;
}

void SoundFileReaderWAV::Open() {
    Rewind();
}

void SoundFileReaderWAV::Close() {}

void SoundFileReaderWAV::Rewind() {
    remaining = dataSize;
    if (dataStart >= file->GetSize() || dataStart > INT_MAX) {
        // The data chunk ends the file without any of its bytes (or lies beyond
        // the offsets the file object can seek to).
        remaining = 0;
        return;
    }
    file->Seek(0, static_cast<int>(dataStart));
}

void SoundFileReaderWAV::Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
                              bool& atEnd) {
    if (count == 0) {
        bytesRead = 0;
        atEnd = true;
        return;
    }
    const std::uint32_t n = std::min(count, remaining);
    remaining -= n;
    std::uint32_t got = 0;
    if (n > 0) {
        file->Read(destination, n, &got);
    }
    if (got < n) {
        // The file ends before the size its data chunk declares.
        remaining = 0;
    }
    bytesRead = got;
    atEnd = remaining == 0;
}

}  // namespace QuenzaEngine
