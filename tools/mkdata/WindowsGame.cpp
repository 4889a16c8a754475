// The café's own windows: the HUD over the room, the tutorial and the
// in-game menu with its dialogs over the dimmed café.
#include <utility>

#include "tools/mkdata/CafeCatalogue.h"
#include "tools/mkdata/CafeLayout.h"
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

// The side of the HUD's buttons and the room between two of them.
constexpr float kHudSide = 36;
constexpr float kHudSpacing = 8;

Element IconButton(UiKit& kit, const std::string& name, float x, float y, Icon icon) {
    return std::move(FromTemplate("button", name, "template_button_icon")
                         .Set("position", x, y)
                         .Set("size", kHudSide, kHudSide)
                         .Set("shader", kit.IconButton(kHudSide, icon)));
}

// The width of the money field.
constexpr float kMoneyWidth = 120;

// The HUD keeps to the strip along the top edge, above the balloons' row:
// the menu button and the full-screen box on the left, the money in the
// middle, minimise and close on the right beside the clock.
Element Hud(UiKit& kit) {
    const float y = 600 - kHudSide - 4;
    const float menuX = 8;
    const float fullScreenX = menuX + kHudSide + kHudSpacing;
    const float closeX = kClockPlace.x - kHudSpacing - kHudSide;
    const float minimizeX = closeX - kHudSpacing - kHudSide;
    Element window = WindowControl("window_game_logic", 0, 0, 800, 600);
    window.Add(IconButton(kit, "menu", menuX, y, Icon::Menu));
    window.Add(std::move(FromTemplate("check_box", "fullscreen", "template_check_box")
                             .Set("position", fullScreenX, y)
                             .Set("size", kHudSide, kHudSide)
                             .Set("shader", kit.ScreenBox(kHudSide))));
    window.Add(IconButton(kit, "minimize", minimizeX, y, Icon::Minimize));
    window.Add(IconButton(kit, "close", closeX, y, Icon::Close));
    const float w = kMoneyWidth;
    Element money = WindowControl("money", (800 - w) / 2, y, w, kHudSide);
    money.Set("shader", kit.Field(w, kHudSide)).Set("fader", "fader");
    money.Add(std::move(TextControl("text_right", 6, 0, w - 12, kHudSide, "hud/money", "label")
                            .Set("alignment_h", "right")
                            .Set("fader", "text_fader")));
    window.Add(std::move(money));
    return window;
}

Element Tutorial(UiKit& kit) {
    Element window = WindowControl("window_tutorial", 0, 0, 800, 600);
    window.Add(std::move(WindowControl("arrow", 380, 300, 48, 48)
                             .Set("model", "kit/arrow_bob")
                             .Set("height", 5)
                             .Set("fader", "fader")));
    const float w = 420;
    const float h = 150;
    Element panel = Panel(kit, 12, 12, w, h);
    // The mouse shows only in the tips of the right button, marked on it.
    // Its margin from the panel's left edge is kept on either side of the
    // text, which the window widens across the panel when the mouse is away.
    const float margin = 18;
    const float mouseW = 56;
    panel.Add(std::move(WindowControl("mouse", margin, (h - 72) / 2, mouseW, 72)
                            .Set("shader", "kit/mouse_right")
                            .Set("fader", "fader")));
    const float textX = margin + mouseW + margin;
    panel.Add(std::move(FromTemplate("text_label", "text", "template_text")
                            .Box(textX, 16, w - textX - margin, h - 32)
                            .Set("multiline", 1)));
    window.Add(std::move(panel));
    window.Add(std::move(WindowControl("mouse_left_small", 446, 20, 28, 36)
                             .Set("shader", "kit/mouse_left")
                             .Set("fader", "fader")));
    window.Add(std::move(WindowControl("mouse_right_small", 446, 20, 28, 36)
                             .Set("shader", "kit/mouse_right")
                             .Set("fader", "fader")));
    return window;
}

Element VolumeScroll(const std::string& name, float y, const std::string& text) {
    return std::move(FromTemplate("scroll", name, "template_scroll")
                         .Set("position", 150, y)
                         .Add(std::move(FromTemplate("text_label", "label", "template_text")
                                            .Box(-130, 0, 120, kScrollH)
                                            .Set("text", text)
                                            .Set("auto_font_size", 1))));
}

Element GameMenu(UiKit& kit) {
    Element window = WindowControl("window_game_logic_menu", 0, 0, 800, 600);
    const float w = 500;
    const float h = 400;
    Element panel = Panel(kit, (800 - w) / 2, 80, w, h);
    panel.Add(VolumeScroll("sound", h - 80, "options/sound"));
    panel.Add(VolumeScroll("music", h - 135, "options/music"));
    panel.Add(std::move(FromTemplate("check_box", "fullscreen", "template_check_box")
                            .Set("position", 150, h - 188)
                            .Add(std::move(FromTemplate("text_label", "label", "template_text")
                                               .Box(46, 0, 260, kCheck)
                                               .Set("text", "options/fullscreen")))));
    panel.Add(CaptionButton("button_2", (w - kButtonW) / 2, 144, "game_menu/resume",
                            "template_button_berry"));
    panel.Add(CaptionButton("button_1", w - 20 - kButtonW, 84, "game_menu/restart"));
    panel.Add(CaptionButton("button_0", 20, 84, "game_menu/leave"));
    window.Add(std::move(panel));
    window.Add(Title("title", 500, "game_menu/title"));
    window.Add(FromTemplate("window", "background_game_logic_animated", "template_dimmed_cafe"));
    return window;
}

Element TitledDialog(const std::string& name, const std::string& title, const std::string& question,
                     const std::string& yes) {
    Element dialog = Dialog(name, "template_game_dialog", question, yes, "common/cancel");
    dialog.Add(Title("title", 470, title));
    return dialog;
}

}  // namespace

void AddGameWindows(Descriptions& out, UiKit& kit) {
    out.push_back(Hud(kit));
    out.push_back(Tutorial(kit));
    out.push_back(GameMenu(kit));
    out.push_back(Dialog("window_game_logic_pause", "template_game_dialog_one", "pause/text", "",
                         "pause/resume"));
    out.push_back(Dialog("window_game_logic_game_exit", "template_game_dialog",
                         "game_exit/question", "exit/quit", "common/cancel"));
    out.push_back(TitledDialog("window_game_logic_restart", "game_menu/restart", "restart/question",
                               "game_menu/restart"));
    out.push_back(TitledDialog("window_game_logic_menu_exit", "game_menu/leave", "leave/question",
                               "game_menu/leave"));
}

}  // namespace Tools
