// Texture packs on hand-written bytes: the pages made from the file, the
// windows of packed pictures at their size, scaled and mirrored with their
// texture coordinates narrowed to the picture, the lower-cased look-up, the
// first of two same-named records, and every damaged file refused with its
// fatal text before any page exists.

#include "game/gameplay/TexturePack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/VertexBuffer.h"
#include "tests/game/support/CafeFixture.h"
#include "tools/mktpf/TexturePackBuilder.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

// This is the pack's path as it reports it: the folder given to the constructor with
// texture_pack.tpf appended, in backslashes.
const char kPath[] = "data\\house\\textures\\texture_pack.tpf";
// The pack's path as the log and error texts spell it.
const char kNativePath[] = "data/house/textures/texture_pack.tpf";

// Two pages and three records: "door" on page 0 from (0.25, 0.5) to
// (0.5, 0.75); "Roof" stored with a capital; a second "door" on page 1.
const Bytes kPack = {
    0x63, 0x00, 0x00, 0x00, 'G',  'F',  'T',  'P',  'F',  0x64, 0x00, 0x00, 0x00,  // header
    0x02, 0x00, 0x00, 0x00,                                                        // pages
    0x03, 0x00, 0x00, 0x00,                                                        // pictures
    0x05, 'd',  'o',  'o',  'r',  0x00, 0x00, 0x00, 0x00, 0x00,                    // door, 0
    0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3F,                                // 0.25 0.5
    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x40, 0x3F,                                // 0.5 0.75
    0x05, 'R',  'o',  'o',  'f',  0x00, 0x01, 0x00, 0x00, 0x00,                    // Roof, 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                // 0 0
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,                                // 1 1
    0x05, 'd',  'o',  'o',  'r',  0x00, 0x01, 0x00, 0x00, 0x00,                    // door, 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                // 0 0
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,                                // 1 1
};
// Where the fields of kPack lie.
constexpr std::size_t kLengthAt = 0;
// The header holds the length at 0, the magic at 4, the version at 9 and the two counts at 13 and
// 17; records begin at 21 and each takes 26 bytes, so record k starts at 21 + 26k.
constexpr std::size_t kMagicAt = 4;
constexpr std::size_t kVersionAt = 9;
constexpr std::size_t kPageCountAt = 13;
constexpr std::size_t kPictureCountAt = 17;
// The first record's page index follows its length byte and five name bytes: 21 + 1 + 5 = 27.
constexpr std::size_t kFirstPageIndexAt = 27;
constexpr std::size_t kRecordSize = 26;

class TexturePackTest : public CafeFixture {
protected:
    // Page 0 is 1024 by 512 and page 1 is 64 by 64, so a picture's window size is its coordinate
    // span times its page's size.
    void SetUp() override {
        CafeFixture::SetUp();
        folder.WritePicture("house/textures/texture_pack_0_diffuse.bmp", 1024, 512, {90, 60, 30});
        folder.WritePicture("house/textures/texture_pack_0_opacity.bmp", 1024, 512,
                            {255, 255, 255});
        folder.WritePicture("house/textures/texture_pack_1_diffuse.bmp", 64, 64, {30, 60, 90});
        folder.WritePicture("house/textures/texture_pack_1_opacity.bmp", 64, 64, {255, 255, 255});
    }
    void DestroyServices() override {
        // Windows are removed before the pack that made them is released.
        for (QuenzaEngine::GUIWindow* window : madeWindows) {
            gui->RemoveWindow(window);
        }
        pack.reset();
        CafeFixture::DestroyServices();
    }

