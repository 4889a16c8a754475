#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// A picture in memory: rows of 8-, 24- or 32-bit pixels, row 0 at the bottom, channels
// red, green, blue (and alpha). An 8-bit pixel is one grey or alpha value.
//
// Operations that take an optional output image write into it and leave this image
// unchanged; without one they change this image in place. Operations on pixels throw
// Error when the image holds no pixel buffer of its full size.
class Image {
public:
    // Largest width or height an image may have.
    static constexpr std::uint32_t kMaxSide = 65535;
    // Largest buffer an image may hold, in bytes (1 GiB).
    static constexpr std::uint64_t kMaxByteSize = 1ull << 30;

    // An empty image: no size, no depth, no data.
    Image();
    // Frees the pixel buffer.
    virtual ~Image();
    // Images are copied with Copy.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Gives the image a size and depth and, when asked, a buffer of byteSize bytes
    // (width x height x bits / 8 when byteSize is 0). An image recreated with its own
    // size and depth keeps its pixels. Throws Error for a zero or oversized width or
    // height, a depth other than 8, 24 or 32, or an oversized buffer.
    void Create(std::uint32_t width, std::uint32_t height, std::uint32_t bits, bool allocate,
                std::uint32_t byteSize = 0);
    // Frees the buffer and makes the image empty.
    void Release();
    // Makes this image an exact copy of the source (an empty source empties it).
    void Copy(const Image& source);
    // Copies the rectangle starting at column x, row y, clipped to this image, into out;
    // throws Error when x or y lies beyond the image or the clipped rectangle is empty.
    void CopyRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                  Image& out) const;
    // Resamples to the new size with kernel 0 (nearest), 1 (bilinear) or 2 (bicubic).
    void Resample(std::uint32_t width, std::uint32_t height, int kernel, Image* out = nullptr);
    // Resamples this image in place to the new size.
    void Resize(std::uint32_t width, std::uint32_t height, int kernel);
    // Exchanges the red and blue channels of every pixel (8-bit images stay as they are).
    void SwapRedBlue(Image* out = nullptr);
    // Converts the pixels to another depth (8, 24 or 32 bits).
    void ConvertBits(std::uint32_t bits, Image* out = nullptr);
    // Copies the source, converted to this depth, into this image at column x, row y,
    // clipped to this image.
    void Paste(std::uint32_t x, std::uint32_t y, const Image& source, Image* out = nullptr);
    // Sets every pixel to the colour.
    void Fill(const Color& color, Image* out = nullptr);
    // Turns this image into the stand-in picture: a 64 x 64 24-bit checkerboard of
    // 8 x 8 squares, yellow where column + row is even, black elsewhere.
    void CreatePlaceholder();

    // Reads a picture file of the data folder or the packs, choosing the reader by the
    // name's extension (bmp, tga, jpg, jpeg, png, any case): the whole picture, or with
    // readPixels false only its size and depth (no buffer). On failure logs why, leaves
    // the image empty and returns false.
    bool Load(const std::string& name, bool readPixels);
    // Reads a BMP file (8 bits with a palette, 24 or 32 bits) as Load does.
    bool LoadBMP(const std::string& name, bool readPixels);
    // Reads a TGA file (8, 16, 24 or 32 bits, raw or run-length encoded) as Load does.
    bool LoadTGA(const std::string& name, bool readPixels);
    // Reads a JPEG file (grey, colour or four components) as Load does.
    bool LoadJPEG(const std::string& name, bool readPixels);
    // Reads a PNG file of any colour type as Load does.
    bool LoadPNG(const std::string& name, bool readPixels);

    // The cubic through four samples at t / 128 between p1 and p2 (t from 0 to 127).
    static int Cubic(int p0, int p1, int p2, int p3, int t);

    // True after construction and Release.
    bool IsEmpty() const { return empty; }
    // Pixels per row.
    std::uint32_t GetWidth() const { return width; }
    // Number of rows.
    std::uint32_t GetHeight() const { return height; }
    // Bits per pixel.
    std::uint32_t GetBits() const { return bits; }
    // Size of the buffer in bytes.
    std::uint32_t GetByteSize() const { return byteSize; }
    // Whether a pixel buffer is held.
    bool HasData() const { return !data.empty(); }
    // The pixel buffer, or null when none is held.
    std::uint8_t* GetData() { return data.empty() ? nullptr : data.data(); }
    // The pixel buffer, or null when none is held.
    const std::uint8_t* GetData() const { return data.empty() ? nullptr : data.data(); }
    // The first byte of the pixel at column x, row y (no bounds check).
    std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y);
    // The first byte of the pixel at column x, row y (no bounds check).
    const std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y) const;

private:
    std::uint32_t BytesPerPixel() const { return bits / 8; }
    std::uint64_t RowBytes() const { return std::uint64_t{width} * BytesPerPixel(); }
    // Throws Error unless the buffer holds every pixel of the image.
    void RequirePixels() const;
    void ResampleNearest(Image& out) const;
    void ResampleBilinear(Image& out) const;
    void ResampleBicubic(Image& out) const;
    void ConvertInto(Image& destination) const;
    void FillPixels(const Color& color);

    bool empty = true;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t byteSize = 0;
    std::vector<std::uint8_t> data;
};

}  // namespace QuenzaEngine
