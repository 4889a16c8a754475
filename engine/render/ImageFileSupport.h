#pragma once
// Helpers shared by the picture file readers: opening a file through the file
// manager, the format error, size checks.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace QuenzaEngine {

// Opens the file for reading through the file manager (disk, then packs), with no
// in-memory limit of its own. Throws FileError when it cannot be opened.
std::unique_ptr<FileBinary> OpenImageFile(const std::string& name);

// Throws FileError "Incorrect \"name\" file format".
[[noreturn]] void ThrowFormatError(const std::string& name);

// The text of the format error for the file.
std::string FormatErrorText(const std::string& name);

// Opens the file and hands it to the reader. True when the reader succeeds; on an
// Error its text is logged, the image is released and the result is false.
template <class Reader>
bool LoadImageFile(Image& image, const std::string& name, Reader read) {
    try {
        const std::unique_ptr<FileBinary> file = OpenImageFile(name);
        read(*file);
        return true;
    } catch (const Error& error) {
        Log::Error(error.GetText());
        image.Release();
        return false;
    }
}

// Throws the format error unless an image of this size and depth can be created:
// both sides from 1 to Image::kMaxSide and a buffer within Image::kMaxByteSize.
void CheckImageSize(const std::string& name, std::uint64_t width, std::uint64_t height,
                    std::uint32_t bits);

// Throws the format error unless count bytes remain after the file's position.
void RequireBytes(const std::string& name, const FileBinary& file, std::uint64_t count);

}  // namespace QuenzaEngine
