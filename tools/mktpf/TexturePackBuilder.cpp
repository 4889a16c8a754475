/*
 * Reads every picture file directly in a folder, packs the pictures onto pages and writes the
 * pack's files. BuildTexturePack gathers the pictures through ReadSources, which installs a file
 * manager rooted at the folder (FolderFiles) so that ReadSource can load each picture by its bare
 * file name and turn it into top-row-first four-channel pixels. PackPictures checks the names,
 * asks PackRectangles for a layout, pastes each picture with a border of repeated edge pixels onto
 * zeroed colour and opacity pages, records its texture rectangle, and encodes the pages and the
 * description in memory. Only after all of that succeeds does BuildTexturePack create the output
 * folder and write the files.
 */
#include "tools/mktpf/TexturePackBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FileManager.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/TexturePackWriter.h"
#include "tools/mktpf/TexturePacker.h"

namespace Tools {

namespace fs = std::filesystem;
using QuenzaEngine::FileManager;
using QuenzaEngine::Image;

namespace {

// Free pixels kept around each picture on a page, which PastePicture fills with copies of the
// picture's edge pixels.
constexpr std::uint32_t kBorder = 1;
// JPEG quality for the colour pages; the opacity pages use their own, higher value.
constexpr int kDiffuseQuality = 95;
constexpr int kOpacityQuality = 100;

// A picture to pack: its name in the pack, its file and its pixels (red,
// green, blue, alpha; top row first).
struct Source {
    std::string name;
    std::string fileName;
    Picture pixels;
};

// The folder's file manager while pictures are read; the one before comes back after.
class FolderFiles {
public:
    // Captures the current file manager before installing its own, rooted at the folder's absolute
    // path, so that loads by bare file name are made against this folder.
    explicit FolderFiles(const fs::path& folder)
        : previous(FileManager::GetInstance()),
          files(Platform::FromNativePath(fs::absolute(folder).string()), false, "data", 0) {
        FileManager::GetInstance(&files);
    }
    // Clears the instance before restoring the previous one, while files still exists; files
    // itself is destroyed only after this body, once the shared instance no longer points at it.
    ~FolderFiles() {
        FileManager::ClearInstance();
        FileManager::GetInstance(previous);
    }
    // Not copyable, since each object must install and restore the single shared instance exactly
    // once.
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

private:
    FileManager* previous;
    FileManager files;
};

// Matches the extension without regard to case, so "Rock.PNG" counts and a file with no extension
// does not.
bool IsPicture(const fs::path& path) {
    const std::string extension = QuenzaEngine::ToLower(path.extension().string());
    return extension == ".bmp" || extension == ".tga" || extension == ".png" ||
           extension == ".jpg" || extension == ".jpeg";
}

// The last line the engine logged, to say why a picture could not be read.
std::string LastLogLine() {
    const QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
    // Falls back to a fixed reason when no log is installed or the log holds no records yet.
    if (log == nullptr || log->GetLogRecordCount() == 0) {
        return "it cannot be read";
    }
    return log->GetLogRecord(log->GetLogRecordCount() - 1)->text;
}

Picture ToPicture(Image& image) {
    // Forces 4 bytes per pixel so that each row copies as width * 4 bytes. The image's row 0 is
    // taken as its bottom row, so output row r comes from image row height - 1 - r (for height 3:
    // rows 2, 1, 0).
    image.ConvertBits(32);
    Picture picture{image.GetWidth(), image.GetHeight(), 4, {}};
    picture.pixels.reserve(std::size_t{picture.width} * picture.height * 4);
    for (std::uint32_t row = 0; row < picture.height; ++row) {
        const std::uint8_t* pixel = image.GetPixel(0, picture.height - 1 - row);
        picture.pixels.insert(picture.pixels.end(), pixel, pixel + picture.width * 4);
    }
    return picture;
}

Source ReadSource(const fs::path& path) {
    Source source;
    source.fileName = path.filename().string();
    // The pack name is the lower-cased stem: "Grass.PNG" gives "grass".
    source.name = QuenzaEngine::ToLower(path.stem().string());
    Image image;
    // Loads by bare file name, which works only while a FolderFiles for this folder is installed,
    // as ReadSources arranges; the reason for a failure is taken from the engine log.
    if (!image.Load(source.fileName, true)) {
        throw std::runtime_error("\"" + source.fileName + "\": " + LastLogLine());
    }
    source.pixels = ToPicture(image);
    return source;
}

// Every picture of the folder in name order; refuses names that coincide.
std::vector<Source> ReadSources(const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && IsPicture(entry.path())) {
            paths.push_back(entry.path());
        }
    }
    // Sorting makes the order independent of how the directory lists its entries; this order
    // becomes the record order and the tie-break when PackRectangles sorts by size.
    std::sort(paths.begin(), paths.end());
    // Installed after listing and held until return, so an exception from any read still restores
    // the previous file manager.
    FolderFiles files(folder);
    std::vector<Source> sources;
    std::map<std::string, std::string> fileOfName;
    for (const fs::path& path : paths) {
        Source source = ReadSource(path);
        // Catches names that collide only after lower-casing, e.g. "a.png" and "A.jpg" both give
        // "a"; the map keeps the first file's name for the message.
        const auto [place, added] = fileOfName.emplace(source.name, source.fileName);
        if (!added) {
            throw std::runtime_error("\"" + place->second + "\" and \"" + source.fileName +
                                     "\" both give the picture name \"" + source.name + "\"");
        }
        if (source.name.size() > QuenzaEngine::kMaxCountedStringLength) {
            throw std::runtime_error("the picture name of \"" + source.fileName +
                                     "\" is longer than 254 characters");
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

// Copies the picture to the page at (x, y), its edge pixels repeated over the
// border so that filtering at the edge never reaches a neighbour.
void PastePicture(const Picture& picture, const PackedPlace& place, Picture& diffuse,
                  Picture& opacity) {
    // Clamps a picture-relative coordinate into 0..size-1; size is never 0 because PackRectangles
    // rejects empty pictures before any paste happens.
    const auto clampTo = [](std::int64_t v, std::uint32_t size) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, size - 1));
    };
    const std::int64_t left = std::int64_t{place.x} - place.borderX;
    const std::int64_t top = std::int64_t{place.y} - place.borderY;
    // Walks the slot including its border. With x = 5, borderX = 1 and width 4, the columns run
    // from 4 to 9: column 4 repeats source column 0 and column 9 repeats source column 3.
    for (std::int64_t y = top; y < place.y + picture.height + place.borderY; ++y) {
        for (std::int64_t x = left; x < place.x + picture.width + place.borderX; ++x) {
            const std::uint32_t sx = clampTo(x - place.x, picture.width);
            const std::uint32_t sy = clampTo(y - place.y, picture.height);
            const std::uint8_t* from = &picture.pixels[(std::size_t{sy} * picture.width + sx) * 4];
            // Both pages have the same size, so one pixel index serves both: three bytes per pixel
            // in diffuse, and one in opacity, which gets the alpha byte.
            const std::size_t to = static_cast<std::size_t>(y) * diffuse.width + x;
            std::copy(from, from + 3, &diffuse.pixels[to * 3]);
            opacity.pixels[to] = from[3];
        }
    }
}

