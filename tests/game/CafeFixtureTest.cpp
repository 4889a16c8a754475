// The café fixture's own files read back through the engine: a flat picture
// lands at its rectangle with its colour, a resource list names it, and the
// game-object tables give well-formed files.

#include <gtest/gtest.h>

#include "engine/graphics/Model.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/Texture2D.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "guitools/GUIFontTool.h"
#include "tests/game/support/CafeFixture.h"

namespace Mirabon::Testing {
namespace {

using CafeFixtureTest = CafeFixture;

// AddQuad's rectangle is x, y, width, height: the test expects the box to run from (100,40) to
// (100+80, 40+160), that is (180,200). The last group's first and third values come back as the
// frame count 3 and the texture width 8.
TEST_F(CafeFixtureTest, AQuadFromTheListCoversItsRectangle) {
    ResourceList list;
    folder.AddQuad(list, "game_objects", "customers/models/00/customer", {100, 40, 80, 160},
                   {200, 90, 60}, {3, 10.0f, 8});
    folder.WriteList("game_objects\\customers_resources.xml", list);
    // The list was written without the "data" prefix, and it is loaded here with it.
    keeper->LoadResources("data\\game_objects\\customers_resources.xml", true);

    ASSERT_TRUE(keeper->HasModel("customers/models/00/customer"));
    QuenzaEngine::Model* model = keeper->GetModel("customers/models/00/customer");
    // The world box is read only after the model has been updated once.
    model->Update(false);
    const QuenzaEngine::BoundingVolume& box = model->GetBoundingVolume();
    EXPECT_FLOAT_EQ(box.worldMinimum.x, 100.0f);
    EXPECT_FLOAT_EQ(box.worldMinimum.y, 40.0f);
    EXPECT_FLOAT_EQ(box.worldMaximum.x, 180.0f);
    EXPECT_FLOAT_EQ(box.worldMaximum.y, 200.0f);
    EXPECT_EQ(model->GetAnimationControl().GetFrameCount(), 3u);
    const QuenzaEngine::Texture2D* texture = model->GetShaderUser()->GetShader()->GetTexture(0, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 8);
    // Loading must log no error at all.
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

// Each of the five game-object files must parse with exactly one top-level element of the expected
// name. The texture pack must be written beside them.
TEST_F(CafeFixtureTest, TheSmallCafeWritesFiveDocuments) {
    folder.WriteGameObjects(CafeTables::Small());
    const char* files[][2] = {{"data\\game_objects\\provisions.xml", "provisions"},
                              {"data\\game_objects\\room.xml", "room"},
                              {"data\\game_objects\\customers.xml", "customers"},
                              {"data\\game_objects\\character.xml", "character"},
                              {"data\\house\\upgrades.xml", "upgrades"}};
    for (const auto& file : files) {
        GameTools::XMLNode root;
        GameTools::XMLParser().ParseFile(&root, file[0]);
        ASSERT_EQ(root.children.size(), 1u) << file[0];
        EXPECT_EQ(root.children[0]->name, file[1]);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.DataPath("house/textures/texture_pack.tpf")));
}

// Fonts get indices in the order given. A name that was not built returns -1.
TEST_F(CafeFixtureTest, TheBuiltFontsAreListed) {
    folder.WriteFonts({{"tip", "sans24", 24}, {"common"}});
    GUITools::GUIFontTool* fonts = Tools().GetFontTool();
    EXPECT_EQ(fonts->GetFontIndex("tip"), 0);
    EXPECT_EQ(fonts->GetFontIndex("common"), 1);
    EXPECT_EQ(fonts->GetFontIndex("console"), -1);
}

}  // namespace
}  // namespace Mirabon::Testing
