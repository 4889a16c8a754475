/*
 * Encodes a Picture as JPEG in memory with libjpeg. EncodeJPEG maps the colour space to libjpeg's
 * space and channel count, and refuses bad input with std::invalid_argument. Compress then runs
 * the compressor into a buffer held by a Compression. A libjpeg error goes to CompressorErrorExit,
 * which stores the message and longjmps back into Compress; EncodeJPEG then throws
 * std::runtime_error with that text. The bytes are copied out before the Compression's destructor
 * releases the compressor and the buffer.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "tools/common/ImageWriters.h"

namespace Tools {

namespace {

constexpr std::uint32_t kMaxSide = 65500;  // the largest side a JPEG file can hold

// pub must stay the first member: libjpeg hands it back as common->err, which is cast to the whole
// struct.
struct CompressorErrors {
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
    char text[JMSG_LENGTH_MAX];
};

// libjpeg's error_exit must not return, so after formatting the message into text it jumps back to
// the setjmp in Compress.
[[noreturn]] void CompressorErrorExit(j_common_ptr common) {
    auto* errors = reinterpret_cast<CompressorErrors*>(common->err);
    (*common->err->format_message)(common, errors->text);
    std::longjmp(errors->recovery, 1);
}

// What the compressor works with, released when it goes.
struct Compression {
    // err is set here, before jpeg_create_compress runs in Compress, as libjpeg requires.
    Compression() {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = CompressorErrorExit;
    }
    // The memory destination allocates the output with malloc, so it is released with std::free.
    ~Compression() {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    // A copy would destroy the compressor and free the buffer twice.
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;

    jpeg_compress_struct info{};
    CompressorErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

struct SpaceInfo {
    J_COLOR_SPACE space;
    std::uint32_t channels;
};

SpaceInfo InfoOf(JpegSpace space) {
    switch (space) {
        case JpegSpace::Grey:
            return {JCS_GRAYSCALE, 1};
        case JpegSpace::RGB:
            return {JCS_RGB, 3};
        case JpegSpace::CMYK:
            return {JCS_CMYK, 4};
    }
    throw std::invalid_argument("unknown JPEG colour space");
}

void CheckPicture(const Picture& picture, const SpaceInfo& space, int quality) {
    if (picture.channels != space.channels) {
        throw std::invalid_argument("a JPEG picture of this colour space has " +
                                    std::to_string(space.channels) + " channels, not " +
                                    std::to_string(picture.channels));
    }
    if (picture.width == 0 || picture.height == 0 || picture.width > kMaxSide ||
        picture.height > kMaxSide) {
        throw std::invalid_argument("a JPEG picture is 1 to 65500 pixels wide and high");
    }
    // The product is taken in std::size_t because at the 65500 limit, 65500 × 65500 × 4 exceeds
    // the 32-bit range.
    if (picture.pixels.size() != std::size_t{picture.width} * picture.height * picture.channels) {
        throw std::invalid_argument("the pixels do not fill the picture");
    }
    if (quality < 1 || quality > 100) {
        throw std::invalid_argument("the JPEG quality is 1 to 100");
    }
}

// Compresses into c.buffer; false after a libjpeg error (its text in c.errors).
// A libjpeg error returns here through longjmp, so nothing in this frame may
// need destruction.
bool Compress(Compression& c, const Picture& picture, const SpaceInfo& space, int quality) {
    jpeg_compress_struct* info = &c.info;
    if (setjmp(c.errors.recovery) != 0) {
        return false;
    }
    jpeg_create_compress(info);
    // buffer and size live in the Compression outside this frame, so they survive a longjmp and
    // are freed by its destructor.
    jpeg_mem_dest(info, &c.buffer, &c.size);
    info->image_width = picture.width;
    info->image_height = picture.height;
    info->input_components = static_cast<int>(space.channels);
    info->in_color_space = space.space;
    jpeg_set_defaults(info);
    // TRUE keeps the quantization tables within baseline JPEG limits.
    jpeg_set_quality(info, quality, TRUE);
    // Sampling factors of 1 on every component turn off the chroma subsampling that
    // jpeg_set_defaults chooses.
    for (int i = 0; i < info->num_components; ++i) {
        info->comp_info[i].h_samp_factor = 1;
        info->comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(info, TRUE);
    const std::size_t rowBytes = std::size_t{picture.width} * picture.channels;
    // next_scanline advances with each written row, so rows go in top first. JSAMPROW is a
    // non-const pointer, hence the const_cast.
    while (info->next_scanline < info->image_height) {
        auto row = const_cast<JSAMPROW>(&picture.pixels[info->next_scanline * rowBytes]);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJPEG(const Picture& picture, JpegSpace space, int quality) {
    const SpaceInfo info = InfoOf(space);
    CheckPicture(picture, info, quality);
    Compression c;
    if (!Compress(c, picture, info, quality)) {
        throw std::runtime_error(std::string("libjpeg: ") + c.errors.text);
    }
    return std::vector<std::uint8_t>(c.buffer, c.buffer + c.size);
}

}  // namespace Tools
