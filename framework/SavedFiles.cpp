#include "framework/SavedFiles.h"

#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

constexpr std::size_t kMaxNameLength = 254;

}  // namespace

bool SaveVersionedFile(GameTools::VersionedFile& file, const std::string& path,
                       const std::function<void(FileBinary&)>& writeBody) {
    try {
        file.Open(path, true);
        writeBody(*file.GetFile());
        file.Close();
        return true;
    } catch (const FileError& error) {
        file.Discard();
        Log::Error(std::string(error.GetText()) + ", \"" + path + "\" is not saved");
        return false;
    } catch (...) {
        file.Discard();
        throw;
    }
}

void KeepDamagedFile(const std::string& path, const std::string& reason) {
    if (!PathExistsOnDisk(path)) {
        return;
    }
    const std::string kept = path + ".bad";
    if (RenameFile(path, kept)) {
        Log::Warning(reason + "; the file is kept as \"" + kept + "\"");
    } else {
        Log::Warning(reason + "; the file could not be kept as \"" + kept + "\"");
    }
}

void CheckRecordCount(const FileBinary& file, std::uint32_t count, std::uint32_t recordSize) {
    const std::uint64_t left = file.GetSize() - file.GetPosition();
    if (static_cast<std::uint64_t>(count) * recordSize > left) {
        throw FileError("Incorrect \"" + file.GetName() + "\" file format");
    }
}

void WriteInt32(FileBinary& file, std::int32_t value) {
    file.WriteUInt32(static_cast<std::uint32_t>(value));
}

std::int32_t ReadInt32(FileBinary& file) {
    return static_cast<std::int32_t>(file.ReadUInt32());
}

void WriteFloat(FileBinary& file, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    file.WriteUInt32(bits);
}

float ReadFloat(FileBinary& file) {
    const std::uint32_t bits = file.ReadUInt32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteByte(FileBinary& file, bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    file.Write(&byte, 1);
}

bool ReadByte(FileBinary& file) {
    std::uint8_t byte = 0;
    file.Read(&byte, 1);
    return byte != 0;
}

std::wstring LimitName(const std::wstring& name) {
    return name.size() > kMaxNameLength ? name.substr(0, kMaxNameLength) : name;
}

}  // namespace GameFramework
