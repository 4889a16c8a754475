#pragma once
// One sequence of bytes with a size and a current position, read from a file
// on disk, a block of memory or a slice of another object's open file, or
// written to a file. Numbers and counted strings are read and written through
// Read and Write by the little-endian mixins, so a short read or write throws
// as those do.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LittleEndian.h"

namespace Platform {
class SaveFile;
}

namespace QuenzaEngine {

class FileBinary : public LittleEndianReads<FileBinary>, public LittleEndianWrites<FileBinary> {
public:
    // Opens the name for writing (write non-zero), presents a memory block or a
    // slice of a shared handle, or opens the file for reading (held in memory
    // when no larger than inMemoryLimit). An owned block must come from new[].
    // Names that do not name a drive or begin with a backslash are taken below
    // the program folder. Throws
    // FileError "Failed to open \"name\" file" when the file cannot be opened.
    FileBinary(const std::string& name, int write, std::uint32_t inMemoryLimit = 0,
               std::uint32_t size = 0, std::uint8_t* memory = nullptr, bool ownsMemory = true,
               std::FILE* sharedHandle = nullptr, std::uint32_t baseOffset = 0);
    // Frees an owned block and closes a private handle; a file written without
    // a failed write and not yet committed replaces the file on disk now (a
    // failure is only logged: a save that must know its outcome calls Commit).
    virtual ~FileBinary();

    FileBinary(const FileBinary&) = delete;
    FileBinary& operator=(const FileBinary&) = delete;

    // Moves the position: origin 0 from the start, 1 back from the end, 2 from
    // the current position. False when the position had to be clamped. A file
    // being read is clamped to its last byte; a file being written to the end
    // of the bytes written, where writing goes on, and a seek outside them
    // spoils the save, as does one whose flush of the bytes before it fails.
    bool Seek(int origin, int offset);
    // Copies up to count bytes into data. With readCount the number read is
    // stored there; without it a short read throws FileError.
    void Read(void* data, std::uint32_t count, std::uint32_t* readCount = nullptr);
    // Writes count bytes from data. With writtenCount the number written is
    // stored there; without it a short write throws FileError.
    void Write(const void* data, std::uint32_t count, std::uint32_t* writtenCount = nullptr);

    // Abandons a file being written: the file on disk is left as it was.
    void Discard();
    // Puts the bytes written in place of the file on disk now: they are
    // flushed, synced and renamed over it. Throws FileError "Failed to save
    // \"name\" file (reason)" when an earlier write or seek failed or a step of the
    // commit fails (a full disk fails here, not at opening); the previous file
    // then stays as it was. Later writes fail. Nothing for a file being read.
    void Commit();

    // The length of the data in bytes (when writing: the largest position reached).
    std::uint32_t GetSize() const { return size; }
    // The current offset from the start of the data.
    std::uint32_t GetPosition() const { return position; }
    // The name given at opening.
    const std::string& GetName() const { return name; }
    // The data when held in memory; null otherwise.
    std::uint8_t* GetMemory() const { return memory; }
    // The open file behind the data (private or shared); null when held in memory.
    std::FILE* GetHandle() const { return handle; }

    // Writes a uint32 count, then each string with WriteString.
    void WriteStringVector(const std::vector<std::string>& strings);
    // Reads a string vector written by WriteStringVector, replacing the contents.
    void ReadStringVector(std::vector<std::string>& strings);

private:
    void OpenForWriting(const std::string& path);
    void OpenSlice(std::uint32_t inMemoryLimit);
    void OpenForReading(const std::string& path, std::uint32_t inMemoryLimit);
    void ReadIntoNewBlock(std::FILE* from);
    void CloseHandles();
    void FinishWriting();
    bool SeekWritten(std::int64_t target, bool inside);
    // Marks the save as failed for the reason given, unless it failed already.
    void Spoil(const std::string& reason);
    [[noreturn]] void ThrowReadError(std::uint32_t count) const;

    std::string name;
    std::FILE* handle = nullptr;
    int write = 0;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    std::uint8_t* memory = nullptr;
    bool ownsMemory = true;
    bool sharedHandle = false;
    std::uint32_t baseOffset = 0;

    // Writing goes to a temporary file that replaces the target when the
    // object is destroyed normally after every write and seek succeeded.
    std::unique_ptr<Platform::SaveFile> saveFile;
    // Why the save failed before its commit ("a write failed", a seek outside
    // the bytes written); empty while nothing failed.
    std::string failure;
    int uncaughtAtOpening = 0;
};

}  // namespace QuenzaEngine
