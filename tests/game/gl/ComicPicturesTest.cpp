// The introduction comic on the sample data, drawn with OpenGL on SDL's
// offscreen driver through the whole engine and played through to its end
// with key presses: the press-a-button page and every balloon page are
// written as PNGs below <build>/sample_comic/ for people to look at. The
// printed hint must read against what lies behind it, and every frame the
// script shows must show a picture where it stands. No balloon's body lies
// over a person of a frame shown, and a speech balloon's tail points at its
// speaker's head. A narrator's caption stands in the frame it tells of and
// covers no other frame shown. The balloon pages are played in both
// languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "guitools/GUIControl.h"
#include "platform/DirectInput.h"
// The platform's types come before the codec headers, which define TRUE and FALSE.
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "tests/game/gl/GoldenShot.h"
#include "tests/game/support/ScreenBench.h"
#include "tools/mkdata/ComicPictures.h"
#include "tools/mkdata/IntroductionLayout.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;
using QuenzaEngine::TestSupport::FrameDriver;

// The least contrast ratio between a text and what lies behind it.
constexpr double kLeastContrast = 4.5;
// The hint's colour: the "common" font's glyphs (cocoa) printed in white.
constexpr int kHint[3] = {0x5A, 0x38, 0x25};

double Luminance(const std::uint8_t* pixel) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel[0] / 255.0) + 0.7152 * linear(pixel[1] / 255.0) +
           0.0722 * linear(pixel[2] / 255.0);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool SamePixel(const std::uint8_t* p, const std::uint8_t* q) {
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

// A box in GUI units, y up.
struct Box {
    float x, y, w, h;
    bool Holds(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class ComicPicturesTest : public ScreenBench {
protected:
    ComicPicturesTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        driverOptions.frameSeconds = 0.05;
        sampleData = true;
        moreResources = {"data\\ui\\resources_introduction_comics.xml"};
    }

    GUIIntroductionWindow& Make() {
        return Add(std::make_unique<GUIIntroductionWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                           Parent()));
    }
    void Key() {
        FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    // The next frame, also written for people to look at.
    void Shot(const std::string& name, Image& frame) {
        EXPECT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
        const fs::path folder = fs::absolute("sample_comic");
        fs::create_directories(folder);
        QuenzaEngine::TestSupport::WriteBytes(folder / (name + ".png"),
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
    }
    // The box of a control of the comic on screen (GUI units, y up).
    Box BoxOf(GUIIntroductionWindow& comic, const std::string& name) {
        const QuenzaEngine::GUIWindow* widget = comic.GetControl(name)->GetWindow();
        const QuenzaEngine::Vector2 at = widget->GetAbsolutePosition();
        return {at.x, at.y, widget->size.x, widget->size.y};
    }

    // The pixels of a person's skin (face, hands) that the mouse picture
    // would cover: counted on the frame drawn with the mouse hidden.
    int SkinUnderMouse(GUIIntroductionWindow& comic) {
        GUITools::GUIControl* mouse = comic.GetControl("window_introduction/comics_mouse");
        if (mouse == nullptr || !mouse->IsShown()) {
            return 0;
        }
        QuenzaEngine::GUIWindow* widget = mouse->GetWindow();
        const Box box = BoxOf(comic, mouse->GetName());
        widget->RemoveFlags(QuenzaEngine::GUIWindowShown);
        Image bare;
        EXPECT_TRUE(shot.Take(bare));
        widget->AddFlags(QuenzaEngine::GUIWindowShown);
        // The skins of the owner, the girl, the mechanic and the worker.
        const Pixel skins[] = {
            {0xF2, 0xC9, 0xA5}, {0xF6, 0xD2, 0xB4}, {0xE8, 0xB9, 0x90}, {0xDD, 0xA9, 0x82}};
        int count = 0;
        for (float y = box.y; y < box.y + box.h; y += 1) {
            for (float x = box.x; x < box.x + box.w; x += 1) {
                const Pixel p =
                    PixelAt(bare, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
                count += std::any_of(std::begin(skins), std::end(skins), [&](const Pixel& s) {
                    return std::abs(p.red - s.red) <= 4 && std::abs(p.green - s.green) <= 4 &&
                           std::abs(p.blue - s.blue) <= 4;
                });
            }
        }
        return count;
    }

    // The shown balloon, drawn with and without its text: where its text's
    // glyphs stand against the middle of its body, and the tip of its tail
    // when it has one (a narrator's caption has none).
    struct BalloonShape {
        std::string name;
        float textMiddle = 0;
        float bodyMiddle = 0;
        bool tailed = false;
        float tipX = 0;
        float tipY = 0;
    };
    BalloonShape ShownBalloon(GUIIntroductionWindow& comic) {
        BalloonShape shape;
        QuenzaEngine::GUIWindow* balloon = nullptr;
        for (const GUITools::GUIControl* control : comic.GetControls()) {
            const std::string& name = control->GetName();
            if (name.find("comics_balloon_") != std::string::npos &&
                name.find("balloon_text") == std::string::npos && control->IsShown()) {
                shape.name = name;
                balloon = control->GetWindow();
            }
        }
        QuenzaEngine::GUIWindow* text =
            comic.GetControl("window_introduction/comics_balloon_text")->GetWindow();
        QuenzaEngine::GUIWindow* mouse =
            comic.GetControl("window_introduction/comics_mouse")->GetWindow();
        EXPECT_NE(balloon, nullptr);
        if (balloon == nullptr) {
            return shape;
        }
        const auto take = [&](std::initializer_list<QuenzaEngine::GUIWindow*> hidden,
                              Image& frame) {
            for (QuenzaEngine::GUIWindow* widget : hidden) {
                widget->RemoveFlags(QuenzaEngine::GUIWindowShown);
            }
            EXPECT_TRUE(shot.Take(frame));
            for (QuenzaEngine::GUIWindow* widget : hidden) {
                widget->AddFlags(QuenzaEngine::GUIWindowShown);
            }
        };
        Image all;
        Image noText;
        Image bare;
        take({mouse}, all);
        take({mouse, text}, noText);
        take({mouse, text, balloon}, bare);
        const auto differ = [](const Image& a, const Image& b, std::uint32_t x, std::uint32_t y) {
            return !SamePixel(a.GetPixel(x, y), b.GetPixel(x, y));
        };
        // The text's rows and columns.
        std::uint32_t left = all.GetWidth(), right = 0, bottom = all.GetHeight(), top = 0;
        for (std::uint32_t y = 0; y < all.GetHeight(); ++y) {
            for (std::uint32_t x = 0; x < all.GetWidth(); ++x) {
                if (differ(all, noText, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y + 1);
                }
            }
        }
        EXPECT_LT(left, right) << "no text printed";
        shape.textMiddle = (static_cast<float>(bottom) + static_cast<float>(top)) / 2.0f;
        // The body's foot and head over the text's columns: the median of
        // each, which the few columns of a tail leave alone.
        std::vector<float> feet;
        std::vector<float> heads;
        std::uint32_t lowest = all.GetHeight(), highest = 0, lowestX = 0, highestX = 0;
        std::uint32_t rightmost = 0, rightmostY = 0;
        for (std::uint32_t x = 0; x < all.GetWidth(); ++x) {
            for (std::uint32_t y = 0; y < all.GetHeight(); ++y) {
                if (!differ(noText, bare, x, y)) {
                    continue;
                }
                if (y < lowest) {
                    lowest = y;
                    lowestX = x;
                }
                if (y >= highest) {
                    highest = y;
                    highestX = x;
                }
                if (x >= rightmost) {
                    rightmost = x;
                    rightmostY = y;
                }
            }
            if (x < left || x >= right) {
                continue;
            }
            std::uint32_t foot = all.GetHeight(), head = 0;
            for (std::uint32_t y = 0; y < all.GetHeight(); ++y) {
                if (differ(noText, bare, x, y)) {
                    foot = std::min(foot, y);
                    head = std::max(head, y + 1);
                }
            }
            if (foot < head) {
                feet.push_back(static_cast<float>(foot));
                heads.push_back(static_cast<float>(head));
            }
        }
        if (feet.empty()) {
            ADD_FAILURE() << "no balloon under the text";
            return shape;
        }
        // The body's right side beside the text's rows, likewise.
        std::vector<float> sides;
        for (std::uint32_t y = bottom; y < top; ++y) {
            for (std::uint32_t x = all.GetWidth(); x-- > right;) {
                if (differ(noText, bare, x, y)) {
                    sides.push_back(static_cast<float>(x));
                    break;
                }
            }
        }
        std::nth_element(feet.begin(), feet.begin() + feet.size() / 2, feet.end());
        std::nth_element(heads.begin(), heads.begin() + heads.size() / 2, heads.end());
        const float foot = feet[feet.size() / 2];
        const float head = heads[heads.size() / 2];
        shape.bodyMiddle = (foot + head) / 2.0f;
        // A tail reaches well past the body; a caption's folded corner does not.
        constexpr float kTailReach = 6.0f;
        if (static_cast<float>(lowest) < foot - kTailReach) {
            shape.tailed = true;
            shape.tipX = static_cast<float>(lowestX);
            shape.tipY = static_cast<float>(lowest);
        } else if (static_cast<float>(highest) + 1.0f > head + kTailReach) {
            shape.tailed = true;
            shape.tipX = static_cast<float>(highestX);
            shape.tipY = static_cast<float>(highest);
        } else if (!sides.empty()) {
            std::nth_element(sides.begin(), sides.begin() + sides.size() / 2, sides.end());
            if (static_cast<float>(rightmost) > sides[sides.size() / 2] + kTailReach) {
                shape.tailed = true;
                shape.tipX = static_cast<float>(rightmost);
                shape.tipY = static_cast<float>(rightmostY);
            }
        }
        return shape;
    }

    // The contrast that all but a tenth of the hint's pixels reach against
    // the frame without it, within the bottom rows (the frame's rows run
    // upwards, as GUI units do); 0 when nothing was printed.
    static double HintContrast(const Image& with, const Image& without) {
        const std::uint8_t hint[3] = {kHint[0], kHint[1], kHint[2]};
        const double luminance = Luminance(hint);
        std::vector<double> contrasts;
        for (std::uint32_t y = 0; y < 60; ++y) {
            for (std::uint32_t x = 0; x < with.GetWidth(); ++x) {
                if (!SamePixel(with.GetPixel(x, y), without.GetPixel(x, y))) {
                    contrasts.push_back(Contrast(luminance, Luminance(without.GetPixel(x, y))));
                }
            }
        }
        if (contrasts.size() < 50) {
            return 0.0;
        }
        std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10,
                         contrasts.end());
        return contrasts[contrasts.size() / 10];
    }

    // The pictures named with the part given that are wholly shown now, each
    // with the spread of the brightness the shot has in its box outside the
    // boxes given (the balloons); a spread below the limit is returned with
    // the picture's name.
    std::vector<std::string> FlatPictures(GUIIntroductionWindow& comic, const Image& frame,
                                          const std::string& part,
                                          const std::vector<Box>& covers = {}) {
        std::vector<std::string> flat;
        for (const GUITools::GUIControl* control : comic.GetControls()) {
            const std::string& name = control->GetName();
            if (name.find(part) == std::string::npos || !control->IsShown() ||
                control->GetFaderValue() < 0.999f) {
                continue;
            }
            const Box box = BoxOf(comic, name);
            double sum = 0;
            double squares = 0;
            int count = 0;
            for (float y = box.y + 2; y < box.y + box.h - 2; y += 1) {
                for (float x = box.x + 2; x < box.x + box.w - 2; x += 1) {
                    if (std::any_of(covers.begin(), covers.end(),
                                    [&](const Box& c) { return c.Holds(x, y); })) {
                        continue;
                    }
                    const Pixel p = PixelAt(frame, static_cast<std::uint32_t>(x),
                                            static_cast<std::uint32_t>(y));
                    const double l = (0.3 * p.red + 0.59 * p.green + 0.11 * p.blue) / 255.0;
                    sum += l;
                    squares += l * l;
                    ++count;
                }
            }
            if (count < 200) {
                continue;  // under a balloon
            }
            const double mean = sum / count;
            const double spread = std::sqrt(std::max(0.0, squares / count - mean * mean));
            if (spread < 0.08) {
                flat.push_back(name + " " + std::to_string(spread));
            }
        }
        return flat;
    }

    // The layout's part of the control named, or null.
    static const Tools::ComicPart* PartOf(const std::string& control) {
        const std::string name = control.substr(control.find("comics_") + 7);
        for (const Tools::ComicPart& part : Tools::ComicParts()) {
            if (part.name == name) {
                return &part;
            }
        }
        return nullptr;
    }

    // The people of every frame shown, each with its frame's name.
    std::vector<std::pair<std::string, Tools::ComicFigure>> ShownPeople(
        GUIIntroductionWindow& comic) {
        std::vector<std::pair<std::string, Tools::ComicFigure>> people;
        for (const GUITools::GUIControl* control : comic.GetControls()) {
            const std::string& name = control->GetName();
            if (name.find("comics_frame_") == std::string::npos || !control->IsShown() ||
                control->GetFaderValue() < 0.5f) {
                continue;
            }
            const Tools::ComicPart* part = PartOf(name);
            EXPECT_NE(part, nullptr) << name;
            if (part == nullptr) {
                continue;
            }
            // The layout's frame stands where the comic shows it.
            const Box box = BoxOf(comic, name);
            EXPECT_NEAR(box.x, part->rect.x, 0.5f) << name;
            EXPECT_NEAR(box.y, part->rect.y, 0.5f) << name;
            for (const Tools::ComicFigure& figure : Tools::ComicFigures(*part)) {
                people.emplace_back(name, figure);
            }
        }
        return people;
    }

    // The frames shown (at least half faded in), each with its box.
    std::vector<std::pair<std::string, Tools::Rect>> ShownFrames(GUIIntroductionWindow& comic) {
        std::vector<std::pair<std::string, Tools::Rect>> frames;
        for (const GUITools::GUIControl* control : comic.GetControls()) {
            const std::string& name = control->GetName();
            if (name.find("comics_frame_") != std::string::npos && control->IsShown() &&
                control->GetFaderValue() >= 0.5f) {
                const Box box = BoxOf(comic, name);
                frames.emplace_back(name.substr(name.find("comics_") + 7),
                                    Tools::Rect{box.x, box.y, box.w, box.h});
            }
        }
        return frames;
    }

    // The body of the balloon control named: its picture without the tail
    // and the margin round the body.
    static Tools::Rect BodyOf(const std::string& control) {
        const Tools::ComicPart* part = PartOf(control);
        if (part == nullptr) {
            ADD_FAILURE() << control;
            return {};
        }
        const Tools::Rect& r = part->rect;
        const float foot = part->tail == 1 ? part->tailLength : 4.0f;
        const float head = part->tail == -1 ? part->tailLength : 4.0f;
        const float side = part->tail == 2 ? part->tailLength : 4.0f;
        return {r.x + 4, r.y + foot, r.w - 4 - side, r.h - foot - head};
    }

    static bool Overlap(const Tools::Rect& a, const Tools::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // How far a point lies from a box (0 inside).
    static float Distance(const Tools::Rect& box, float x, float y) {
        const float dx = std::max({0.0f, box.x - x, x - (box.x + box.w)});
        const float dy = std::max({0.0f, box.y - y, y - (box.y + box.h)});
        return std::hypot(dx, dy);
    }

    GoldenShot shot{[this] { RunFrames(1); }, [this] { return UserFolder(); }};
};

TEST_F(ComicPicturesTest, ThePressPageHintReadsAgainstThePage) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    comic.Start();
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 7 && comic.GetTimer() > 1.2f; }, 20.0));
    Image before;
    Shot("comic_press_page_before", before);
    ASSERT_TRUE(RunUntil([&] { return comic.GetTimer() > 2.7f; }, 3.0));
    Image hinted;
    Shot("comic_press_page", hinted);
    EXPECT_GE(HintContrast(hinted, before), kLeastContrast);
    // The paper, the photo and the stamp are shown: the page is no plain backdrop.
    for (const char* part : {"comics_photo", "comics_accepted"}) {
        EXPECT_EQ(FlatPictures(comic, hinted, part), std::vector<std::string>());
    }
}

