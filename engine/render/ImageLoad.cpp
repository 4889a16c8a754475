/*
 * Sends an image load to the BMP, TGA, JPEG or PNG reader by the name's extension, compared in
 * lower case so that "PIC.JPEG" takes the JPEG reader, and returns that reader's result.
 */
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"

namespace QuenzaEngine {

bool Image::Load(const std::string& name, bool readPixels) {
    const std::string extension = ToLower(GetFileExtension(name));
    if (extension == "bmp") {
        return LoadBMP(name, readPixels);
    }
    if (extension == "tga") {
        return LoadTGA(name, readPixels);
    }
    if (extension == "jpg" || extension == "jpeg") {
        return LoadJPEG(name, readPixels);
    }
    if (extension == "png") {
        return LoadPNG(name, readPixels);
    }
    // Any other extension is logged, then Release is called and false returned.
    Log::Error("Unknown " + QuotePath(name) + " image file type");
    Release();
    return false;
}

}  // namespace QuenzaEngine
