// The model manager: the fallback box, ownership of registered and
// unregistered models, the per-frame pass with its statistics, and the
// depth orders of the two render lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Error.h"
#include "engine/graphics/ModelManager.h"
#include "tests/engine/graphics/ModelTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class ModelManagerTest : public ModelFixture {
protected:
    // The manager is made after the base fixture's services and destroyed before them in
    // DestroyServices.
    void SetUp() override {
        ModelFixture::SetUp();
        manager = std::make_unique<ModelManager>();
    }
    void DestroyServices() override {
        manager.reset();
        ModelFixture::DestroyServices();
    }

    // A registered list model of `triangles` triangles whose owner sets its depth.
    Model* Fixed(std::uint32_t sortBit, std::uint32_t triangles, float depth) {
        // Registered with the manager. The triangle count is used to name the model in
        // DrawnTriangles. All indices are zero, so only the count matters. ModelFixedDepth keeps
        // the depth set here, and the model sits at z = -5 with a unit box.
        Model* model = manager->CreateModel(
            ModelStatic | ModelTriangleList | ModelVisible | ModelFixedDepth | sortBit, 3,
            triangles * 3, 1, nullptr, nullptr, false);
        std::vector<std::uint32_t> zeros(triangles * 3, 0);
        model->GetIndexBuffer().SetIndices(0, triangles * 3, zeros.data());
        model->SetDepth(depth);
        model->SetWorldMatrix(Placed(0, 0, -5));
        model->GetBoundingVolume().SetBox(Vector3(-1), Vector3(1));
        model->GetBoundingVolume().SetTransform(model->GetWorldMatrix());
        return model;
    }
    // A registered hidden morph model of two frames, one triangle.
    Model* Animated() {
        // Without ModelVisible among its flags the morph model stays hidden. Both frames share one
        // box around z = -5.
        Tools::ModelFile file;
        file.flags = Tools::kModelMorph | ModelTriangleList;
        file.frameCount = 2;
        file.speed = 4.0f;
        Tools::ModelFileVertex vertex;
        file.vertices.assign(6, vertex);
        file.indices = {0, 1, 2};
        file.boxes = {{{-1, -1, -6}, {1, 1, -4}}, {{-1, -1, -6}, {1, 1, -4}}};
        Install("morph.mdl", file);
        // LoadModel's result is not registered, so it is held here and freed on return. CloneModel
        // makes the registered copy the tests use.
        std::unique_ptr<Model> loaded(manager->LoadModel("morph.mdl", nullptr, 0, false));
        return manager->CloneModel(*loaded, nullptr, 0);
    }
    // The models drawn in the last pass, by their triangle counts.
    std::vector<int> DrawnTriangles() const {
        // Draw records appear in the order the renderer received them, which is the draw order the
        // sorting tests check.
        std::vector<int> drawn;
        for (const DrawRecord& d : renderer->draws) {
            drawn.push_back(d.primitives);
        }
        return drawn;
    }

    std::unique_ptr<ModelManager> manager;
};

TEST_F(ModelManagerTest, UnreadableFileGivesABoxOfTheName) {
    // A file that cannot be read still yields a model: a box from -1 to 1 named after the file.
    // Its 12 triangles are two per face. The requested descending sort replaces the fallback's
    // ascending one.
    Model* model = manager->LoadModel("props\\lost.mdl", nullptr, ModelSortDescending, false);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "props\\lost.mdl");
    EXPECT_EQ(model->GetFlags(), (0x422C9u & ~ModelSortAscending) | ModelSortDescending);
    EXPECT_EQ(model->GetBoundingVolume().localMinimum, Vector3(-1, -1, -1));
    EXPECT_EQ(model->GetBoundingVolume().localMaximum, Vector3(1, 1, 1));
    EXPECT_EQ(model->GetPrimitiveCount(), 12u);
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("lost.mdl"), std::string::npos);

    // A damaged file gives the same box.
    Install("bad.mdl", Tools::ModelFile{});
    // An encoded empty model plus one padding byte fails the exact-length check, so it takes the
    // same fallback.
    std::vector<std::uint8_t> bytes = Tools::EncodeModelFile(Tools::ModelFile{});
    bytes.push_back(0);
    WriteNative(temp.Native("data/bad.mdl"), bytes);
    std::unique_ptr<Model> damaged(manager->LoadModel("bad.mdl", nullptr, 0, false));
    EXPECT_EQ(damaged->GetName(), "bad.mdl");
    EXPECT_EQ(damaged->GetFlags(), 0x422C9u);

    // Not registered: removing leaves it to its owner.
    manager->RemoveModel(model);
    manager->RemoveModel(nullptr);
    EXPECT_EQ(model->GetName(), "props\\lost.mdl");
    EXPECT_EQ(manager->GetModels().GetLiveCount(), 0);
    delete model;
}

