// The final credits: the first line's appearance, "the end" held in the
// middle, no key before the prompt, and the fade-out order after Hide.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "game/windows/FinalBackground.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "platform/DirectInput.h"
#include "tests/game/support/HouseBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriver;

// Bench for the final screen that stores, each frame, the time since Show and a copy of every text
// line the screen widget prints.
class FinalWindowTest : public HouseBench {
protected:
    // The cursor is reset only after the bench's teardown, so the raw pointer handed to the screen
    // stays valid through it.
    void TearDown() override {
        HouseBench::TearDown();
        cursor.reset();
    }
    // Opens the screen and records each frame's printed text of the wanted line.
    GUIFinalWindow& Open() {
        // A new cursor is made for each Open, and the screen receives it as a raw pointer.
        cursor = std::make_unique<GUIGameCursor>();
        GUIFinalWindow& final = Add(std::make_unique<GUIFinalWindow>(
            Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get()));
        final.Show(GameFramework::ScreenStartGameLogic);
        // The time of Show, the zero for every Frame's seconds.
        shown = Seconds();
        eachFrame = [this, &final] {
            // Seconds() plus one frame is the end of the frame being run, which matches the
            // meaning of Frame::seconds.
            frames.push_back({Seconds() + driverOptions.frameSeconds - shown, {}});
            const QuenzaEngine::GUIWindow& screen = *final.GetScreenWidget();
            // The lines are copied by value, so later frames cannot change earlier records.
            for (int i = 0; i < screen.textLineCount; ++i) {
                frames.back().lines.push_back(*screen.textLines[i]);
            }
        };
        return final;
    }
    struct Frame {
        double seconds;  // since Show, at the frame's end
        std::vector<QuenzaEngine::GUITextLine> lines;
    };
    // The first line with exactly this text, or null when the frame printed none.
    static const QuenzaEngine::GUITextLine* Find(const Frame& frame, const std::wstring& text) {
        for (const QuenzaEngine::GUITextLine& line : frame.lines) {
            if (line.text == text) {
                return &line;
            }
        }
        return nullptr;
    }
    // Seconds since Show of the first frame at which the test holds.
    double FirstFrame(const std::function<bool(const Frame&)>& test) const {
        for (const Frame& frame : frames) {
            if (test(frame)) {
                return frame.seconds;
            }
        }
        // -1 when no recorded frame passes, which fails any check below that expects a later time.
        return -1.0;
    }

    std::unique_ptr<GUIGameCursor> cursor;
    std::vector<Frame> frames;
    double shown = 0.0;
};

TEST_F(FinalWindowTest, TheCreditsScrollAndTheEndStopsInTheMiddle) {
    GUIFinalWindow& final = Open();
    EXPECT_EQ(final.GetKeys().size(), 44u);
    // 44 s is enough for the scroll to reach the point where the end line stops.
    RunSeconds(44.0);
    const double frame = driverOptions.frameSeconds;
    const double titleVisible = FirstFrame([](const Frame& f) {
        const QuenzaEngine::GUITextLine* title = Find(f, L"Credits title");
        return title != nullptr && title->color.a > 0.0f;
    });
    // 3 s plus 50/30 s fits lines that start at height 0 and rise 30 units a second after a 3 s
    // wait: alpha first goes above 0 past 50.
    EXPECT_NEAR(titleVisible, 3.0 + 50.0 / 30.0, 1.5 * frame);
    const double endHeld = FirstFrame([](const Frame& f) {
        const QuenzaEngine::GUITextLine* end = Find(f, L"The End");
        return end != nullptr && end->offset.y == 290.0f;
    });
    // The End follows 43 lines spaced 2/3 s apart and then climbs to 290, so 3 + 28.67 + 9.67
    // comes to about 41.3 s.
    EXPECT_NEAR(endHeld, 3.0 + 43.0 * 2.0 / 3.0 + 290.0 / 30.0, 1.5 * frame);
    const QuenzaEngine::GUITextLine* end = Find(frames.back(), L"The End");
    ASSERT_NE(end, nullptr);
    // It is still at 290 and fully opaque at 44 s, so it holds there instead of scrolling on.
    EXPECT_EQ(end->offset.y, 290.0f);
    EXPECT_EQ(end->color.a, 1.0f);
    // A heading in its own colour, a name in white.
    const Frame& middle = frames[static_cast<std::size_t>(12.0 / frame)];
    const QuenzaEngine::GUITextLine* heading = Find(middle, L"Credits game_design");
    ASSERT_NE(heading, nullptr);
    EXPECT_FLOAT_EQ(heading->color.g, 0.68f);
    EXPECT_EQ(Find(middle, L"Name tarvel")->color.b, 1.0f);
}

