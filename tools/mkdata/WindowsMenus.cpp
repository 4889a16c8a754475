// The start-up loading screen, the main menu, the options, the exit dialog
// and the high scores.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

// Each builder returns a full 800 by 600 window at the origin, and its children are placed in that
// window's coordinates.
Element Loading(UiKit& kit) {
    Element window = WindowControl("window_game_loading", 0, 0, 800, 600);
    // A 200 by 20 gold strip centred on x 400 (300 + 200 / 2), faded in and out with the rest of
    // the screen.
    window.Add(std::move(WindowControl("window_animated", 300, 250, 200, 20)
                             .Set("shader", kit.Fill(200, 20, Palette::kGold))
                             .Set("fader", "fader")));
    // The title prints its text out at speed 20 over the box from x 170 to 630.
    window.Add(std::move(FromTemplate("text_label", "title", "template_title")
                             .Box(170, 310, 460, 50)
                             .Set("text", "game_title")
                             .Set("printing_mode", 1)
                             .Set("printing_speed", "20")));
    // The progress child is inset by 8 on every side (440 - 2 * 8 = 424 and 40 - 2 * 8 = 24), so
    // the caramel fill stays inside the field's frame.
    Element bar = WindowControl("loading_progress", 180, 200, 440, 40);
    bar.Set("shader", kit.Field(440, 40)).Set("fader", "fader");
    bar.Add(std::move(WindowControl("progress", 8, 8, 424, 24)
                          .Set("model", "kit/bar_101")
                          .Set("shader", kit.Fill(424, 24, Palette::kCaramel))));
    // The caption sits at y -48 relative to the bar, outside the bar's own 40-high box.
    bar.Add(std::move(TextControl("text", 0, -48, 440, 40, "loading/progress", "label")
                          .Set("fader", "text_fader")));
    // The panel added next spans x 150 to 650 and y 130 to 390, so it covers both the bar (180 to
    // 620, 200 to 240) and the title (170 to 630, 310 to 360).
    window.Add(std::move(bar));
    // One panel under the name and the bar (a lower height than theirs), so
    // they read over the shop front.
    window.Add(std::move(WindowControl("panel", 150, 130, 500, 260)
                             .Set("height", 0)
                             .Set("shader", kit.Panel(500, 260))
                             .Set("fader", "fader")));
    return window;
}

Element MainMenu(UiKit& kit) {
    Element window = WindowControl("window_main_menu", 0, 0, 800, 600);
    const float w = 320;
    const float h = 400;
    Element panel = Panel(kit, (800 - w) / 2, 70, w, h);
    // The array and the loop bound of 5 must stay in step; each name is both the control's name
    // and, after "menu/", its text key, so "options" reads "menu/options".
    const char* names[] = {"start", "high_scores", "options", "change_player", "exit"};
    for (int i = 0; i < 5; ++i) {
        // The buttons step by 66 from h - 100, giving y 300, 234, 168, 102 and 36 for start
        // through exit.
        panel.Add(CaptionButton(names[i], 30, h - 100 - i * 66, std::string("menu/") + names[i],
                                "template_button_menu"));
    }
    window.Add(std::move(panel));
    window.Add(Title("title", 500, "menu/welcome"));
    window.Add(FromTemplate("window", "logo_additional_0", "template_logo"));
    return window;
}

Element VolumeRow(UiKit& kit, const std::string& name, float y, const std::string& text) {
    (void)kit;
    // The label sits at x -140 relative to the scroll and is 130 wide, so it ends 10 short of the
    // scroll; with the scroll at 170 that is panel x 30 to 160, the same column as the video-mode
    // label.
    return std::move(FromTemplate("scroll", name, "template_scroll")
                         .Set("position", 170, y)
                         .Add(std::move(FromTemplate("text_label", "label", "template_text")
                                            .Box(-140, 0, 130, kScrollH)
                                            .Set("text", text)
                                            .Set("auto_font_size", 1))));
}

