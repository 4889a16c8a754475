#include "tools/mkdata/IntroductionLayout.h"

namespace Tools {

namespace {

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
    // The balloons around the places the script puts their text.
    const std::pair<const char*, Rect> balloons[] = {
        {"balloon_160", {190, 385, 245, 130}},   {"balloon_175_0", {142, 226, 244, 130}},
        {"balloon_175_1", {316, 378, 290, 150}}, {"balloon_250_0", {200, 407, 292, 150}},
        {"balloon_250_1", {520, 219, 244, 130}}, {"balloon_300", {337, 453, 246, 130}},
        {"balloon_382", {249, 376, 253, 140}},
    };
    for (const auto& [name, rect] : balloons) {
        parts.push_back({name, rect, 8});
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
