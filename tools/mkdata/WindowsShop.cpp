// The machine shop: one machine at a time with its picture, its
// description, the experience it needs and its price.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

Element UpgradeWindow(UiKit& kit) {
    Element window = WindowControl("window_upgrade", 0, 0, 800, 600);
    // The panel stands between the girl on the left and the mechanic on the
    // right, whose balloon comes in from the right below the title: the
    // picture keeps to the left of the balloon, the page buttons between its
    // lower edge and the description, and everything else lies under it.
    const float w = 430;
    const float h = 560;
    Element panel = Panel(kit, (800 - w) / 2, 20, w, h);
    panel.Add(std::move(Element("window")
                            .Set("name", "name")
                            .Box(20, h - 65, w - 40, 50)
                            .Add(std::move(TextControl("text", 0, 0, w - 40, 50, "", "title")
                                               .Set("fader", "text_fader")
                                               .Set("auto_font_size", 1)))));
    panel.Add(std::move(WindowControl("preview", 20, h - 255, 180, 180)
                            .Set("shader", kit.Field(180, 180))
                            .Set("fader", "fader")));
    panel.Add(std::move(FromTemplate("button", "button_previous", "template_button_icon")
                            .Set("position", 215, h - 263)
                            .Set("shader", kit.IconButton(kIcon, Icon::Left))));
    panel.Add(std::move(FromTemplate("button", "button_next", "template_button_icon")
                            .Set("position", 215 + kIcon + 12, h - 263)
                            .Set("shader", kit.IconButton(kIcon, Icon::Right))));
    panel.Add(std::move(FromTemplate("text_label", "description", "template_text")
                            .Box(20, h - 365, w - 40, 100)
                            .Set("multiline", 1)
                            .Set("alignment_v", "top")));
    panel.Add(std::move(FromTemplate("text_label", "level", "template_text")
                            .Box(20, h - 402, w - 40, 32)
                            .Set("text", "shop/level")));
    panel.Add(std::move(FromTemplate("text_label", "cost", "template_text")
                            .Box(20, h - 436, w - 40, 32)
                            .Set("text", "shop/cost")));
    panel.Add(
        std::move(TextControl("purchased", 20, h - 420, w - 40, 36, "shop/purchased", "common_1")
                      .Set("fader", "text_fader")));
    // The two buttons one above the other: side by side they would not fit
    // between the characters.
    panel.Add(CaptionButton("button_1", (w - kButtonW) / 2, h - 492, "shop/buy",
                            "template_button_berry"));
    panel.Add(CaptionButton("button_0", (w - kButtonW) / 2, h - 548, "common/back"));
    window.Add(std::move(panel));
    return window;
}

}  // namespace Tools
