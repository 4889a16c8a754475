// mktpf's packing: rectangles placed without overlap within pages of 1024 x
// 1024, pictures found again on their pages at the rectangles the description
// gives, names lower-cased, and names that coincide refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

// Before the codec helpers, whose libjpeg header defines TRUE and FALSE.
#include "engine/core/FileTestSupport.h"
#include "engine/core/LittleEndian.h"
// clang-format off
#include "engine/render/CodecTestSupport.h"
// clang-format on
#include "tools/common/ImageWriters.h"
#include "tools/common/TexturePackWriter.h"
#include "tools/mktpf/TexturePackBuilder.h"
#include "tools/mktpf/TexturePacker.h"

namespace Tools {
namespace {

using Bytes = std::vector<std::uint8_t>;
using QuenzaEngine::TestSupport::ReadNative;
using QuenzaEngine::TestSupport::TempFolder;
using QuenzaEngine::TestSupport::WriteNative;

// A power of two has exactly one set bit, and n & (n - 1) clears the lowest set bit, so the result
// is zero only then: 1024 & 1023 is 0, 768 & 767 is 512. Zero is excluded by hand because 0 &
// 0xFFFFFFFF is also 0.
bool IsPowerOfTwo(std::uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// The slot a place takes with its border, as [x0, x1) x [y0, y1).
struct Area {
    // The page index plus half-open bounds, so areas that merely touch along an edge do not count
    // as overlapping in the check below.
    std::uint32_t page, x0, y0, x1, y1;
};

TEST(TexturePackerTest, RectanglesStayOnTheirPagesWithoutOverlapping) {
    // A fixed seed makes the 300 random sizes, and so the layout, the same on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> widths(1, 200);
    std::uniform_int_distribution<std::uint32_t> heights(1, 120);
    std::vector<PackedSize> sizes;
    for (int i = 0; i < 300; ++i) {
        sizes.push_back({widths(random), heights(random)});
    }
    // Edge sizes: a rectangle as large as a page, a strip of full width, and one a column short of
    // it. With the checks below, the 1024 x 1024 one must sit at 0, 0 with no border and leaves no
    // room on its page.
    sizes.push_back({1024, 1024});
    sizes.push_back({1024, 3});
    sizes.push_back({1023, 700});
    // The page side is 1024 and the border 1, as the border check below reads them.
    const PackedLayout layout = PackRectangles(sizes, 1024, 1);
    ASSERT_EQ(layout.places.size(), sizes.size());
    ASSERT_GE(layout.pages.size(), 3u);
    for (const PackedSize& page : layout.pages) {
        // Pages may be smaller than 1024, but each side must be a power of two no larger than it.
        EXPECT_TRUE(IsPowerOfTwo(page.width) && page.width <= 1024) << page.width;
        EXPECT_TRUE(IsPowerOfTwo(page.height) && page.height <= 1024) << page.height;
    }
    std::vector<Area> areas;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackedPlace& place = layout.places[i];
        ASSERT_LT(place.page, layout.pages.size());
        const PackedSize& page = layout.pages[place.page];
        // x and y are the picture's corner inside its border, so they must be at least the border;
        // otherwise the unsigned subtraction below would wrap.
        ASSERT_GE(place.x, place.borderX);
        ASSERT_GE(place.y, place.borderY);
        // The slot spans the border on every side: a 10-wide picture at x = 5 with border 1 takes
        // columns [4, 16).
        const Area area{place.page, place.x - place.borderX, place.y - place.borderY,
                        place.x + sizes[i].width + place.borderX,
                        place.y + sizes[i].height + place.borderY};
        EXPECT_LE(area.x1, page.width) << i;
        EXPECT_LE(area.y1, page.height) << i;
        // A border is given only when it fits on both sides: 200 + 2 = 202 gets 1, while 1023 + 2
        // and 1024 + 2 exceed the page and get 0. Only borderX is checked this way.
        EXPECT_EQ(place.borderX, sizes[i].width + 2 <= 1024 ? 1u : 0u);
        areas.push_back(area);
    }
    // Every pair is compared once: 303 areas give 303 × 302 / 2 = 45,753 checks.
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            const Area& p = areas[a];
            const Area& q = areas[b];
            // Two areas are apart when they lie on different pages or are separated along either
            // axis; the half-open bounds let p.x1 == q.x0 count as apart.
            const bool apart =
                p.page != q.page || p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0;
            ASSERT_TRUE(apart) << a << " and " << b;
        }
    }
}

