/*
 * Writes the story data of a test café folder. It covers the game objects from the options' tables
 * or the small café's, the window descriptions, the texts, the fonts, and a resource list of
 * generated quads, pictures and particle effects. The introduction comic's pictures come from a
 * single table, ComicPictures, which feeds the window description, the quads and the control names
 * tests check, so all three agree. Window lines go through Line, which drops any control named in
 * the options' missing list. WriteLevelCompleteResources writes a separate list with its own path
 * and effect.
 */
#include "tests/game/support/StoryFolder.h"

#include <algorithm>
#include <tuple>

#include "tests/game/support/FolderXml.h"
#include "tools/common/ShaderWriter.h"

namespace Mirabon::Testing {

namespace {

// A comic frame: row, column and animation.
struct ComicFrame {
    int row;
    int column;
    // The animation number: a row and column may have several.
    int k;
};

std::vector<ComicFrame> ComicFrames() {
    std::vector<ComicFrame> frames;
    const auto add = [&frames](int row, std::initializer_list<int> columns,
                               std::initializer_list<int> ks) {
        // Animation outer, columns inner: add(2, {0, 1, 2}, {0, 1, 2}) gives 2_0_0, 2_1_0, 2_2_0,
        // then the three frames of animation 1.
        for (int k : ks) {
            for (int column : columns) {
                frames.push_back({row, column, k});
            }
        }
    };
    // 48 frames in all (8, 4, 9, 9, 3, 4, 8 and 3 from these calls). Row 1 column 1 has animation
    // 0 only, row 3 column 2 has animation 1 only, and rows 2 and 5 have no column 3.
    add(0, {0, 1, 2, 3}, {0, 1});
    add(1, {0, 1, 2, 3}, {0});
    add(1, {0, 2, 3}, {1, 2, 3});
    add(2, {0, 1, 2}, {0, 1, 2});
    add(3, {0, 1, 3}, {0});
    add(3, {0, 1, 2, 3}, {1});
    add(4, {0, 1, 2, 3}, {0, 1});
    add(5, {0, 1, 2}, {0});
    return frames;
}

std::string FrameLeaf(const ComicFrame& frame) {
    // Row 1, column 2, animation 3 gives "comics_frame_1_2_anim_3".
    return "comics_frame_" + std::to_string(frame.row) + "_" + std::to_string(frame.column) +
           "_anim_" + std::to_string(frame.k);
}

GuiRect FrameRect(const ComicFrame& frame) {
    // Columns step 195 across (185 wide plus a 10 gap) and rows step 98 down from y 505. Row 2,
    // column 3 sits at (600, 309), and column 3 ends at x 785, inside the 800 range.
    return {15.0f + 195.0f * static_cast<float>(frame.column),
            505.0f - 98.0f * static_cast<float>(frame.row), 185.0f, 88.0f};
}

Rgb FrameColour(const ComicFrame& frame) {
    // Row, column and animation each tint one channel. The largest values used, row 5, column 3
    // and animation 3, give 210, 210 and 220, so the casts never wrap.
    return {static_cast<std::uint8_t>(60 + 30 * frame.row),
            static_cast<std::uint8_t>(90 + 40 * frame.column),
            static_cast<std::uint8_t>(70 + 50 * frame.k)};
}

// A comic picture: its control leaf, rectangle, colour and layer.
struct ComicPicture {
    std::string leaf;
    GuiRect rect;
    Rgb colour;
    // Comic frames are built without a layer, so they get 5.
    int layer = 5;
};

std::vector<ComicPicture> ComicPictures() {
    std::vector<ComicPicture> pictures = {
        {"comics_background_0", {0, 0, 800, 600}, {40, 40, 60}, 1},
        {"comics_background_1", {0, 0, 800, 600}, {235, 225, 200}, 2},
        {"comics_paper", {150, 90, 500, 430}, {245, 240, 230}, 3},
        {"comics_photo", {190, 300, 200, 160}, {120, 150, 190}, 4},
        {"comics_clip", {270, 440, 40, 60}, {160, 160, 170}, 5},
        {"comics_text_0", {420, 380, 200, 24}, {50, 50, 50}, 4},
        {"comics_text_1", {420, 340, 200, 24}, {50, 50, 50}, 4},
        {"comics_text_2", {420, 300, 200, 24}, {50, 50, 50}, 4},
        {"comics_accepted", {300, 130, 200, 60}, {200, 60, 60}, 4},
        // The mouse is placed by the script: its picture starts at the origin.
        {"comics_mouse", {0, 0, 26, 36}, {250, 250, 250}, 8},
        {"comics_balloon_160", {199, 391, 227, 105}, kBalloonColour, 6},
        {"comics_balloon_175_0", {151, 233, 226, 106}, kBalloonColour, 6},
        {"comics_balloon_175_1", {325, 384, 272, 125}, kBalloonColour, 6},
        {"comics_balloon_250_0", {209, 413, 274, 125}, kBalloonColour, 6},
        {"comics_balloon_250_1", {529, 225, 226, 105}, kBalloonColour, 6},
        {"comics_balloon_300", {346, 459, 228, 105}, kBalloonColour, 6},
        {"comics_balloon_382", {258, 382, 235, 114}, kBalloonColour, 6},
    };
    // The 48 frames follow the 17 fixed pictures, 65 in all, in ComicFrames' order.
    for (const ComicFrame& frame : ComicFrames()) {
        pictures.push_back({FrameLeaf(frame), FrameRect(frame), FrameColour(frame)});
    }
    return pictures;
}

// One description line unless the control is to be left out.
std::string Line(const StoryOptions& options, const std::string& fullName,
                 const std::string& text) {
    return DescriptionLine(options.missingControls, fullName, text, 2);
}

std::string IntroductionXml(const StoryOptions& options) {
    const std::string window = "window_introduction";
    std::string xml = "<window name=\"" + window + "\">\n";
    xml += Line(options, window + "/page", "<window name=\"page\"/>");
    // Each picture's model is comics/<leaf>, the quad WriteStoryResources writes for it. Its
    // height is the picture's layer, so the mouse at 8 is the highest.
    for (const ComicPicture& picture : ComicPictures()) {
        xml += Line(options, window + "/" + picture.leaf,
                    "<window name=\"" + picture.leaf + "\" model=\"comics/" + picture.leaf +
                        "\" fader=\"fader\" height=\"" + std::to_string(picture.layer) + "\"/>");
    }
    // The balloon text sits at height 7, over the balloons at 6, and uses its own fader,
    // text_fader.
    xml +=
        Line(options, window + "/comics_balloon_text",
             "<text_label name=\"comics_balloon_text\" font=\"common_2\" multiline=\"1\" "
             "alignment_h=\"center\" alignment_v=\"center\" fader=\"text_fader\" height=\"7\"/>");
    return xml + "</window>\n";
}

std::string MenuXml(const StoryOptions& options, const std::string& window, bool panel, bool title,
                    bool logos) {
    // The root stays while the panel fades out; the manager hides it.
    std::string xml = "<window name=\"" + window + "\" hide_action=\"keep\">\n";
    // Leaving out window/window drops the panel and its text child together; the child can also be
    // left out on its own.
    if (panel && !IsLeftOut(options.missingControls, window + "/window")) {
        xml += "  <window name=\"window\" model=\"menu/panel\" fader=\"fader\">\n";
        xml += Line(options, window + "/window/text",
                    "  <text_label name=\"text\" text=\"'Panel'\" font=\"common\" "
                    "position=\"150 300\" size=\"500 40\"/>");
        xml += "  </window>\n";
    }
    if (title) {
        xml += Line(options, window + "/title",
                    "<text_label name=\"title\" text=\"'Day %DAY%'\" font=\"common\" "
                    "position=\"300 540\" size=\"200 40\" alignment_h=\"center\"/>");
    }
    // Of the menus written here, only kPlainWindowA gets logos.
    if (logos) {
        for (const char* logo : {"logo_additional_0", "logo_additional_1"}) {
            xml += Line(options, window + "/" + logo,
                        std::string("<window name=\"") + logo + "\" model=\"menu/logo_slot\"/>");
        }
    }
    // Something to show while the panel is missing.
    xml += "  <window name=\"backdrop\"/>\n";
    return xml + "</window>\n";
}

std::string FadersXml() {
    // The two faders the descriptions name: fader for panels and pictures, and text_fader for the
    // comic's balloon text.
    return "<faders>\n"
           "  <fader name=\"fader\" show_speed=\"4\" hide_speed=\"4\"/>\n"
           "  <fader name=\"text_fader\" show_speed=\"2.2\" hide_speed=\"2.2\"/>\n"
           "</faders>\n";
}

std::string Bar(const std::string& name, int x, int y) {
    // A bar window holding a progress picture and a %CURRENT%/%NEXT% text; StartGameXml places one
    // at (250, 215).
    return "<window name=\"" + name + "\" position=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\">\n    <window name=\"progress\" model=\"start/bar\"/>\n" +
           "    <text_label name=\"text\" text=\"'%CURRENT%/%NEXT%'\" font=\"common\" " +
           "size=\"100 20\"/>\n  </window>";
}

// The start-of-day screen: every control its code names, in a plain layout.
std::string StartGameXml(const StoryOptions& options) {
    const std::string window = "window_start_game";
    const auto line = [&](const std::string& path, const std::string& text) {
        return Line(options, window + path, text);
    };
    std::string xml = "<window name=\"" + window + "\" hide_action=\"keep\">\n";
    xml += "  <window name=\"window\" model=\"menu/panel\" fader=\"fader\">\n";
    // Buttons sit at x 120 or 560; only button_1 holds a title text, 'Build'.
    for (const auto& [name, x, y] :
         std::vector<std::tuple<std::string, int, int>>{{"back", 120, 110},
                                                        {"play", 560, 110},
                                                        {"button_1", 560, 160},
                                                        {"button_0", 560, 210}}) {
        xml += line("/window/" + name,
                    "<button name=\"" + name + "\" model=\"start/button\" position=\"" +
                        std::to_string(x) + " " + std::to_string(y) + "\" size=\"120 40\">" +
                        (name == "button_1" ? "<text_label name=\"title\" text=\"'Build'\" "
                                              "font=\"common\" size=\"120 40\"/>"
                                            : "") +
                        "</button>");
    }
    xml +=
        line("/window/money",
             "<window name=\"money\" position=\"120 480\"><text_label "
             "name=\"text\" text=\"'%MONEY% coins'\" font=\"common\" size=\"200 30\"/></window>");
    xml += line("/window/mood_progress",
                "<window name=\"mood_progress\" position=\"120 440\"><window name=\"progress\" "
                "model=\"start/bar\"/><text_label name=\"text\" font=\"common\" size=\"200 "
                "30\"/></window>");
    xml += line("/window/building_status",
                "<text_label name=\"building_status\" font=\"common\" "
                "position=\"250 140\" size=\"300 30\"/>");
    // Seven stars from x 250 to 430 in steps of 30, each with a full picture inside.
    for (int j = 0; j < 7; ++j) {
        const std::string star = "star_experience_" + std::to_string(j);
        xml += line("/window/" + star,
                    "<window name=\"" + star + "\" model=\"start/star\" position=\"" +
                        std::to_string(250 + 30 * j) +
                        " 250\"><window name=\"full\" model=\"start/full_star\"/></window>");
    }
    xml += line("/window/experience_progress", Bar("experience_progress", 250, 215));
    // experience_max shares the bar's position, (250, 215).
    xml += line("/window/experience_max",
                "<text_label name=\"experience_max\" text=\"'Top'\" "
                "font=\"common\" position=\"250 215\" size=\"200 30\"/>");
    // Five café slots from x 250 to 490 in steps of 60, each with a bar and a full picture.
    for (int i = 0; i < 5; ++i) {
        const std::string slot = "cafe_" + std::to_string(i);
        xml += line("/window/" + slot,
                    "<window name=\"" + slot + "\" position=\"" + std::to_string(250 + 60 * i) +
                        " 370\"><window name=\"progress\" model=\"start/bar\"/>"
                        "<window name=\"full\" model=\"start/full_slot\"/></window>");
    }
    xml += "  </window>\n";
    // The title and the arrow sit outside the panel, directly under the root.
    xml += line("/title",
                "<text_label name=\"title\" text=\"'Day %DAY%'\" font=\"common\" "
                "position=\"300 540\" size=\"200 40\" alignment_h=\"center\"/>");
    xml += line("/arrow",
                "<window name=\"arrow\" model=\"start/arrow\" fader=\"fader\" "
                "position=\"100 100\" size=\"48 32\" height=\"5\"/>");
    return xml + "</window>\n";
}

// No missing-controls filter here: every button and text is always written. Buttons step right by
// 150 from x 150 and texts step down by 40 from y 400. The continue dialogue thus has buttons at
// 150, 300 and 450 and texts at y 400 and 360.
std::string DialogXml(const std::string& window, const std::vector<std::string>& buttons,
                      const std::vector<std::string>& texts) {
    std::string xml = "<window name=\"" + window + "\" hide_action=\"keep\">\n";
    xml += "  <window name=\"window\" model=\"menu/panel\" fader=\"fader\">\n";
    int x = 150;
    for (const std::string& button : buttons) {
        xml += "    <button name=\"" + button + "\" model=\"start/button\" position=\"" +
               std::to_string(x) + " 150\" size=\"120 40\"/>\n";
        x += 150;
    }
    int y = 400;
    for (const std::string& text : texts) {
        xml += "    <text_label name=\"" + text + "\" font=\"common\" position=\"150 " +
               std::to_string(y) + "\" size=\"300 30\"/>\n";
        y -= 40;
    }
    return xml + "  </window>\n</window>\n";
}

}  // namespace

CafeTables StoryTables() {
    CafeTables tables = CafeTables::Small();
    // Eight tip thresholds, rising from 0 to 1500.
    tables.qualificationTips = {0, 50, 100, 200, 400, 700, 1000, 1500};
    tables.machineUpgrades.clear();
    for (int i = 0; i < 15; ++i) {
        // Upgrade i needs qualification i / 3 and costs 100 + 100 i: upgrade_0 to upgrade_2 need
        // 0, and upgrade_14 needs 4 at 1500.
        tables.machineUpgrades.push_back({"upgrade_" + std::to_string(i), i / 3, 100 + 100 * i});
    }
    // Sixteen café classes, each {1.0, 1.0}.
    tables.cafeClasses.assign(16, {1.0f, 1.0f});
    // The garden needs the porch; the porch and roof stand alone.
    tables.houseUpgrades = {{"porch", 150, {}}, {"garden", 250, {"porch"}}, {"roof", 350, {}}};
    return tables;
}

std::vector<std::string> IntroductionControlNames() {
    std::vector<std::string> names;
    for (const ComicPicture& picture : ComicPictures()) {
        names.push_back("window_introduction/" + picture.leaf);
    }
    // The balloon text comes last, after the 65 pictures' names, in the order IntroductionXml
    // writes them.
    names.push_back("window_introduction/comics_balloon_text");
    return names;
}

void WriteStoryWindows(const CafeFolder& folder, const StoryOptions& options) {
    // One top-level element per file.
    folder.WriteDataText("ui/windows/00_faders.xml", FadersXml());
    folder.WriteDataText("ui/windows/introduction.xml", IntroductionXml(options));
    // The meeting and mechanic dialogues get a panel and a title but no logos. kPlainWindowB is
    // written the same way, and kBareWindow gets only the backdrop.
    for (const char* dialogue : {"window_meeting", "window_mechanic"}) {
        folder.WriteDataText(std::string("ui/windows/") + dialogue + ".xml",
                             MenuXml(options, dialogue, true, true, false));
    }
    folder.WriteDataText("ui/windows/plain_a.xml",
                         MenuXml(options, kPlainWindowA, true, true, true));
    folder.WriteDataText("ui/windows/plain_b.xml",
                         MenuXml(options, kPlainWindowB, true, true, false));
    folder.WriteDataText("ui/windows/bare.xml", MenuXml(options, kBareWindow, false, false, false));
    folder.WriteDataText("ui/windows/start_game.xml", StartGameXml(options));
    folder.WriteDataText("ui/windows/continue.xml",
                         DialogXml("window_continue_game_logic",
                                   {"button_0", "button_1", "button_2"}, {"level", "score"}));
    // The reset dialogue has two buttons and no texts.
    folder.WriteDataText("ui/windows/reset_profile.xml",
                         DialogXml("window_reset_profile", {"button_0", "button_1"}, {}));
}

void WriteStoryTexts(const CafeFolder& folder) {
    std::string xml = "<texts>\n";
    xml += TextElement("common/hit_mouse_button", "Press a button");
    // Balloon texts balloon_0 to balloon_7.
    for (int i = 0; i < 8; ++i) {
        xml += TextElement("introduction/balloon_" + std::to_string(i),
                           "Comic line " + std::to_string(i));
    }
    for (const char* key :
         {"meeting/owner_hello", "meeting/girl_hello", "meeting/owner_how_fly",
          "meeting/girl_how_fly", "mechanic/mechanic_hello", "mechanic/girl_hello",
          "mechanic/mechanic_text_0", "mechanic/girl_text_1"}) {
        xml += TextElement(key, std::string("Line ") + key);
    }
    xml += TextElement("start_game/home_build", "Build");
    xml += TextElement("start_game/home_done", "Done");
    // Six moods and six building statuses, numbered 0 to 5.
    for (int i = 0; i < 6; ++i) {
        xml += TextElement("start_game/mood_" + std::to_string(i), "Mood " + std::to_string(i));
        xml += TextElement("start_game/building_status_" + std::to_string(i),
                           "Status " + std::to_string(i));
    }
    xml += TextElement("start_game/owner_first_play", "Welcome to your cafe");
    xml += TextElement("start_game/owner_upgrade_0", "Time to buy a machine");
    xml += TextElement("start_game/owner_last_task_prepare", "Bring %money% more coins");
    xml += TextElement("start_game/girl_want_build", "Build me a house");
    xml += TextElement("start_game/girl_want_upgrade", "Buy a machine");
    // 41 characters, then 42.
    xml += TextElement("start_game/owner_first_upgrade_0", std::string(41, 'a'));
    xml += TextElement("start_game/girl_first_upgrade_1", "The girl's line");
    // 40 characters: the second girl's balloon.
    xml += TextElement("start_game/girl_first_build_0", std::string(40, 'c'));
    xml += TextElement("start_game/owner_first_upgrade_1", "The owner's second line");
    xml += TextElement("start_game/owner_first_upgrade_2", std::string(42, 'b'));
    std::vector<std::string> scenes = {"start_build",
                                       "first_build",
                                       "cafe_last_upgrade_with_house",
                                       "cafe_last_upgrade_without_house",
                                       "house_last_build_with_cafe",
                                       "house_last_build_without_cafe",
                                       "trip"};
    for (int i = 1; i <= 5; ++i) {
        // cafe_class_changed_2 is not written; classes 1, 3, 4 and 5 are.
        if (i != 2) {
            scenes.push_back("cafe_class_changed_" + std::to_string(i));
        }
    }
    for (int i = 1; i <= 7; ++i) {
        scenes.push_back("qualification_changed_" + std::to_string(i));
    }
    for (const std::string& scene : scenes) {
        // Each scene gives a key such as start_game/owner_trip_0 with the text "Scene trip".
        xml += TextElement("start_game/owner_" + scene + "_0", "Scene " + scene);
    }
    folder.WriteDataText("ui/texts/texts.xml", xml + "</texts>\n");
}

void WriteStoryFonts(const CafeFolder& folder) {
    // common_1 and common_2 use the same face and size as common.
    folder.WriteFonts({{"common", "sans16", 16},
                       {"common_0", "sans24", 24},
                       {"common_1", "sans16", 16},
                       {"common_2", "sans16", 16}});
}

// Writes a particle effect's shader and particle files under the list's folder and registers the
// effect. The name "ui/glitter" with folder "ui" writes ui/particles/ui_glitter.srf and .psf, and
// the list entry omits the folder: particles/ui_glitter.psf.
void AddParticles(const CafeFolder& folder, ResourceList& list, const std::string& listFolder,
                  const std::string& name, const Tools::ParticleFile& file) {
    std::string leaf = name;
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const std::string stem = listFolder + "/particles/" + leaf;
    // The shader file is a default-built ShaderFile, encoded as is.
    folder.WriteData(stem + ".srf", Tools::EncodeShaderFile(Tools::ShaderFile{}));
    folder.WriteData(stem + ".psf", Tools::EncodeParticleFile(file));
    list.AddParticles(name, "particles/" + leaf + ".psf");
}

namespace {

// The start-of-day screen's pictures: bars of eleven frames, the arrow (a
// unit quad), the glitter paths and the bursts.
void WriteStartGameResources(const CafeFolder& folder, ResourceList& list,
                             const Tools::ParticleFile& sparks) {
    const auto quad = [&](const std::string& name, const GuiRect& rect, const Rgb& colour,
                          const QuadStyle& style = {}) {
        folder.AddQuad(list, "ui", name, rect, colour, style);
    };
    quad("ui/start/bar", {0, 0, 50, 12}, {200, 200, 80}, QuadStyle{11, 0.0f, 4, false, true});
    quad("ui/start/button", {0, 0, 120, 40}, {90, 90, 160});
    quad("ui/start/star", {0, 0, 24, 24}, {90, 90, 90});
    quad("ui/start/full_star", {0, 0, 24, 24}, {250, 220, 60});
    quad("ui/start/full_slot", {0, 0, 50, 12}, {60, 220, 90});
    quad("ui/start/arrow", {0, 0, 1, 1}, {240, 80, 80}, QuadStyle{2, 2.0f, 4});
    const QuadStyle path{2, 2.0f, 4};
    // Seven hint paths share the path style; the button hints have one path each for play, upgrade
    // and build.
    for (const char* name : {"ui/cafe_hint", "ui/button_hint_play", "ui/button_hint_upgrade",
                             "ui/button_hint_build", "ui/progress_experience_hint",
                             "ui/progress_mood_good_hint", "ui/progress_mood_bad_hint"}) {
        quad(name, {0, 0, 40, 20}, {0, 0, 0}, path);
    }
    // These two effects' quads are centred on the origin: {-10, -10, 20, 20} spans -10 to 10 on
    // both axes.
    quad("ui/cafe_effect", {-10, -10, 20, 20}, {0, 0, 0});
    quad("ui/experience_effect", {-6, -6, 12, 12}, {0, 0, 0});
    // Seven effects, all using sparks; here the three button hints share one effect,
    // ui/button_hint.
    for (const char* name : {"ui/cafe_hint", "ui/button_hint", "ui/progress_experience_hint",
                             "ui/progress_mood_good_hint", "ui/progress_mood_bad_hint",
                             "ui/cafe_effect", "ui/experience_effect"}) {
        AddParticles(folder, list, "ui", name, sparks);
    }
}

}  // namespace

void WriteStoryResources(const CafeFolder& folder) {
    ResourceList list;
    const auto quad = [&](const std::string& name, const GuiRect& rect, const Rgb& colour,
                          const QuadStyle& style = {}) {
        folder.AddQuad(list, "ui", name, rect, colour, style);
    };
    // Main-menu balloons and characters, laid out in the 800 by 600 range.
    quad("ui/characters/main_menu_balloon_left_small", {80, 380, 227, 104}, kBalloonColour);
    quad("ui/characters/main_menu_balloon_left_big", {80, 380, 273, 124}, kBalloonColour);
    quad("ui/characters/main_menu_balloon_right_small", {498, 359, 227, 104}, kBalloonColour);
    quad("ui/characters/main_menu_balloon_right_big", {452, 358, 273, 124}, kBalloonColour);
    quad("ui/characters/main_menu_balloon_right_very_big", {404, 358, 323, 124}, kBalloonColour);
    quad("ui/characters/main_menu_npc", {540, 0, 240, 350}, {255, 255, 255});
    quad("ui/characters/main_menu_girl", {20, 0, 240, 350}, {255, 255, 255});
    const std::vector<std::pair<std::string, Rgb>> portraits = {
        {"owner_hello", {200, 80, 60}},    {"owner_stand", {160, 60, 40}},
        {"owner_look", {120, 40, 20}},     {"mechanic_hello", {60, 120, 200}},
        {"mechanic_stand", {40, 90, 160}}, {"girl_hello", {230, 150, 190}},
        {"girl_stand", {190, 110, 150}}};
    // Each portrait is a 4 by 4 picture of one colour, with a shader entry ui/characters/<name>
    // that points at it.
    for (const auto& [name, colour] : portraits) {
        folder.WritePicture("ui/pictures/" + name + ".bmp", 4, 4, colour);
        list.AddShader("ui/characters/" + name, "pictures/" + name + ".bmp");
    }
    // Drawn with clockwise culling while a dialogue shows.
    quad("ui/menu/panel", {100, 100, 600, 400}, {70, 110, 90}, QuadStyle{1, 0.0f, 4, true});
    quad("ui/menu/logo_slot", {700, 20, 80, 40}, {30, 30, 30});
    // Comic quads take their rectangles and colours from ComicPictures, the same table the
    // introduction's description is built from.
    for (const ComicPicture& picture : ComicPictures()) {
        quad("ui/comics/" + picture.leaf, picture.rect, picture.colour);
    }
    // Particle paths: a plain one with numbers 0 and 2 (a gap at 1), and one
    // with number 0 only; each a two-frame animation.
    const QuadStyle path{2, 2.0f, 4};
    for (const char* name : {"ui/path", "ui/path_0", "ui/path_2", "ui/lone_0"}) {
        quad(name, {100, 200, 40, 20}, {0, 0, 0}, path);
    }
    // No gravity, no floor, a cycle length of 0.5, every size key 6 and every speed key 0.
    Tools::ParticleFile sparks;
    sparks.gravityOn = 0;
    sparks.floorOn = 0;
    sparks.cycleLength = 0.5f;
    sparks.sizeKeys.fill(6.0f);
    sparks.speedKeys.fill(0.0f);
    for (const char* name : {"ui/cursor_train", "ui/cursor_click", "ui/glitter"}) {
        AddParticles(folder, list, "ui", name, sparks);
    }
    // The start-of-day pictures go into the same list with the same sparks, so one list file holds
    // both.
    WriteStartGameResources(folder, list, sparks);
    // Written last, once every entry is in the list.
    folder.WriteList("ui/resources_story.xml", list);
}

void WriteStoryFolder(const CafeFolder& folder, const StoryOptions& options) {
    // Without tables in the options, the small café's tables are written, not StoryTables.
    folder.WriteGameObjects(options.tables ? *options.tables : CafeTables::Small());
    WriteStoryWindows(folder, options);
    WriteStoryTexts(folder);
    WriteStoryFonts(folder);
    WriteStoryResources(folder);
}

void WriteLevelCompleteResources(const CafeFolder& folder) {
    ResourceList list;
    // The runs' path rests at (0, 0): the path's centre carries each run
    // from where the description lays it out.
    folder.AddQuad(list, "ui", "ui/day_completed", {-1, -1, 2, 2}, {0, 0, 0},
                   QuadStyle{81, 30.0f, 4});
    // Built with the same settings as the story's sparks, for a separate list.
    Tools::ParticleFile sparks;
    sparks.gravityOn = 0;
    sparks.floorOn = 0;
    sparks.cycleLength = 0.5f;
    sparks.sizeKeys.fill(6.0f);
    sparks.speedKeys.fill(0.0f);
    AddParticles(folder, list, "ui", "ui/day_complete_effect", sparks);
    // Its own list file, apart from resources_story.xml.
    folder.WriteList("ui/resources_level_complete.xml", list);
}

}  // namespace Mirabon::Testing
