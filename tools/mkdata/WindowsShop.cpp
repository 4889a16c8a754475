// The machine shop: one machine at a time with its picture, its
// description, the experience it needs and its price.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

Element UpgradeWindow(UiKit& kit) {
    Element window = WindowControl("window_upgrade", 0, 0, 800, 600);
    const float w = 660;
    const float h = 470;
    Element panel = Panel(kit, (800 - w) / 2, 50, w, h);
    panel.Add(std::move(Element("window")
                            .Set("name", "name")
                            .Box(30, h - 80, w - 60, 50)
                            .Add(std::move(TextControl("text", 0, 0, w - 60, 50, "", "title")
                                               .Set("fader", "text_fader")
                                               .Set("auto_font_size", 1)))));
    panel.Add(std::move(WindowControl("preview", 40, h - 320, 220, 220)
                            .Set("shader", kit.Field(220, 220))
                            .Set("fader", "fader")));
    panel.Add(std::move(FromTemplate("text_label", "description", "template_text")
                            .Box(290, h - 250, w - 320, 150)
                            .Set("multiline", 1)
                            .Set("alignment_v", "top")));
    panel.Add(std::move(FromTemplate("text_label", "level", "template_text")
                            .Box(290, h - 300, w - 320, 36)
                            .Set("text", "shop/level")));
    panel.Add(std::move(FromTemplate("text_label", "cost", "template_text")
                            .Box(290, h - 340, w - 320, 36)
                            .Set("text", "shop/cost")));
    panel.Add(
        std::move(TextControl("purchased", 290, h - 380, w - 320, 36, "shop/purchased", "common_1")
                      .Set("fader", "text_fader")));
    panel.Add(std::move(FromTemplate("button", "button_previous", "template_button_icon")
                            .Set("position", 40, 84)
                            .Set("shader", kit.IconButton(kIcon, Icon::Left))));
    panel.Add(std::move(FromTemplate("button", "button_next", "template_button_icon")
                            .Set("position", 260 - kIcon, 84)
                            .Set("shader", kit.IconButton(kIcon, Icon::Right))));
    panel.Add(
        CaptionButton("button_1", w - 20 - kButtonW, 24, "shop/buy", "template_button_berry"));
    panel.Add(CaptionButton("button_0", 20, 24, "common/back"));
    window.Add(std::move(panel));
    return window;
}

}  // namespace Tools