    // Each Load overwrites the same file and replaces any pack made earlier in the test.
    TexturePack& Load(const Bytes& bytes) {
        folder.WriteData("house/textures/texture_pack.tpf", bytes);
        pack = std::make_unique<TexturePack>("house\\textures", false);
        return *pack;
    }
    QuenzaEngine::GUIWindow& Make(const std::string& name, int flags, Vector2 position,
                                  Vector2 scale, bool mirrored) {
        madeWindows.push_back(pack->CreateWindow(name, flags, position, scale, nullptr, mirrored));
        return *madeWindows.back();
    }
    // The texture coordinates of the window's quad, left to right, then
    // bottom to top.
    static std::vector<std::pair<float, float>> Coordinates(const QuenzaEngine::GUIWindow& window) {
        // Each vertex's position is read with its u and v, locking the colored or the plain
        // layout, whichever the buffer holds.
        QuenzaEngine::VertexBuffer& buffer = window.model->GetVertexBuffer();
        const std::uint32_t count = buffer.GetVertexCount();
        std::vector<std::pair<std::pair<float, float>, std::pair<float, float>>> corners;
        auto read = [&](const auto* vertices) {
            for (std::uint32_t i = 0; i < count; ++i) {
                corners.push_back({{vertices[i].position.x, vertices[i].position.y},
                                   {vertices[i].u, vertices[i].v}});
            }
        };
        if (buffer.HasColors()) {
            read(buffer.LockColoredVertices(0, count));
        } else {
            read(buffer.LockVertices(0, count));
        }
        buffer.Unlock();
        // Sorting by position fixes the order, so the test does not depend on the buffer's own
        // vertex order.
        std::sort(corners.begin(), corners.end());
        std::vector<std::pair<float, float>> coordinates;
        for (const auto& corner : corners) {
            coordinates.push_back(corner.second);
        }
        return coordinates;
    }
    static int PageCount() {
        // Each page and each window adds one shader user, which lets the tests count pages through
        // the shader manager.
        return QuenzaEngine::ShaderManager::GetInstance()->GetShaderUserCount();
    }

    std::unique_ptr<TexturePack> pack;
    std::vector<QuenzaEngine::GUIWindow*> madeWindows;
};

TEST_F(TexturePackTest, AWindowShowsItsPictureAtItsSizeScaledOrMirrored) {
    const int usersBefore = PageCount();
    TexturePack& loaded = Load(kPack);
    EXPECT_EQ(loaded.path, kPath);
    ASSERT_EQ(loaded.pages.size(), 2u);
    EXPECT_EQ(PageCount(), usersBefore + 2);
    // There are three records but only two pictures: the second door is not stored.
    EXPECT_EQ(loaded.pictures.size(), 2u);
    // The first "door" wins over the later one on page 1.
    EXPECT_EQ(loaded.pictures.at("door")->page, loaded.pages[0]);

    // Door spans 0.25 of page 0 in each direction: 0.25 × 1024 = 256 wide and 0.25 × 512 = 128
    // high, and a scale of {2, 0.5} turns that into 512 by 64.
    const struct {
        int flags;
        Vector2 scale;
        bool mirrored;
        Vector2 position;
        Vector2 size;
        std::vector<std::pair<float, float>> coordinates;  // left to right
    } cases[] = {
        {2,
         {1, 1},
         false,
         {100, 40},
         {256, 128},
         {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}}},
        {0,
         {2, 0.5f},
         false,
         {100, 40},
         {512, 64},
         {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}}},
        {2,
         {1, 1},
         true,
         {-356, 40},
         {256, 128},
         {{0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.25f, 0.75f}}},
    };
    // Mirroring moves the window to -(100 + 256) = -356 and swaps the left and right u values;
    // flags 2 gives colored vertices, flags 0 plain ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " mirrored " << c.mirrored);
        // DOOR is found as door, so the look-up lower-cases the name.
        QuenzaEngine::GUIWindow& window = Make("DOOR", c.flags, {100, 40}, c.scale, c.mirrored);
        EXPECT_FLOAT_EQ(window.position.x, c.position.x);
        EXPECT_FLOAT_EQ(window.position.y, c.position.y);
        EXPECT_FLOAT_EQ(window.size.x, c.size.x);
        EXPECT_FLOAT_EQ(window.size.y, c.size.y);
        EXPECT_EQ(window.model->GetVertexBuffer().HasColors(), c.flags == 2);
        EXPECT_EQ(Coordinates(window), c.coordinates);
    }
    // The three windows made add one shader user each, on top of the two pages.
    EXPECT_EQ(PageCount(), usersBefore + 2 + 3);
}

TEST_F(TexturePackTest, ANameNotFoundLowerCasedEndsTheRun) {
    Load(kPack);
    // Roof fails both ways: the look-up lower-cases it to roof, but the record was kept as Roof,
    // and the error still quotes the name as passed.
    for (const char* name : {"Roof", "roof", "chimney"}) {
        EXPECT_EQ(FatalText([&] {
                      Make(name, 2, {0, 0}, {1, 1}, false);
                  }),
                  "Texture pack \"" + std::string(kNativePath) + "\" is not contain \"" + name +
                      "\" texture");
    }
}