TEST_F(ModelManagerTest, FactoriesRegisterOnlyCreatedAndClonedModels) {
    std::unique_ptr<Model> box(manager->MakeBox(Vector3(0), Vector3(1), nullptr, nullptr, 0));
    std::unique_ptr<Model> copy(manager->CopyModel(*box, nullptr, 0));
    Model* created = manager->CreateModel(0, 4, 6, 1, nullptr, nullptr, false);
    Model* clone = manager->CloneModel(*box, nullptr, 0);
    // MakeBox and CopyModel return unregistered models, while CreateModel and CloneModel register
    // theirs, so the live count is 2. A CreateModel call that throws registers nothing.
    EXPECT_EQ(manager->GetModels().GetLiveCount(), 2);
    EXPECT_EQ(clone->GetName(), "box");
    EXPECT_EQ(created->GetName(), "self_made");
    EXPECT_THROW(manager->CreateModel(ModelMorph, 4, 6, 2, nullptr, nullptr, false), Error);
    EXPECT_EQ(manager->GetModels().GetLiveCount(), 2);
    manager->RemoveModel(created);
    EXPECT_EQ(manager->GetModels().GetLiveCount(), 1);
    // Three models remain: box, copy and clone. The removed created model no longer counts among
    // the shader users.
    EXPECT_EQ(shaders->GetShaderUserCount(), 3);
}

