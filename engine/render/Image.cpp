/*
 * Keeps a raster as a flat byte vector of rows and builds its operations on Create, Copy and
 * Release. An operation given an output Creates that output at the needed shape and writes there.
 * Working in place, it builds a temporary Image and Copies it back, so the source is read whole
 * before this image is reshaped. Operations that read pixels call RequirePixels first, and pixel
 * addresses come from GetPixel with a row stride of width times bytes per pixel.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Error.h"

namespace QuenzaEngine {

namespace {

// Grey weights of red, green and blue; single-precision constants summed in double.
constexpr float kRedWeight = 0.222f;
// The weights add up to one, so a weighted grey stays within a byte.
constexpr float kGreenWeight = 0.707f;
constexpr float kBlueWeight = 0.071f;

bool IsPixelDepth(std::uint32_t bits) {
    return bits == 8 || bits == 24 || bits == 32;
}

std::string SizeText(std::uint32_t width, std::uint32_t height, std::uint32_t bits) {
    return std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bits);
}

// Source position of output index i when `from` samples are stretched over `to`, in
// units of 1 / scale. Computed in 64 bits so that large images cannot overflow; a
// single output sample takes the first source sample.
std::uint64_t SourcePosition(std::uint32_t from, std::uint32_t to, std::uint32_t i,
                             std::uint32_t scale) {
    if (to <= 1) {
        return 0;
    }
    // Endpoints map to endpoints: i = to - 1 gives (from - 1) x scale. With from 4, to 7 and scale
    // 256, index 1 gives 3 x 1 x 256 / 6 = 128, halfway between source 0 and 1, and index 6 gives
    // 768, exactly source 3.
    return std::uint64_t{from - 1} * i * scale / (to - 1);
}

std::uint32_t ClampIndex(std::int64_t index, std::uint32_t size) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(index, 0, size - 1));
}

// The low 8 bits of the value truncated toward zero; values no integer can hold give 0.
std::uint8_t LowByte(double value) {
    // 9e18 is below 2^63, so the int64 cast is defined, and NaN fails the test. Larger bytes wrap:
    // 382.5 truncates to 382, whose low byte is 126.
    if (!(std::fabs(value) < 9.0e18)) {
        return 0;
    }
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

std::uint8_t Grey(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const double grey = static_cast<double>(r) * kRedWeight +
                        static_cast<double>(g) * kGreenWeight +
                        static_cast<double>(b) * kBlueWeight;
    // Truncates rather than rounds: pure red 255 gives 255 x 0.222 = 56.6, stored as 56.
    return static_cast<std::uint8_t>(grey);
}

void ConvertPixel(const std::uint8_t* p, std::uint32_t fromBits, std::uint8_t* q,
                  std::uint32_t toBits) {
    if (fromBits == 8) {
        // A grey or alpha byte is repeated into every output byte, so going from 8 to 32 bits also
        // sets alpha to that value.
        std::memset(q, p[0], toBits / 8);
    } else if (toBits == 8) {
        // A 32-bit source going to 8 bits keeps its alpha byte; a 24-bit one is reduced to grey.
        q[0] = fromBits == 32 ? p[3] : Grey(p[0], p[1], p[2]);
    } else {
        // Between 24 and 32 bits the colour bytes carry over; 32 to 24 drops alpha, and 24 to 32
        // adds an opaque 255.
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        if (toBits == 32) {
            q[3] = 255;
        }
    }
}

}  // namespace

Image::Image() = default;

Image::~Image() {
    Release();
}

void Image::Create(std::uint32_t newWidth, std::uint32_t newHeight, std::uint32_t newBits,
                   bool allocate, std::uint32_t newByteSize) {
    // All checks run before any member changes, so a throw leaves the image as it was.
    if (newWidth == 0 || newHeight == 0 || newWidth > kMaxSide || newHeight > kMaxSide ||
        !IsPixelDepth(newBits)) {
        throw Error("Image: unsupported size " + SizeText(newWidth, newHeight, newBits));
    }
    const std::uint64_t size =
        newByteSize != 0 ? newByteSize : std::uint64_t{newWidth} * newHeight * newBits / 8;
    if (size > kMaxByteSize) {
        throw Error("Image: too large (" + SizeText(newWidth, newHeight, newBits) + ")");
    }
    // A change of shape frees the buffer, while the same shape keeps it, which is how a recreated
    // image keeps its pixels.
    if (!empty && (newWidth != width || newHeight != height || newBits != bits)) {
        Release();
    }
    empty = false;
    width = newWidth;
    height = newHeight;
    bits = newBits;
    byteSize = static_cast<std::uint32_t>(size);
    // A kept buffer must match the new byte size, or later copies would overrun it.
    if (!data.empty() && data.size() != size) {
        std::vector<std::uint8_t>().swap(data);
    }
    if (allocate && data.empty()) {
        data.resize(size);
    }
}

void Image::Release() {
    std::vector<std::uint8_t>().swap(data);
    width = 0;
    height = 0;
    bits = 0;
    byteSize = 0;
    empty = true;
}

void Image::Copy(const Image& source) {
    if (&source == this) {
        return;
    }
    if (source.empty) {
        Release();
        return;
    }
    // Passing the source's byte size makes Create keep or allocate a buffer of exactly that size
    // for the memcpy below.
    Create(source.width, source.height, source.bits, source.HasData(), source.byteSize);
    if (source.HasData()) {
        std::memcpy(data.data(), source.data.data(), byteSize);
    } else {
        // A source without pixels leaves none here either, even when Create kept an old buffer of
        // the same shape.
        std::vector<std::uint8_t>().swap(data);
    }
}

void Image::CopyRect(std::uint32_t x, std::uint32_t y, std::uint32_t rectWidth,
                     std::uint32_t rectHeight, Image& out) const {
    RequirePixels();
    if (x > width || y > height) {
        throw Error("Image: rectangle starts outside the image");
    }
    // An x equal to the width passes the check above but clips to zero columns. For example, width
    // 100, x 90 and rectWidth 20 give cw = 10.
    const std::uint32_t cw = std::min(rectWidth, width - x);
    const std::uint32_t ch = std::min(rectHeight, height - y);
    if (cw == 0 || ch == 0) {
        throw Error("Image: empty rectangle");
    }
    // out.Create would reshape this very image before it is read, so the rectangle goes through a
    // temporary.
    if (&out == this) {
        Image rect;
        CopyRect(x, y, rectWidth, rectHeight, rect);
        out.Copy(rect);
        return;
    }
    out.Create(cw, ch, bits, true);
    for (std::uint32_t k = 0; k < ch; ++k) {
        std::memcpy(out.GetPixel(0, k), GetPixel(x, y + k), std::size_t{cw} * BytesPerPixel());
    }
}

void Image::Resample(std::uint32_t newWidth, std::uint32_t newHeight, int kernel, Image* out) {
    // Resize calls back here with a temporary as out, so this branch does not recurse further.
    if (out == nullptr || out == this) {
        Resize(newWidth, newHeight, kernel);
        return;
    }
    RequirePixels();
    if (kernel < 0 || kernel > 2) {
        throw Error("Image: unknown resampling kernel " + std::to_string(kernel));
    }
    if (newWidth == width && newHeight == height) {
        out->Copy(*this);
        return;
    }
    out->Create(newWidth, newHeight, bits, true);
    if (kernel == 0) {
        ResampleNearest(*out);
    } else if (kernel == 1) {
        ResampleBilinear(*out);
    } else {
        ResampleBicubic(*out);
    }
}

void Image::ResampleNearest(Image& out) const {
    const std::uint32_t bpp = BytesPerPixel();
    for (std::uint32_t i = 0; i < out.height; ++i) {
        // Scale 1 gives the floor of the source position: 4 source rows over 7 output rows read
        // rows 0, 0, 1, 1, 2, 2 and 3.
        const auto sy = static_cast<std::uint32_t>(SourcePosition(height, out.height, i, 1));
        for (std::uint32_t j = 0; j < out.width; ++j) {
            const auto sx = static_cast<std::uint32_t>(SourcePosition(width, out.width, j, 1));
            std::memcpy(out.GetPixel(j, i), GetPixel(sx, sy), bpp);
        }
    }
}

void Image::ResampleBilinear(Image& out) const {
    const std::uint32_t bpp = BytesPerPixel();
    for (std::uint32_t i = 0; i < out.height; ++i) {
        std::uint64_t fy = SourcePosition(height, out.height, i, 256);
        // The last row steps back by 1/256 so that it blends with the row before it.
        if (i == out.height - 1 && fy > 0) {
            // The fy > 0 test skips the step when fy is 0, as it is for a one-row source, so the
            // value cannot wrap below zero.
            --fy;
        }
        const auto sy = static_cast<std::uint32_t>(fy >> 8);
        const auto wy = static_cast<std::int32_t>(fy & 255);
        const std::uint32_t sy1 = std::min(sy + 1, height - 1);
        for (std::uint32_t j = 0; j < out.width; ++j) {
            const std::uint64_t fx = SourcePosition(width, out.width, j, 256);
            const auto sx = static_cast<std::uint32_t>(fx >> 8);
            const auto wx = static_cast<std::int32_t>(fx & 255);
            // A neighbour past the edge has weight 0; the clamp only keeps the read inside.
            const std::uint32_t sx1 = std::min(sx + 1, width - 1);
            const std::uint8_t* p00 = GetPixel(sx, sy);
            const std::uint8_t* p01 = GetPixel(sx, sy1);
            const std::uint8_t* p10 = GetPixel(sx1, sy);
            const std::uint8_t* p11 = GetPixel(sx1, sy1);
            std::uint8_t* q = out.GetPixel(j, i);
            for (std::uint32_t c = 0; c < bpp; ++c) {
                // The four weights sum to 256 x 256 = 65536, hence the shift by 16, and the
                // largest sum, 255 x 65536, fits an int32. For example, wx 128 with wy 0 gives
                // (p00 + p10) / 2.
                const std::int32_t sum = (256 - wx) * (256 - wy) * p00[c] +
                                         (256 - wx) * wy * p01[c] + wx * (256 - wy) * p10[c] +
                                         wx * wy * p11[c];
                q[c] = static_cast<std::uint8_t>(sum >> 16);
            }
        }
    }
}

void Image::ResampleBicubic(Image& out) const {
    const std::uint32_t bpp = BytesPerPixel();
    for (std::uint32_t i = 0; i < out.height; ++i) {
        const std::uint64_t fy = SourcePosition(height, out.height, i, 128);
        const auto sy = static_cast<std::int64_t>(fy >> 7);
        const auto ty = static_cast<int>(fy & 127);
        std::uint32_t rows[4];
        for (int r = 0; r < 4; ++r) {
            // Rows and columns beyond the edges repeat the edge samples.
            rows[r] = ClampIndex(sy - 1 + r, height);
        }
        for (std::uint32_t j = 0; j < out.width; ++j) {
            const std::uint64_t fx = SourcePosition(width, out.width, j, 128);
            const auto sx = static_cast<std::int64_t>(fx >> 7);
            const auto tx = static_cast<int>(fx & 127);
            std::uint32_t columns[4];
            for (int k = 0; k < 4; ++k) {
                columns[k] = ClampIndex(sx - 1 + k, width);
            }
            std::uint8_t* q = out.GetPixel(j, i);
            for (std::uint32_t c = 0; c < bpp; ++c) {
                int across[4];
                // Each of the four rows is first interpolated across its columns, then the four
                // results down the rows. Both passes may overshoot 0 to 255 and stay in int until
                // the clamp below.
                for (int r = 0; r < 4; ++r) {
                    across[r] = Cubic(
                        GetPixel(columns[0], rows[r])[c], GetPixel(columns[1], rows[r])[c],
                        GetPixel(columns[2], rows[r])[c], GetPixel(columns[3], rows[r])[c], tx);
                }
                const int value = Cubic(across[0], across[1], across[2], across[3], ty);
                q[c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
    }
}

int Image::Cubic(int p0, int p1, int p2, int p3, int t) {
    // 64-bit intermediates: the fixed-point products can pass 2^31 for extreme samples.
    const std::int64_t a = std::int64_t{p3 - p2} - (p0 - p1);
    const std::int64_t b = std::int64_t{p0 - p1} - a;
    const std::int64_t c = p2 - p0;
    const std::int64_t u = t;
    // For example, samples 0, 0, 128, 128 with t = 64 give a = 0, b = 0 and c = 128, so 16384 x
    // 128 x 64 >> 21 = 64, the midpoint.
    const std::int64_t value =
        (((u * a + b * 128) * u + c * 16384) * u + std::int64_t{p1} * 2097152) >> 21;
    return static_cast<int>(value);
}

void Image::Resize(std::uint32_t newWidth, std::uint32_t newHeight, int kernel) {
    Image resampled;
    Resample(newWidth, newHeight, kernel, &resampled);
    Copy(resampled);
}

void Image::SwapRedBlue(Image* out) {
    RequirePixels();
    const bool inPlace = out == nullptr || out == this;
    if (bits == 8) {
        if (!inPlace) {
            out->Copy(*this);
        }
        return;
    }
    const std::uint32_t bpp = BytesPerPixel();
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (inPlace) {
        for (std::uint64_t k = 0; k < pixels; ++k) {
            std::swap(data[k * bpp], data[k * bpp + 2]);
        }
        return;
    }
    out->Create(width, height, bits, true);
    for (std::uint64_t k = 0; k < pixels; ++k) {
        const std::uint8_t* p = &data[k * bpp];
        std::uint8_t* q = &out->data[k * bpp];
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
        if (bpp == 4) {
            q[3] = p[3];
        }
    }
}

void Image::ConvertBits(std::uint32_t newBits, Image* out) {
    RequirePixels();
    if (!IsPixelDepth(newBits)) {
        throw Error("Image: unsupported depth " + std::to_string(newBits));
    }
    const bool inPlace = out == nullptr || out == this;
    if (newBits == bits) {
        if (!inPlace) {
            out->Copy(*this);
        }
        return;
    }
    Image converted;
    // In place the pixel size changes, so the converted pixels go to a temporary, which then
    // replaces this image through Copy.
    Image& destination = inPlace ? converted : *out;
    destination.Create(width, height, newBits, true);
    ConvertInto(destination);
    if (inPlace) {
        Copy(converted);
    }
}

void Image::ConvertInto(Image& destination) const {
    const std::uint32_t from = BytesPerPixel();
    const std::uint32_t to = destination.BytesPerPixel();
    const std::uint64_t pixels = std::uint64_t{width} * height;
    for (std::uint64_t k = 0; k < pixels; ++k) {
        ConvertPixel(&data[k * from], bits, &destination.data[k * to], destination.bits);
    }
}

void Image::Paste(std::uint32_t x, std::uint32_t y, const Image& source, Image* out) {
    RequirePixels();
    source.RequirePixels();
    const bool inPlace = out == nullptr || out == this;
    // The source is copied first when it must change depth or is also the destination.
    Image temporary;
    const Image* tile = &source;
    // ConvertBits leaves the copy unchanged when the depths already match. A source that is out
    // would be overwritten by out->Copy below before it is read.
    if (source.bits != bits || &source == this || &source == out) {
        temporary.Copy(source);
        temporary.ConvertBits(bits);
        tile = &temporary;
    }
    if (!inPlace) {
        out->Copy(*this);
    }
    Image& destination = inPlace ? *this : *out;
    // x + 1 is formed in 64 bits so it cannot wrap, and a start at or past the edge pastes
    // nothing. For example, width 64, x 60 and a tile 8 wide give cw = 4.
    const std::uint32_t cw =
        std::uint64_t{x} + 1 > destination.width ? 0 : std::min(destination.width - x, tile->width);
    const std::uint32_t ch = std::uint64_t{y} + 1 > destination.height
                                 ? 0
                                 : std::min(destination.height - y, tile->height);
    const std::size_t rowBytes = std::size_t{cw} * BytesPerPixel();
    for (std::uint32_t k = 0; k < ch && cw != 0; ++k) {
        std::memcpy(destination.GetPixel(x, y + k), tile->GetPixel(0, k), rowBytes);
    }
}

void Image::Fill(const Color& color, Image* out) {
    // With an output, only this image's width, height and depth are used, so it needs no pixels,
    // and the output's old contents are replaced.
    if (out == nullptr || out == this) {
        RequirePixels();
        FillPixels(color);
        return;
    }
    out->Create(width, height, bits, true);
    out->FillPixels(color);
}

void Image::FillPixels(const Color& color) {
    std::uint8_t pixel[4];
    if (bits == 8) {
        const double grey = static_cast<double>(color.r) * kRedWeight +
                            static_cast<double>(color.g) * kGreenWeight +
                            static_cast<double>(color.b) * kBlueWeight +
                            static_cast<double>(color.a) * 0.0f;
        // Colours are scaled by 255 and truncated, and alpha has weight 0. Yellow (1, 1, 0) gives
        // 0.929 x 255 = 236.9, stored as 236.
        pixel[0] = LowByte(grey * 255.0);
    } else {
        pixel[0] = LowByte(color.r * 255.0);
        pixel[1] = LowByte(color.g * 255.0);
        pixel[2] = LowByte(color.b * 255.0);
        pixel[3] = LowByte(color.a * 255.0);
    }
    const std::uint32_t bpp = BytesPerPixel();
    const std::uint64_t pixels = std::uint64_t{width} * height;
    for (std::uint64_t k = 0; k < pixels; ++k) {
        std::memcpy(&data[k * bpp], pixel, bpp);
    }
}

void Image::CreatePlaceholder() {
    Create(64, 64, 24, true);
    Fill(Color(0.0f, 0.0f, 0.0f, 1.0f));
    Image square;
    square.Create(8, 8, 32, true);
    square.Fill(Color(1.0f, 1.0f, 0.0f, 1.0f));
    for (std::uint32_t i = 0; i < 8; ++i) {
        for (std::uint32_t j = 0; j < 8; ++j) {
            if ((i + j) % 2 == 0) {
                // Paste takes column 8i and row 8j and converts the 32-bit square to 24 bits on
                // the way; 32 of the 64 cells are painted.
                Paste(8 * i, 8 * j, square);
            }
        }
    }
}

std::uint8_t* Image::GetPixel(std::uint32_t x, std::uint32_t y) {
    return data.data() + (std::uint64_t{y} * width + x) * BytesPerPixel();
}

const std::uint8_t* Image::GetPixel(std::uint32_t x, std::uint32_t y) const {
    return data.data() + (std::uint64_t{y} * width + x) * BytesPerPixel();
}

void Image::RequirePixels() const {
    // The check compares with height x RowBytes, not byteSize: a 10 x 10 24-bit image needs at
    // least 300 bytes, and a larger buffer also passes.
    if (empty || data.size() < std::uint64_t{height} * RowBytes()) {
        throw Error("Image: no pixel data");
    }
}

}  // namespace QuenzaEngine
