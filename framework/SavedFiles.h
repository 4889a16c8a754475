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
// body be written and completes it, the bytes replacing the file on disk only
// once they are all flushed, synced and renamed into place. A FileError at any
// of those steps (a full disk fails at the flush) is logged as an error, the
// previous file is kept and the failure is reported for the player (once per
// file in a run); false then. Other exceptions pass through, also keeping the
// previous file.
bool SaveVersionedFile(GameTools::VersionedFile& file, const std::string& path,
                       const std::function<void(QuenzaEngine::FileBinary&)>& writeBody);

// Moves a file that could not be read aside, to the name with ".bad" appended
// (numbered when that name is taken: an earlier damaged file is never
// replaced), reports it for the player and logs a warning naming the reason;
// nothing when the file does not exist. Whether the path is free now; false
// when the damaged file could not be moved and stays there, which the caller
// must then never write over.
bool KeepDamagedFile(const std::string& path, const std::string& reason);

// Throws the file-format FileError for the file when count records of at
// least recordSize bytes each cannot fit in the bytes left.
void CheckRecordCount(const QuenzaEngine::FileBinary& file, std::uint32_t count,
                      std::uint32_t recordSize);

// The name cut to the longest name the saved files keep (254 characters).
std::wstring LimitName(const std::wstring& name);

}  // namespace GameFramework
