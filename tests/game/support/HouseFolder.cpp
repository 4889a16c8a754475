/*
 * Writes the house data over a test folder. WriteHouseFolder writes the small café's game objects
 * with the options' upgrade rows, then the house texture pack, the upgrade records and the
 * backgrounds, then the house resource list of quads, pictures, shaders and particles, then the
 * day-complete and upgrade window descriptions, the texts and the fonts. Every window line goes
 * through Line, so any control whose full name is in options.missingControls is dropped from its
 * window. The upgrade text keys are built from the same options rows the tables receive, so the
 * texts follow the upgrade data.
 */
#include "tests/game/support/HouseFolder.h"

#include <algorithm>

#include "tests/game/support/FolderXml.h"
#include "tests/game/support/StoryFolder.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace Mirabon::Testing {

namespace {

// One description line unless the control is to be left out.
std::string Line(const HouseOptions& options, const std::string& fullName,
                 const std::string& text) {
    // Indent 4 puts the line inside the inner "window" element that both window builders open at
    // indent 2.
    return DescriptionLine(options.missingControls, fullName, text, 4);
}

// The text attribute is passed as given: the service label names day_complete/service_0, a key
// that Texts writes, while the other labels carry strings in single quotes with placeholders.
// Every label is 30 high and uses the common font.
std::string Label(const std::string& name, const std::string& text, float x, float y, float width) {
    return "<text_label name=\"" + name + "\" text=\"" + text +
           "\" font=\"common\" fader=\"text_fader\" position=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\" size=\"" + std::to_string(width) + " 30\"/>";
}

std::string Button(const std::string& name, float x, float y, const std::string& title) {
    // Every button is 90×36 and holds a centred title label of the same size, whose text is the
    // title in single quotes.
    return "<button name=\"" + name + "\" shader=\"menu/button\" position=\"" + std::to_string(x) +
           " " + std::to_string(y) + "\" size=\"90 36\"><text_label name=\"title\" text=\"'" +
           title +
           "'\" font=\"common\" size=\"90 36\" alignment_h=\"center\" alignment_v=\"center\" "
           "fader=\"text_fader\"/></button>";
}

std::string DayCompleteXml(const HouseOptions& options) {
    // Full names follow the nesting: the controls inside the inner window are w/window/…, while
    // the title sits directly under the outer window, as w/title.
    const std::string w = "window_day_complete";
    std::string xml = "<window name=\"" + w + "\" hide_action=\"keep\">\n";
    xml += "  <window name=\"window\" model=\"menu/panel\" fader=\"fader\">\n";
    xml += Line(options, w + "/window/food_sales",
                Label("food_sales", "'Sales %MONEY%'", 150, 430, 300));
    xml += Line(options, w + "/window/tips", Label("tips", "'Tips %MONEY%'", 150, 390, 300));
    xml += Line(options, w + "/window/total_sales",
                Label("total_sales", "'Total %MONEY%'", 150, 350, 300));
    xml += Line(options, w + "/window/smile",
                "<window name=\"smile\" model=\"day/smile\" fader=\"fader\"/>");
    xml += Line(options, w + "/window/service",
                Label("service", "day_complete/service_0", 150, 270, 400));
    xml += Line(options, w + "/window/customers_served",
                Label("customers_served", "'Served %SERVED% of %TOTAL%'", 150, 230, 400));
    // With x 355 and width 90, the Close button is centred at 400, the middle of the 800-wide
    // screen.
    xml += Line(options, w + "/window/button_0", Button("button_0", 355, 130, "Close"));
    xml += "  </window>\n";
    xml += Line(options, w + "/title", Label("title", "'Day %DAY%'", 300, 540, 200));
    return xml + "</window>\n";
}

std::string UpgradeXml(const HouseOptions& options) {
    const std::string w = "window_upgrade";
    std::string xml = "<window name=\"" + w + "\" hide_action=\"keep\">\n";
    xml += "  <window name=\"window\" model=\"menu/panel\" fader=\"fader\">\n";
    // The name text is one level deeper than the other controls, so its full name is
    // w/window/name/text.
    xml += "    <window name=\"name\" position=\"0 0\">\n";
    xml += Line(options, w + "/window/name/text", Label("text", "'?'", 150, 450, 300));
    xml += "    </window>\n";
    xml += Line(options, w + "/window/preview",
                "<window name=\"preview\" model=\"upgrade/preview\" fader=\"fader\"/>");
    xml += Line(options, w + "/window/description", Label("description", "'?'", 150, 410, 450));
    // The purchased and level labels share the position 300,330.
    xml += Line(options, w + "/window/purchased", Label("purchased", "'Purchased'", 300, 330, 300));
    // The level and cost texts come from the options, so a test can set what these labels show.
    xml += Line(options, w + "/window/level", Label("level", options.levelText, 300, 330, 300));
    xml += Line(options, w + "/window/cost", Label("cost", options.costText, 300, 290, 300));
    // The four buttons sit in a row at y 130: previous at 120, next at 220, Buy at 330 and Close
    // at 440.
    xml += Line(options, w + "/window/button_1", Button("button_1", 330, 130, "Buy"));
    xml += Line(options, w + "/window/button_previous", Button("button_previous", 120, 130, "<"));
    xml += Line(options, w + "/window/button_next", Button("button_next", 220, 130, ">"));
    xml += Line(options, w + "/window/button_0", Button("button_0", 440, 130, "Close"));
    xml += "  </window>\n";
    xml += Line(options, w + "/title", Label("title", "'Upgrades'", 300, 540, 200));
    return xml + "</window>\n";
}

std::string Texts(const HouseOptions& options) {
    std::string xml = "<texts>\n";
    for (const char* key :
         {"worker_hello_0", "worker_hello_1", "girl_hello", "meeting_worker_build_0",
          "meeting_worker_build_1", "meeting_girl_build", "girl_build", "girl_do_nothing",
          "worker_something_else", "girl_build_all_done", "worker_build_all_done",
          "girl_build_nothing", "worker_upgrade_list", "worker_build_no_money", "worker_build_done",
          "girl_build_done"}) {
        // Each build text reads "Say " plus its key, so a test can tell from the shown text which
        // key a screen picked.
        xml += TextElement(std::string("build/") + key, std::string("Say ") + key);
    }
    xml += TextElement("build/girl_my_money", "I have %MONEY%");
    xml += TextElement("build/worker_build_cost", " for %COST%");
    // Every house upgrade in the options gets one build text, named worker_build_ plus the
    // upgrade's name.
    for (const HouseUpgradeRow& upgrade : options.houseUpgrades) {
        xml += TextElement("build/worker_build_" + upgrade.name, "A " + upgrade.name);
    }
    for (const char* key : {"title", "game_design", "programming", "modeling_and_art", "sound"}) {
        xml += TextElement(std::string("credits/") + key, std::string("Credits ") + key);
    }
    for (const char* key :
         {"tarvel", "morisk", "dunalo_petar", "vorelli", "quenvic", "dunalo_ivor", "selbrand"}) {
        xml += TextElement(std::string("final/") + key, std::string("Name ") + key);
    }
    xml += TextElement("final/the_end", "The End");
    // This writes service_0 to service_3, covering the key that the day-complete service label
    // names.
    for (int grade = 0; grade < 4; ++grade) {
        xml += TextElement("day_complete/service_" + std::to_string(grade),
                           "Service " + std::to_string(grade));
    }
    // Every machine upgrade in the options gets a name text and a description text, keyed by its
    // name.
    for (const MachineUpgradeRow& upgrade : options.machineUpgrades) {
        xml += TextElement("upgrade/machine_" + upgrade.name + "_name", "The " + upgrade.name);
        xml += TextElement("upgrade/machine_" + upgrade.name + "_description",
                           "About the " + upgrade.name);
    }
    for (const char* key : {"buy", "can_buy", "low_qualification", "no_money"}) {
        xml += TextElement(std::string("upgrade/mechanic_") + key, std::string("Mechanic ") + key);
    }
    return xml + "</texts>\n";
}

void WriteHousePack(const CafeFolder& folder) {
    // One picture per page, each page its own colour: porch, roof, garden, sign.
    folder.WriteTexturePack(
        "house/textures", 64, 48, {{200, 120, 60}, {170, 40, 40}, {60, 160, 70}, {230, 210, 90}},
        {{"porch_pic", 0}, {"roof_pic", 1}, {"garden_pic", 2}, {"sign_pic", 3}});
    // The house upgrade records are encoded into one binary file; the picture names they use are
    // the pack's pages above.
    folder.WriteData("house/house_upgrades.hsu", Tools::EncodeHouseUpgrades(HouseRecords()));
    // The sky and walls models match the house/sky and house/walls quads of the resource list.
    // Among the pack entries, upgrade_unknown has no record in HouseRecords and one entry has no
    // name.
    folder.WriteDataText("house/background.xml",
                         "<background resources_prefix=\"house\">\n"
                         "  <model name=\"sky\"/>\n"
                         "  <model name=\"walls\"/>\n"
                         "  <texture_pack name=\"sign\"/>\n"
                         "  <texture_pack name=\"upgrade_porch\"/>\n"
                         "  <texture_pack name=\"porch_lamp_upgrade\"/>\n"
                         "  <texture_pack name=\"upgrade_roof\" additional=\"1\"/>\n"
                         "  <texture_pack name=\"upgrade_garden\"/>\n"
                         "  <texture_pack name=\"Upgrade_Pool\"/>\n"
                         "  <texture_pack/>\n"
                         "  <texture_pack name=\"upgrade_unknown\"/>\n"
                         "  <picture name=\"upgrade_porch\"/>\n"
                         "</background>\n");
    // The sky and hill models match the final/sky and final/hill quads of the resource list.
    folder.WriteDataText("final/background.xml",
                         "<background resources_prefix=\"final\">\n"
                         "  <model name=\"sky\"/>\n"
                         "  <model name=\"hill\" additional=\"1\"/>\n"
                         "</background>\n");
}

// A quad whose shader shows one of `frames` texture frames of an atlas.
void AddAtlasQuad(const CafeFolder& folder, ResourceList& list, const std::string& name,
                  const GuiRect& rect, const Rgb& colour, unsigned frames) {
    folder.AddQuad(list, "house", name, rect, colour);
    std::string leaf = name;
    // The slashes become underscores, so "ui/day/smile" is written as
    // house/models/ui_day_smile.srf, with the diffuse texture ui_day_smile.bmp.
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    Tools::ShaderFileStage stage;
    stage.kind = 1;
    stage.frameCount = frames;
    // The columns equal the frame count, so all frames lie in one row of the atlas.
    stage.columns = frames;
    stage.diffuseName = leaf + ".bmp";
    Tools::ShaderFile shader;
    shader.stages = {stage};
    folder.WriteData("house/models/" + leaf + ".srf", Tools::EncodeShaderFile(shader));
}

void AddBuildParticles(const CafeFolder& folder, ResourceList& list) {
    Tools::ParticleFile burst;
    burst.gravityOn = 0;
    burst.floorOn = 0;
    burst.cycleLength = 1.0f;
    // The burst has the same rate, size and speed at every key, so it stays constant over its
    // one-second cycle.
    burst.rateKeys.fill(60.0f);
    burst.sizeKeys.fill(8.0f);
    burst.speedKeys.fill(0.0f);
    burst.emitterKind = 1;
    AddParticles(folder, list, "house", "game_logic/house/build", burst);
    // The hint copies the burst and changes only the emitter kind.
    Tools::ParticleFile hint = burst;
    hint.emitterKind = 0;
    AddParticles(folder, list, "house", "ui/button_hint", hint);
}

void WriteHouseResources(const CafeFolder& folder, const HouseOptions& options) {
    ResourceList list;
    const auto quad = [&](const std::string& name, const GuiRect& rect, const Rgb& colour,
                          const QuadStyle& style = {}) {
        folder.AddQuad(list, "house", name, rect, colour, style);
    };
    quad("house/sky", {0, 0, 800, 600}, {120, 170, 220});
    quad("house/walls", {200, 60, 400, 300}, {220, 200, 170});
    quad("final/sky", {0, 0, 800, 600}, {20, 20, 50});
    quad("final/hill", {0, 0, 800, 160}, {30, 70, 40});
    // The celebration balloons: eight frames, so that they become opaque at frame 5.
    for (int i = 0; i < 4; ++i) {
        quad("game_logic/house/balloon_" + std::to_string(i), {0, 0, 30, 40},
             {static_cast<std::uint8_t>(200 - 40 * i), 80, static_cast<std::uint8_t>(60 + 50 * i)},
             QuadStyle{8, 10.0f, 4});
    }
    folder.WritePicture("house/pictures/balloon.bmp", 4, 4, {250, 90, 120});
    list.AddShader("game_logic/house/balloon", "pictures/balloon.bmp");
    AddBuildParticles(folder, list);
    quad("ui/characters/build_worker", {20, 0, 220, 330}, {255, 255, 255});
    quad("ui/characters/build_girl", {560, 0, 220, 330}, {255, 255, 255});
    // The balloons share the dark balloon colour; the right-hand ones end near x 725 (498+227,
    // 452+273), and the very big one at 727.
    quad("ui/characters/build_balloon_left_small", {80, 380, 227, 104}, kBalloonColour);
    quad("ui/characters/build_balloon_left_big", {80, 380, 273, 124}, kBalloonColour);
    quad("ui/characters/build_balloon_right_small", {498, 359, 227, 104}, kBalloonColour);
    quad("ui/characters/build_balloon_right_big", {452, 358, 273, 124}, kBalloonColour);
    quad("ui/characters/build_balloon_right_very_big", {404, 358, 323, 124}, kBalloonColour);
    quad("ui/hint_plate", {230, 0, 340, 38}, kBalloonColour);
    const std::vector<std::pair<std::string, Rgb>> portraits = {
        {"worker_hello", {90, 90, 200}}, {"worker_stand", {70, 70, 170}},
        {"worker_look", {50, 50, 140}},  {"worker_miss", {30, 30, 110}},
        {"girl_look", {210, 130, 170}},  {"girl_miss", {170, 90, 130}}};
    // Each portrait is a 4×4 picture with a shader under ui/characters of the same name.
    for (const auto& [name, colour] : portraits) {
        folder.WritePicture("house/pictures/" + name + ".bmp", 4, 4, colour);
        list.AddShader("ui/characters/" + name, "pictures/" + name + ".bmp");
    }
    // The smile: one texture animation of 49 faces.
    AddAtlasQuad(folder, list, "ui/day/smile", {560, 250, 60, 60}, {240, 220, 60}, 49);
    folder.WritePicture("house/pictures/button.bmp", 4, 4, {90, 90, 140});
    list.AddShader("ui/menu/button", "pictures/button.bmp");
    quad("ui/upgrade/preview", {150, 220, 120, 90}, {255, 255, 255});
    // This matches the Buy button of the upgrade window, at 330,130 and 90×36.
    quad("ui/button_hint_buy", {330, 130, 90, 36}, {0, 0, 0}, QuadStyle{2, 2.0f, 4});
    folder.WritePicture("house/pictures/opaque.bmp", 4, 4, {255, 255, 255});
    for (const MachineUpgradeRow& upgrade : options.machineUpgrades) {
        // The shade rises with the qualification: 0 gives 60 and 2 gives 120; qualifications 0 to
        // 6 stay within 60–240.
        const std::uint8_t shade = static_cast<std::uint8_t>(60 + 30 * upgrade.qualification);
        folder.WritePicture("house/pictures/preview_" + upgrade.name + ".bmp", 4, 4,
                            {shade, 140, 200});
        // An opacity picture, so that the preview blends when greyed.
        list.AddShader("ui/machines/preview_" + upgrade.name,
                       "pictures/preview_" + upgrade.name + ".bmp", "pictures/opaque.bmp");
    }
    // The list is written last, once every quad, shader and particle has been added.
    folder.WriteList("house/resources.xml", list);
}

}  // namespace

