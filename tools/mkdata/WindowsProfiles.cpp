// The player profile windows: the name screens, the list and the dialogs.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

Element NameWindow(UiKit& kit, const std::string& name, const std::string& question,
                   const std::string& confirm) {
    Element window = WindowControl(name, 0, 0, 800, 600);
    // Wide enough for two buttons side by side with a gap.
    const float w = 2 * kButtonW + 60;
    const float h = 260;
    Element panel = Panel(kit, (800 - w) / 2, 180, w, h);
    panel.Add(std::move(TextControl("text", 30, h - 80, w - 60, 50, question, "label")
                            .Set("fader", "text_fader")
                            .Set("auto_font_size", 1)));
    // The edit box is placed at (w - 360) / 2, which centres it if its template is 360 wide.
    panel.Add(std::move(
        FromTemplate("edit_box", "name", "template_edit_box").Set("position", (w - 360) / 2, 100)));
    panel.Add(CaptionButton("button_0", 20, 24, "common/cancel"));
    panel.Add(CaptionButton("button_1", w - 20 - kButtonW, 24, confirm));
    window.Add(std::move(panel));
    return window;
}

Element Profiles(UiKit& kit) {
    Element window = WindowControl("window_profiles", 0, 0, 800, 600);
    const float w = 500;
    const float h = 520;
    Element panel = Panel(kit, (800 - w) / 2, 40, w, h);
    panel.Add(PanelTitle("text", h - 70, w, "profiles/title"));
    Element area = WindowControl("text_area", 30, 140, 380, 300);
    // The rows step by 37, from y 264 for i = 7 down to 264 - 7 * 37 = 5 for i = 0; at 34 high,
    // the top row ends at 298, inside the 300-high area.
    for (int i = 0; i < 8; ++i) {
        // The screen's top row is the control whose name ends in 7.
        Element button =
            ButtonControl("button_profile_" + std::to_string(i), 0, 264 - (7 - i) * 37, 380, 34);
        button.Set("shader", kit.Button(380, 34, Tone::Mint)).Set("fader", "fader");
        button.Add(std::move(
            TextControl("title", 0, 0, 380, 34, "", "common").Set("fader", "text_fader")));
        area.Add(std::move(button));
    }
    panel.Add(std::move(area));
    // b is the side of the scroll's arrow buttons, 8 less than kIcon.
    const float b = kIcon - 8;
    // The scroll bar spans x 430 to 470, to the right of the 30-to-410 list and just as tall; its
    // thumb moves from y b, just above the lower arrow at 0, up to 300 - b - 28, so its 28-high
    // body stops at the upper arrow at 300 - b.
    panel.Add(std::move(Element("scroll")
                            .Set("name", "scroll")
                            .Box(w - 70, 140, 40, 300)
                            .Set("orientation", "vertical")
                            .Set("shader", kit.Track(40, 300))
                            .Set("fader", "fader")
                            .Set("toddler_shader", kit.Button(34, 28, Tone::Berry))
                            .Set("toddler_size", 34, 28)
                            .Set("toddler_min_position", 3, b)
                            .Set("toddler_max_position", 3, 300 - b - 28)
                            .Set("decrease_button_shader", kit.IconButton(b, Icon::Down))
                            .Set("decrease_button_size", b, b)
                            .Set("decrease_button_position", 2, 0)
                            .Set("increase_button_shader", kit.IconButton(b, Icon::Up))
                            .Set("increase_button_size", b, b)
                            .Set("increase_button_position", 2, 300 - b)));
    // Create and rename form a row at y 78 above delete and done at y 22, with each pair held to
    // the panel's side margins of 20.
    panel.Add(CaptionButton("create", 20, 78, "profiles/create"));
    panel.Add(CaptionButton("rename", w - 20 - kButtonW, 78, "profiles/rename"));
    panel.Add(CaptionButton("delete", 20, 22, "profiles/delete", "template_button_berry"));
    panel.Add(CaptionButton("done", w - 20 - kButtonW, 22, "profiles/done"));
    window.Add(std::move(panel));
    return window;
}

}  // namespace

void AddProfileWindows(Descriptions& out, UiKit& kit) {
    // The three name screens share one layout and differ only in window name, question key and
    // confirm caption.
    out.push_back(NameWindow(kit, "window_welcome", "profiles/welcome", "common/continue"));
    out.push_back(NameWindow(kit, "window_new_profile", "profiles/new", "profiles/create"));
    out.push_back(
        NameWindow(kit, "window_rename_profile", "profiles/rename_question", "profiles/rename"));
    // The name-conflict notice passes an empty yes caption and a back caption to the one-button
    // template, in the same way as the pause dialog.
    out.push_back(Dialog("window_profile_name_conflict", "template_dialog_one",
                         "profiles/name_taken", "", "common/back"));
    out.push_back(Profiles(kit));
    out.push_back(Dialog("window_delete_profile", "template_dialog", "profiles/delete_question",
                         "profiles/delete", "common/cancel"));
}

}  // namespace Tools
