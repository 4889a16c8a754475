#include "engine/gui/EngineScreenshot.h"

#include <csetjmp>
#include <memory>

#include <png.h>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// The most numbered names tried before giving up.
constexpr unsigned kMaxScreenshots = 9999;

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
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Fills `rows` with the picture's rows, top first, as 8-bit RGB.
void CollectRows(const Image& picture, std::vector<std::vector<png_byte>>& rows) {
    const std::uint32_t bytes = picture.GetBits() / 8;
    const std::uint8_t* data = picture.GetData();
    const std::size_t stride = std::size_t{picture.GetWidth()} * bytes;
    for (std::uint32_t y = picture.GetHeight(); y-- > 0;) {
        const std::uint8_t* source = data + stride * y;
        std::vector<png_byte> row(std::size_t{picture.GetWidth()} * 3);
        for (std::uint32_t x = 0; x < picture.GetWidth(); ++x) {
            row[x * 3] = source[x * bytes];
            row[x * 3 + 1] = source[x * bytes + 1];
            row[x * 3 + 2] = source[x * bytes + 2];
        }
        rows.push_back(std::move(row));
    }
}

// libpng reports its errors by jumping back here; kept apart from any object
// with a destructor.
bool WritePng(PngWriter& writer, std::vector<png_bytep>& rowPointers, std::uint32_t width,
              std::uint32_t height, std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(writer.png)) != 0) {
        return false;
    }
    png_set_write_fn(writer.png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    png_write_image(writer.png, rowPointers.data());
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeScreenshotPng(const Image& picture) {
    std::vector<std::uint8_t> out;
    if (picture.GetData() == nullptr || picture.GetWidth() == 0 || picture.GetHeight() == 0 ||
        (picture.GetBits() != 24 && picture.GetBits() != 32)) {
        return out;
    }
    std::vector<std::vector<png_byte>> rows;
    CollectRows(picture, rows);
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }
    PngWriter writer;
    if (writer.info == nullptr ||
        !WritePng(writer, rowPointers, picture.GetWidth(), picture.GetHeight(), out)) {
        out.clear();
    }
    return out;
}

std::string SaveScreenshot(RenderSystem& renderSystem, const std::string& folder) {
    FileManager* files = FileManager::GetInstance();
    std::string name;
    for (unsigned number = 1; number <= kMaxScreenshots && name.empty(); ++number) {
        const std::string candidate =
            CombinePath(folder, "screenshot_" + UnsignedToString(number, 4) + ".png");
        if (!files->FileExists(candidate)) {
            name = candidate;
        }
    }
    if (name.empty()) {
        Log::Error("Failed to save a screenshot: every numbered name in \"" + folder +
                   "\" is taken");
        return "";
    }
    Image picture;
    renderSystem.CaptureScreen(picture);
    const std::vector<std::uint8_t> bytes = EncodeScreenshotPng(picture);
    try {
        if (bytes.empty()) {
            throw Error("Failed to encode the screenshot");
        }
        std::unique_ptr<FileBinary> file(files->OpenFileBinary(name, true, 0));
        file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    } catch (const Error& error) {
        Log::Error("Failed to save the screenshot \"" + name + "\": " + error.GetText());
        return "";
    }
    Log::Message("Screenshot saved to \"" + name + "\"");
    return name;
}

}  // namespace QuenzaEngine
