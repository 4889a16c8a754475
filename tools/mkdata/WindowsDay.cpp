// The start of day with its bars and stars, the continue and reset screens,
// the day's results, the level-complete words and the dialogue screens.
#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

// A bar's name, in the common font from its left edge.
Element BarLabel(const std::string& name, int x, int y, int width, const std::string& text) {
    return std::move(FromTemplate("text_label", name, "template_text")
                         .Box(x, y, width, 20)
                         .Set("font", "common")
                         .Set("alignment_h", "left")
                         .Set("text", text));
}

// A trough with a bar of 21 frames in it, and its text at the place given
// (relative to the trough).
Element ProgressRow(UiKit& kit, const std::string& name, const Rect& bar, std::uint32_t colour,
                    const Rect& text, const std::string& words) {
    Element row = WindowControl(name, bar.x, bar.y, bar.w, bar.h);
    row.Set("shader", kit.Field(bar.w, bar.h)).Set("fader", "fader");
    row.Add(std::move(WindowControl("progress", 4, 4, bar.w - 8, bar.h - 8)
                          .Set("model", "kit/bar_21")
                          .Set("shader", kit.Fill(bar.w - 8, bar.h - 8, colour))));
    row.Add(std::move(FromTemplate("text_label", "text", "template_text")
                          .Box(text.x, text.y, text.w, text.h)
                          .Set("text", words)));
    return row;
}

void AddStars(UiKit& kit, Element& panel, float x, float y, float side, float step) {
    for (int i = 0; i < 7; ++i) {
        Element star =
            WindowControl("star_experience_" + std::to_string(i), x + i * step, y, side, side);
        star.Set("shader", kit.Star(side)).Set("fader", "fader");
        star.Add(std::move(WindowControl("full", 0, 0, side, side).Set("shader", kit.Star(side))));
        panel.Add(std::move(star));
    }
}

void AddCafeSlots(UiKit& kit, Element& panel, float x, float y) {
    for (int i = 0; i < 5; ++i) {
        Element slot = WindowControl("cafe_" + std::to_string(i), x + i * 62, y, 54, 54);
        slot.Set("shader", kit.Field(54, 54)).Set("fader", "fader");
        slot.Add(std::move(WindowControl("progress", 5, 5, 44, 44)
                               .Set("model", "kit/bar_21")
                               .Set("shader", kit.Fill(44, 44, Palette::kCaramelLight))));
        slot.Add(std::move(WindowControl("full", 7, 7, 40, 40).Set("shader", "kit/cup")));
        panel.Add(std::move(slot));
    }
}

// The displays and buttons stand in the middle of the screen, between the
// girl on the left and the owner on the right, below their balloons: the
// girl's words lie at (90, 390) to (297, 474) and the owner's at (462, 368)
// to (715, 472), screen units, y up. The panel ends a little above its
// highest line, the café's name, so that its content fills it. The arrow's
// places are fixed by the screen: three in the left column, each pointing
// down and left into the first café slot (191, 355), the experience bar
// (191, 234) and the building status (191, 134); two at the right, pointing
// up and left from (558, 119) and, 28 units higher, from (558, 147). Both
// buttons end just left of the arrow. The upgrade button stands beside the
// lower place, its top above the line the lower arrow points along; the
// build button's foot lies just under the higher arrow's tip, so that each
// tip lies nearest its own button and points into it first. Each bar's name
// stands right above it, clear of the arrow's places, and farther from any
// other bar. The balloons' "click to go on" stands at the bottom in the
// middle, inside the panel; the back and play buttons beside it are hidden
// while it shows.
Element StartGame(UiKit& kit) {
    Element window = WindowControl("window_start_game", 0, 0, 800, 600);
    // Between the girl and the owner, who stand at the screen's sides.
    const Rect area{166, 14, 468, 390};
    // Places in screen units, turned into the panel's.
    const auto at = [&](float x, float y) {
        return std::pair<float, float>{x - area.x, y - area.y};
    };
    Element panel = Panel(kit, area.x, area.y, area.w, area.h);
    const auto [moneyX, moneyY] = at(398, 78);
    panel.Add(std::move(Element("window")
                            .Set("name", "money")
                            .Box(moneyX, moneyY, 220, 36)
                            .Add(std::move(FromTemplate("text_label", "text", "template_text")
                                               .Box(0, 0, 220, 36)
                                               .Set("font", "label")
                                               .Set("text", "day/money")))));
    const auto [statusX, statusY] = at(180, 96);
    panel.Add(std::move(FromTemplate("text_label", "building_status", "template_text")
                            .Box(statusX, statusY, 214, 30)));
    // The girl's mood: its name above its bar, its word under it.
    const auto [moodX, moodY] = at(244, 144);
    panel.Add(ProgressRow(kit, "mood_progress", {moodX, moodY, 156, 22}, Palette::kBerry,
                          {0, -18, 156, 18}, ""));
    const auto [moodLabelX, moodLabelY] = at(244, 168);
    panel.Add(BarLabel("mood_label", moodLabelX, moodLabelY, 156, "day/mood_label"));
    const auto [barX, barY] = at(180, 200);
    panel.Add(ProgressRow(kit, "experience_progress", {barX, barY, 100, 28}, Palette::kMint,
                          {112, -2, 112, 32}, "day/experience"));
    // The bar's name above it, right of the arrow's place at the bar.
    const auto [experienceX, experienceY] = at(232, 232);
    panel.Add(BarLabel("experience_label", experienceX, experienceY, 234, "day/experience_label"));
    const auto [starsX, starsY] = at(232, 256);
    AddStars(kit, panel, starsX, starsY, 30, 34);
    // Beside the stars, apart from the bar it takes the place of.
    const auto [maxX, maxY] = at(480, 234);
    panel.Add(std::move(FromTemplate("text_label", "experience_max", "template_text")
                            .Box(maxX, maxY, 140, 46)
                            .Set("font", "common_1")
                            .Set("multiline", 1)
                            .Set("text", "day/experience_max")));
    const auto [slotsX, slotsY] = at(180, 300);
    AddCafeSlots(kit, panel, slotsX, slotsY);
    const auto [labelX, labelY] = at(250, 358);
    panel.Add(std::move(FromTemplate("text_label", "cafe_label", "template_text")
                            .Box(labelX, labelY, 190, 26)
                            .Set("text", "day/machines")));
    const auto [backX, backY] = at(180, 24);
    panel.Add(CaptionButton("back", backX, backY, "common/back", "template_button_narrow"));
    const auto [playX, playY] = at(398, 24);
    panel.Add(CaptionButton("play", playX, playY, "day/play", "template_button_berry"));
    const auto [upgradeX, upgradeY] = at(408, 118);
    panel.Add(
        CaptionButton("button_0", upgradeX, upgradeY, "day/upgrade", "template_button_narrow"));
    const auto [buildX, buildY] = at(408, 174);
    panel.Add(CaptionButton("button_1", buildX, buildY, "start_game/home_build",
                            "template_button_narrow"));
    window.Add(std::move(panel));
    window.Add(Title("title", 530, "day/title"));
    // Smaller than the tutorial's, so that its two places on the right lie
    // apart; the screen places it.
    window.Add(std::move(WindowControl("arrow", 558, 119, 32, 32)
                             .Set("model", "kit/arrow_bob")
                             .Set("height", 5)
                             .Set("fader", "fader")));
    return window;
}

