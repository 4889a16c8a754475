#pragma once
// Where the pictures of the introduction comic lie: the advertisement page,
// the comic page's strips of frames and the balloons. Shared by the window
// description and the drawing of the pictures, so that each picture is drawn
// at the size it is shown.

#include <string>
#include <vector>

#include "tools/mkdata/FlatModels.h"

namespace Tools {

struct ComicPart {
    // The name after "comics_": "paper", "frame_1_2_anim_0", "balloon_175_0"...
    std::string name;
    Rect rect;
    int layer = 1;
    // For a frame: its strip and column and the animation step; -1 otherwise.
    int row = -1;
    int column = -1;
    int step = -1;
    // For a speech balloon: its tail, which points at the speaker from the
    // body's foot (`tail` 1), head (-1) or right side (2); 0 for a
    // narrator's caption. The tail's base lies at `tailAt` of the width (of
    // the height from the foot, on the side), its tip `tipShift` units to
    // the right of it (down from it, on the side), `tailLength` units past
    // the body.
    int tail = 0;
    float tailAt = 0.0f;
    float tipShift = 0.0f;
    float tailLength = 0.0f;
};

// Every picture control of the comic, in drawing order.
const std::vector<ComicPart>& ComicParts();

}  // namespace Tools
