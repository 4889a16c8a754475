#include "gametools/VersionedFile.h"

#include <algorithm>
#include <exception>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

constexpr std::size_t kMagicSize = 5;

}  // namespace

VersionedFile::VersionedFile(const std::string& magic, int version) : version(version) {
    std::fill(std::begin(this->magic), std::end(this->magic), '\0');
    std::copy_n(magic.begin(), std::min(magic.size(), kMagicSize), this->magic);
}

// A file being written while an exception raised since its opening passes
// through (its owner gave up in mid-write) is discarded, keeping the previous
// file; otherwise it is completed as by Close. A failure to complete it is not
// thrown from here: the file layer then keeps the previous file.
VersionedFile::~VersionedFile() {
    if (file && forWriting && std::uncaught_exceptions() > uncaughtAtOpening) {
        Discard();
        return;
    }
    try {
        Close();
    } catch (const Error&) {
    }
}

void VersionedFile::Open(const std::string& fileName, bool forWriting, bool anyVersion,
                         int* foundVersion) {
    Close();
    this->forWriting = forWriting;
    uncaughtAtOpening = std::uncaught_exceptions();
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(fileName) + " file");
    }
    file.reset(files->OpenFileBinary(fileName, forWriting, 0));
    if (forWriting) {
        VersionedHeader header;
        MakeHeader(header);
        WriteVersionedHeader(*file, header);
    } else {
        CheckHeader(fileName, anyVersion, foundVersion);
    }
}

void VersionedFile::CheckHeader(const std::string& fileName, bool anyVersion, int* foundVersion) {
    const VersionedHeader header = ReadVersionedHeader(*file);
    const auto wanted = static_cast<std::uint32_t>(version);
    const VersionedHeaderCheck check = CheckVersionedHeader(
        header, std::string_view(magic, kMagicSize), file->GetSize(),
        anyVersion ? std::span<const std::uint32_t>() : std::span<const std::uint32_t>(&wanted, 1));
    if (check == VersionedHeaderCheck::WrongFormat) {
        throw FileError("Incorrect " + QuotePath(fileName) + " file format");
    }
    if (anyVersion) {
        if (foundVersion != nullptr) {
            *foundVersion = static_cast<int>(header.version);
        }
        return;
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect " + QuotePath(fileName) + " format version (" +
                        UnsignedToString(header.version) + "), current is " +
                        UnsignedToString(static_cast<unsigned>(version)));
    }
}

// The file object is released before the header is written, so that it is
// closed even when that write or the commit fails.
void VersionedFile::Close() {
    if (!file) {
        return;
    }
    if (!forWriting) {
        file.reset();
        return;
    }
    VersionedHeader header;
    MakeHeader(header);
    const std::unique_ptr<FileBinary> closing = std::move(file);
    closing->Seek(0, 0);
    WriteVersionedHeader(*closing, header);
    closing->Commit();
}

void VersionedFile::Discard() {
    if (file && forWriting) {
        file->Discard();
    }
    file.reset();
}

void VersionedFile::MakeHeader(VersionedHeader& header) const {
    header.length = file ? file->GetSize() : 0;
    header.magic.assign(magic, kMagicSize);
    header.version = static_cast<std::uint32_t>(version);
}

}  // namespace GameTools