TexturePackRecord RecordOf(const NamedPicture& source, const PackedPlace& place,
                           const PackedSize& page) {
    // Coordinates are fractions of the page's final power-of-two size, not of the largest page
    // side.
    const float width = static_cast<float>(page.width);
    const float height = static_cast<float>(page.height);
    TexturePackRecord record;
    record.name = source.name;
    record.page = place.page;
    record.u0 = static_cast<float>(place.x) / width;
    record.u1 = static_cast<float>(place.x + source.pixels.width) / width;
    // v grows upwards from the page's bottom row.
    record.v0 = static_cast<float>(page.height - place.y - source.pixels.height) / height;
    // For a page of 256 rows, with y = 10 and a height of 20: v0 = 226/256 and v1 = 246/256.
    record.v1 = static_cast<float>(page.height - place.y) / height;
    return record;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream's state reflects both a failed open and a failed write.
    if (!out) {
        throw std::runtime_error("\"" + path.string() + "\" cannot be written");
    }
}

}  // namespace

PackedTexturePack PackPictures(const std::vector<NamedPicture>& pictures) {
    std::map<std::string, std::size_t> seen;
    std::vector<PackedSize> sizes;
    for (const NamedPicture& picture : pictures) {
        // Checks run in input order, so the first offending picture is the one reported.
        if (!seen.emplace(picture.name, sizes.size()).second) {
            throw std::runtime_error("the picture name \"" + picture.name + "\" is given twice");
        }
        if (picture.name.size() > QuenzaEngine::kMaxCountedStringLength) {
            throw std::runtime_error("the picture name \"" + picture.name +
                                     "\" is longer than 254 characters");
        }
        // ReadSources already lower-cases names; other callers must pass lower-case names
        // themselves.
        if (picture.name != QuenzaEngine::ToLower(picture.name)) {
            throw std::runtime_error("the picture name \"" + picture.name + "\" is not lower case");
        }
        if (picture.pixels.channels != 4) {
            throw std::runtime_error("the picture \"" + picture.name + "\" has no alpha");
        }
        sizes.push_back({picture.pixels.width, picture.pixels.height});
    }
    PackedLayout layout;
    try {
        // sizes runs parallel to pictures, so layout.places[i] belongs to pictures[i]; the
        // packer's std::invalid_argument is rethrown as std::runtime_error, the type this function
        // is documented to throw.
        layout = PackRectangles(sizes, kTexturePackMaxSide, kBorder);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
    std::vector<Picture> diffuse;
    std::vector<Picture> opacity;
    for (const PackedSize& page : layout.pages) {
        const std::size_t pixels = std::size_t{page.width} * page.height;
        // Pages start zeroed, so any space no picture covers is black and fully transparent.
        diffuse.push_back({page.width, page.height, 3, std::vector<std::uint8_t>(pixels * 3, 0)});
        opacity.push_back({page.width, page.height, 1, std::vector<std::uint8_t>(pixels, 0)});
    }
    TexturePackFile file;
    file.pageCount = static_cast<std::uint32_t>(layout.pages.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PackedPlace& place = layout.places[i];
        PastePicture(pictures[i].pixels, place, diffuse[place.page], opacity[place.page]);
        file.pictures.push_back(RecordOf(pictures[i], place, layout.pages[place.page]));
    }
    PackedTexturePack pack;
    // Files go out page by page, colour and then opacity (the call with true names the opacity
    // file), with the description last.
    for (std::uint32_t page = 0; page < file.pageCount; ++page) {
        pack.files.emplace_back(TexturePackPageName(page, false),
                                EncodeJPEG(diffuse[page], JpegSpace::RGB, kDiffuseQuality));
        pack.files.emplace_back(TexturePackPageName(page, true),
                                EncodeJPEG(opacity[page], JpegSpace::Grey, kOpacityQuality));
    }
    pack.files.emplace_back("texture_pack.tpf", EncodeTexturePack(file));
    pack.summary = {static_cast<std::uint32_t>(pictures.size()), file.pageCount};
    return pack;
}

TexturePackSummary BuildTexturePack(const fs::path& folder, const fs::path& outFolder) {
    // The sameness check runs only when the output exists, because std::filesystem::equivalent
    // needs existing paths; a missing output cannot be the pictures' folder.
    if (fs::exists(outFolder) && fs::equivalent(folder, outFolder)) {
        throw std::runtime_error("the pack cannot be written into the pictures' own folder");
    }
    std::vector<NamedPicture> pictures;
    // The vector returned by ReadSources lives for the whole loop, so each Source's pixels can be
    // moved out rather than copied.
    for (Source& source : ReadSources(folder)) {
        pictures.push_back({source.name, std::move(source.pixels)});
    }
    const PackedTexturePack pack = PackPictures(pictures);
    // Reached only after every picture has been read and packed in memory, so failures in those
    // steps leave the output untouched.
    fs::create_directories(outFolder);
    for (const auto& [name, bytes] : pack.files) {
        WriteFile(outFolder / name, bytes);
    }
    return pack.summary;
}

}  // namespace Tools
