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
};

// Every picture control of the comic, in drawing order.
const std::vector<ComicPart>& ComicParts();

}  // namespace Tools
