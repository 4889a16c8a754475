#pragma once
// A reference decoder for the JPEG reader tests and an encoder for the PNG
// reader tests, built on libjpeg and libpng themselves (the JPEG encoder is
// the tools' Tools::EncodeJPEG).

#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/ImageWriters.h"

namespace QuenzaEngine::TestSupport {

// The pixels libjpeg decodes from the bytes, top row first.
inline std::vector<std::uint8_t> DecodeJpegReference(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * info.output_components;
    std::vector<std::uint8_t> pixels(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

// What to write into a PNG file: rows top row first, in the file's own sample layout.
struct PngSource {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;  // tRNS entries of a palette file
    int transparentGrey = -1;                // tRNS grey value of a grey file
};

// A PNG source of the size and sample layout with the rows, top row first.
inline PngSource MakePng(std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                         std::vector<std::vector<std::uint8_t>> rows, bool interlaced = false) {
    PngSource source;
    source.width = width;
    source.height = height;
    source.colorType = colorType;
    source.bitDepth = bitDepth;
    source.rows = std::move(rows);
    source.interlaced = interlaced;
    return source;
}

inline void PngWriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void PngFlush(png_structp) {}

inline std::vector<std::uint8_t> EncodePng(const PngSource& source) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, PngWriteBytes, PngFlush);
    png_set_IHDR(png, info, source.width, source.height, source.bitDepth, source.colorType,
                 source.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!source.palette.empty()) {
        png_set_PLTE(png, info, source.palette.data(), static_cast<int>(source.palette.size()));
    }
    if (!source.paletteAlpha.empty()) {
        png_set_tRNS(png, info, source.paletteAlpha.data(),
                     static_cast<int>(source.paletteAlpha.size()), nullptr);
    }
    if (source.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(source.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    const int passes = source.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& row : source.rows) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace QuenzaEngine::TestSupport
