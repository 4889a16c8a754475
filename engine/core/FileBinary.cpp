#include "engine/core/FileBinary.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {

namespace {

std::string PathOf(const std::string& name) {
    if (Platform::IsRootedPath(name)) {
        return name;
    }
    return GetProgramFolder() + "\\" + name;
}

[[noreturn]] void ThrowOpenError(const std::string& name) {
    throw FileError("Failed to open " + QuotePath(name) + " file");
}

}  // namespace

FileBinary::FileBinary(const std::string& name, int write, std::uint32_t inMemoryLimit,
                       std::uint32_t size, std::uint8_t* memory, bool ownsMemory,
                       std::FILE* sharedHandle, std::uint32_t baseOffset)
    : name(name), uncaughtAtOpening(std::uncaught_exceptions()) {
    const std::string path = PathOf(name);
    if (write != 0) {
        OpenForWriting(path);
    } else if (memory != nullptr) {
        this->memory = memory;
        this->size = size;
        this->ownsMemory = ownsMemory;
        this->sharedHandle = true;
    } else if (sharedHandle != nullptr) {
        handle = sharedHandle;
        this->size = size;
        this->baseOffset = baseOffset;
        this->sharedHandle = true;
        OpenSlice(inMemoryLimit);
    } else {
        OpenForReading(path, inMemoryLimit);
    }
}

FileBinary::~FileBinary() {
    if (saveFile) {
        FinishWriting();
    }
    CloseHandles();
}

void FileBinary::OpenForWriting(const std::string& path) {
    saveFile = Platform::SaveFile::Create(path);
    if (!saveFile) {
        ThrowOpenError(name);
    }
    write = 1;
}

void FileBinary::OpenSlice(std::uint32_t inMemoryLimit) {
    if (size > inMemoryLimit) {
        return;
    }
    if (std::fseek(handle, static_cast<long>(baseOffset), SEEK_SET) != 0) {
        ThrowReadError(size);
    }
    std::FILE* from = handle;
    handle = nullptr;
    ReadIntoNewBlock(from);
}

void FileBinary::OpenForReading(const std::string& path, std::uint32_t inMemoryLimit) {
    handle = Platform::OpenFile(path, "rb");
    if (handle == nullptr) {
        ThrowOpenError(name);
    }
    long length = -1;
    if (std::fseek(handle, 0, SEEK_END) == 0) {
        length = std::ftell(handle);
    }
    if (length < 0 || static_cast<unsigned long>(length) > UINT32_MAX ||
        std::fseek(handle, 0, SEEK_SET) != 0) {
        CloseHandles();
        ThrowOpenError(name);
    }
    size = static_cast<std::uint32_t>(length);
    if (size <= inMemoryLimit) {
        std::FILE* from = handle;
        handle = nullptr;
        try {
            ReadIntoNewBlock(from);
        } catch (...) {
            std::fclose(from);
            throw;
        }
        std::fclose(from);
    }
}

void FileBinary::ReadIntoNewBlock(std::FILE* from) {
    memory = new std::uint8_t[size];
    ownsMemory = true;
    // The data now lives in the block; a shared handle is no longer ours to use.
    sharedHandle = false;
    baseOffset = 0;
    if (std::fread(memory, 1, size, from) != size) {
        CloseHandles();
        ThrowReadError(size);
    }
}

void FileBinary::CloseHandles() {
    if (ownsMemory) {
        delete[] memory;
    }
    memory = nullptr;
    if (handle != nullptr && !sharedHandle) {
        std::fclose(handle);
    }
    handle = nullptr;
}

// The bytes replace the file on disk only when every write succeeded and the
// object is not being destroyed by an exception passing through its owner.
void FileBinary::FinishWriting() {
    std::string reason = failure;
    if (!failure.empty() || std::uncaught_exceptions() > uncaughtAtOpening) {
        saveFile->Discard();
    } else if (saveFile->Commit(reason)) {
        reason.clear();
    }
    if (!reason.empty()) {
        Log::Error("Failed to save " + QuotePath(name) + " file (" + reason +
                   "), the previous file is kept");
    }
    saveFile.reset();
}

void FileBinary::Commit() {
    if (!saveFile) {
        if (write != 0) {
            throw FileError("Failed to save " + QuotePath(name) + " file (it is closed)");
        }
        return;
    }
    const std::unique_ptr<Platform::SaveFile> committing = std::move(saveFile);
    std::string reason = failure;
    if (!failure.empty()) {
        committing->Discard();
    } else if (committing->Commit(reason)) {
        return;
    }
    throw FileError("Failed to save " + QuotePath(name) + " file (" + reason + ")");
}

