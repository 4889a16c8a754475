#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the message codes.
#include <jerror.h>

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFileSupport.h"
#include "engine/render/JpegSource.h"

namespace QuenzaEngine {

namespace {

// libjpeg's standard error manager, except that an error returns to the reader
// instead of ending the program, and that compressed data cut short are noted.
// The standard record comes first.
struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
    void (*standardEmit)(j_common_ptr, int);
    bool dataCut;
};

JpegErrors* ErrorsOf(j_common_ptr common) {
    return reinterpret_cast<JpegErrors*>(common->err);
}

[[noreturn]] void JpegErrorExit(j_common_ptr common) {
    (*common->err->output_message)(common);
    std::longjmp(ErrorsOf(common)->recovery, 1);
}

// Warnings pass to the standard handler. A marker met inside the compressed pixels
// means that they end early (a cut file reaches the end marker the source inserts).
void JpegEmitMessage(j_common_ptr common, int level) {
    JpegErrors* errors = ErrorsOf(common);
    if (level < 0 && common->err->msg_code == JWRN_HIT_MARKER) {
        errors->dataCut = true;
    }
    errors->standardEmit(common, level);
}

// Owns the decompressor, so that it is destroyed on every way out of the reader.
struct JpegDecompressor {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    JpegDecompressor() {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = JpegErrorExit;
        errors.standardEmit = errors.pub.emit_message;
        errors.pub.emit_message = JpegEmitMessage;
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&info); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;
};

// Huffman-coded pixels take at least one bit for every 8x8 block of every
// component, so a picture larger than the file's bytes can hold is damaged and
// is refused before its buffer is made. Arithmetic coding has no such floor.
void RequireHuffmanBlocks(const std::string& name, const jpeg_decompress_struct& info,
                          std::uint32_t fileSize) {
    if (info.arith_code) {
        return;
    }
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        blocks +=
            std::uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
    }
    if (blocks > std::uint64_t{fileSize} * 8) {
        ThrowFormatError(name);
    }
}

// Decodes the file into the image; false after a libjpeg error. A libjpeg error
// returns here through longjmp, so nothing in this frame may need destruction.
bool DecodeJpeg(JpegDecompressor& jpeg, FileBinary& file, const std::string& name, Image& image,
                bool readPixels) {
    jpeg_decompress_struct* info = &jpeg.info;
    if (setjmp(jpeg.errors.recovery) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    JpegSetSource(info, &file);
    jpeg_read_header(info, TRUE);
    const std::uint32_t width = info->image_width;
    const std::uint32_t height = info->image_height;
    const std::uint32_t bits = static_cast<std::uint32_t>(info->num_components) * 8;
    if (bits != 8 && bits != 24 && bits != 32) {
        ThrowFormatError(name);
    }
    CheckImageSize(name, width, height, bits);
    if (readPixels) {
        RequireHuffmanBlocks(name, *info, file.GetSize());
    }
    image.Create(width, height, bits, readPixels);
    if (!readPixels) {
        return true;
    }
    jpeg_start_decompress(info);
    if (info->output_width != width || info->output_height != height ||
        static_cast<std::uint32_t>(info->output_components) * 8 != bits) {
        ThrowFormatError(name);
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image.GetPixel(0, height - 1 - info->output_scanline);
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    if (jpeg.errors.dataCut) {
        ThrowFormatError(name);
    }
    return true;
}

}  // namespace

bool Image::LoadJPEG(const std::string& name, bool readPixels) {
    return LoadImageFile(*this, name, [&](FileBinary& file) {
        JpegDecompressor jpeg;
        if (!DecodeJpeg(jpeg, file, name, *this, readPixels)) {
            ThrowFormatError(name);
        }
    });
}

}  // namespace QuenzaEngine
