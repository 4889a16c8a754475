// The driver's Direct3D stand-in keeps its call log only when a test asks for
// it, so that a long headless run does not grow with every frame drawn.

#include <gtest/gtest.h>

#include "FrameDriver.h"
#include "platform/d3d7/D3D7Backend.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FrameDriver;
using TestSupport::FrameDriverOptions;

TEST(FrameDriverTest, TheVideoCallLogGrowsOnlyWhenAsked) {
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "recording" : "not recording");
        FrameDriverOptions options;
        options.recordVideoCalls = record;
        FrameDriver driver(options);
        driver.RunFrames(5);
        const std::size_t early = Platform::D3D7Recorder::GetCalls().size();
        driver.RunFrames(20);
        const std::size_t late = Platform::D3D7Recorder::GetCalls().size();
        if (record) {
            EXPECT_GT(late, early) << "each frame's calls are kept";
        } else {
            EXPECT_EQ(late, 0u);
        }
    }
}

}  // namespace
}  // namespace QuenzaEngine
