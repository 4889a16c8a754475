// The JPEG writer refuses what libjpeg cannot take before it starts; what it
// writes is read back by the engine's reader tests.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/common/ImageWriters.h"

namespace Tools {
namespace {

TEST(JpegWriterTest, PicturesThatDoNotFitTheirSpaceAreRefused) {
    const Picture rgb{2, 2, 3, std::vector<std::uint8_t>(12, 9)};
    const Picture rgba{2, 2, 4, std::vector<std::uint8_t>(16, 9)};
    const Picture cut{2, 2, 3, std::vector<std::uint8_t>(11, 9)};
    const Picture empty{0, 2, 1, {}};
    const Picture wide{65501, 1, 1, std::vector<std::uint8_t>(65501, 9)};
    const struct {
        const Picture* picture;
        JpegSpace space;
        int quality;
    } refused[] = {{&rgba, JpegSpace::RGB, 90},  {&rgb, JpegSpace::Grey, 90},
                   {&cut, JpegSpace::RGB, 90},   {&empty, JpegSpace::Grey, 90},
                   {&wide, JpegSpace::Grey, 90}, {&rgb, JpegSpace::RGB, 0},
                   {&rgb, JpegSpace::RGB, 101}};
    for (const auto& r : refused) {
        EXPECT_THROW(EncodeJPEG(*r.picture, r.space, r.quality), std::invalid_argument);
    }
    const std::vector<std::uint8_t> file = EncodeJPEG(rgba, JpegSpace::CMYK, 90);
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8) << "a JPEG start marker";
}

}  // namespace
}  // namespace Tools
