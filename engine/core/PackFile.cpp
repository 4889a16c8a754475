#include "engine/core/PackFile.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/core/VersionedHeader.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {

namespace {

constexpr char kMagic[] = "QEPAK";
constexpr std::uint32_t kVersion = 100;
constexpr std::uint32_t kEntrySize = 8;
// The least an index entry takes: a name of one character and its count and
// zero bytes, and the offset and size.
constexpr std::uint64_t kLeastIndexBytesPerFile = 2 + kEntrySize;

[[noreturn]] void ThrowFormatError() {
    throw FileError("Incorrect pack file format");
}

// An appended pack ends in its length and these three bytes.
constexpr std::uint8_t kTrailerMark[3] = {'A', 'P', 'C'};
constexpr std::uint32_t kTrailerSize = 7;

// Removes the wildcards of a file mask, keeping the plain text around them:
// a leading wildcard is dropped, any later one cuts the mask short.
std::string PlainMaskText(std::string mask) {
    for (char wildcard : {'*', '?'}) {
        std::size_t at;
        while ((at = mask.find(wildcard)) != std::string::npos) {
            if (at == 0) {
                mask.erase(0, 1);
            } else {
                mask.resize(at);
            }
        }
    }
    return mask;
}

// Logs the failure as one line: "......" followed by the framed error.
void LogFailure(const std::string& text) {
    MessageManager* log = MessageManager::GetInstance();
    if (log == nullptr) {
        return;
    }
    log->SetLineBreaks(false);
    log->LogMessage("......");
    log->LogError(text);
    log->SetLineBreaks(true);
}

}  // namespace

PackFile::PackFile(const std::string& path, std::uint32_t startOffset, std::uint32_t expectedLength,
                   std::uint32_t inMemoryLimit)
    : startOffset(startOffset) {
    Log::Message("...Pack file " + Platform::ToNativePath(path) + " found...");
    try {
        file = std::make_unique<FileBinary>(path, 0, inMemoryLimit);
        ReadIndex(expectedLength);
    } catch (const FileError& error) {
        LogFailure(error.GetText());
        Close();
        throw Error("");
    }
}

PackFile::~PackFile() {
    Close();
}

void PackFile::ReadIndex(std::uint32_t expectedLength) {
    const std::uint32_t fileSize = file->GetSize();
    // The pack must lie inside its file, and within reach of a seek.
    const std::uint64_t packEnd = static_cast<std::uint64_t>(startOffset) + expectedLength;
    if (startOffset > static_cast<std::uint32_t>(INT32_MAX) || packEnd > fileSize) {
        ThrowFormatError();
    }
    file->Seek(0, static_cast<int>(startOffset));
    const VersionedHeader header = ReadVersionedHeader(*file);
    const std::uint32_t packLength = expectedLength == 0 ? fileSize - startOffset : expectedLength;
    const VersionedHeaderCheck check = CheckVersionedHeader(header, kMagic, packLength, {kVersion});
    if (check == VersionedHeaderCheck::WrongFormat) {
        ThrowFormatError();
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect pack file version, current is " + UnsignedToString(kVersion));
    }
    const std::uint32_t count = file->ReadUInt32();
    // A count the pack cannot hold is damage, checked before anything is allocated.
    if (kVersionedHeaderSize + 4 + kLeastIndexBytesPerFile * count > packLength) {
        ThrowFormatError();
    }
    Log::Message("......It contains " + UnsignedToString(count) + " files...");

    names.resize(count);
    for (std::string& name : names) {
        file->ReadString(name);
        MakeLower(name);
    }
    std::vector<std::uint8_t> table(static_cast<std::size_t>(count) * kEntrySize);
    file->Read(table.data(), static_cast<std::uint32_t>(table.size()));
    if (file->GetPosition() - startOffset > packLength) {
        ThrowFormatError();
    }

    std::set<std::string> folderSet;
    ByteReader tableReader(table);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Braced initialisers run in order: the offset, then the size.
        const PackFileEntry entry{tableReader.ReadUInt32(), tableReader.ReadUInt32()};
        // Every entry must lie inside the pack, or reading it would leave the pack's data.
        if (static_cast<std::uint64_t>(entry.offset) + entry.size > packLength) {
            ThrowFormatError();
        }
        entries.emplace(names[i], entry);
        const std::size_t slash = names[i].rfind('\\');
        if (slash != std::string::npos) {
            folderSet.insert(names[i].substr(0, slash));
        }
    }
    folders.assign(folderSet.begin(), folderSet.end());
}

const PackFileEntry* PackFile::Find(const std::string& name) const {
    const auto found = entries.find(ToLower(name));
    return found == entries.end() ? nullptr : &found->second;
}

bool PackFile::ContainsFile(const std::string& name) const {
    return Find(name) != nullptr;
}

bool PackFile::GetFileSize(const std::string& name, std::uint32_t& size) const {
    const PackFileEntry* entry = Find(name);
    if (entry == nullptr) {
        return false;
    }
    size = entry->size;
    return true;
}

bool PackFile::GetFileLocation(const std::string& name, std::uint8_t*& memory, bool& ownsMemory,
                               std::FILE*& handle, std::uint32_t& offset) const {
    const PackFileEntry* entry = Find(name);
    if (entry == nullptr || !file) {
        return false;
    }
    ownsMemory = false;
    if (file->GetMemory() != nullptr) {
        memory = file->GetMemory() + startOffset + entry->offset;
    } else {
        memory = nullptr;
        handle = file->GetHandle();
        offset = startOffset + entry->offset;
    }
    return true;
}

bool PackFile::ContainsFolder(const std::string& text) const {
    const std::string lower = ToLower(text);
    for (const std::string& folder : folders) {
        if (folder.find(lower) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void PackFile::FindFiles(const std::string& folder, const std::string& mask,
                         std::vector<std::string>& out) const {
    std::string prefix = ToLower(folder);
    if (prefix.empty() || prefix.back() != '\\') {
        prefix += '\\';
    }
    const std::string text = PlainMaskText(ToLower(mask));
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        if (text.empty() || name.find(text, prefix.size()) != std::string::npos) {
            out.push_back(name);
        }
    }
}

void PackFile::Close() {
    file.reset();
    entries.clear();
}

bool FindAppendedPack(const std::string& path, std::uint32_t& startOffset, std::uint32_t& length) {
    std::uint32_t fileSize = 0;
    std::uint32_t trailerLength = 0;
    std::uint8_t mark[3] = {};
    try {
        FileBinary file(path, 0, 0);
        fileSize = file.GetSize();
        if (fileSize < kTrailerSize) {
            return false;
        }
        file.Seek(0, static_cast<int>(fileSize - kTrailerSize));
        trailerLength = file.ReadUInt32();
        file.Read(mark, 3);
    } catch (const FileError&) {
        return false;
    }
    // A length that does not fit the file (a file ending in "APC" by chance)
    // means there is no appended pack.
    if (!std::equal(mark, mark + 3, kTrailerMark) || trailerLength < kVersionedHeaderSize ||
        trailerLength > fileSize - kTrailerSize) {
        return false;
    }
    startOffset = fileSize - trailerLength - kTrailerSize;
    length = trailerLength;
    return true;
}

}  // namespace QuenzaEngine
