#pragma once
// The PCM source behind a sound buffer: opens a sound file through the file
// manager, reports its sample format and decoded length, and hands out the
// decoded bytes in order, with rewinding for loops and restarts.

#include <cstdint>
#include <memory>
#include <string>

namespace QuenzaEngine {

class FileBinary;

class SoundFileReader {
public:
    // Keeps the name (relative to the data folder) and, when openFile is set,
    // opens "data\" + name for reading; the file layer's FileError passes out.
    SoundFileReader(const std::string& fileName, bool openFile);
    // Closes the file.
    virtual ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    // Prepares reading from the first data byte.
    virtual void Open() = 0;
    // Releases what Open acquired.
    virtual void Close() = 0;
    // Goes back to the first data byte.
    virtual void Rewind() = 0;
    // Copies up to count decoded bytes into destination; reports how many it
    // wrote and whether the data is exhausted (always for a count of 0).
    virtual void Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
                      bool& atEnd) = 0;

    // The name given at construction.
    const std::string& GetFileName() const { return fileName; }
    // The name with the data folder in front, as the error texts show it.
    const std::string& GetPath() const { return path; }
    // The length of the decoded data in bytes.
    std::uint32_t GetDataSize() const { return dataSize; }
    // Samples per frame.
    int GetChannels() const { return channels; }
    // 8 or 16.
    int GetBitsPerSample() const { return bitsPerSample; }
    // Frames per second.
    int GetSampleRate() const { return sampleRate; }

protected:
    // The FileError text "Failed to load \"path\" sound file - " + reason.
    std::string LoadErrorText(const std::string& reason) const;

    std::string fileName;
    std::string path;
    std::unique_ptr<FileBinary> file;
    std::uint32_t dataSize = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
};

}  // namespace QuenzaEngine
