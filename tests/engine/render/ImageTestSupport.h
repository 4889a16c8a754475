#pragma once
// Helpers for the picture reader tests: a game folder whose data files lie on
// disk or in a pack held in memory, served by a registered file manager, and
// ways to look at an Image's bytes.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/render/Image.h"
#include "tools/common/PackWriter.h"

namespace QuenzaEngine::TestSupport {

// Where a served file lies: loose on disk, or in a pack that is held in memory.
enum class Storage { Disk, Pack };

inline void PrintTo(Storage storage, std::ostream* out) {
    *out << (storage == Storage::Disk ? "Disk" : "Pack");
}

inline std::string StorageName(const ::testing::TestParamInfo<Storage>& info) {
    return ::testing::PrintToString(info.param);
}

// A game folder served by its own file manager while the object lives.
class ImageFolder {
public:
    explicit ImageFolder(Storage storage = Storage::Disk) : storage(storage) {}
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    // Stores the file under "data\" + name and serves the folder with a new file manager.
    void Serve(const std::string& name, const Bytes& bytes) {
        files.Reset();
        if (storage == Storage::Disk) {
            WriteNative(temp.Native("game/data/" + name), bytes);
        } else {
            fs::create_directories(temp.Native("game/data"));
            FileBinary out(temp.Path("game\\data\\images.pak"), 1);
            Tools::WritePack(out, {{name, bytes}});
        }
        files.Emplace(temp.Path("game"), true, "data", 16u << 20);
        // The log keeps only what reading the files reports.
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->ClearLogRecords();
        }
    }

private:
    Storage storage;
    TempFolder temp;
    ScopedService<FileManager> files;
};

inline Bytes RenderFixture(const std::string& name) {
    return ReadNative(fs::path(QUENZA_TEST_DIR) / "engine/render/fixtures" / name);
}

// How many logged records hold the text.
inline unsigned LogCount(const std::string& text) {
    unsigned count = 0;
    MessageManager* log = MessageManager::GetInstance();
    for (unsigned i = 0; log != nullptr && i < log->GetLogRecordCount(); ++i) {
        count += log->GetLogRecord(i)->text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The bytes of the pixel at column x, row y (row 0 at the bottom).
inline Bytes PixelOf(const Image& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = image.GetPixel(x, y);
    return Bytes(p, p + image.GetBits() / 8);
}

// The image's whole buffer.
inline Bytes ContentsOf(const Image& image) {
    return Bytes(image.GetData(), image.GetData() + image.GetByteSize());
}

}  // namespace QuenzaEngine::TestSupport
