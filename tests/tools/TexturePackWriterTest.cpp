// The texture pack description's bytes against the format, computed by hand.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/TexturePackWriter.h"

namespace Tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 73 bytes in all: 13 of header, 8 of counts and two records of 26 (a count byte, 4 letters, a
// terminator, a 4-byte page and four 4-byte floats). The count byte 5 includes the terminator.
// Floats are little-endian IEEE, so 0.25 = 0x3E800000 appears as 0, 0, 0x80, 0x3E. "Door" keeps
// its capital because the writer does not lower-case.
TEST(TexturePackWriterTest, WritesTheHeaderCountsAndRecords) {
    TexturePackFile file;
    file.pageCount = 2;
    file.pictures = {{"roof", 1, 0.25f, 0.5f, 0.5f, 0.75f}, {"Door", 0, 0.0f, 0.0f, 1.0f, 1.0f}};
    const Bytes expected = {
        73, 0,   0,    0,    'G', 'F', 'T',  'P',  'F', 100, 0, 0, 0,  // header
        2,  0,   0,    0,    2,   0,   0,    0,                        // pages, pictures
        5,  'r', 'o',  'o',  'f', 0,   1,    0,    0,   0,             // name, page
        0,  0,   0x80, 0x3E, 0,   0,   0,    0x3F,                     // 0.25, 0.5
        0,  0,   0,    0x3F, 0,   0,   0x40, 0x3F,                     // 0.5, 0.75
        5,  'D', 'o',  'o',  'r', 0,   0,    0,    0,   0,             // as spelt
        0,  0,   0,    0,    0,   0,   0,    0,                        // 0, 0
        0,  0,   0x80, 0x3F, 0,   0,   0x80, 0x3F,                     // 1, 1
    };
    EXPECT_EQ(EncodeTexturePack(file), expected);
}

TEST(TexturePackWriterTest, AnEmptyPackIsItsHeaderAndTwoZeroCounts) {
    TexturePackFile file;
    file.pageCount = 3;
    // 21 bytes: the 13 header bytes, the page count 3 and a picture count of 0.
    const Bytes expected = {21, 0, 0, 0, 'G', 'F', 'T', 'P', 'F', 100, 0,
                            0,  0, 3, 0, 0,   0,   0,   0,   0,   0};
    EXPECT_EQ(EncodeTexturePack(file), expected);
}

TEST(TexturePackWriterTest, NamesUpTo254CharactersFitTheCountByte) {
    TexturePackFile file;
    file.pageCount = 1;
    file.pictures = {{std::string(254, 'a'), 0}};
    const Bytes bytes = EncodeTexturePack(file);
    // 21 header and count bytes, the count byte, 254 letters plus the terminator (255), and 20
    // bytes of page and corners. The count byte reads 255, so one more letter would need 256 and
    // is refused.
    ASSERT_EQ(bytes.size(), 21u + 1 + 255 + 20);
    EXPECT_EQ(bytes[21], 255);
    EXPECT_EQ(bytes[21 + 255], 0) << "the terminator";
    file.pictures[0].name += 'a';
    EXPECT_THROW(EncodeTexturePack(file), std::invalid_argument);
}

TEST(TexturePackWriterTest, PagesAreNamedByTheirDecimalIndex) {
    // The index is written in plain decimal without padding, so page 12 is "12".
    EXPECT_EQ(TexturePackPageName(0, false), "texture_pack_0_diffuse.jpg");
    EXPECT_EQ(TexturePackPageName(12, true), "texture_pack_12_opacity.jpg");
}

}  // namespace
}  // namespace Tools