std::vector<Tools::HouseUpgradeRecord> HouseRecords() {
    // The picture names are pages of the house pack; upgrade_roof has two records, the second at
    // 0,0, and Upgrade_Pool keeps its capital letters.
    return {{"upgrade_porch", "porch_pic", 430.0f, 80.0f},
            {"porch_lamp_upgrade", "sign_pic", 520.0f, 150.0f},
            {"upgrade_roof", "roof_pic", 360.0f, 250.0f},
            {"upgrade_roof", "sign_pic", 0.0f, 0.0f},
            {"upgrade_garden", "garden_pic", 640.0f, 500.0f},
            {"sign", "sign_pic", 230.0f, 250.0f},
            {"Upgrade_Pool", "garden_pic", 640.0f, 40.0f}};
}

void WriteHouseFolder(const CafeFolder& folder, const HouseOptions& options) {
    // It starts from the small tables and replaces only the upgrade rows, so the game objects and
    // the Texts keys come from the same rows.
    CafeTables tables = CafeTables::Small();
    tables.machineUpgrades = options.machineUpgrades;
    tables.houseUpgrades = options.houseUpgrades;
    folder.WriteGameObjects(tables);
    WriteHousePack(folder);
    WriteHouseResources(folder, options);
    folder.WriteDataText("ui/windows/day_complete.xml", DayCompleteXml(options));
    folder.WriteDataText("ui/windows/upgrade.xml", UpgradeXml(options));
    folder.WriteDataText("ui/texts/default_texts.xml", Texts(options));
    // Every label and button above names the common font.
    folder.WriteFonts({{"common", "sans16", 16},
                       {"common_0", "sans24", 24},
                       {"common_1", "sans16", 16},
                       {"common_2", "sans16", 16},
                       {"tip", "sans24", 24}});
}

}  // namespace Mirabon::Testing
