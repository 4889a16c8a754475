/*
 * Base of the sound file readers: keeps the name and its data-folder path, and opens the file
 * through the file manager when asked.
 */
#include "engine/sound/SoundFileReader.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/Paths.h"

namespace QuenzaEngine {

SoundFileReader::SoundFileReader(const std::string& fileName, bool openFile)
    : fileName(fileName), path(ToDataPath(fileName)) {
    // Without openFile the file handle stays null.
    if (!openFile) {
        return;
    }
    FileManager* files = FileManager::GetInstance();
    // Throws FileError, which MakeReader in SoundBuffer catches and logs.
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(path) + " file");
    }
    // In-memory limit 0: the data stay on the file handle and are read as needed.
    file.reset(files->OpenFileBinary(path, false, 0));
}

SoundFileReader::~SoundFileReader() = default;

std::string SoundFileReader::LoadErrorText(const std::string& reason) const {
    return "Failed to load " + QuotePath(path) + " sound file - " + reason;
}

}  // namespace QuenzaEngine