TEST_F(TexturePackTest, APackWithoutPicturesHasItsPages) {
    // The first 21 bytes keep the header and both counts; the length field is set to the new size
    // and the picture count to 0, leaving two pages and no records.
    Bytes empty(kPack.begin(), kPack.begin() + 21);
    empty[kLengthAt] = 21;
    empty[kPictureCountAt] = 0;
    EXPECT_EQ(Load(empty).pages.size(), 2u);
    EXPECT_TRUE(pack->pictures.empty());
}

// mktpf's output reads back: each picture at its own size, found by any
// letter case of its file name, on the pages the builder wrote.
TEST_F(TexturePackTest, ThePackBuildersOutputReadsBack) {
    folder.WritePicture("house/pictures/Door.bmp", 200, 100, {200, 40, 40});
    folder.WritePicture("house/pictures/roof.bmp", 64, 32, {40, 200, 40});
    const Tools::TexturePackSummary summary = Tools::BuildTexturePack(
        folder.DataPath("house/pictures"), folder.DataPath("house/textures"));
    // The builder runs on two pictures, one with a capitalised file name, and must report both.
    ASSERT_EQ(summary.pictures, 2u);
    pack = std::make_unique<TexturePack>("house\\textures", false);
    // The pack is read from what the builder wrote, in the same folder the other tests load from.
    ASSERT_EQ(pack->pages.size(), summary.pages);
    ASSERT_EQ(pack->pictures.size(), 2u);
    const struct {
        const char* name;
        Vector2 size;
    } cases[] = {{"DOOR", {200, 100}}, {"door", {200, 100}}, {"Roof", {64, 32}}};
    // Its records are found under any case of the file name, unlike the hand-written Roof record,
    // and each window comes out at its picture's pixel size within 0.01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuenzaEngine::GUIWindow& window = Make(c.name, 2, {10, 20}, {1, 1}, false);
        EXPECT_NEAR(window.size.x, c.size.x, 0.01f);
        EXPECT_NEAR(window.size.y, c.size.y, 0.01f);
    }
}

// Each damage of the bytes is the pack's fatal error, and no page is made.
TEST_F(TexturePackTest, ADamagedPackIsRefusedBeforeAnyPage) {
    const std::string format = "Incorrect \"" + std::string(kNativePath) + "\" file format";
    // The value is written little-endian over four bytes.
    const auto put32 = [](Bytes& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    // The damages are a length of 98, one short of the 13 + 4 + 4 + 3 × 26 = 99-byte file; a
    // changed last magic byte; version 101 against the current 100; the third record's page index
    // set to 2 with only pages 0 and 1; a picture count of 4 or 0xFFFFFFFF against three records;
    // more pages than kMaxPages; and the third record's name length set to 200, past the file's
    // end.
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::string text;
    } cases[] = {
        {"length", [&](Bytes& b) { put32(b, kLengthAt, 98); }, format},
        {"magic", [](Bytes& b) { b[kMagicAt + 4] = 'G'; }, format},
        {"version", [&](Bytes& b) { put32(b, kVersionAt, 101); },
         "Incorrect \"" + std::string(kNativePath) + "\" format version (101), current is 100"},
        {"page index", [&](Bytes& b) { put32(b, kFirstPageIndexAt + 2 * kRecordSize, 2); }, format},
        {"picture count", [&](Bytes& b) { put32(b, kPictureCountAt, 4); }, format},
        {"huge picture count", [&](Bytes& b) { put32(b, kPictureCountAt, 0xFFFFFFFFu); }, format},
        {"page count", [&](Bytes& b) { put32(b, kPageCountAt, TexturePack::kMaxPages + 1); },
         format},
        {"name beyond the end", [&](Bytes& b) { b[21 + 2 * kRecordSize] = 200; },
         "Failed to read 200 bytes from \"" +
             temp.Native("data/house/textures/texture_pack.tpf").string() + "\" file"},
    };
    for (const auto& c : cases) {
        Bytes bytes = kPack;
        c.damage(bytes);
        // The count is taken just before Load, so a refused pack is shown to add no shader user.
        const int usersBefore = PageCount();
        EXPECT_EQ(FatalText([&] { Load(bytes); }), c.text) << c.what;
        EXPECT_EQ(PageCount(), usersBefore) << c.what;
    }
}

}  // namespace
}  // namespace Mirabon::Testing
