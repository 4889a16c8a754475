// The day's results show a face for the grade of service: frame 0 of the
// smile picture for the best grade and 16, 32 and 48 for the worse ones.
// The window is drawn with each grade's frame, written below
// <build>/sample_windows/ for people to look at, and the face must turn from
// golden and beaming to pale and frowning as the grade gets worse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIWindowControl.h"
#include "tests/sampledata/gl/SampleSceneFixture.h"

namespace SampleData {
namespace {

using namespace QuenzaEngine;

constexpr unsigned kFaceSceneWidth = SampleData::TestSupport::kSceneWidth;
constexpr unsigned kFaceSceneHeight = SampleData::TestSupport::kSceneHeight;

class ResultsFaceTest : public SampleData::TestSupport::SampleSceneFixture {
protected:
    // The mean of red minus blue over the middle of the face: the face's
    // fill runs from a pale lilac (negative) to gold (strongly positive).
    double Warmth(const Image& frame, const GUIWindow& face) {
        const float scale = kFaceSceneWidth / 800.0f;
        const Vector2 at = face.GetAbsolutePosition();
        const auto x0 = static_cast<unsigned>((at.x + face.size.x * 0.3f) * scale);
        const auto x1 = static_cast<unsigned>((at.x + face.size.x * 0.7f) * scale);
        const auto y0 = static_cast<unsigned>((at.y + face.size.y * 0.3f) * scale);
        const auto y1 = static_cast<unsigned>((at.y + face.size.y * 0.7f) * scale);
        double sum = 0.0;
        unsigned count = 0;
        for (unsigned y = y0; y < std::min(y1, kFaceSceneHeight); ++y) {
            for (unsigned x = x0; x < std::min(x1, kFaceSceneWidth); ++x) {
                const std::uint8_t* p = frame.GetPixel(x, y);
                sum += static_cast<double>(p[0]) - static_cast<double>(p[2]);
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / count;
    }
};

TEST_F(ResultsFaceTest, TheBestGradeBeamsAndTheWorstFrowns) {
    OpenScene("en", {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                     "data\\ui\\background\\resources_basic.xml",
                     "data\\ui\\background\\resources_additional.xml"});
    const std::filesystem::path folder = std::filesystem::absolute("sample_windows");
    std::filesystem::create_directories(folder);
    OpenWindow("window_day_complete");
    GUITools::GUIWindowControl* smile =
        window->GetWindowControl("window_day_complete/window/smile");
    ASSERT_NE(smile, nullptr);
    ShaderUser* faces = smile->GetWindow()->GetShaderUser();
    ASSERT_NE(faces, nullptr);
    ASSERT_GT(faces->GetStageCount(), 0u);
    std::vector<double> warmth;
    for (int grade = 0; grade < 4; ++grade) {
        // The frame the results screen shows for the grade.
        faces->GetControl(0).SetPosition(16.0f * static_cast<float>(grade));
        Image frame;
        Capture(16, frame);
        QuenzaEngine::TestSupport::WriteBytes(
            folder / ("results_grade_" + std::to_string(grade) + ".png"),
            QuenzaEngine::TestSupport::EncodeFrame(frame));
        warmth.push_back(Warmth(frame, *smile->GetWindow()));
    }
    EXPECT_GT(warmth.front(), 60.0) << "the best grade's face is not golden";
    EXPECT_LT(warmth.back(), 0.0) << "the worst grade's face is not pale";
    for (std::size_t i = 1; i < warmth.size(); ++i) {
        EXPECT_LT(warmth[i], warmth[i - 1])
            << "grade " << i << " looks happier than grade " << i - 1;
    }
    EXPECT_TRUE(SampleData::TestSupport::Complaints().empty());
}

}  // namespace
}  // namespace SampleData
