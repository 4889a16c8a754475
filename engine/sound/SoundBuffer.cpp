/*
 * Moves a sound file's decoded bytes into a device buffer, chunk by chunk, through the shared
 * scratch area. Load opens the reader and lets the subclass create the buffer. A stream's ring is
 * filled whole when it starts from stopped, then refilled by Update from the chunks the subclass
 * reports played.
 */
#include "engine/sound/SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"

namespace QuenzaEngine {

namespace {

// Every failure path ends in the silent reader, so OpenReader always gets a reader; a FileError
// from a reader's constructor is logged, not passed on.
std::unique_ptr<SoundFileReader> MakeReader(const std::string& fileName) {
    if (fileName.empty()) {
        return std::make_unique<SoundFileReaderEMP>(fileName);
    }
    const std::string extension = GetFileExtension(fileName);
    try {
        if (extension == "wav") {
            return std::make_unique<SoundFileReaderWAV>(fileName);
        }
        if (extension == "ogg") {
            return std::make_unique<SoundFileReaderOGG>(fileName);
        }
        Log::Error("Failed to load " + QuotePath(fileName) + " sound file - unknown type");
    } catch (const FileError& error) {
        Log::Error(error.GetText());
    }
    return std::make_unique<SoundFileReaderEMP>(fileName);
}

}  // namespace

SoundBuffer::SoundBuffer(const std::string& fileName, std::uint8_t* scratch, bool preload)
    : fileName(ToLower(fileName)), scratch(scratch), preload(preload) {}

SoundBuffer::~SoundBuffer() = default;

void SoundBuffer::Update() {
    if (!streamed || streamState != StreamPlaying) {
        return;
    }
    std::vector<unsigned> played;
    UnqueueProcessedBuffers(played);
    for (unsigned index : played) {
        if (FillChunk(index, ChunkSize)) {
            QueueBuffer(index);
        }
    }
}

void SoundBuffer::Release() {
    reader.reset();
}

void SoundBuffer::Load(SoundBuffer* source) {
    OpenReader();
    // Streams never make their device buffer at load, whatever was asked.
    if (streamed) {
        preload = false;
    }
    CreateBuffer(source);
    if (streamed && source == nullptr) {
        loop = false;
        streamState = StreamStopped;
    }
}

void SoundBuffer::SetStreamState(int state) {
    if (state == streamState) {
        return;
    }
    // Only a start from stopped rewinds and fills the whole ring; a paused stream resumes with the
    // chunks it already has.
    if (state == StreamPlaying && streamState == StreamStopped && reader) {
        reader->Rewind();
        for (unsigned index = 0; index < ChunkCount; ++index) {
            if (FillChunk(index, ChunkSize)) {
                QueueBuffer(index);
            }
        }
    }
    streamState = state;
}

void SoundBuffer::SetLoop(bool value) {
    loop = value;
}

void SoundBuffer::OpenReader() {
    if (reader) {
        return;
    }
    reader = MakeReader(fileName);
    dataSize = reader->GetDataSize();
    sampleRate = reader->GetSampleRate();
    bitsPerSample = reader->GetBitsPerSample();
    channels = reader->GetChannels();
    // Example: 589824 bytes (24 chunks of 24576) still fit a static buffer; one byte more makes a
    // stream.
    streamed = dataSize > StreamSize;
}

bool SoundBuffer::FillChunk(unsigned index, std::uint32_t count) {
    if (count == 0 || !reader) {
        return false;
    }
    // The scratch area holds StreamSize bytes, so no larger read is made.
    count = std::min(count, StreamSize);
    bool atEnd = false;
    std::uint32_t got = 0;
    if (streamed && loop) {
        got = ReadLooping(count, atEnd);
    } else {
        reader->Read(scratch, count, got, atEnd);
    }
    // Pads the rest with silence: 8-bit PCM is unsigned with its midpoint at 0x80, and 16-bit PCM
    // is signed around 0.
    std::memset(scratch + got, bitsPerSample == 8 ? 0x80 : 0, count - got);
    if (!WriteChunk(index, count)) {
        return false;
    }
    if (!streamed) {
        // A static buffer is written once, so any short read counts as a failure.
        return got == count;
    }
    // A stream's chunk counts while data remain: a non-looping stream that reads 1000 of 24576
    // bytes still plays the padded chunk, and only a read of 0 bytes at the end returns false.
    return loop || got > 0 || !atEnd;
}

// Reads count bytes, starting the file again whenever it ends; a read that
// brings nothing (an empty file) gives up.
std::uint32_t SoundBuffer::ReadLooping(std::uint32_t count, bool& atEnd) {
    std::uint32_t got = 0;
    reader->Read(scratch, count, got, atEnd);
    while (got < count) {
        reader->Rewind();
        std::uint32_t more = 0;
        reader->Read(scratch + got, count - got, more, atEnd);
        if (more == 0) {
            break;
        }
        got += more;
    }
    return got;
}

}  // namespace QuenzaEngine