TEST(TexturePackerTest, ARectangleLargerThanAPageIsRefused) {
    // A width of 1025 is refused even after a valid rectangle; a too-tall one and a zero-wide one
    // are refused the same way, all as std::invalid_argument.
    EXPECT_THROW(PackRectangles({{10, 10}, {1025, 4}}, 1024, 1), std::invalid_argument);
    EXPECT_THROW(PackRectangles({{4, 1025}}, 1024, 1), std::invalid_argument);
    EXPECT_THROW(PackRectangles({{0, 4}}, 1024, 1), std::invalid_argument);
}

// A picture of one colour and one alpha.
Picture Flat(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g,
             std::uint8_t b, std::uint8_t a) {
    // Four channels in red, green, blue, alpha order, each pixel appended in turn, so pixels[0..3]
    // give the colour of every pixel.
    Picture picture{width, height, 4, {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        picture.pixels.insert(picture.pixels.end(), {r, g, b, a});
    }
    return picture;
}

// The records of a description, read back.
std::vector<TexturePackRecord> ReadRecords(const Bytes& bytes, std::uint32_t& pageCount) {
    QuenzaEngine::ByteReader in(bytes.data(), bytes.size());
    // The 13 header bytes are a 4-byte length, the 5 letters of the tag and a 4-byte version, as
    // the writer test spells out; they are skipped unread, and the two counts follow.
    in.Skip(13);
    pageCount = in.ReadUInt32();
    // The vector is sized from the picture count; the loop then fills each record's name, page and
    // corners u0, v0, u1, v1.
    std::vector<TexturePackRecord> records(in.ReadUInt32());
    for (TexturePackRecord& record : records) {
        in.ReadString(record.name);
        record.page = in.ReadUInt32();
        record.u0 = in.ReadFloat();
        record.v0 = in.ReadFloat();
        record.u1 = in.ReadFloat();
        record.v1 = in.ReadFloat();
    }
    // Together these show that the reader ran out neither early nor late: every byte of the
    // description belongs to a record.
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.GetRemaining(), 0u);
    return records;
}

