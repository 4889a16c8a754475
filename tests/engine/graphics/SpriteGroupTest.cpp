// Sprite groups: the slot pool and its free stack, camera-facing quads with
// rotation and tint, depth order, copies, and the manager's table and draw.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/render/Camera.h"
#include "tests/engine/graphics/ModelTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Each test gets a model manager, a sprite group manager and an orthographic camera at z -10
// looking along +z with x right and y up, so sprite corners land in world x and y unchanged.
class SpriteGroupTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        models.Emplace();
        groups = std::make_unique<SpriteGroupManager>();
        camera = std::make_unique<Camera>(ProjectionOrthographic);
        camera->rightAxis = Vector3(1, 0, 0);
        camera->upAxis = Vector3(0, 1, 0);
        camera->forwardAxis = Vector3(0, 0, 1);
        camera->position = Vector3(0, 0, -10);
    }
    // The group manager goes before the model manager: each registered group has a model that the
    // model manager counts, as the live-count checks below show.
    void DestroyServices() override {
        groups.reset();
        models.Reset();
        ModelFixture::DestroyServices();
    }

    // A registered group seen by the test camera.
    SpriteGroup* Group(std::uint32_t capacity) {
        // Registers the group with the manager, unlike MakeSpriteGroup, which hands back a group
        // the manager neither counts nor updates.
        return groups->CreateSpriteGroup(capacity, nullptr, camera.get(), false);
    }
    // Reads the vertex buffer as an array of ColoredVertex; each slot owns four consecutive
    // vertices, so slot k starts at index 4 * k.
    static const ColoredVertex& VertexOf(const SpriteGroup& group, std::uint32_t index) {
        return static_cast<const ColoredVertex*>(
            group.GetModel()->GetVertexBuffer().GetData())[index];
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    ScopedService<ModelManager> models;
    std::unique_ptr<SpriteGroupManager> groups;
    std::unique_ptr<Camera> camera;
};

// The free stack starts with the highest slot on top, so a group of three hands out 2, 1, 0; a
// removed slot goes back on top and is the next one handed out.
TEST_F(SpriteGroupTest, SlotsComeFromTheTopOfTheFreeStack) {
    SpriteGroup* group = Group(3);
    const Color white(1, 1);
    EXPECT_EQ(group->AddSprite(Vector3(1, 2, 3), 2.0f, white), 2u);
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), 1u);
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), 0u);
    const Sprite& first = group->GetSprite(2);
    EXPECT_FALSE(first.free);
    EXPECT_EQ(first.size, 2.0f);
    EXPECT_EQ(first.rotation, 0.0f);
    ExpectNear(first.position, Vector3(1, 2, 3));

    group->RemoveSprite(1);
    EXPECT_TRUE(group->GetSprite(1).free);
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), 1u);
}

// A full group returns InvalidSprite and leaves live slots untouched; removing a free slot again
// or an index past the capacity (7) does not push a second entry, so slot 1 can be handed out only
// once.
TEST_F(SpriteGroupTest, FullGroupAndRepeatedRemovalsHandOutNoLiveSlot) {
    SpriteGroup* group = Group(2);
    const Color white(1, 1);
    group->AddSprite(Vector3(), 1.0f, white);
    group->AddSprite(Vector3(), 1.0f, white);
    group->GetSprite(0).position = Vector3(5, 5, 5);
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), InvalidSprite);
    ExpectNear(group->GetSprite(0).position, Vector3(5, 5, 5));

    group->RemoveSprite(1);
    group->RemoveSprite(1);
    group->RemoveSprite(7);
    EXPECT_EQ(group->GetFreeSlots(), std::deque<unsigned>{1});
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), 1u);
    EXPECT_EQ(group->AddSprite(Vector3(), 1.0f, white), InvalidSprite);

    // A group of capacity 0 has no slot to give, and Update leaves it with no indices.
    SpriteGroup* none = Group(0);
    EXPECT_EQ(none->AddSprite(Vector3(), 1.0f, white), InvalidSprite);
    none->Update();
    EXPECT_EQ(none->GetModel()->GetIndexBuffer().GetIndexCount(), 0u);
}

// With two slots the model holds 8 vertices and 12 indices; slot k draws two triangles from base 4
// * k as {0, 1, 2, 2, 1, 3}, and its corners carry texture coordinates (0, 0), (0, 1), (1, 0), (1,
// 1).
TEST_F(SpriteGroupTest, ModelHasTwoTrianglesAndCornerCoordinatesPerSlot) {
    SpriteGroup* group = Group(2);
    const Model& model = *group->GetModel();
    EXPECT_EQ(model.GetFlags(), 0x2C84A9u);
    EXPECT_EQ(model.GetVertexBuffer().GetVertexCount(), 8u);
    ASSERT_EQ(model.GetIndexBuffer().GetCapacity(), 12u);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < 12; ++i) {
        // The index buffer may store 16- or 32-bit indices, so the read follows its index size.
        indices.push_back(
            model.GetIndexBuffer().GetIndexSize() == 2
                ? static_cast<const std::uint16_t*>(model.GetIndexBuffer().GetData())[i]
                : static_cast<const std::uint32_t*>(model.GetIndexBuffer().GetData())[i]);
    }
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(VertexOf(*group, i).u, uv[i % 4][0]) << i;
        EXPECT_EQ(VertexOf(*group, i).v, uv[i % 4][1]) << i;
    }
}

