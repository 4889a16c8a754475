// The fader table and the templates the windows share.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

// The three faders that controls name in their fader attribute: two timed ones and one driven by a
// model animation.
Element Faders() {
    Element faders("faders");
    // Panels and captions fade in and out in 0.3 s; texts a little later.
    faders.Add(std::move(Element("fader")
                             .Set("name", "fader")
                             .Set("type", "timed")
                             .Set("show_speed", "3.3")
                             .Set("hide_speed", "3.3")));
    // The text fader shows more slowly than the panel fader, starts 0.1 later and hides faster.
    faders.Add(std::move(Element("fader")
                             .Set("name", "text_fader")
                             .Set("type", "timed")
                             .Set("show_speed", "2.5")
                             .Set("hide_speed", "4")
                             .Set("show_offset", "0.1")));
    // Has no speeds of its own; its timing comes from the model's animation.
    faders.Add(
        std::move(Element("fader").Set("name", "model_fader").Set("type", "model_animation")));
    return faders;
}

// A button's caption covers the whole button from its origin and sizes its font to fit.
Element Caption(float w, float h, const std::string& font) {
    return std::move(TextControl("title", 0, 0, w, h, "", font)
                         .Set("fader", "text_fader")
                         .Set("auto_font_size", 1));
}

// Each button template takes its picture from the kit at the button's own size, so each size and
// tone asked for becomes one kit picture.
Element ButtonTemplate(UiKit& kit, const std::string& name, float w, float h,
                       const std::string& font, Tone tone) {
    return std::move(Element("button")
                         .Set("name", name)
                         .Set("shader", kit.Button(w, h, tone))
                         .Set("size", w, h)
                         .Set("fader", "fader")
                         .Add(Caption(w, h, font)));
}

// The end buttons are squares of side kIcon - 8, centred vertically at each end. The 28-wide
// toddler moves between b and w - b - 28, so it stays between them.
Element ScrollTemplate(UiKit& kit) {
    const float w = kScrollW;
    const float h = kScrollH;
    const float b = kIcon - 8;
    return std::move(Element("scroll")
                         .Set("name", "template_scroll")
                         .Set("size", w, h)
                         .Set("shader", kit.Track(w, h))
                         .Set("fader", "fader")
                         .Set("toddler_shader", kit.Button(28, 34, Tone::Berry))
                         .Set("toddler_size", 28, 34)
                         .Set("toddler_min_position", b, 3)
                         .Set("toddler_max_position", w - b - 28, 3)
                         .Set("decrease_button_shader", kit.IconButton(b, Icon::Minus))
                         .Set("decrease_button_size", b, b)
                         .Set("decrease_button_position", 0, (h - b) / 2)
                         .Set("increase_button_shader", kit.IconButton(b, Icon::Plus))
                         .Set("increase_button_size", b, b)
                         .Set("increase_button_position", w - b, (h - b) / 2));
}

// The text starts 14 in from the left and the top, and the visible width of w - 28 = 332 leaves 14
// on each side.
Element EditBoxTemplate(UiKit& kit) {
    const float w = 360;
    const float h = 48;
    return std::move(Element("edit_box")
                         .Set("name", "template_edit_box")
                         .Set("shader", kit.Field(w, h))
                         .Set("size", w, h)
                         .Set("fader", "fader")
                         .Set("font", "label")
                         .Set("text_offset", 14, 14)
                         .Set("cursor_character", "_")
                         .Set("max_character_count", kNameLength)
                         .Set("visible_text_width", w - 28));
}

// A dialog: a panel with a question and two buttons.
Element DialogTemplate(UiKit& kit, const std::string& name, bool twoButtons) {
    // Wide enough for two buttons side by side with a gap.
    const float w = 2 * kButtonW + 60;
    const float h = 240;
    // Centred horizontally on the 800-wide screen, 190 from the top.
    Element panel = Panel(kit, (800 - w) / 2, 190, w, h);
    panel.Add(std::move(TextControl("text", 30, 90, w - 60, h - 110, "", "common")
                            .Set("multiline", 1)
                            .Set("fader", "text_fader")));
    // With two buttons, cancel sits 20 in from the left and continue 20 in from the right; with
    // one, continue is centred.
    if (twoButtons) {
        panel.Add(CaptionButton("button_0", 20, 24, "common/cancel"));
        panel.Add(CaptionButton("button_1", w - 20 - kButtonW, 24, "common/continue"));
    } else {
        panel.Add(CaptionButton("button_0", (w - kButtonW) / 2, 24, "common/continue"));
    }
    return std::move(Element("window").Set("name", name).Add(std::move(panel)));
}

}  // namespace

// A panel window drawn with a kit panel of its own size, above the layer at height 0.
Element Panel(UiKit& kit, float x, float y, float w, float h) {
    return std::move(WindowControl("window", x, y, w, h)
                         .Set("model", "kit/pop")
                         .Set("height", 2)
                         .Set("shader", kit.Panel(w, h))
                         .Set("fader", "fader"));
}