TEST_F(ModelManagerTest, PassCountsAndDrawsVisibleModelsInOneScene) {
    Model* seen = manager->CloneModel(
        *std::unique_ptr<Model>(manager->MakeBox(Vector3(-1), Vector3(1), nullptr, nullptr, 0)),
        nullptr, 0);
    seen->SetWorldMatrix(Placed(0, 0, -5));
    seen->GetBoundingVolume().SetTransform(seen->GetWorldMatrix());
    Model* behind = manager->CloneModel(*seen, nullptr, 0);
    behind->SetWorldMatrix(Placed(0, 0, 50));
    behind->GetBoundingVolume().SetTransform(behind->GetWorldMatrix());
    Model* hidden = Animated();
    hidden->GetAnimationControl().Play();

    renderer->events.clear();
    NextFrame();
    manager->Render();
    // The two box clones count as visible, 24 triangles in all, but only the one at z = -5 is
    // drawn. The hidden morph model is not counted, yet it still advances its animation. All
    // drawing happens between a single begin and end.
    EXPECT_EQ(manager->GetVisibleModels(), 2);
    EXPECT_EQ(manager->GetDrawnModels(), 1);
    EXPECT_EQ(manager->GetPrimitiveTotal(), 24);
    EXPECT_EQ(manager->GetPrimitivesDrawn(), 12);
    EXPECT_EQ(DrawnTriangles(), std::vector<int>{12});
    EXPECT_EQ(renderer->events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_GT(hidden->GetAnimationControl().GetPosition(), 0.0f) << "hidden models animate";
    manager->Present();
    EXPECT_EQ(renderer->events.back(), "swap");
}

TEST_F(ModelManagerTest, DeviceNotReadyStopsThePass) {
    Model* model = Animated();
    model->SetFlags(ModelVisible);
    model->GetAnimationControl().Play();
    NextFrame();
    manager->Render();
    EXPECT_EQ(manager->GetDrawnModels(), 1);
    EXPECT_GT(model->GetAnimationControl().GetPosition(), 0.0f);

    // With the device not ready, the whole pass is skipped: the counters read zero, nothing
    // reaches the renderer, and animation stops advancing.
    renderer->SetDeviceReady(false);
    renderer->events.clear();
    renderer->draws.clear();
    const float position = model->GetAnimationControl().GetPosition();
    NextFrame();
    manager->Render();
    manager->Present();
    EXPECT_EQ(manager->GetVisibleModels(), 0);
    EXPECT_EQ(manager->GetDrawnModels(), 0);
    EXPECT_EQ(manager->GetPrimitiveTotal(), 0);
    EXPECT_EQ(manager->GetPrimitivesDrawn(), 0);
    EXPECT_TRUE(renderer->events.empty());
    EXPECT_TRUE(renderer->draws.empty());
    EXPECT_EQ(model->GetAnimationControl().GetPosition(), position);
}

TEST_F(ModelManagerTest, ListsAreDrawnInDepthOrder) {
    // Triangle counts name the models. First list ascending, then the
    // second descending; equal keys: the later made first in the second.
    Fixed(ModelSortAscending, 1, 3.0f);
    Fixed(ModelSortAscending, 2, 1.0f);
    Model* biased = Fixed(ModelSortAscending, 3, 0.0f);
    biased->SetDepthBias(2.0f);
    Fixed(ModelSortDescending, 4, 1.0f);
    Fixed(ModelSortDescending, 5, 5.0f);
    Fixed(ModelSortDescending, 6, 2.0f);
    Fixed(ModelSortDescending, 7, 2.0000005f);
    manager->Render();
    // First list ascending: depths 1, 0 + 2 bias, 3 give 2, 3, 1. Second list descending: 5, then
    // 2.0000005 and 2, which fall within the tolerance so the later-made 7 goes first, then 1.
    EXPECT_EQ(DrawnTriangles(), (std::vector<int>{2, 3, 1, 5, 7, 6, 4}));
}

// Models at one depth are drawn in the order they were made, wherever the
// allocator put them: freed models leave holes that later ones fill, so
// their addresses no longer follow the order of making.
TEST_F(ModelManagerTest, EqualDepthsFollowTheOrderOfMakingNotTheAddresses) {
    for (const std::uint32_t sortBit : {ModelSortAscending, ModelSortDescending}) {
        SCOPED_TRACE(sortBit == ModelSortAscending ? "first list" : "second list");
        std::vector<Model*> gone;
        for (int i = 0; i < 6; ++i) {
            // These six are removed below, leaving holes that the models made later can fill.
            gone.push_back(Fixed(sortBit, 20, 1.0f));
        }
        std::vector<Model*> kept = {Fixed(sortBit, 1, 1.0f)};
        for (Model* model : gone) {
            manager->RemoveModel(model);
        }
        for (std::uint32_t triangles = 2; triangles <= 5; ++triangles) {
            kept.push_back(Fixed(sortBit, triangles, 1.0f));
        }
        renderer->draws.clear();
        manager->Render();
        std::vector<int> expected = {1, 2, 3, 4, 5};
        // The expected order is by making. Descending order reverses it, so the earliest made is
        // drawn last.
        if (sortBit == ModelSortDescending) {
            // Back to front: of equal depths the earliest made ends on top.
            std::reverse(expected.begin(), expected.end());
        }
        EXPECT_EQ(DrawnTriangles(), expected);
        for (Model* model : kept) {
            manager->RemoveModel(model);
        }
    }
}

TEST_F(ModelManagerTest, OrdersBreakTiesByTheOrderOfMaking) {
    Model* early = Fixed(0, 1, 1.0f);
    Model* late = Fixed(0, 1, 1.0f);
    EXPECT_LT(early->GetCreationOrder(), late->GetCreationOrder());
    // Both comparisons are strict: a model never orders before itself, and of equal depths the
    // earlier made comes first ascending and last descending.
    EXPECT_TRUE(ModelManager::CompareAscending(early, late));
    EXPECT_FALSE(ModelManager::CompareAscending(late, early));
    EXPECT_TRUE(ModelManager::CompareDescending(late, early));
    EXPECT_FALSE(ModelManager::CompareDescending(early, late));
    EXPECT_FALSE(ModelManager::CompareAscending(early, early));
    EXPECT_FALSE(ModelManager::CompareDescending(early, early));

    // Beyond the tolerance the keys decide, against the order of making.
    late->SetDepth(0.5f);
    EXPECT_TRUE(ModelManager::CompareAscending(late, early));
    EXPECT_TRUE(ModelManager::CompareDescending(early, late));
    late->SetDepth(1.0f);
    // An effective depth of 1 - 0.6 = 0.4 is beyond the tolerance, so the depth bias alone puts
    // late before early.
    late->SetDepthBias(-0.6f);
    EXPECT_TRUE(ModelManager::CompareAscending(late, early));

    // A copy is made after its source.
    std::unique_ptr<Model> copy(manager->CopyModel(*early, nullptr, 0));
    // A copy takes a new creation number, later than any model made before it.
    EXPECT_GT(copy->GetCreationOrder(), late->GetCreationOrder());
}

}  // namespace
}  // namespace QuenzaEngine
