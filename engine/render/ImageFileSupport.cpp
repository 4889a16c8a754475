/*
 * Implements the helpers the readers share: opening through the file manager instance, building
 * the format error text, and the size and remaining-byte checks each reader runs before creating
 * an image or reading.
 */
#include "engine/render/ImageFileSupport.h"

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/render/Image.h"

namespace QuenzaEngine {

std::unique_ptr<FileBinary> OpenImageFile(const std::string& name) {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(name) + " file");
    }
    return std::unique_ptr<FileBinary>(files->OpenFileBinary(name, false, 0));
}

std::string FormatErrorText(const std::string& name) {
    return "Incorrect " + QuotePath(name) + " file format";
}

void ThrowFormatError(const std::string& name) {
    throw FileError(FormatErrorText(name));
}

void CheckImageSize(const std::string& name, std::uint64_t width, std::uint64_t height,
                    std::uint32_t bits) {
    if (width == 0 || height == 0 || width > Image::kMaxSide || height > Image::kMaxSide ||
        width * height * bits / 8 > Image::kMaxByteSize) {
        ThrowFormatError(name);
    }
}

void RequireBytes(const std::string& name, const FileBinary& file, std::uint64_t count) {
    // Subtracting the position, instead of adding count to it, avoids overflow for a huge count.
    if (count > std::uint64_t{file.GetSize()} - file.GetPosition()) {
        ThrowFormatError(name);
    }
}

}  // namespace QuenzaEngine
