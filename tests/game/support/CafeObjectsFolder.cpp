/*
 * Writes the café the objects' tests load: default tables and a layout, then three resource lists
 * below game_objects filled with flat placeholder quads, their shaders and pictures, plus texts
 * and fonts. Write starts with the folder's game-object files, and kLists holds the three list
 * paths handed to the loader. Models are placed by the layout's rectangles. AddAtlasQuad replaces
 * the plain shader that AddQuad leaves beside each model with a blended, optionally animated one.
 */
#include "tests/game/support/CafeObjectsFolder.h"

#include <algorithm>
#include <map>

#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace Mirabon::Testing {

namespace {

const std::map<std::string, Rgb> kIngredientColours = {
    {"waffle", {214, 170, 92}},         {"jelly", {60, 200, 80}},
    {"chocolate", {110, 62, 30}},       {"cherry", {210, 30, 45}},
    {"coffee_cup", {238, 238, 238}},    {"coffee", {90, 55, 30}},
    {"cream", {250, 236, 200}},         {"cracker_waffle", {214, 170, 92}},
    {"jelly_green", {60, 200, 80}},     {"cracker_chocolate", {110, 62, 30}},
    {"cracker_fancy", {236, 150, 190}}, {"jelly_red", {210, 30, 45}}};

Rgb IngredientColour(const std::string& name) {
    const auto found = kIngredientColours.find(name);
    // Any name missing from the map gets mid grey, 180, 180, 180.
    return found != kIngredientColours.end() ? found->second : Rgb{180, 180, 180};
}

std::string TwoDigits(std::size_t value) {
    // Zero-pads to two digits: 7 gives "07", 12 gives "12", and 100 stays "100".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The list's text with extra elements before its end.
std::string WithElements(const ResourceList& list, const std::string& elements) {
    std::string text = list.Text();
    // The elements go before the last closing tag. This builds elements ResourceList cannot, such
    // as a shader with animation attributes.
    text.insert(text.rfind("</resources>"), elements);
    return text;
}

std::string Leaf(std::string name) {
    // This matches the flattening AddQuad uses, so the shader file lands beside the model of the
    // same name.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace

// These paths carry backslashes and the "data" prefix, relative to the game folder, unlike the
// names the writers take.
const std::vector<std::string> CafeObjectsFolder::kLists = {
    "data\\game_objects\\provisions_resources.xml", "data\\game_objects\\room_resources.xml",
    "data\\game_objects\\customers_resources.xml"};

CafeTables CafeObjectsFolder::Tables() {
    CafeTables tables;
    tables.ingredients = {{"waffle", 2},     {"jelly", 3},  {"chocolate", 4}, {"cherry", 1},
                          {"coffee_cup", 1}, {"coffee", 2}, {"cream", 2}};
    tables.foods = {{"cake_13", "cake", 20, {{"waffle"}, {"jelly"}, {"chocolate"}}},
                    {"tart", "cake", 9, {{"waffle"}, {"cherry", false}}},
                    {"jelly_pair", "jelly", 7, {{"jelly"}, {"jelly"}}},
                    {"coffee_cup", "coffee", 1, {{"coffee_cup"}}, false},
                    {"coffee_black", "coffee", 8, {{"coffee_cup"}, {"coffee"}}},
                    {"coffee_cream", "coffee", 12, {{"coffee_cup"}, {"coffee"}, {"cream"}}}};
    tables.distributors = {{"waffle", "waffle"},
                           {"jelly", "jelly"},
                           {"chocolate", "chocolate"},
                           {"coffee_cup", "coffee_cup"},
                           {"cream", "cream"}};
    tables.machines = {{"dustbin", 6, {}, {}, {}},
                       {"coffee_black",
                        2,
                        false,
                        {{"coffee_cup", "coffee_black"}},
                        {{"coffee", "lower", 0, 5, 0.5f},
                         {"cake", "upper", 0, 3, 0.5f},
                         {"", "upper", 2, 4, 0.5f}}},
                       {"ice_cream", 3, false, {}, {}}};
    tables.customers = {{"walker", {{"cake"}, {"coffee"}}}, {"runner", {{"cake"}}}};
    tables.minMoodTime = 19.0f;
    tables.maxMoodTime = 19.0f;
    tables.qualificationTips = {0, 50};
    tables.machineUpgrades = {{"coffee_black", 0, 200}};
    tables.cafeClasses = {{1.0f, 1.0f}, {1.5f, 1.1f}};
    tables.houseUpgrades = {{"porch", 400, {"porch_left"}}};
    return tables;
}

CafeObjectsLayout CafeObjectsFolder::Layout() {
    CafeObjectsLayout layout;
    layout.distributors = {
        {"waffle", {20, 20, 110, 70}, {{0, {30, 40, 40, 10}}, {2, {80, 40, 40, 10}}}},
        {"jelly",
         {150, 20, 130, 70},
         {{0, {155, 40, 40, 10}}, {1, {195, 40, 40, 10}}, {2, {235, 40, 40, 10}}},
         true},
        {"chocolate", {300, 20, 100, 70}, {{0, {310, 40, 40, 10}}, {1, {350, 40, 40, 10}}}},
        {"coffee_cup", {420, 20, 60, 70}, {{0, {430, 40, 40, 10}}}},
        {"cream", {500, 20, 60, 70}, {{0, {510, 40, 40, 10}}}}};
    layout.machines = {{"coffee_black",
                        {590, 20, 90, 130},
                        {{"input", {600, 60, 40, 20}}, {"output", {630, 100, 40, 20}}}},
                       {"ice_cream",
                        {700, 20, 90, 130},
                        {{"input", {710, 60, 40, 20}}, {"output", {740, 100, 40, 20}}}},
                       {"dustbin", {710, 200, 70, 60}, {}, 1, true, false}};
    // Two customer places; WriteCustomers numbers their models 00 and 01 in this order.
    layout.customers = {{110, 250, 80, 160}, {410, 250, 80, 160}};
    return layout;
}

void CafeObjectsFolder::Write(const CafeTables& tables, const CafeObjectsLayout& layout) const {
    // The game-object files come first; the writers after it add their lists, pictures and models
    // beside them in game_objects.
    folder.WriteGameObjects(tables);
    WriteProvisions(tables);
    WriteRoom(tables, layout);
    WriteCustomers(tables, layout);
    WriteTexts();
    // The "tip" and "common" fonts come from the built sans24 and sans16; this throws unless the
    // font folder was given at compile time.
    folder.WriteFonts({{"tip", "sans24", 24}, {"common", "sans16", 16}});
}

void CafeObjectsFolder::AddAtlasQuad(ResourceList& list, const std::string& listFolder,
                                     const std::string& name, const GuiRect& rect,
                                     const Rgb& colour, unsigned frames,
                                     const QuadStyle& style) const {
    // AddQuad also writes a plain shader beside the model. The one written below replaces it, so
    // this order must stay.
    folder.AddQuad(list, listFolder, name, rect, colour, style);
    Tools::ShaderFileStage stage;
    // With frames above zero the stage is an animated net of that many columns in one row, so 4
    // frames give 4 columns and 4 frames. Zero gives a still stage of one frame.
    stage.kind = frames > 0 ? 1 : 0;
    stage.frameCount = std::max(frames, 1u);
    stage.columns = std::max(frames, 1u);
    stage.rows = 1;
    stage.diffuseName = Leaf(name) + ".bmp";
    // Every atlas shares one white alpha picture in models, which is rewritten with the same
    // content on each call.
    stage.alphaName = "opaque.bmp";
    Tools::ShaderFile shader;
    shader.flags = 1;
    shader.sourceBlend = 4;
    shader.destinationBlend = 5;
    shader.stages = {stage};
    folder.WriteData(listFolder + "/models/" + Leaf(name) + ".srf",
                     Tools::EncodeShaderFile(shader));
    folder.WritePicture(listFolder + "/models/opaque.bmp", 4, 4, {255, 255, 255});
}

void CafeObjectsFolder::AddBlendedQuad(ResourceList& list, const std::string& listFolder,
                                       const std::string& name, const GuiRect& rect,
                                       const Rgb& colour, const QuadStyle& style) const {
    // Zero frames gives the blended shader without animation.
    AddAtlasQuad(list, listFolder, name, rect, colour, 0, style);
}

void CafeObjectsFolder::WriteProvisions(const CafeTables& tables) const {
    ResourceList list;
    const std::string at = "game_objects";
    for (const IngredientRow& ingredient : tables.ingredients) {
        const std::string name = ingredient.name;
        // Each ingredient gets a blended model, a picture in its colour and two shaders; the
        // selection shader uses the shared white highlight picture.
        AddBlendedQuad(list, at, "provisions/ingredients/models/" + name, {0, 0, 40, 10},
                       IngredientColour(name));
        folder.WritePicture(at + "/pictures/" + name + ".bmp", 4, 4, IngredientColour(name));
        list.AddShader("provisions/ingredients/shaders/" + name, "pictures\\" + name + ".bmp",
                       "pictures\\opaque.bmp");
        list.AddShader("provisions/ingredients/shaders/" + name + "_selection",
                       "pictures\\highlight.bmp", "pictures\\opaque.bmp");
    }
    folder.WritePicture(at + "/pictures/highlight.bmp", 4, 4, {255, 255, 255});
    folder.WritePicture(at + "/pictures/opaque.bmp", 4, 4, {255, 255, 255});
    // The longest ingredient list in each food group decides how many stacking places that group
    // gets.
    std::map<std::string, std::size_t> longest;
    for (const FoodRow& food : tables.foods) {
        longest[food.group] = std::max(longest[food.group], food.ingredients.size());
    }
    for (const auto& [group, length] : longest) {
        // The tests stack at most four ingredients.
        for (std::size_t p = 0; p < std::min<std::size_t>(length, 4); ++p) {
            // Place p sits at y 10p, height 10, so the places stack. The default tables give
            // cake_0 to cake_2, coffee_0 to coffee_2 and jelly_0 to jelly_1, in the map's
            // alphabetical order.
            folder.AddQuad(list, at, "provisions/food/" + group + "_" + std::to_string(p),
                           {0, 10.0f * static_cast<float>(p), 40, 10}, {0, 0, 0});
        }
    }
    // Four frames, matched by done.bmp's 16 x 4 texels (four columns of 4 x 4) and by the net_size
    // "4 1" of the hand-written shader.
    AddAtlasQuad(list, at, "provisions/food/done/model", {0, 0, 16, 16}, {30, 160, 40}, 4);
    folder.WritePicture(at + "/pictures/done.bmp", 16, 4, {30, 160, 40});
    const std::string done =
        "  <shader name=\"provisions/food/done/shader\" diffuse_file_name=\"pictures\\done.bmp\" "
        "opacity_file_name=\"pictures\\opaque.bmp\" animation_type=\"net\" net_size=\"4 1\" "
        "frame_count=\"4\" animation_speed=\"8\"/>\n";
    // The list is written through WithElements rather than WriteList so the hand-written done
    // shader is included.
    folder.WriteDataText(at + "/provisions_resources.xml", WithElements(list, done));
}

void CafeObjectsFolder::WriteRoom(const CafeTables& tables, const CafeObjectsLayout& layout) const {
    (void)tables;
    ResourceList list;
    const std::string at = "game_objects";
    for (const DistributorLayout& stand : layout.distributors) {
        const std::string prefix = "room/distributors/" + stand.name + "/";
        // Each stand's lower layer is a 2-frame atlas over the whole stand. Its slots become black
        // input_<index> quads, and a selection quad is added only when the layout asks.
        AddAtlasQuad(list, at, prefix + "lower", stand.layer, {150, 120, 90}, 2);
        for (const auto& [index, rect] : stand.slots) {
            folder.AddQuad(list, at, prefix + "input_" + std::to_string(index), rect, {0, 0, 0});
        }
        if (stand.selectionArea) {
            folder.AddQuad(list, at, prefix + "selection", stand.layer, {0, 0, 0});
        }
    }
    for (const MachineLayout& machine : layout.machines) {
        const std::string prefix = "room/automatic_machines/" + machine.name + "/";
        if (machine.lower) {
            AddAtlasQuad(list, at, prefix + "lower", machine.layer, {120, 130, 160},
                         machine.frames);
        }
        if (machine.upper) {
            // The upper layer is the machine's top 30 units: coffee_black at y 20 with height 130
            // gives y 120 to 150.
            const GuiRect top{machine.layer.x, machine.layer.y + machine.layer.height - 30,
                              machine.layer.width, 30};
            AddAtlasQuad(list, at, prefix + "upper", top, {90, 100, 140}, machine.frames);
        }
        // Every machine gets a selection quad over its whole area and one quad per named point,
        // whatever its lower and upper flags.
        folder.AddQuad(list, at, prefix + "selection", machine.layer, {0, 0, 0});
        for (const auto& [word, rect] : machine.points) {
            folder.AddQuad(list, at, prefix + word, rect, {0, 0, 0});
        }
    }
    folder.WriteList(at + "/room_resources.xml", list);
}

void CafeObjectsFolder::WriteCustomers(const CafeTables& tables,
                                       const CafeObjectsLayout& layout) const {
    ResourceList list;
    const std::string at = "game_objects";
    for (std::size_t i = 0; i < layout.customers.size(); ++i) {
        const GuiRect& place = layout.customers[i];
        const std::string prefix = "customers/models/" + TwoDigits(i) + "/";
        // The style is a 51-frame morph at 30 frames per second over the customer's place.
        AddBlendedQuad(list, at, prefix + "customer", place, {200, 200, 200}, {51, 30.0f});
        folder.AddQuad(list, at, prefix + "selection", place, {0, 0, 0});
        // A 4 x 4 balloon anchor offset from the place: the first customer, at 110, 250, gives
        // 200, 350.
        folder.AddQuad(list, at, prefix + "balloon", {place.x + 90, place.y + 100, 4, 4},
                       {0, 0, 0});
    }
    AddBlendedQuad(list, at, "customers/balloon/model", {0, 0, 170, 110}, {250, 250, 245});
    // "cake" always comes first, then each other food group once, in food order: the default
    // tables give cake, jelly, coffee.
    std::vector<std::string> groups = {"cake"};
    for (const FoodRow& food : tables.foods) {
        if (std::find(groups.begin(), groups.end(), food.group) == groups.end()) {
            groups.push_back(food.group);
        }
    }
    // Three balloon places, each with one quad per group at x 10, 60 and 110.
    for (std::size_t place = 0; place < 3; ++place) {
        for (const std::string& group : groups) {
            folder.AddQuad(list, at, "customers/balloon/place_" + TwoDigits(place) + "/" + group,
                           {10.0f + 50.0f * static_cast<float>(place), 40, 40, 10}, {0, 0, 0});
        }
    }
    AddAtlasQuad(list, at, "customers/balloon/smile", {130, 75, 30, 30}, {250, 210, 40}, 49);
    // A 3-frame atlas whose model morphs through layout.ringFrames frames at speed 0.
    AddAtlasQuad(list, at, "customers/balloon/smile_progress", {124, 68, 42, 5}, {40, 170, 230}, 3,
                 {layout.ringFrames, 0.0f});
    for (const CustomerRow& kind : tables.customers) {
        folder.WritePicture(at + "/pictures/" + kind.name + ".bmp", 4, 4, {190, 120, 160});
        // Each customer kind's shader uses the opaque picture that WriteProvisions writes into the
        // same pictures folder.
        list.AddShader("customers/shaders/" + kind.name, "pictures\\" + kind.name + ".bmp",
                       "pictures\\opaque.bmp");
    }
    // Each effect gets a particle file with a shader and picture beside it, and is listed under
    // "ui/" with a backslashed path.
    for (const std::string effect : {"customer_good", "customer_bad"}) {
        Tools::ParticleFile particles;
        particles.emitterKind = 1;
        particles.gravityOn = 0;
        particles.sizeKeys = {6, 6, 6, 6, 6, 6};
        folder.WriteData(at + "/effects/" + effect + ".psf", Tools::EncodeParticleFile(particles));
        Tools::ShaderFileStage stage;
        stage.diffuseName = effect + ".bmp";
        Tools::ShaderFile shader;
        shader.stages = {stage};
        folder.WriteData(at + "/effects/" + effect + ".srf", Tools::EncodeShaderFile(shader));
        folder.WritePicture(at + "/effects/" + effect + ".bmp", 4, 4, {255, 220, 60});
        list.AddParticles("ui/" + effect, "effects\\" + effect + ".psf");
    }
    folder.WriteList(at + "/customers_resources.xml", list);
}

void CafeObjectsFolder::WriteTexts() const {
    // The service, tip and plus_money texts in English, with %money% and %MONEY% kept in the text
    // as written.
    folder.WriteDataText("ui/texts/texts.xml",
                         "<texts><game_logic>"
                         "<service_0><en text=\"Thank you!\"/></service_0>"
                         "<service_1><en text=\"Not bad\"/></service_1>"
                         "<service_2><en text=\"Too slow\"/></service_2>"
                         "<service_3><en text=\"Goodbye!\"/></service_3>"
                         "<tip><en text=\"Tip: %money%\"/></tip>"
                         "<plus_money><en text=\"+%MONEY%\"/></plus_money>"
                         "</game_logic></texts>");
    // The default texts file holds an empty list.
    folder.WriteDataText("ui/texts/default_texts.xml", "<texts/>");
}

}  // namespace Mirabon::Testing