Element CaptionButton(const std::string& name, float x, float y, const std::string& text,
                      const std::string& tmpl) {
    return std::move(
        FromTemplate("button", name, tmpl)
            .Set("position", x, y)
            .Add(std::move(Element("text_label").Set("name", "title").Set("text", text))));
}

// A light title at x 40; its size comes from the template.
Element Title(const std::string& name, float y, const std::string& text) {
    return std::move(FromTemplate("text_label", name, "template_title_light")
                         .Set("position", 40, y)
                         .Set("text", text));
}

// A width of panelWidth - 80 together with x 40 leaves 40 on each side of the panel.
Element PanelTitle(const std::string& name, float y, float panelWidth, const std::string& text) {
    return std::move(FromTemplate("text_label", name, "template_title")
                         .Set("position", 40, y)
                         .Set("size", panelWidth - 80, 50)
                         .Set("text", text));
}

// Fills a dialog template's named children: the question goes into text and each non-empty button
// text into its button. An empty text adds no element for that button.
Element Dialog(const std::string& name, const std::string& tmpl, const std::string& question,
               const std::string& button1, const std::string& button0) {
    Element panel("window");
    panel.Set("name", "window");
    panel.Add(std::move(Element("text_label").Set("name", "text").Set("text", question)));
    // button_1 takes the first button text given, button_0 the second.
    const std::pair<const char*, const std::string*> buttons[] = {{"button_1", &button1},
                                                                  {"button_0", &button0}};
    for (const auto& [button, text] : buttons) {
        if (!text->empty()) {
            panel.Add(
                std::move(Element("button")
                              .Set("name", button)
                              .Add(std::move(
                                  Element("text_label").Set("name", "title").Set("text", *text)))));
        }
    }
    return std::move(FromTemplate("window", name, tmpl).Add(std::move(panel)));
}

// The faders come first in the output, then the templates. The kit pictures each template asks for
// are recorded in the kit as the template is built.
void AddTemplates(Descriptions& out, UiKit& kit) {
    out.push_back(Faders());
    out.push_back(
        ButtonTemplate(kit, "template_button", kButtonW, kButtonH, "label", Tone::Caramel));
    out.push_back(ButtonTemplate(kit, "template_button_berry", kButtonW, kButtonH, "label_light",
                                 Tone::Berry));
    out.push_back(
        ButtonTemplate(kit, "template_button_menu", 260, 54, "main_menu_0", Tone::Caramel));
    out.push_back(
        ButtonTemplate(kit, "template_button_narrow", 150, kButtonH, "label", Tone::Caramel));
    out.push_back(std::move(Element("button")
                                .Set("name", "template_button_icon")
                                .Set("size", kIcon, kIcon)
                                .Set("fader", "fader")));
    out.push_back(std::move(Element("check_box")
                                .Set("name", "template_check_box")
                                .Set("shader", kit.CheckBox(kCheck))
                                .Set("size", kCheck, kCheck)
                                .Set("fader", "fader")));
    out.push_back(ScrollTemplate(kit));
    out.push_back(EditBoxTemplate(kit));
    // Titles on a panel are dark; titles over a picture light and outlined.
    for (const char* font : {"title", "title_light"}) {
        out.push_back(
            std::move(TextControl(std::string("template_") + font, 40, 0, 720, 50, "", font)
                          .Set("fader", "text_fader")
                          .Set("auto_font_size", 1)));
    }
    out.push_back(std::move(Element("text_label")
                                .Set("name", "template_text")
                                .Set("font", "common")
                                .Set("alignment_h", "left")
                                .Set("alignment_v", "center")
                                .Set("fader", "text_fader")));
    // The two-button and the one-button dialog templates share one layout and differ only in their
    // buttons.
    out.push_back(DialogTemplate(kit, "template_dialog", true));
    out.push_back(DialogTemplate(kit, "template_dialog_one", false));
    // The café behind an in-game dialog, dimmed.
    out.push_back(std::move(WindowControl("template_dimmed_cafe", 0, 0, 800, 600)
                                .Set("shader", "kit/dim")
                                .Set("fader", "fader")));
    // dialog + 8 skips "template", so the names become template_game_dialog and
    // template_game_dialog_one. Each takes its dialog template and adds the dimmed café behind it.
    for (const char* dialog : {"template_dialog", "template_dialog_one"}) {
        out.push_back(std::move(Element("window")
                                    .Set("name", std::string("template_game") + (dialog + 8))
                                    .Set("template", dialog)
                                    .Add(FromTemplate("window", "background_game_logic_animated",
                                                      "template_dimmed_cafe"))));
    }
    // 124 wide at x 668 and 8 down, so it sits 8 from the top and from the right of the 800-wide
    // screen.
    out.push_back(std::move(WindowControl("template_logo", 668, 8, 124, 62).Set("fader", "fader")));
}

}  // namespace Tools