void FileBinary::Discard() {
    if (saveFile) {
        saveFile->Discard();
        saveFile.reset();
    }
}

bool FileBinary::Seek(int origin, int offset) {
    bool result = true;
    std::int64_t target = position;
    if (origin == 0) {
        target = offset;
    } else if (origin == 1) {
        target = static_cast<std::int64_t>(size) - offset;
        if (target < 0) {
            target = 0;
            result = false;
        }
    } else if (origin == 2) {
        target = static_cast<std::int64_t>(position) + offset;
    }
    if (target < 0) {
        target = 0;
        result = false;
    }
    if (write != 0) {
        return SeekWritten(target, result);
    }
    if (size == 0) {
        // An empty file has no last byte to clamp to: the position stays at its start.
        result = result && target == 0;
        target = 0;
    } else if (target > static_cast<std::int64_t>(size) - 1) {
        target = size - 1;
        result = false;
    }
    position = static_cast<std::uint32_t>(target);
    return result;
}

// A file being written may be positioned anywhere in the bytes written and at
// their end, where writing goes on; the stream always goes to the position.
// A seek outside them cannot be followed: the bytes meant for that place
// would land elsewhere, so the save is spoilt (no byte is lost by it). The
// stream's own seek flushes the bytes buffered so far; when it fails they
// may be lost, as in a failed write.
bool FileBinary::SeekWritten(std::int64_t target, bool inside) {
    if (!inside || target > static_cast<std::int64_t>(size)) {
        Spoil("a seek went outside the " + UnsignedToString(size) + " bytes written");
        inside = false;
        target = std::min<std::int64_t>(target, size);
    }
    position = static_cast<std::uint32_t>(target);
    if (saveFile && !saveFile->Seek(static_cast<long>(position), SEEK_SET)) {
        Spoil("a write failed");
    }
    return inside;
}

void FileBinary::Spoil(const std::string& reason) {
    if (saveFile && failure.empty()) {
        failure = reason;
    }
}

void FileBinary::Read(void* data, std::uint32_t count, std::uint32_t* readCount) {
    if (count == 0) {
        if (readCount != nullptr) {
            *readCount = 0;
        }
        return;
    }
    // position never exceeds size, so the bytes left cannot wrap.
    std::uint32_t n = std::min(count, size - position);
    if (memory != nullptr) {
        std::memcpy(data, memory + position, n);
    } else if (handle != nullptr && n > 0) {
        // Disk reads go to where this object's data lies, so objects sharing
        // one handle and seeks past the clamped position read the same bytes.
        const long place = static_cast<long>(baseOffset) + static_cast<long>(position);
        if (std::ftell(handle) != place && std::fseek(handle, place, SEEK_SET) != 0) {
            n = 0;
        } else {
            n = static_cast<std::uint32_t>(std::fread(data, 1, n, handle));
        }
    } else {
        n = 0;
    }
    position += n;
    if (readCount != nullptr) {
        *readCount = n;
        return;
    }
    if (n < count) {
        ThrowReadError(count);
    }
}

void FileBinary::Write(const void* data, std::uint32_t count, std::uint32_t* writtenCount) {
    if (count == 0) {
        if (writtenCount != nullptr) {
            *writtenCount = 0;
        }
        return;
    }
    std::uint32_t written = 0;
    if (saveFile) {
        written = static_cast<std::uint32_t>(saveFile->Write(data, count));
    }
    if (written != count) {
        Spoil("a write failed");
    }
    position += written;
    size = std::max(size, position);
    if (writtenCount != nullptr) {
        *writtenCount = written;
        return;
    }
    if (written != count) {
        throw FileError("Failed to write " + UnsignedToString(count) + " bytes from " +
                        QuotePath(name) + " file");
    }
}

void FileBinary::ThrowReadError(std::uint32_t count) const {
    throw FileError("Failed to read " + UnsignedToString(count) + " bytes from " + QuotePath(name) +
                    " file");
}

void FileBinary::WriteStringVector(const std::vector<std::string>& strings) {
    WriteUInt32(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& text : strings) {
        WriteString(text);
    }
}

void FileBinary::ReadStringVector(std::vector<std::string>& strings) {
    const std::uint32_t count = ReadUInt32();
    // Every stored string takes at least its count byte: a count that cannot
    // fit in the bytes left is a damaged file, not an allocation to try.
    if (count > size - position) {
        ThrowReadError(count);
    }
    strings.resize(count);
    for (std::string& text : strings) {
        ReadString(text);
    }
}

}  // namespace QuenzaEngine
