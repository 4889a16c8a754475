#pragma once
// Helpers shared by the framework's saved files (profiles, the profile list,
// the high-score table): whole-file saves that report their failure, damaged
// files kept aside before they are replaced, and counts checked against the
// bytes that are left.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FileBinary.h"
#include "gametools/VersionedFile.h"

namespace GameFramework {

// Writes the file through the versioned file: opens it for writing, lets the
// body be written and completes it. A FileError is logged as an error and the
// previous file is kept; false then. Other exceptions pass through, also
// keeping the previous file.
bool SaveVersionedFile(GameTools::VersionedFile& file, const std::string& path,
                       const std::function<void(QuenzaEngine::FileBinary&)>& writeBody);

// Renames a file that could not be read to the name with ".bad" appended
// (replacing an older one) and logs a warning naming the reason; nothing when
// the file does not exist.
void KeepDamagedFile(const std::string& path, const std::string& reason);

// Throws the file-format FileError for the file when count records of at
// least recordSize bytes each cannot fit in the bytes left.
void CheckRecordCount(const QuenzaEngine::FileBinary& file, std::uint32_t count,
                      std::uint32_t recordSize);

// The name cut to the longest name the saved files keep (254 characters).
std::wstring LimitName(const std::wstring& name);

}  // namespace GameFramework