// Mixed-case names with .TGA, .tga and .bmp extensions must come back lower-cased without the
// extension. The text file beside them must be ignored, as the count of 3 shows.
TEST(TexturePackBuilderTest, PicturesAreFoundAtTheirRectanglesUnderLowerCaseNames) {
    TempFolder temp;
    const struct {
        const char* file;
        const char* name;
        Picture picture;
    } inputs[] = {
        {"Roof_Left.TGA", "roof_left", Flat(300, 120, 200, 30, 30, 255)},
        {"door.tga", "door", Flat(64, 200, 30, 200, 30, 128)},
        {"Window.bmp", "window", Flat(500, 40, 30, 30, 200, 255)},
    };
    for (const auto& input : inputs) {
        // The encoder follows the extension; TGA is written without run-length coding and bottom
        // row first.
        const bool bmp = std::string(input.file).ends_with(".bmp");
        WriteNative(temp.Native(std::string("pictures/") + input.file),
                    bmp ? EncodeBMP(input.picture) : EncodeTGA(input.picture, false, false));
    }
    WriteNative(temp.Native("pictures/notes.txt"), Bytes{'x'});

    const TexturePackSummary summary =
        BuildTexturePack(temp.Native("pictures"), temp.Native("pack"));
    EXPECT_EQ(summary.pictures, 3u);
    std::uint32_t pageCount = 0;
    const std::vector<TexturePackRecord> records =
        ReadRecords(ReadNative(temp.Native("pack/texture_pack.tpf")), pageCount);
    EXPECT_EQ(pageCount, summary.pages);
    ASSERT_EQ(records.size(), 3u);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        const auto record = std::find_if(records.begin(), records.end(),
                                         [&](const auto& r) { return r.name == input.name; });
        ASSERT_NE(record, records.end());
        ASSERT_LT(record->page, pageCount);
        // Each page is a pair of JPEG files, colour and opacity, named by TexturePackPageName from
        // the record's page index.
        const Bytes diffuse =
            ReadNative(temp.Native("pack/" + TexturePackPageName(record->page, false)));
        const Bytes opacity =
            ReadNative(temp.Native("pack/" + TexturePackPageName(record->page, true)));
        const Bytes colours = QuenzaEngine::TestSupport::DecodeJpegReference(diffuse);
        const Bytes alphas = QuenzaEngine::TestSupport::DecodeJpegReference(opacity);
        // The colour page decodes to three bytes a pixel and the opacity page to one, so equal
        // pixel counts mean a 3:1 size ratio.
        ASSERT_EQ(colours.size(), alphas.size() * 3);
        // The page's size from the opacity picture's pixel count and the records.
        const float width = static_cast<float>(input.picture.width) / (record->u1 - record->u0);
        const float height = static_cast<float>(input.picture.height) / (record->v1 - record->v0);
        // The derived width times height must equal the opacity page's pixel count, which ties the
        // rectangle's extent to the page's size.
        ASSERT_FLOAT_EQ(width * height, static_cast<float>(alphas.size()));
        // Rows run down in the JPEG files, v up from the bottom row.
        const auto sample = [&](float u, float v) {
            const auto x = static_cast<std::size_t>(u * width);
            // Half a pixel in from the bottom, v = 0.5 / 1024 on a 1024-high page gives y =
            // 1023.5, truncated to the last row, 1023.
            const auto y = static_cast<std::size_t>((1.0f - v) * height);
            return y * static_cast<std::size_t>(width) + x;
        };
        // The three points are the lower-left corner, the upper-right corner and the centre.
        for (const auto& [u, v] :
             {std::pair{record->u0, record->v0},
              {record->u1, record->v1},
              {(record->u0 + record->u1) / 2, (record->v0 + record->v1) / 2}}) {
            // The corners sampled just inside the rectangle.
            const float du = u == record->u1 ? -0.5f / width : 0.5f / width;
            const float dv = v == record->v1 ? -0.5f / height : 0.5f / height;
            // The upper corner steps back half a pixel and the other points step forward. So u1 =
            // 300 / 1024 samples x = 299.5, which is column 299, the picture's last, not the first
            // column past it.
            const std::size_t at = sample(u + du, v + dv);
            // JPEG is lossy, so colours may be off by 6 and opacity by 2. Door's alpha of 128
            // checks that a middle value survives on the opacity page.
            EXPECT_NEAR(colours[at * 3], input.picture.pixels[0], 6) << u << ", " << v;
            EXPECT_NEAR(colours[at * 3 + 1], input.picture.pixels[1], 6);
            EXPECT_NEAR(colours[at * 3 + 2], input.picture.pixels[2], 6);
            EXPECT_NEAR(alphas[at], input.picture.pixels[3], 2);
        }
    }
}

// Door.tga and door.tga both become "door" once lower-cased; the message must name exactly this
// pair and the clashing name.
TEST(TexturePackBuilderTest, NamesThatCoincideOnceLowerCasedAreRefused) {
    TempFolder temp;
    WriteNative(temp.Native("pictures/Door.tga"), EncodeTGA(Flat(4, 4, 1, 2, 3, 4), false, false));
    WriteNative(temp.Native("pictures/door.png.tga"),
                EncodeTGA(Flat(4, 4, 1, 2, 3, 4), false, false));
    WriteNative(temp.Native("pictures/door.tga"), EncodeTGA(Flat(4, 4, 1, 2, 3, 4), false, false));
    try {
        BuildTexturePack(temp.Native("pictures"), temp.Native("pack"));
        // Reached only if the build returned normally.
        FAIL() << "two pictures named \"door\" were packed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "\"Door.tga\" and \"door.tga\" both give the picture name \"door\"");
    }
    // The refusal leaves no description in the output folder.
    EXPECT_FALSE(std::filesystem::exists(temp.Native("pack/texture_pack.tpf")));
}

// EXPECT_THROW accepts only std::runtime_error and types derived from it, which
// std::invalid_argument is not. The builder must therefore report the oversized picture as a
// runtime_error.
TEST(TexturePackBuilderTest, APictureLargerThanAPageIsRefused) {
    TempFolder temp;
    WriteNative(temp.Native("pictures/wide.tga"),
                EncodeTGA(Flat(1025, 2, 1, 2, 3, 4), false, false));
    EXPECT_THROW(BuildTexturePack(temp.Native("pictures"), temp.Native("pack")),
                 std::runtime_error);
    // The same oversized picture is still in the folder, so a build that writes into the pictures
    // folder itself must throw too.
    EXPECT_THROW(BuildTexturePack(temp.Native("pictures"), temp.Native("pictures")),
                 std::runtime_error);
}

}  // namespace
}  // namespace Tools
