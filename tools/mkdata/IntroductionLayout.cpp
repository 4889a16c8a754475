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

// The frames of each strip: the strip's top and height, and per column its
// left edge, its width and its animations. The strips around the middle of
// the page leave room for the narrator's captions, which the script puts
// there: each caption stands in the frame it tells of and covers no other
// shown frame, so the second strip is taller than the rest and its middle
// frame wide, and the third strip's first frame reaches under the caption
// that stands over its foot.
struct Column {
    float x;
    float w;
    std::vector<int> steps;
};
struct Strip {
    float top;
    float height;
    std::vector<Column> columns;
};

// Four or three equal columns across the page, 6 units apart.
std::vector<Column> EqualColumns(const std::vector<std::vector<int>>& steps) {
    const float count = static_cast<float>(steps.size());
    const float width = (784.0f - (count - 1) * 6) / count;
    std::vector<Column> columns;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        columns.push_back({8 + static_cast<float>(i) * (width + 6), width, steps[i]});
    }
    return columns;
}

const std::vector<Strip>& Strips() {
    static const std::vector<Strip> strips = {
        {594, 85, EqualColumns({{0, 1}, {0, 1}, {0, 1}, {0, 1}})},
        // The second frame fades out as its third fades in and nothing
        // takes its place after: both span the same place.
        {502,
         122,
         {{8, 178, {0, 1, 2, 3}},
          {192, 405, {0}},
          {192, 405, {0, 1, 2, 3}},
          {603, 189, {0, 1, 2, 3}}}},
        {376, 86, {{8, 380, {0, 1, 2}}, {394, 196, {0, 1, 2}}, {596, 196, {0, 1, 2}}}},
        {286, 89, EqualColumns({{0, 1}, {0, 1}, {1}, {0, 1}})},
        {193, 89, EqualColumns({{0, 1}, {0, 1}, {0, 1}, {0, 1}})},
        {100, 89, EqualColumns({{0}, {0}, {0}})},
    };
    return strips;
}

std::vector<ComicPart> MakeParts() {
    std::vector<ComicPart> parts = {
        {"background_0", {0, 0, 800, 600}, 1}, {"paper", {150, 40, 500, 520}, 2},
        {"photo", {200, 330, 200, 190}, 3},    {"clip", {270, 490, 60, 60}, 4},
        {"text_0", {420, 460, 190, 40}, 3},    {"text_1", {420, 400, 190, 40}, 3},
        {"text_2", {200, 170, 400, 120}, 3},   {"accepted", {420, 70, 200, 110}, 4},
        {"background_1", {0, 0, 800, 600}, 5},
    };
    // Six strips of frames from the top of the page down.
    for (std::size_t row = 0; row < Strips().size(); ++row) {
        const Strip& strip = Strips()[row];
        for (std::size_t column = 0; column < strip.columns.size(); ++column) {
            const Column& place = strip.columns[column];
            for (int step : place.steps) {
                ComicPart part;
                part.name = "frame_" + std::to_string(row) + "_" + std::to_string(column) +
                            "_anim_" + std::to_string(step);
                part.rect = {place.x, strip.top - strip.height, place.w, strip.height};
                part.layer = 6 + (step == 0 ? 0 : 1);
                part.row = static_cast<int>(row);
                part.column = static_cast<int>(column);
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
