/*
 * Encodes a pixel buffer as PNG through libpng, writing into a growing byte vector. EncodePng
 * checks the arguments, builds one row pointer per picture row and hands them to WritePng.
 * WritePng sets libpng's error jump, installs AppendBytes as the output callback, and writes the
 * header, the image and the end in that order. PngWriter owns the libpng structures for the call
 * and frees them on every path, including after an error jump.
 */
#include "engine/render/PngEncoder.h"

#include <csetjmp>

#include <png.h>

namespace QuenzaEngine {

namespace {

// Owns libpng's write and information structures for the length of one encoding.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~PngWriter() {
        if (png != nullptr) {
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        }
    }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the vector that png_set_write_fn registered in WritePng.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

int ColorType(std::uint32_t channels) {
    switch (channels) {
        case 1:
            return PNG_COLOR_TYPE_GRAY;
        case 2:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case 3:
            return PNG_COLOR_TYPE_RGB;
        // Only 4 reaches here, because EncodePng rejects 0 and counts above 4.
        default:
            return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

// libpng reports its errors by jumping back here; kept apart from any object
// with a destructor.
bool WritePng(PngWriter& writer, png_bytepp rows, std::uint32_t width, std::uint32_t height,
              int colorType, int compressionLevel, std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(writer.png)) != 0) {
        return false;
    }
    png_set_write_fn(writer.png, &out, AppendBytes, FlushNothing);
    png_set_compression_level(writer.png, compressionLevel);
    png_set_IHDR(writer.png, writer.info, width, height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    png_write_image(writer.png, rows);
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                    std::uint32_t channels, const std::vector<std::uint8_t>& pixels,
                                    int compressionLevel) {
    std::vector<std::uint8_t> out;
    // Computed in 64 bits so width x channels x height cannot wrap; for example 70000 x 4 x 20000
    // exceeds 32 bits.
    const std::uint64_t stride = std::uint64_t{width} * channels;
    if (width == 0 || height == 0 || channels == 0 || channels > 4 ||
        pixels.size() < stride * height || compressionLevel < 0 || compressionLevel > 9) {
        return out;
    }
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels.data() + stride * y);
    }
    PngWriter writer;
    // A null info also covers a null png, since info is only made when png exists.
    if (writer.info == nullptr ||
        !WritePng(writer, rows.data(), width, height, ColorType(channels), compressionLevel, out)) {
        // Bytes written before a libpng error are dropped, so a failure returns an empty vector.
        out.clear();
    }
    return out;
}

}  // namespace QuenzaEngine
