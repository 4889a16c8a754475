// The start of day with its bars and stars, the continue and reset screens,
// the day's results, the level-complete words and the dialogue screens.
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

using namespace Layout;

namespace {

// A trough with a bar of 21 frames in it and a text beside it.
Element ProgressRow(UiKit& kit, const std::string& name, float x, float y, float w,
                    std::uint32_t colour, const std::string& text) {
    Element row = WindowControl(name, x, y, w, 28);
    row.Set("shader", kit.Field(w, 28)).Set("fader", "fader");
    row.Add(std::move(WindowControl("progress", 5, 5, w - 10, 18)
                          .Set("model", "kit/bar_21")
                          .Set("shader", kit.Fill(w - 10, 18, colour))));
    row.Add(std::move(FromTemplate("text_label", "text", "template_text")
                          .Box(w + 12, -2, 200, 32)
                          .Set("text", text)));
    return row;
}

void AddStars(UiKit& kit, Element& panel, float x, float y) {
    for (int i = 0; i < 7; ++i) {
        Element star = WindowControl("star_experience_" + std::to_string(i), x + i * 42, y, 38, 38);
        star.Set("shader", kit.Star(38)).Set("fader", "fader");
        star.Add(std::move(WindowControl("full", 0, 0, 38, 38).Set("shader", kit.Star(38))));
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

// The displays and buttons stand in the middle of the panel, between the
// girl on the left and the owner on the right. The arrow's five places point
// down-left into the first café slot, the qualification bar and the building
// status, and up-left into the upgrade button and the build button above it.
Element StartGame(UiKit& kit) {
    Element window = WindowControl("window_start_game", 0, 0, 800, 600);
    const float w = 720;
    const float h = 480;
    const float left = 150;
    Element panel = Panel(kit, 40, 40, w, h);
    panel.Add(std::move(Element("window")
                            .Set("name", "money")
                            .Box(left, h - 90, 240, 40)
                            .Add(std::move(FromTemplate("text_label", "text", "template_text")
                                               .Box(0, 0, 240, 40)
                                               .Set("font", "label")
                                               .Set("text", "day/money")))));
    panel.Add(ProgressRow(kit, "mood_progress", 360, h - 84, 160, Palette::kBerry, ""));
    panel.Add(std::move(
        FromTemplate("text_label", "building_status", "template_text").Box(left, 72, 200, 32)));
    AddStars(kit, panel, left + 60, 206);
    panel.Add(
        ProgressRow(kit, "experience_progress", left, 160, 110, Palette::kMint, "day/experience"));
    panel.Add(std::move(FromTemplate("text_label", "experience_max", "template_text")
                            .Box(left, 156, 240, 36)
                            .Set("font", "common_1")
                            .Set("text", "day/experience_max")));
    panel.Add(std::move(FromTemplate("text_label", "cafe_label", "template_text")
                            .Box(left + 60, 320, 240, 30)
                            .Set("text", "day/machines")));
    AddCafeSlots(kit, panel, left, 260);
    panel.Add(CaptionButton("back", left, 22, "common/back", "template_button_narrow"));
    panel.Add(CaptionButton("button_0", 420, 82, "day/upgrade", "template_button_narrow"));
    panel.Add(
        CaptionButton("button_1", 420, 142, "start_game/home_build", "template_button_narrow"));
    panel.Add(CaptionButton("play", 350, 22, "day/play", "template_button_berry"));
    window.Add(std::move(panel));
    window.Add(Title("title", 530, "day/title"));
    window.Add(std::move(WindowControl("arrow", 450, 55, 48, 48)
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
    window.Add(std::move(TextControl("day_completed", 0, Layout::kDayCompletedWordsY, 800, 80,
                                     "level_complete/words", "tip")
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
                         "reset/confirm", "common/cancel"));
    out.push_back(DayComplete(kit));
    out.push_back(UpgradeWindow(kit));
    out.push_back(LevelComplete());
    out.push_back(Dialogue("window_meeting"));
    out.push_back(Dialogue("window_mechanic"));
}

}  // namespace Tools