Element ContinueGame(UiKit& kit) {
    Element window = WindowControl("window_continue_game_logic", 0, 0, 800, 600);
    const float w = 480;
    const float h = 320;
    Element panel = Panel(kit, (800 - w) / 2, 140, w, h);
    panel.Add(PanelTitle("text", h - 70, w, "continue/title"));
    panel.Add(std::move(TextControl("level", 30, h - 120, w - 60, 36, "continue/level", "label")
                            .Set("fader", "text_fader")));
    panel.Add(std::move(TextControl("score", 30, h - 160, w - 60, 36, "continue/score", "common")
                            .Set("fader", "text_fader")));
    panel.Add(CaptionButton("button_2", (w - kButtonW) / 2, 84, "continue/resume",
                            "template_button_berry"));
    panel.Add(CaptionButton("button_1", w - 20 - kButtonW, 24, "continue/restart"));
    panel.Add(CaptionButton("button_0", 20, 24, "common/back"));
    window.Add(std::move(panel));
    return window;
}

Element DayComplete(UiKit& kit) {
    Element window = WindowControl("window_day_complete", 0, 0, 800, 600);
    const float w = 520;
    const float h = 430;
    Element panel = Panel(kit, (800 - w) / 2, 60, w, h);
    const char* rows[] = {"food_sales", "tips", "total_sales"};
    for (int i = 0; i < 3; ++i) {
        panel.Add(std::move(FromTemplate("text_label", rows[i], "template_text")
                                .Box(40, h - 70 - i * 40, 280, 36)
                                .Set("font", i == 2 ? "label" : "common")
                                .Set("text", std::string("day_complete/") + rows[i])));
    }
    panel.Add(std::move(WindowControl("smile", w - 170, h - 170, 128, 128)
                            .Set("shader", "kit/smile")
                            .Set("fader", "fader")));
    panel.Add(std::move(
        TextControl("service", w - 190, h - 220, 168, 40, "", "label").Set("fader", "text_fader")));
    panel.Add(std::move(
        TextControl("customers_served", 40, 110, w - 80, 36, "day_complete/customers", "common")
            .Set("fader", "text_fader")));
    panel.Add(CaptionButton("button_0", (w - kButtonW) / 2, 24, "common/continue",
                            "template_button_berry"));
    window.Add(std::move(panel));
    window.Add(Title("title", 510, "day_complete/title"));
    return window;
}

Element LevelComplete() {
    Element window = WindowControl("window_level_complete", 0, 0, 800, 600);
    // The words land on a dark band, where their gold reads whatever the
    // café shows behind them.
    window.Add(std::move(WindowControl("ribbon", 120, 224, 560, 80)
                             .Set("shader", "kit/ribbon")
                             .Set("fader", "fader")));
    // The screen puts the text at (0, 0) once the words start to fall: its
    // box is the whole screen, the words in its middle.
    window.Add(std::move(TextControl("day_completed", 0, 0, 800, 600, "level_complete/words", "tip")
                             .Set("fader", "text_fader")));
    return window;
}

Element Dialogue(const std::string& name) {
    Element window = WindowControl(name, 0, 0, 800, 600);
    window.Add(WindowControl("window", 0, 0, 800, 600));
    window.Add(Title("title", 540, "day/title"));
    return window;
}

}  // namespace

void AddDayWindows(Descriptions& out, UiKit& kit) {
    out.push_back(StartGame(kit));
    out.push_back(ContinueGame(kit));
    out.push_back(Dialog("window_reset_profile", "template_dialog", "reset/question",
                         "reset/confirm", "reset/keep_playing"));
    out.push_back(DayComplete(kit));
    out.push_back(UpgradeWindow(kit));
    out.push_back(LevelComplete());
    out.push_back(Dialogue("window_meeting"));
    out.push_back(Dialogue("window_mechanic"));
}

}  // namespace Tools
