/*
 * Checks the two built-in 32-by-32 pictures: their size, pixel count and the alpha at a few chosen
 * pixels.
 */
#include <gtest/gtest.h>

#include "game/app/ProgramPictures.h"

namespace Mirabon::Testing {
namespace {

// Pixels are stored row by row, so (x, y) is at index y * width + x; for example, (16, 16) in a
// 32-wide picture is index 528. The top eight bits of that pixel are returned, and the tests treat
// them as alpha.
std::uint32_t Alpha(const ProgramPicture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x] >> 24;
}

TEST(ProgramPicturesTest, IconAndCursorAreWhole32By32Pictures) {
    for (const ProgramPicture* picture : {&ProgramIconPicture(), &ProgramCursorPicture()}) {
        ASSERT_EQ(picture->width, 32);
        ASSERT_EQ(picture->height, 32);
        // The pixel count is checked before Alpha indexes into the vector, so a short vector stops
        // the test here instead of being read past its end.
        ASSERT_EQ(picture->pixels.size(), 32u * 32u);
    }
    const ProgramPicture& cursor = ProgramCursorPicture();
    EXPECT_NE(Alpha(cursor, 1, 1), 0u) << "the hot spot lies on the arrow";
    EXPECT_EQ(Alpha(cursor, 31, 31), 0u) << "the corner away from the tip is clear";
    EXPECT_EQ(Alpha(ProgramIconPicture(), 16, 16), 0xFFu) << "the icon's middle is opaque";
}

}  // namespace
}  // namespace Mirabon::Testing