// Every printed credit line's alpha by its height: in from 50 to 100, whole
// up to 500, out from 500 to 550.
TEST_F(FinalWindowTest, ACreditLineFadesInAtTheBottomAndOutAtTheTop) {
    Open();
    RunSeconds(30.0);
    int fadingOut = 0;
    int fadingIn = 0;
    for (const Frame& frame : frames) {
        for (const QuenzaEngine::GUITextLine& line : frame.lines) {
            // The prompt has its own fade, so it is left out of the height rule.
            if (line.text == L"Press a button") {
                continue;
            }
            const float y = line.offset.y;
            // For example, y 75 gives 0.5 and y 520 gives 1 - 20/50 = 0.6, while anything below 50
            // or above 550 clamps to 0.
            const float alpha = std::clamp(
                y <= 500.0f ? (y - 50.0f) / 50.0f : 1.0f - (y - 500.0f) / 50.0f, 0.0f, 1.0f);
            ASSERT_NEAR(line.color.a, alpha, 0.001f) << "at " << y << " after " << frame.seconds;
            // Only lines well inside each fade band are counted, so the test proves that partial
            // alphas were checked and not just the 0 and 1 ends.
            fadingOut += y > 505.0f && y < 545.0f ? 1 : 0;
            fadingIn += y > 55.0f && y < 95.0f ? 1 : 0;
        }
    }
    EXPECT_GT(fadingOut, 10);
    EXPECT_GT(fadingIn, 10);
}

TEST_F(FinalWindowTest, NoKeyCountsBeforeThePromptHasFadedPastOne) {
    GUIFinalWindow& final = Open();
    // Space toggles every frame, for up to 3000 frames, until the first result arrives.
    for (int i = 0; i < 60 * 50 && ResultsOf(&final).empty(); ++i) {
        if (i % 2 == 0) {
            FrameDriver::Press(DIK_SPACE);
        } else {
            FrameDriver::Release(DIK_SPACE);
        }
        RunFrames(1);
    }
    // Many presses still give a single result.
    ASSERT_EQ(ResultsOf(&final).size(), 1u);
    EXPECT_EQ(ResultsOf(&final).front().code, 10);
    // The prompt starts 10 s after the 44th line's slot, 3 + 29.33 + 10 or about 42.3 s, and the
    // result comes a second later, once its fade has passed one.
    const double promptAfter = 3.0 + 44.0 * 2.0 / 3.0 + 10.0;
    EXPECT_NEAR(ResultsOf(&final).front().seconds - shown, promptAfter + 1.0,
                2.5 * driverOptions.frameSeconds);
    // The trail stays off while the final screen is up.
    EXPECT_FALSE(cursor->IsTrailEnabled());
}

TEST_F(FinalWindowTest, HidingFadesTheCreditsAndPromptBeforeThePicture) {
    GUIFinalWindow& final = Open();
    RunSeconds(45.5);
    ASSERT_GT(final.GetPromptFade(), 1.8f);
    final.Hide();
    const double hidden = Seconds() - shown;
    double pictureFades = -1.0;
    // Keeps the recording hook and calls it first, so frames keep filling while the picture is
    // watched.
    const auto record = eachFrame;
    eachFrame = [&] {
        record();
        // At the first frame in which the background stops showing, every printed line must
        // already be almost transparent.
        if (pictureFades < 0.0 && !final.GetBackground().IsShowing()) {
            pictureFades = frames.back().seconds;
            // Nothing of the credits or the prompt is left.
            for (const QuenzaEngine::GUITextLine& line : frames.back().lines) {
                EXPECT_LT(line.color.a, 0.02f);
            }
        }
    };
    ASSERT_TRUE(RunUntil([&] { return !final.GetContainer()->visible; }, 3.0));
    const double gone = Seconds() - shown;
    // The picture starts to fade 0.85 s after Hide, and the container goes invisible 1 s after
    // that.
    EXPECT_NEAR(pictureFades - hidden, 0.85, 2.5 * driverOptions.frameSeconds);
    EXPECT_NEAR(gone - pictureFades, 1.0, 2.5 * driverOptions.frameSeconds);
    // Hiding turns the cursor trail back on.
    EXPECT_TRUE(cursor->IsTrailEnabled());
    // The first frame after Hide with The End below half alpha must fall between Hide and the
    // start of the picture's fade.
    const double lastLit = FirstFrame([&](const Frame& f) {
        if (f.seconds <= hidden) {
            return false;
        }
        const QuenzaEngine::GUITextLine* end = Find(f, L"The End");
        return end != nullptr && end->color.a < 0.5f;
    });
    EXPECT_GT(lastLit, hidden) << "the credits fade with the prompt";
    EXPECT_LT(lastLit, hidden + 0.85);
    // Hiding posts no result.
    EXPECT_TRUE(ResultsOf(&final).empty());
}

}  // namespace
}  // namespace Mirabon::Testing
