// The introduction comic: an advertisement page (paper, photo, clip, three
// lines of text and the stamp), then a comic page of six strips whose
// frames change as the story goes on, with the balloons the script moves
// its text into.
#include "tools/mkdata/IntroductionLayout.h"
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

namespace {

Element ComicPicture(const std::string& name, const Rect& r, const std::string& fader = "fader") {
    return std::move(WindowControl(name, r.x, r.y, r.w, r.h)
                         .Set("shader", "comics/" + name.substr(7))
                         .Set("fader", fader));
}

}  // namespace

void AddIntroductionWindow(Descriptions& out, UiKit& kit) {
    (void)kit;
    Element window = WindowControl("window_introduction", 0, 0, 800, 600);
    // Stays shown while the comic's own controls come and go.
    window.Add(std::move(
        WindowControl("backdrop", 0, 0, 800, 600).Set("shader", "kit/backdrop").Set("height", 0)));
    for (const ComicPart& part : ComicParts()) {
        Element picture = ComicPicture("comics_" + part.name, part.rect);
        picture.Set("height", part.layer);
        window.Add(std::move(picture));
    }
    window.Add(std::move(TextControl("comics_balloon_text", 0, 0, 200, 80, "", "common")
                             .Set("multiline", 1)
                             .Set("height", 9)
                             .Set("fader", "text_fader")));
    out.push_back(std::move(window));
}

}  // namespace Tools