// A sprite of size 1 at the origin has corners at ±1. At π/2 the corners turn counterclockwise
// about the forward axis: (-1, -1) goes to (1, -1).
TEST_F(SpriteGroupTest, CornersFaceTheCameraAndTurnAboutItsForwardAxis) {
    struct Case {
        float rotation;
        Vector3 corners[4];
    };
    const Vector3 upright[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
    const Case cases[] = {
        {0.0f, {upright[0], upright[1], upright[2], upright[3]}},
        {0.00005f, {upright[0], upright[1], upright[2], upright[3]}},
        {static_cast<float>(M_PI / 2), {{1, -1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        SpriteGroup* group = Group(1);
        group->AddSprite(Vector3(), 1.0f, Color(1, 1));
        group->GetSprite(0).rotation = c.rotation;
        group->Update();
        for (std::uint32_t i = 0; i < 4; ++i) {
            ExpectNear(VertexOf(*group, i).position, c.corners[i]);
        }
        EXPECT_EQ(VertexOf(*group, 1).v, 1.0f);
        EXPECT_EQ(group->GetModel()->GetIndexBuffer().GetIndexCount(), 6u);
    }
}

// The vertex colour is the sprite colour times the group colour, channel by channel: (1, 0.5, 0.5,
// 1) times (1, 1, 1, 0.5) gives (1, 0.5, 0.5, 0.5) on each of the four corners.
TEST_F(SpriteGroupTest, ColourIsTintedByTheGroupColour) {
    SpriteGroup* group = Group(1);
    group->colour = Color(1, 1, 1, 0.5f);
    group->AddSprite(Vector3(), 1.0f, Color(1, 0.5f, 0.5f, 1));
    group->Update();
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(VertexOf(*group, i).color, 0x80FF8080u);
    }
}

// The first sprite takes slot 2 and the second slot 1, so the two removals below leave no live
// sprite; the centre then falls back to zero and no indices are drawn.
TEST_F(SpriteGroupTest, CentreIsTheMeanOfTheDrawnSpritesAndZeroWithNone) {
    SpriteGroup* group = Group(3);
    group->AddSprite(Vector3(0, 0, 0), 1.0f, Color(1, 1));
    std::uint32_t second = group->AddSprite(Vector3(2, 4, 6), 1.0f, Color(1, 1));
    group->Update();
    ExpectNear(group->GetCentre(), Vector3(1, 2, 3));
    EXPECT_EQ(group->GetModel()->GetIndexBuffer().GetIndexCount(), 12u);

    group->RemoveSprite(second);
    group->RemoveSprite(2);
    group->Update();
    ExpectNear(group->GetCentre(), Vector3(0, 0, 0));
    EXPECT_EQ(group->GetModel()->GetIndexBuffer().GetIndexCount(), 0u);
}

// Depth is the sprite's z minus the camera's z, negated: z 5 gives -(5 + 10) = -15. The quads are
// then written in descending depth, -10, -12, -15, which is z 0, 2, 5.
TEST_F(SpriteGroupTest, SortedSpritesGoFarToNearAndUnsortedKeepSlotOrder) {
    SpriteGroup* group = Group(3);
    // Slots 2, 1, 0 at z 5, 0, 2: depths -15, -10, -12.
    group->AddSprite(Vector3(0, 0, 5), 1.0f, Color(1, 1));
    group->AddSprite(Vector3(0, 0, 0), 1.0f, Color(1, 1));
    group->AddSprite(Vector3(0, 0, 2), 1.0f, Color(1, 1));
    group->Update();
    EXPECT_FLOAT_EQ(group->GetSprite(2).depth, -15.0f);
    std::vector<float> order;
    for (std::uint32_t k = 0; k < 3; ++k) {
        order.push_back(VertexOf(*group, 4 * k).position.z);
    }
    EXPECT_EQ(order, (std::vector<float>{0, 2, 5}));

    // Unsorted, quads follow slot order (slots 0, 1, 2 at z 2, 0, 5), and Update leaves the stored
    // depth as set.
    group->sorted = false;
    group->GetSprite(0).depth = 7.0f;
    group->Update();
    order.clear();
    for (std::uint32_t k = 0; k < 3; ++k) {
        order.push_back(VertexOf(*group, 4 * k).position.z);
    }
    EXPECT_EQ(order, (std::vector<float>{2, 0, 5}));
    EXPECT_EQ(group->GetSprite(0).depth, 7.0f);
}

// While hidden, Update leaves the vertices as last built, so the corner stays at the old place
// rather than following the sprite to (9, 9, 9).
TEST_F(SpriteGroupTest, HiddenGroupKeepsItsVertices) {
    SpriteGroup* group = Group(1);
    EXPECT_TRUE(group->IsVisible());
    group->AddSprite(Vector3(), 1.0f, Color(1, 1));
    group->Update();
    group->SetVisible(false);
    EXPECT_FALSE(group->IsVisible());
    group->GetSprite(0).position = Vector3(9, 9, 9);
    group->Update();
    ExpectNear(VertexOf(*group, 0).position, Vector3(-1, -1, 0));
    group->SetVisible(true);
    EXPECT_TRUE(group->IsVisible());
}

// Cloning with true copies the slots and the free stack, so the next AddSprite gives slot 1;
// cloning with false starts with every slot free and hands out 2, 1, 0 again. Each clone has a
// model of its own, three in all.
TEST_F(SpriteGroupTest, CopiesKeepOrRenewTheSlots) {
    SpriteGroup* source = Group(3);
    source->sorted = false;
    source->colour = Color(0.5f, 1);
    source->AddSprite(Vector3(1, 1, 1), 2.0f, Color(1, 1));

    SpriteGroup* full = groups->CloneSpriteGroup(*source, true);
    EXPECT_NE(full->GetModel(), source->GetModel());
    EXPECT_EQ(full->GetModel()->GetCamera(), camera.get());
    EXPECT_FALSE(full->sorted);
    EXPECT_EQ(full->colour.r, 0.5f);
    EXPECT_FALSE(full->GetSprite(2).free);
    EXPECT_EQ(full->GetSprite(2).size, 2.0f);
    EXPECT_EQ(full->AddSprite(Vector3(), 1.0f, Color(1, 1)), 1u);

    SpriteGroup* empty = groups->CloneSpriteGroup(*source, false);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(empty->GetSprite(i).free) << i;
    }
    EXPECT_EQ(empty->AddSprite(Vector3(), 1.0f, Color(1, 1)), 2u);
    EXPECT_EQ(empty->AddSprite(Vector3(), 1.0f, Color(1, 1)), 1u);
    EXPECT_EQ(empty->AddSprite(Vector3(), 1.0f, Color(1, 1)), 0u);
    EXPECT_EQ(models->GetModels().GetLiveCount(), 3);
}

// A group from MakeSpriteGroup belongs to the caller: the manager's Update skips it, so its vertex
// stays at zero, while the registered sprite at (3, 3, 3) of size 1 gets its upper-right corner at
// (4, 4, 3).
TEST_F(SpriteGroupTest, ManagerOwnsAndUpdatesOnlyRegisteredGroups) {
    std::unique_ptr<SpriteGroup> own(groups->MakeSpriteGroup(1, nullptr, camera.get(), false));
    SpriteGroup* registered = Group(1);
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), 1);
    own->AddSprite(Vector3(3, 3, 3), 1.0f, Color(1, 1));
    registered->AddSprite(Vector3(3, 3, 3), 1.0f, Color(1, 1));
    groups->Update();
    EXPECT_EQ(registered->GetModel()->GetIndexBuffer().GetIndexCount(), 6u);
    ExpectNear(VertexOf(*own, 0).position, Vector3(0, 0, 0));
    ExpectNear(VertexOf(*registered, 3).position, Vector3(4, 4, 3));

    // Removing an unregistered group or null changes nothing; removing a registered one also drops
    // its model.
    groups->RemoveSpriteGroup(own.get());
    groups->RemoveSpriteGroup(nullptr);
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), 1);
    const int modelsBefore = models->GetModels().GetLiveCount();
    groups->RemoveSpriteGroup(registered);
    EXPECT_EQ(groups->GetSpriteGroups().GetLiveCount(), 0);
    EXPECT_EQ(models->GetModels().GetLiveCount(), modelsBefore - 1);
}

// A null camera takes the default camera. Two sprites give four triangles in one triangle-list
// draw that tests depth but does not write it.
TEST_F(SpriteGroupTest, DrawnThroughTheModelPassWithoutDepthWrites) {
    SpriteGroup* group = groups->CreateSpriteGroup(4, nullptr, nullptr, false);
    EXPECT_EQ(group->GetCamera(), cameras->GetDefaultCamera());
    group->AddSprite(Vector3(0, 0, -5), 0.5f, Color(1, 1));
    group->AddSprite(Vector3(1, 0, -5), 0.5f, Color(1, 1));
    groups->Update();
    renderer->draws.clear();
    NextFrame();
    models->Render();
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->draws[0].primitives, 4);
    EXPECT_TRUE(renderer->draws[0].depthTest);
    EXPECT_FALSE(renderer->draws[0].depthWrite);
    EXPECT_FALSE(renderer->draws[0].strip);
}

}  // namespace
}  // namespace QuenzaEngine