// The balloon pages in the language of the parameter.
class ComicBalloonPagesTest : public ComicPicturesTest,
                              public ::testing::WithParamInterface<std::string> {
protected:
    ComicBalloonPagesTest() { language = GetParam(); }
};

TEST_P(ComicBalloonPagesTest, EveryBalloonPageShowsItsFramesAndAReadableHint) {
    GUIIntroductionWindow& comic = Make();
    comic.Show(GameFramework::ScreenLogos);
    comic.Start();
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 7 && comic.GetTimer() > 1.6f; }, 20.0));
    Key();
    // Rows 0 and 1 before the first balloon, then that balloon with its hint.
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 11 && comic.GetTimer() > 4.3f; }, 20.0));
    Image before;
    Shot("comic_" + language + "_step_11", before);
    EXPECT_EQ(FlatPictures(comic, before, "comics_frame_"), std::vector<std::string>());
    const std::vector<int> waits = {12, 14, 15, 16, 18, 20, 19, 25};
    // Who speaks in the balloon each step shows, by the frame they stand
    // in: the girl, the owner with the key, the owner at the café's door,
    // the girl at the counter; the other balloons are the narrator's.
    struct Speaker {
        std::string frame;
        Tools::Person person;
    };
    const std::map<int, Speaker> speakers = {
        {18, {"frame_1_2_anim_2", Tools::Person::Girl}},
        {20, {"frame_2_2_anim_1", Tools::Person::Owner}},
        {19, {"frame_1_3_anim_3", Tools::Person::Owner}},
        {25, {"frame_2_1_anim_2", Tools::Person::Girl}},
    };
    // The frame each narrator's caption tells of: the café on its street,
    // its owner, her dream of the world, her notice.
    const std::map<int, std::string> told = {
        {12, "frame_1_2_anim_0"},
        {14, "frame_1_2_anim_1"},
        {15, "frame_2_0_anim_0"},
        {16, "frame_1_2_anim_1"},
    };
    for (int step : waits) {
        SCOPED_TRACE(step);
        for (int i = 0; i < 400 && comic.GetStep() != step; ++i) {
            if (comic.GetTimer() > 1.0f) {
                Key();
            } else {
                RunFrames(1);
            }
        }
        ASSERT_EQ(comic.GetStep(), step);
        RunSeconds(1.0);
        Image frame;
        Shot("comic_" + language + "_step_" + std::to_string(step), frame);
        if (step == 12) {
            EXPECT_GE(HintContrast(frame, before), kLeastContrast);
        }
        std::vector<Box> covers;
        for (const GUITools::GUIControl* control : comic.GetControls()) {
            const std::string& name = control->GetName();
            if ((name.find("balloon") != std::string::npos ||
                 name.find("mouse") != std::string::npos) &&
                control->IsShown()) {
                covers.push_back(BoxOf(comic, name));
            }
        }
        EXPECT_EQ(FlatPictures(comic, frame, "comics_frame_", covers), std::vector<std::string>());
        // A face or a hand under it shows hundreds of pixels; a few of a
        // wall of the same tint may lie there.
        EXPECT_LE(SkinUnderMouse(comic), 40) << "the mouse covers a face or a hand";
        // The text stands in the middle of its balloon's body, and a
        // speech balloon's tail points into its speaker's frame.
        const BalloonShape shape = ShownBalloon(comic);
        SCOPED_TRACE(shape.name);
        EXPECT_NEAR(shape.textMiddle, shape.bodyMiddle, 3.0f) << "the text is off the middle";
        const auto speaker = speakers.find(step);
        EXPECT_EQ(shape.tailed, speaker != speakers.end());
        // No balloon's body, nor a narrator's caption, lies over anyone.
        const std::vector<std::pair<std::string, Tools::ComicFigure>> people = ShownPeople(comic);
        ASSERT_FALSE(people.empty());
        const Tools::Rect body = BodyOf(shape.name);
        for (const auto& [frame, figure] : people) {
            EXPECT_FALSE(Overlap(body, figure.body))
                << shape.name << " covers a person in " << frame << " at " << figure.body.x << ", "
                << figure.body.y;
        }
        // A caption stands in its own frame and over no other.
        const auto own = told.find(step);
        EXPECT_NE(own == told.end(), speaker == speakers.end()) << "a caption tells of no frame";
        if (own != told.end()) {
            bool inOwn = false;
            for (const auto& [frame, box] : ShownFrames(comic)) {
                if (frame == own->second) {
                    inOwn = Overlap(body, box);
                } else {
                    EXPECT_FALSE(Overlap(body, box)) << shape.name << " covers " << frame;
                }
            }
            EXPECT_TRUE(inOwn) << shape.name << " stands out of " << own->second;
        }
        if (speaker != speakers.end() && shape.tailed) {
            const std::string frame = "window_introduction/comics_" + speaker->second.frame;
            ASSERT_TRUE(comic.GetControl(frame)->IsShown()) << frame;
            EXPECT_TRUE(BoxOf(comic, frame).Holds(shape.tipX, shape.tipY))
                << "the tail's tip at " << shape.tipX << ", " << shape.tipY << " is not in "
                << frame;
            // The tip ends by the speaker's head, nearer it than the feet.
            bool found = false;
            for (const auto& [shown, figure] : people) {
                if (shown != frame || figure.person != speaker->second.person) {
                    continue;
                }
                found = true;
                EXPECT_LT(Distance(figure.head, shape.tipX, shape.tipY), 16.0f)
                    << "the tail's tip at " << shape.tipX << ", " << shape.tipY
                    << " is not by the head at " << figure.head.x << ", " << figure.head.y;
            }
            EXPECT_TRUE(found) << "no speaker in " << frame;
        }
    }
    // The last row, and the end of the comic.
    Key();
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 27 && comic.GetTimer() > 2.0f; }, 10.0));
    Image last;
    Shot("comic_" + language + "_step_27", last);
    EXPECT_EQ(FlatPictures(comic, last, "comics_frame_"), std::vector<std::string>());
    ASSERT_TRUE(RunUntil([&] { return comic.GetStep() == 0; }, 20.0));
}

INSTANTIATE_TEST_SUITE_P(Languages, ComicBalloonPagesTest, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace Mirabon::Testing
