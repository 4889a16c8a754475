#include <csetjmp>
#include <cstdint>

#include <png.h>

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"

namespace QuenzaEngine {

namespace {

// Owns libpng's read and information structures for the length of one read.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~PngReader() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

// libpng's read function: the requested bytes from the FileBinary, or the libpng error
// "Read Error" when fewer remain.
void PngReadData(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<FileBinary*>(png_get_io_ptr(png));
    std::uint32_t count = 0;
    if (length <= UINT32_MAX) {
        file->Read(data, static_cast<std::uint32_t>(length), &count);
    }
    if (count < length) {
        png_error(png, "Read Error");
    }
}

// Asks libpng for 8-bit samples in one of the layouts an Image holds: grey, red green
// blue, or red green blue alpha (grey with alpha or transparency becomes the last).
void RequestTransforms(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    if (transparency) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA ||
        (colorType == PNG_COLOR_TYPE_GRAY && transparency)) {
        png_set_gray_to_rgb(png);
    }
}

// Decodes the file into the image; false after a libpng error. A libpng error returns
// here through longjmp, so nothing in this frame may need destruction.
bool DecodePng(PngReader& reader, const std::string& name, Image& image, bool readPixels) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    RequestTransforms(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::uint32_t width = png_get_image_width(png, info);
    const std::uint32_t height = png_get_image_height(png, info);
    const std::uint32_t bits = png_get_channels(png, info) * 8u;
    if ((bits != 8 && bits != 24 && bits != 32) || png_get_bit_depth(png, info) != 8) {
        ThrowFormatError(name);
    }
    CheckImageSize(name, width, height, bits);
    if (png_get_rowbytes(png, info) != std::uint64_t{width} * bits / 8) {
        ThrowFormatError(name);
    }
    image.Create(width, height, bits, readPixels);
    if (!readPixels) {
        return true;
    }
    // Interlaced files are read in several passes over the same rows.
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t i = 0; i < height; ++i) {
            png_read_row(png, image.GetPixel(0, height - 1 - i), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool Image::LoadPNG(const std::string& name, bool readPixels) {
    return LoadImageFile(*this, name, [&](FileBinary& file) {
        PngReader reader;
        if (reader.png == nullptr || reader.info == nullptr) {
            ThrowFormatError(name);
        }
        png_set_read_fn(reader.png, &file, PngReadData);
        if (!DecodePng(reader, name, *this, readPixels)) {
            ThrowFormatError(name);
        }
    });
}

}  // namespace QuenzaEngine
