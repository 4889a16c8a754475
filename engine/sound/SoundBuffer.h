#pragma once
// The sample data of one sound file for playback. Decoded data that fit in
// StreamSize bytes make a static buffer, written once; larger data are
// streamed through a ring of ChunkCount chunks refilled behind the playing
// position. The device-specific part (the buffer itself) is in subclasses.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {

class SoundFileReader;

class SoundBuffer {
public:
    // Bytes of one ring chunk.
    static constexpr std::uint32_t ChunkSize = 0x6000;
    // Chunks in the ring.
    static constexpr unsigned ChunkCount = 24;
    // The ring's size, the largest static buffer and the scratch area's size.
    static constexpr std::uint32_t StreamSize = ChunkSize * ChunkCount;
    // How far behind the playing position chunks are refilled.
    static constexpr std::uint32_t RefillLag = 2 * ChunkSize;

    // Stream states.
    static constexpr int StreamStopped = 0;
    static constexpr int StreamPaused = 1;
    static constexpr int StreamPlaying = 2;

    // A buffer of the file (kept lower-cased) that fills through the scratch area.
    SoundBuffer(const std::string& fileName, std::uint8_t* scratch, bool preload);
    virtual ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Refills the played chunks of a playing stream.
    virtual void Update();
    // Deletes the reader.
    virtual void Release();
    // Opens the reader and creates the device buffer (sharing the source's data).
    virtual void Load(SoundBuffer* source);

    // Moves a stream between stopped, paused and playing; starting from stopped
    // rewinds the reader and fills the whole ring.
    void SetStreamState(int state);
    // Makes a stream start again at its end (streamed buffers only).
    void SetLoop(bool loop);

    // The lower-cased file name, the key by which buffers are shared.
    const std::string& GetFileName() const { return fileName; }
    // Decoded bytes of the file.
    std::uint32_t GetDataSize() const { return dataSize; }
    // Frames per second of the file.
    int GetSampleRate() const { return sampleRate; }
    // 8 or 16.
    int GetBitsPerSample() const { return bitsPerSample; }
    // Samples per frame.
    int GetChannels() const { return channels; }
    // Whether the data are streamed through the ring.
    bool IsStreamed() const { return streamed; }
    // Whether a stream starts again at its end.
    bool GetLoop() const { return loop; }
    // The stream state.
    int GetStreamState() const { return streamState; }
    // Whether the device buffer is made when loading rather than at the first play.
    bool IsPreloaded() const { return preload; }

protected:
    // Creates the device buffer (a copy of the source's when there is one).
    virtual void CreateBuffer(SoundBuffer* source) = 0;
    // Releases the device buffer.
    virtual void ReleaseBuffer() = 0;
    // Writes count bytes of the scratch area into chunk index; false on failure.
    virtual bool WriteChunk(unsigned index, std::uint32_t count) = 0;
    // Hands a written chunk to the device.
    virtual void QueueBuffer(unsigned index) = 0;
    // Lists the chunks that have played and may be refilled, in playing order.
    virtual void UnqueueProcessedBuffers(std::vector<unsigned>& chunks) = 0;

    // Chooses and opens the reader by the file's extension (the silent reader
    // for an empty, unknown or unreadable file) and takes its format.
    void OpenReader();
    // Reads count bytes into the scratch area, silence after the data, and
    // writes them into the chunk; false when nothing more is to be played.
    bool FillChunk(unsigned index, std::uint32_t count);

    // The reader, null after Release.
    SoundFileReader* GetReader() const { return reader.get(); }
    // The shared scratch area.
    std::uint8_t* GetScratch() const { return scratch; }

private:
    std::uint32_t ReadLooping(std::uint32_t count, bool& atEnd);

    std::string fileName;
    std::uint32_t dataSize = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int channels = 0;
    bool streamed = false;
    bool loop = false;
    std::unique_ptr<SoundFileReader> reader;
    std::uint8_t* scratch;
    int streamState = StreamStopped;
    bool preload;
};

}  // namespace QuenzaEngine
