/*
 * Implements the saved-file helpers. A save runs open, body write and close inside one try, so
 * that any failure discards the partial output before it is either reported or rethrown. A damaged
 * file is moved aside through FileNotices before a caller may write to its path. Record counts are
 * checked against the unread bytes before reading, and names are cut to a fixed length.
 */
#include "framework/SavedFiles.h"

#include "engine/core/Error.h"
#include "engine/core/FileNotices.h"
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
        Log::Error(std::string(error.GetText()) + ", " + QuotePath(path) + " is not saved");
        FileNotices::ReportSaveFailure(path);
        return false;
    } catch (...) {
        file.Discard();
        throw;
    }
}

bool KeepDamagedFile(const std::string& path, const std::string& reason) {
    if (!PathExistsOnDisk(path)) {
        return true;
    }
    const std::string kept = FileNotices::SetAside(path);
    // An empty name from SetAside means the move failed.
    if (kept.empty()) {
        Log::Warning(reason + "; the file could not be moved aside from " + QuotePath(path) +
                     " and is left as it is, not written over");
        return false;
    }
    Log::Warning(reason + "; the file is kept as " + QuotePath(kept));
    return true;
}

void CheckRecordCount(const FileBinary& file, std::uint32_t count, std::uint32_t recordSize) {
    // The product is taken in 64 bits so it cannot wrap: 4294967295 records of 16 bytes stay near
    // 68 billion bytes and are rejected, rather than wrapping to a small value that would pass.
    const std::uint64_t left = file.GetSize() - file.GetPosition();
    if (static_cast<std::uint64_t>(count) * recordSize > left) {
        throw FileError("Incorrect " + QuotePath(file.GetName()) + " file format");
    }
}

std::wstring LimitName(const std::wstring& name) {
    return name.size() > kMaxNameLength ? name.substr(0, kMaxNameLength) : name;
}

}  // namespace GameFramework
