#include "tools/mkdata/IntroductionLayout.h"

namespace Tools {

namespace {

// A balloon's body reaches this far past its text above and below, and its
// picture this far on each side; the body lies inside the picture's edge by
// the inset, and a tail takes its own length past the body.
constexpr float kBalloonMargin = 10.0f;
constexpr float kBalloonSide = 19.0f;
constexpr float kBalloonInset = 4.0f;
constexpr float kBalloonTail = 16.0f;

// The frames of each strip: the columns and, per column, the animations.
struct Strip {
    int columns;
    std::vector<std::vector<int>> steps;
};

const Strip kStrips[6] = {
    {4, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},  {4, {{0, 1, 2, 3}, {0}, {0, 1, 2, 3}, {0, 1, 2, 3}}},
    {3, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}}, {4, {{0, 1}, {0, 1}, {1}, {0, 1}}},
    {4, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},  {3, {{0}, {0}, {0}}},
};

std::vector<ComicPart> MakeParts() {
    std::vector<ComicPart> parts = {
        {"background_0", {0, 0, 800, 600}, 1}, {"paper", {150, 40, 500, 520}, 2},
        {"photo", {200, 330, 200, 190}, 3},    {"clip", {270, 490, 60, 60}, 4},
        {"text_0", {420, 460, 190, 40}, 3},    {"text_1", {420, 400, 190, 40}, 3},
        {"text_2", {200, 170, 400, 120}, 3},   {"accepted", {420, 70, 200, 110}, 4},
        {"background_1", {0, 0, 800, 600}, 5},
    };
    // Six strips of frames from the top of the page down.
    const float top = 592;
    const float height = 93;
    for (int row = 0; row < 6; ++row) {
        const Strip& strip = kStrips[row];
        const float width = (784.0f - (strip.columns - 1) * 6) / strip.columns;
        for (int column = 0; column < strip.columns; ++column) {
            for (int step : strip.steps[column]) {
                ComicPart part;
                part.name = "frame_" + std::to_string(row) + "_" + std::to_string(column) +
                            "_anim_" + std::to_string(step);
                part.rect = {8 + column * (width + 6), top - (row + 1) * (height + 4), width,
                             height};
                // The second strip's second frame fades out as its third
                // fades in and nothing takes its place after: the third
                // frame spans both places.
                if (row == 1 && column == 2) {
                    part.rect.x -= width + 6;
                    part.rect.w = 2 * width + 6;
                }
                part.layer = 6 + (step == 0 ? 0 : 1);
                part.row = row;
                part.column = column;
                part.step = step;
                parts.push_back(part);
            }
        }
    }
    // The balloons around the places the script puts their text, each
    // body centred on that place with a margin all round, so that the text
    // stands in the body's middle. The narrator's captions have no tail;
    // the others point at the head of whoever speaks: the girl right of
    // "balloon_250_0" and below "balloon_382", the owner above
    // "balloon_250_1" and right of "balloon_300". The frames keep their
    // people clear of every balloon shown over them.
    struct Speech {
        const char* name;
        Rect text;
        int tail;
        float tailAt;
        float tipShift;
        float tailLength;
    };
    const Speech balloons[] = {
        {"balloon_160", {209, 401, 207, 85}, 0, 0, 0, 0},
        {"balloon_175_0", {161, 243, 206, 86}, 0, 0, 0, 0},
        {"balloon_175_1", {335, 394, 252, 105}, 0, 0, 0, 0},
        {"balloon_250_0", {219, 423, 254, 105}, 2, 0.42f, 0, 24},
        {"balloon_250_1", {539, 235, 206, 85}, -1, 0.76f, 50, 24},
        {"balloon_300", {356, 469, 208, 85}, 2, 0.4f, 28, 30},
        {"balloon_382", {268, 392, 215, 94}, 1, 0.78f, 24, kBalloonTail},
    };
    for (const Speech& speech : balloons) {
        ComicPart part{speech.name, {}, 8};
        part.tail = speech.tail;
        part.tailAt = speech.tailAt;
        part.tipShift = speech.tipShift;
        part.tailLength = speech.tailLength;
        const float below = speech.tail == 1 ? speech.tailLength : kBalloonInset;
        const float above = speech.tail == -1 ? speech.tailLength : kBalloonInset;
        const float right = speech.tail == 2 ? speech.tailLength - kBalloonInset : 0.0f;
        part.rect = {speech.text.x - kBalloonSide, speech.text.y - kBalloonMargin - below,
                     speech.text.w + 2 * kBalloonSide + right,
                     speech.text.h + 2 * kBalloonMargin + below + above};
        parts.push_back(part);
    }
    parts.push_back({"mouse", {0, 0, 28, 36}, 9});
    return parts;
}

}  // namespace

const std::vector<ComicPart>& ComicParts() {
    static const std::vector<ComicPart> parts = MakeParts();
    return parts;
}

}  // namespace Tools