Element Options(UiKit& kit) {
    Element window = WindowControl("window_options", 0, 0, 800, 600);
    const float w = 500;
    const float h = 420;
    // The panel sits at x (800 - 500) / 2 = 150; its rows run down from the title at h - 70 = 350
    // through 290, 235 and 182 to the video-mode row at 120.
    Element panel = Panel(kit, (800 - w) / 2, 90, w, h);
    panel.Add(PanelTitle("text", h - 70, w, "options/title"));
    panel.Add(VolumeRow(kit, "sound", h - 130, "options/sound"));
    panel.Add(VolumeRow(kit, "music", h - 185, "options/music"));
    panel.Add(std::move(FromTemplate("check_box", "fullscreen", "template_check_box")
                            .Set("position", 170, h - 238)
                            .Add(std::move(FromTemplate("text_label", "label", "template_text")
                                               .Box(46, 0, 260, kCheck)
                                               .Set("text", "options/fullscreen")))));
    // The row spans kScrollW from x 170: the left arrow takes the first kIcon, the right arrow the
    // last kIcon, and this field the width between them.
    Element mode = WindowControl("video_mode", 170 + kIcon, h - 300, kScrollW - 2 * kIcon, kIcon);
    mode.Add(std::move(TextControl("text", 0, 0, kScrollW - 2 * kIcon, kIcon, "'1024x768'", "label")
                           .Set("fader", "text_fader")));
    panel.Add(std::move(mode));
    panel.Add(std::move(FromTemplate("button", "decrease_video_mode", "template_button_icon")
                            .Set("position", 170, h - 300)
                            .Set("shader", kit.IconButton(kIcon, Icon::Left))));
    panel.Add(std::move(FromTemplate("button", "increase_video_mode", "template_button_icon")
                            .Set("position", 170 + kScrollW - kIcon, h - 300)
                            .Set("shader", kit.IconButton(kIcon, Icon::Right))));
    panel.Add(std::move(FromTemplate("text_label", "video_label", "template_text")
                            .Box(30, h - 300, 130, kIcon)
                            .Set("text", "options/video_mode")
                            .Set("auto_font_size", 1)));
    // The narrow buttons sit at x 20, (500 - 150) / 2 = 175 and 500 - 170 = 330; with a 150-wide
    // template this leaves 20 at each side and centres the middle one.
    panel.Add(CaptionButton("button_0", 20, 24, "common/cancel", "template_button_narrow"));
    panel.Add(
        CaptionButton("button_1", (w - 150) / 2, 24, "options/defaults", "template_button_narrow"));
    panel.Add(CaptionButton("button_2", w - 170, 24, "options/accept", "template_button_narrow"));
    window.Add(std::move(panel));
    return window;
}

// Unlike the other builders here, the exit question takes no kit and is built by a single Dialog
// call.
Element Exit() {
    return Dialog("window_exit", "template_dialog", "exit/question", "exit/quit", "common/cancel");
}

Element HighScores(UiKit& kit) {
    Element window = WindowControl("window_high_scores", 0, 0, 800, 600);
    const float w = 520;
    const float h = 530;
    Element panel = Panel(kit, (800 - w) / 2, 35, w, h);
    panel.Add(PanelTitle("text", h - 70, w, "high_scores/title"));
    // The ten rows step down by 34 from h - 112 = 418 to 112 for the tenth; each is 32 high, so 2
    // separates them, and they are named record_0 to record_9.
    for (int i = 0; i < 10; ++i) {
        Element row =
            WindowControl("record_" + std::to_string(i), 30, h - 112 - i * 34, w - 60, 32);
        // The quoted place: built by appending, see "GCC 12's false warnings" in README.md.
        std::string place = "'";
        place.append(std::to_string(i + 1)).append("'");
        // The places read '1' to '10'; only the first row gets the common_1 style, the others
        // common.
        row.Add(std::move(TextControl("place", 0, 0, 40, 32, place, i == 0 ? "common_1" : "common")
                              .Set("fader", "text_fader")));
        // The columns inside the 460-wide row are place 0 to 40, name 50 to 330, and score 330 to
        // 460, with the score aligned right.
        row.Add(std::move(FromTemplate("text_label", "name", "template_text").Box(50, 0, 280, 32)));
        row.Add(std::move(FromTemplate("text_label", "score", "template_text")
                              .Box(330, 0, 130, 32)
                              .Set("text", "high_scores/day")
                              .Set("alignment_h", "right")));
        panel.Add(std::move(row));
    }
    // What the empty table says, and when a record is made.
    panel.Add(std::move(
        TextControl("no_records", 30, h / 2 - 60, w - 60, 120, "high_scores/none", "common")
            .Set("multiline", 1)
            .Set("fader", "text_fader")));
    // The no-records text spans y 205 to 325 (h / 2 - 60 plus 120), across the middle of the rows;
    // the back button is centred at (520 - kButtonW) / 2.
    panel.Add(CaptionButton("button_0", (w - kButtonW) / 2, 20, "common/back"));
    window.Add(std::move(panel));
    return window;
}

// The notice of a file the game could not save or read, over any screen: a
// panel wide enough for a folder's path on a line of its own.
Element Notice(UiKit& kit) {
    Element window = WindowControl("window_notice", 0, 0, 800, 600);
    const float w = 680;
    const float h = 540;
    // The panel is centred both ways: (800 - 680) / 2 = 60 and (600 - 540) / 2 = 30.
    Element panel = Panel(kit, (800 - w) / 2, (600 - h) / 2, w, h);
    // The text starts empty and fills from y 92, just above the button at 24, up to 92 + 418 =
    // 510, which leaves 30 at the top.
    panel.Add(std::move(TextControl("text", 30, 92, w - 60, h - 122, "", "common")
                            .Set("multiline", 1)
                            .Set("fader", "text_fader")
                            .Set("auto_font_size", 1)));
    panel.Add(CaptionButton("button_0", (w - kButtonW) / 2, 24, "notice/close"));
    window.Add(std::move(panel));
    return window;
}

}  // namespace

// The windows are appended to out in this order, after any entries already in it.
void AddMenuWindows(Descriptions& out, UiKit& kit) {
    out.push_back(Loading(kit));
    out.push_back(MainMenu(kit));
    out.push_back(Options(kit));
    out.push_back(Exit());
    out.push_back(HighScores(kit));
    out.push_back(Notice(kit));
}

}  // namespace Tools
