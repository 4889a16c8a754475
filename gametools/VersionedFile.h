#pragma once
// A binary file of the game's own kinds (profiles, the profile list, the
// high-score table, the game's data files): the engine's 13-byte versioned
// header followed by a body that the owner reads or writes through GetFile.
// Files read are checked (magic, length, version) before the owner sees the
// body; files written replace the file on disk only when the whole save
// succeeded.

#include <memory>
#include <string>

#include "engine/core/FileBinary.h"
#include "engine/core/VersionedHeader.h"

namespace GameTools {

class VersionedFile {
public:
    // Keeps the first five characters of magic as the file kind, and the version.
    VersionedFile(const std::string& magic, int version);
    // Closes the open file, if any; a file being written is discarded instead
    // when an exception raised since its opening is passing through.
    ~VersionedFile();

    VersionedFile(const VersionedFile&) = delete;
    VersionedFile& operator=(const VersionedFile&) = delete;

    // Closes any open file, then opens the file (relative to the game folder)
    // for writing or reading, positioned at the first byte of the body.
    // Reading refuses another kind, a wrong length and, unless anyVersion is
    // set, another version; with anyVersion the version found is stored in
    // foundVersion when given. Throws FileError.
    void Open(const std::string& fileName, bool forWriting, bool anyVersion = false,
              int* foundVersion = nullptr);
    // The open file, through which the body is read or written; null while closed.
    QuenzaEngine::FileBinary* GetFile() const { return file.get(); }
    // Completes the header of a file being written, puts the file in place of
    // the one on disk and closes it; nothing when none is open. Throws
    // FileError when the header cannot be written or the bytes cannot be
    // flushed, synced or renamed into place (the file is closed and the
    // previous file kept).
    void Close();
    // Closes a file being written without replacing the file on disk, or a
    // file being read; nothing when none is open.
    void Discard();
    // Fills the header from the open file's size (as the length: every byte
    // written, wherever the body's last write left the position), the magic
    // and the version.
    void MakeHeader(QuenzaEngine::VersionedHeader& header) const;

private:
    void CheckHeader(const std::string& fileName, bool anyVersion, int* foundVersion);

    char magic[5];  // no terminator
    int version;
    std::unique_ptr<QuenzaEngine::FileBinary> file;
    bool forWriting = false;
    // Exceptions under way when the file was opened.
    int uncaughtAtOpening = 0;
};

}  // namespace GameTools
