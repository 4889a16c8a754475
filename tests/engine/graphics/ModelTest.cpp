// Models at run time: flag groups, the box and empty constructors, morphing
// and skinning through the animation, visibility and depth, copies, and the
// states a model is drawn with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Error.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderUser.h"
#include "tests/engine/graphics/ModelTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// The flag word a plain Box() is expected to report, compared as a whole and never split into its
// bits here; BoxExtraFlagsGoThroughTheGroups derives its expectation from it by clearing the group
// members that the extra flags replace.
constexpr std::uint32_t kBoxFlags = 0x422C9;

// Builds one model-file vertex from its texture coordinates, normal and position; any other field
// keeps the ModelFileVertex default.
Tools::ModelFileVertex FileVertex(float u, float v, Tools::Float3 normal, Tools::Float3 position) {
    Tools::ModelFileVertex vertex;
    vertex.u = u;
    vertex.v = v;
    vertex.normal = normal;
    vertex.position = position;
    return vertex;
}

// Three frames of two vertices: vertex i of frame f lies at (i, 10 f, 0)
// with normal (f, 0, 1) and coordinates (0.5 i, f); frame f's box spans them.
Tools::ModelFile MorphFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelMorph | ModelTriangleList;
    file.frameCount = 3;
    // At speed 4, each 1/16 s step of NextFrame() moves the animation a quarter of a frame: 4 ×
    // 1/16 = 0.25, the step the morph rows expect.
    file.speed = 4.0f;
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 2; ++i) {
            file.vertices.push_back(
                FileVertex(i * 0.5f, f * 1.0f, {f * 1.0f, 0, 1}, {i * 1.0f, f * 10.0f, 0}));
        }
        // Frame f's box runs from y = 10 f to 10 f + 2, so its centre is at 10 f + 1. At a blend
        // of 0.25 between frames 0 and 1 the expected centre is 2.5 + 1 = 3.5.
        file.boxes.push_back({{0, f * 10.0f, 0}, {1, f * 10.0f + 2, 0}});
    }
    // Three indices make one triangle, enough for a triangle list with a primitive count of 1;
    // vertex 0 is simply repeated.
    file.indices = {0, 1, 0};
    return file;
}

// Only the first three values differ from key to key. The other seven are the same for every key,
// and the skinning test treats that as leaving the bones unrotated and unscaled.
Tools::ModelFileKey Key(float x, float y, float z) {
    return {x, y, z, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
}

// Two bones moved by their keys: bone 0 by (1, 0, 0) then (3, 0, 0), bone 1
// by (0, 2, 0) then (0, 6, 0). Vertex 0 follows bone 0; vertex 1 is pulled
// a quarter by bone 0 and three quarters by bone 1.
Tools::ModelFile SkinFile() {
    Tools::ModelFile file;
    file.flags = Tools::kModelSkeletal | ModelTriangleList;
    file.frameCount = 2;
    file.speed = 4.0f;
    Tools::ModelFileBone bone;
    bone.name = "a";
    bone.box = {{-1, -1, -1}, {1, 1, 1}};
    file.bones = {bone, bone};
    file.bones[1].name = "b";
    // Keys are stored frame by frame and bone by bone within a frame: frame 0 holds bone 0 and
    // then bone 1, and frame 1 follows in the same order.
    file.keys = {Key(1, 0, 0), Key(0, 2, 0), Key(3, 0, 0), Key(0, 6, 0)};
    file.indices = {0, 1, 0};
    // Each skin vertex is u, v and a list of influences, each one a bone, a weight, a normal and a
    // position. At frame 0, vertex 0 is (1, 2, 3) + (1, 0, 0) = (2, 2, 3). Vertex 1 is 0.25 × ((4,
    // 4, 4) + (1, 0, 0)) + 0.75 × ((8, 0, 0) + (0, 2, 0)).
    file.skinVertices = {
        {0.5f, 0.25f, {{0, 1.0f, {0, 0, 1}, {1, 2, 3}}}},
        {1.0f, 0.0f, {{0, 0.25f, {1, 0, 0}, {4, 4, 4}}, {1, 0.75f, {0, 1, 0}, {8, 0, 0}}}},
    };
    file.boxes = {{{0, 0, 0}, {1, 1, 1}}};
    return file;
}

// Reads the buffer as plain Vertex records, so it fits only models made without ModelVertexColors.
// The coloured test reads ColoredVertex instead.
const Vertex* Vertices(const Model& model) {
    return static_cast<const Vertex*>(model.GetVertexBuffer().GetData());
}

// The tolerance of 1e-5 absorbs the rounding of blended and weighted positions, which exact
// equality would reject.
void ExpectNear(const Vector3& v, const Vector3& expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
}

class ModelTest : public ModelFixture {
protected:
    // The box spans (-1, -2, -3) to (1, 2, 3). Each face's plane therefore lies at distance 1, 2
    // or 3 from the origin, which is what the face check compares against.
    std::unique_ptr<Model> Box(std::uint32_t extraFlags = 0) {
        return std::make_unique<Model>(Vector3(-1, -2, -3), Vector3(1, 2, 3), nullptr, nullptr,
                                       extraFlags);
    }
};

// Cases cover two groups. Culling is ModelTwoPass, ModelCullClockwise and
// ModelCullCounterClockwise; sorting is ModelSortAscending and ModelSortDescending. Setting two
// members keeps one: clockwise wins over counter-clockwise, counter-clockwise wins over two-pass,
// and ascending wins over descending. Clearing the set sort member switches to the other one,
// clearing both leaves neither, and flags outside a group, such as ModelVisible, are cleared
// alone.
TEST_F(ModelTest, FlagGroupsKeepOneMember) {
    struct Case {
        std::uint32_t start;
        bool set;
        std::uint32_t bits;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {ModelTwoPass, true, ModelCullClockwise | ModelCullCounterClockwise, ModelCullClockwise},
        {ModelCullClockwise, true, ModelCullCounterClockwise, ModelCullCounterClockwise},
        {ModelCullCounterClockwise, true, ModelTwoPass | ModelCullCounterClockwise,
         ModelCullCounterClockwise},
        {ModelCullClockwise, true, ModelTwoPass, ModelTwoPass},
        {ModelSortDescending, true, ModelSortAscending | ModelSortDescending, ModelSortAscending},
        {ModelSortAscending, true, ModelSortDescending, ModelSortDescending},
        {ModelSortAscending, false, ModelSortAscending, ModelSortDescending},
        {ModelSortAscending, false, ModelSortAscending | ModelSortDescending, 0},
        {ModelSortAscending | ModelVisible, false, ModelVisible, ModelSortAscending},
    };
    for (const Case& c : cases) {
        // ModelTriangleList goes into every start and every expectation, so only the group bits
        // differ between cases.
        Model model(c.start | ModelTriangleList, 3, 3, 1, nullptr, nullptr, false);
        if (c.set) {
            model.SetFlags(c.bits);
        } else {
            model.ClearFlags(c.bits);
        }
        // The start flags and the bits, printed in hex, identify which case failed.
        EXPECT_EQ(model.GetFlags(), c.expected | ModelTriangleList)
            << std::hex << c.start << (c.set ? " set " : " clear ") << c.bits;
    }
}

TEST_F(ModelTest, BoxHasSixOutwardFacesOfTwoTriangles) {
    auto box = Box();
    EXPECT_EQ(box->GetName(), "box");
    EXPECT_EQ(box->GetFlags(), kBoxFlags);
    EXPECT_EQ(box->GetPrimitiveType(), Model::kTriangleList);
    // 12 triangles over 24 vertices: each face has its own four corners, so it can carry its own
    // normal and texture coordinates; 36 indices is 12 × 3.
    EXPECT_EQ(box->GetPrimitiveCount(), 12u);
    // Nothing is queued for drawing until an Update has run, as
    // ModelsTheDeviceCannotShowAreNotDrawn also relies on.
    EXPECT_EQ(box->GetPrimitivesToDraw(), 0u);
    ASSERT_EQ(box->GetVertexBuffer().GetVertexCount(), 24u);
    ASSERT_EQ(box->GetIndexBuffer().GetIndexCount(), 36u);
    // With null arguments, the box takes the camera manager's default camera and a shader user
    // with no stages.
    EXPECT_EQ(box->GetCamera(), cameras->GetDefaultCamera());
    EXPECT_EQ(box->GetShaderUser()->GetStageCount(), 0u);
    EXPECT_EQ(box->GetBoundingVolume().localMinimum, Vector3(-1, -2, -3));
    EXPECT_EQ(box->GetBoundingVolume().localMaximum, Vector3(1, 2, 3));

    const Vertex* v = Vertices(*box);
    const auto* indices = static_cast<const std::uint16_t*>(box->GetIndexBuffer().GetData());
    for (int f = 0; f < 6; ++f) {
        // Every corner of a face lies on the face's plane, on the outward side.
        const Vector3 normal = v[4 * f].normal;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(v[4 * f + c].normal, normal) << f;
            const Vector3 p = v[4 * f + c].position;
            // For an axis-aligned unit normal, p · n equals the box's half extent along that axis.
            // A +x face has n = (1, 0, 0) and p.x = 1; a -z face has n = (0, 0, -1) and p · n = 3.
            // Both equal (1, 2, 3) · |n|.
            EXPECT_FLOAT_EQ(p.Dot(normal),
                            Vector3(1, 2, 3).Dot(Vector3(std::abs(normal.x), std::abs(normal.y),
                                                         std::abs(normal.z))))
                << f;
        }
        // Every face is two triangles, 0-1-2 and 2-3-0, over its own four corners, offset by 4 f
        // in the vertex buffer and by 6 f in the index buffer.
        const std::uint16_t expected[6] = {0, 1, 2, 2, 3, 0};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(indices[6 * f + i], 4 * f + expected[i]);
        }
    }
    // Face 0 (towards -z) and face 3 (towards +x) corner by corner.
    EXPECT_EQ(v[1].position, Vector3(-1, 2, -3));
    EXPECT_EQ(v[0].u, 1.0f);
    EXPECT_EQ(v[3].u, 0.0f);
    EXPECT_EQ(v[13].position, Vector3(1, 2, -3));
    EXPECT_EQ(v[13].u, 1.0f);
    EXPECT_EQ(v[14].v, 1.0f);
}

TEST_F(ModelTest, BoxExtraFlagsGoThroughTheGroups) {
    auto box = Box(ModelSortDescending | ModelTwoPass | ModelVertexColors | ModelIndexUsage);
    // SortDescending takes the place of SortAscending and TwoPass takes the place of
    // CullClockwise, so both are removed from the box's own flags before the extra flags are
    // added.
    EXPECT_EQ(box->GetFlags(), (kBoxFlags & ~(ModelSortAscending | ModelCullClockwise)) |
                                   ModelSortDescending | ModelTwoPass | ModelVertexColors |
                                   ModelIndexUsage);
    EXPECT_TRUE(box->GetVertexBuffer().HasColors());
    // ModelIndexUsage changes only the index buffer's usage; the vertex buffer keeps usage 0.
    EXPECT_EQ(box->GetIndexBuffer().GetUsage(), 1);
    EXPECT_EQ(box->GetVertexBuffer().GetUsage(), 0);
    EXPECT_EQ(box->GetVertexBuffer().GetVertexColor(23), Color(1, 1, 1, 1));
    // Alpha and colour changes are checked on vertices 5 and 0 of the coloured buffer.
    box->SetAlpha(0.0f);
    EXPECT_EQ(box->GetVertexBuffer().GetVertexAlpha(5), 0.0f);
    box->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(box->GetVertexBuffer().GetVertexColor(0), Color(1, 0, 0, 1));
}

TEST_F(ModelTest, TextureScalingMultipliesEveryTime) {
    // The loop runs with and without colours because the vertex stride differs between the two.
    // Reading from the end of each record works for both layouts.
    for (std::uint32_t colours : {0u, ModelVertexColors}) {
        auto box = Box(colours);
        // Scaling multiplies the stored coordinates each time: (1, 1) becomes (2, 3) and then (4,
        // 9), not (2, 3) again.
        box->ScaleTextureCoordinates(2.0f, 3.0f);
        box->ScaleTextureCoordinates(2.0f, 3.0f);
        const auto* data = static_cast<const std::uint8_t*>(box->GetVertexBuffer().GetData());
        const std::size_t stride = box->GetVertexBuffer().GetStride();
        // Vertex 6 has (u, v) = (1, 1); u and v are the last two floats.
        float uv[2];
        // The last 8 bytes of vertex 6's record, at offset 6 × stride + stride − 8.
        std::memcpy(uv, data + 6 * stride + stride - 8, 8);
        EXPECT_EQ(uv[0], 4.0f);
        EXPECT_EQ(uv[1], 9.0f);
    }
}

TEST_F(ModelTest, EmptyModelsCountTheirPrimitives) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t indices;
        std::uint32_t primitives;
    };
    // Without ModelTriangleList the count is indices − 2 once there are three or more indices (7
    // gives 5) and 0 below that. With ModelTriangleList it is indices / 3 rounded down (8 gives
    // 2).
    const Case cases[] = {{0, 0, 0},
                          {0, 1, 0},
                          {0, 2, 0},
                          {0, 3, 1},
                          {0, 7, 5},
                          {ModelTriangleList, 2, 0},
                          {ModelTriangleList, 3, 1},
                          {ModelTriangleList, 8, 2}};
    for (const Case& c : cases) {
        Model model(c.flags, 4, c.indices, 1, nullptr, nullptr, false);
        EXPECT_EQ(model.GetPrimitiveCount(), c.primitives) << c.flags << " " << c.indices;
    }
    Model plain(0, 4, 6, 1, nullptr, nullptr, false);
    EXPECT_EQ(plain.GetName(), "self_made");
    // A model built with flags 0 reports ModelVertexUsage, and its vertex buffer reports usage 1.
    EXPECT_EQ(plain.GetFlags(), ModelVertexUsage);
    EXPECT_EQ(plain.GetVertexBuffer().GetUsage(), 1);
    // An empty model still has a box, extending to 0.0001 on every axis.
    EXPECT_EQ(plain.GetBoundingVolume().localMaximum, Vector3(0.0001f));

    Model coloured(ModelVertexColors, 4, 6, 1, nullptr, nullptr, false);
    EXPECT_EQ(coloured.GetVertexBuffer().GetVertexColor(3), Color(1, 1, 1, 1));
    // Morph and skeletal flags need a file's frames or bones, so the empty constructor throws for
    // them.
    EXPECT_THROW(Model(ModelMorph, 4, 6, 2, nullptr, nullptr, false), Error);
    EXPECT_THROW(Model(ModelSkeletal, 4, 6, 2, nullptr, nullptr, false), Error);
    // Only plain and coloured still hold shader users: the loop's models are already gone, and the
    // two throwing constructions leave none behind.
    EXPECT_EQ(shaders->GetShaderUserCount(), 2);
}

TEST_F(ModelTest, MorphBlendsFramesAsTheAnimationPlays) {
    auto model = Load(MorphFile(), ModelVisible);
    // Stopped: frame 0.
    model->Update(false);
    // Stopped, the model shows frame 0, where vertex 1 lies at (1, 0, 0).
    EXPECT_EQ(Vertices(*model)[1].position, Vector3(1, 0, 0));

    model->GetAnimationControl().repeat = true;
    model->GetAnimationControl().Play();
    // A quarter frame per update; wrap mode 0 cycles three frames in two steps.
    struct Row {
        int updates;
        float y;
        float normalX;
        float v;
        float boxCentreY;
    };
    // Each row gives the number of updates to run before it and the values expected afterwards.
    // The positions reached are 0.25, 0.75 and 1.25; the last row, at 2.0, shows frame 0 again
    // rather than frame 2. At 1.25, y = 10 + 0.25 × 10 = 12.5.
    const Row rows[] = {{1, 2.5f, 0.25f, 0.25f, 3.5f},
                        {2, 7.5f, 0.75f, 0.75f, 8.5f},
                        {2, 12.5f, 1.25f, 1.25f, 13.5f},
                        {3, 0.0f, 0.0f, 0.0f, 1.0f}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.updates; ++i) {
            NextFrame();
            model->Update(false);
        }
        const Vertex& v = Vertices(*model)[1];
        ExpectNear(v.position, Vector3(1, row.y, 0));
        ExpectNear(v.normal, Vector3(row.normalX, 0, 1));
        // u is 0.5 × i in every frame, so vertex 1's u stays 0.5 whatever the blend.
        EXPECT_NEAR(v.u, 0.5f, 1e-6f);
        EXPECT_NEAR(v.v, row.v, 1e-6f);
        EXPECT_NEAR(model->GetBoundingVolume().centre.y, row.boxCentreY, 1e-5f);
    }
}

TEST_F(ModelTest, MorphVerticesAreRewrittenOnlyForANewPose) {
    // Vertex colours make the buffer hold ColoredVertex records, which the mark helpers rely on.
    auto model = Load(MorphFile(), ModelVisible | ModelVertexColors);
    model->Update(false);
    // A mark in the buffer shows whether the update wrote it again.
    auto mark = [&] {
        model->GetVertexBuffer().LockColoredVertices(0, 1)->position = Vector3(-7.0f);
        model->GetVertexBuffer().Unlock();
    };
    auto marked = [&] {
        return static_cast<const ColoredVertex*>(model->GetVertexBuffer().GetData())->position ==
               Vector3(-7.0f);
    };
    mark();
    NextFrame();
    model->Update(false);
    EXPECT_TRUE(marked()) << "stopped animation, same pose";

    AnimationControl& animation = model->GetAnimationControl();
    // From here on, each update advances the animation: 0.25 while vertex updates are off, then
    // 0.5 while the model is hidden.
    animation.Play();
    model->SetVertexUpdateEnabled(false);
    NextFrame();
    model->Update(false);
    EXPECT_TRUE(marked()) << "vertex update disabled";

    // Hidden: the animation runs on, the buffer and the box stay.
    model->SetVertexUpdateEnabled(true);
    model->ClearFlags(ModelVisible);
    const Vector3 centre = model->GetBoundingVolume().centre;
    NextFrame();
    model->Update(false);
    EXPECT_EQ(animation.GetBlend(), 0.5f);
    EXPECT_TRUE(marked());
    EXPECT_EQ(model->GetBoundingVolume().centre, centre);

    model->SetFlags(ModelVisible);
    model->Update(false);
    // Shown again, the model writes its vertices over the mark even though no NextFrame() came
    // first; the colours stay white through the rewrite.
    EXPECT_FALSE(marked());
    EXPECT_EQ(model->GetVertexBuffer().GetVertexColor(1), Color(1, 1, 1, 1));
    // Each update advances the animation by the frame time.
    EXPECT_EQ(model->GetLastBlend(), 0.75f);
}

TEST_F(ModelTest, SkinningSumsWeightedBoneTransforms) {
    auto model = Load(SkinFile(), ModelVisible);
    model->GetAnimationControl().Play();
    // Frame 0 at rest, then a quarter and a half of the way to frame 1.
    struct Row {
        float t;
        Vector3 first;
        Vector3 second;
    };
    // At t = 0.25, bone 0 has moved 1 + 0.25 × (3 − 1) = 1.5, so vertex 0 is at (2.5, 2, 3). Bone
    // 1 has moved 2 + 0.25 × 4 = 3 in y, which gives vertex 1 its 0.75 × 3.
    const Row rows[] = {
        {0.0f, {2, 2, 3}, {0.25f * 5 + 0.75f * 8, 0.25f * 4 + 0.75f * 2, 0.25f * 4}},
        {0.25f, {2.5f, 2, 3}, {0.25f * 5.5f + 0.75f * 8, 0.25f * 4 + 0.75f * 3, 0.25f * 4}},
        {0.5f, {3, 2, 3}, {0.25f * 6 + 0.75f * 8, 0.25f * 4 + 0.75f * 4, 0.25f * 4}},
    };
    bool first = true;
    for (const Row& row : rows) {
        // The first row runs with no frame advanced, and the assertion checks that it sees blend
        // 0.
        if (!first) {
            NextFrame();
        }
        first = false;
        model->Update(false);
        ASSERT_FLOAT_EQ(model->GetAnimationControl().GetBlend(), row.t);
        const Vertex* v = Vertices(*model);
        ExpectNear(v[0].position, row.first);
        ExpectNear(v[1].position, row.second);
        // Unrotated, unscaled bones leave the weighted normals as stored.
        ExpectNear(v[1].normal, Vector3(0.25f, 0.75f, 0));
        EXPECT_EQ(v[0].u, 0.5f);
    }
    // The box is the skeleton's, moved with the model.
    model->SetWorldMatrix(Placed(0, 0, 10));
    model->Update(false);
    // The model's box follows the skeleton's box, shifted by the model's world matrix.
    EXPECT_EQ(model->GetBoundingVolume().worldMinimum,
              model->GetSkeleton()->GetBoundingVolume().worldMinimum + Vector3(0, 0, 10));
}

TEST_F(ModelTest, FrustumTestAndDepth) {
    auto box = Box();
    box->SetWorldMatrix(Placed(0, 0, -5));
    // The bounding volume is moved to the new world matrix before Update(true), so the frustum
    // test sees the box where it is now placed.
    box->GetBoundingVolume().SetTransform(box->GetWorldMatrix());
    box->Update(true);
    EXPECT_EQ(box->GetPrimitivesToDraw(), 12u);
    // At z = -5 the box lies in front of the default camera at a depth of 5.
    EXPECT_NEAR(box->GetDepth(), 5.0f, 1e-5f);

    // Behind the camera: not drawn, and the depth stays.
    box->SetWorldMatrix(Placed(0, 0, 50));
    box->GetBoundingVolume().SetTransform(box->GetWorldMatrix());
    // The box fails the frustum test, so nothing is queued, and the depth from the previous pass
    // is kept.
    box->Update(true);
    EXPECT_EQ(box->GetPrimitivesToDraw(), 0u);
    EXPECT_NEAR(box->GetDepth(), 5.0f, 1e-5f);
    // Without the test it is drawn wherever it is.
    box->Update(false);
    EXPECT_EQ(box->GetPrimitivesToDraw(), 12u);
    // Without the frustum test, the depth is worked out even behind the camera, which gives -50.
    EXPECT_NEAR(box->GetDepth(), -50.0f, 1e-4f);

    // With ModelFixedDepth, the value given to SetDepth survives both a move and an update.
    box->SetFlags(ModelFixedDepth);
    box->SetDepth(42.0f);
    box->SetWorldMatrix(Placed(0, 0, -9));
    box->Update(false);
    EXPECT_EQ(box->GetDepth(), 42.0f);
}

TEST_F(ModelTest, DynamicBoundsFollowTheVertices) {
    auto box = Box(ModelDynamicBounds);
    auto* v = box->GetVertexBuffer().LockVertices(0, 24);
    // Doubling every corner makes the box span ±(2, 4, 6) before placement.
    for (int i = 0; i < 24; ++i) {
        v[i].position = v[i].position * 2.0f;
    }
    box->GetVertexBuffer().Unlock();
    box->SetWorldMatrix(Placed(1, 0, 0));
    box->Update(false);
    // Translated by (1, 0, 0), the box runs from -2 + 1 = -1 to 2 + 1 = 3 in x.
    EXPECT_EQ(box->GetBoundingVolume().worldMinimum, Vector3(-1, -4, -6));
    EXPECT_EQ(box->GetBoundingVolume().worldMaximum, Vector3(3, 4, 6));
    BoundingVolume moved;
    // With true, the computed local minimum already includes the translation: -2 + 1 = -1.
    box->ComputeBoundingVolume(moved, true);
    EXPECT_EQ(moved.localMinimum, Vector3(-1, -4, -6));
}

TEST_F(ModelTest, CopyOwnsItsDataAndSharesTheShader) {
    auto source = Load(MorphFile(), ModelVisible);
    Camera* other = cameras->CreateCamera(ProjectionOrthographic);
    source->SetWorldMatrix(Placed(0, 3, 0));
    source->SetDepthBias(2.0f);
    // A null camera makes the copy use the source's camera, and the extra flags are added to the
    // source's own flags.
    Model copy(*source, nullptr, ModelVertexColors);
    EXPECT_EQ(copy.GetName(), "m.mdl");
    EXPECT_EQ(copy.GetFlags(), source->GetFlags() | ModelVertexColors);
    EXPECT_EQ(copy.GetCamera(), source->GetCamera());
    EXPECT_EQ(copy.GetDepthBias(), 2.0f);
    // One morph frame record per vertex per frame: 3 frames × 2 vertices = 6.
    EXPECT_EQ(copy.GetMorphFrames().size(), 6u);
    EXPECT_NE(&copy.GetVertexBuffer(), &source->GetVertexBuffer());
    EXPECT_TRUE(copy.GetVertexBuffer().HasColors());
    EXPECT_EQ(copy.GetIndexBuffer().GetIndexCount(), 3u);
    // The copy's box is frame 0's, from (0, 0, 0), moved by the source's placement at (0, 3, 0).
    EXPECT_EQ(copy.GetBoundingVolume().worldMinimum, Vector3(0, 3, 0));
    EXPECT_EQ(copy.GetShaderUser()->GetShader(), source->GetShaderUser()->GetShader());
    // Both models use the same shader but hold separate shader users.
    EXPECT_NE(copy.GetShaderUser(), source->GetShaderUser());

    Model onOther(*source, other, 0);
    EXPECT_EQ(onOther.GetCamera(), other);
    // A skeletal flag cannot be added to a morph model's copy.
    EXPECT_THROW(Model(*source, nullptr, ModelSkeletal), Error);

    // The copy animates on its own.
    copy.GetAnimationControl().Play();
    NextFrame();
    copy.Update(false);
    source->Update(false);
    // Only the copy is played, so its vertex 0 moves away from frame 0's (0, 0, 0) while the
    // source's vertex 0 stays there.
    EXPECT_NE(Vertices(copy)[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(Vertices(*source)[0].position, Vector3(0, 0, 0));
}

TEST_F(ModelTest, SetShaderGivesTheOldUserBackAfterwards) {
    auto box = Box();
    ShaderUser* first = box->GetShaderUser();
    ShaderDescriptor blended;
    blended.AddFlags(1);
    box->SetShader(blended);
    EXPECT_NE(box->GetShaderUser(), first);
    EXPECT_EQ(box->GetShaderUser()->GetFlags(), 1);
    // The count stays at 1 because the box's first user is released when the new one replaces it;
    // destroying the box then releases the second.
    EXPECT_EQ(shaders->GetShaderUserCount(), 1);
    box.reset();
    EXPECT_EQ(shaders->GetShaderUserCount(), 0);
}

TEST_F(ModelTest, DrawingSetsTheModelsStates) {
    struct Case {
        std::uint32_t set;
        std::uint32_t clear;
        std::vector<CullMode> culls;
        bool lighting;
        bool depthTest;
        bool depthWrite;
    };
    // The default box draws once, culling clockwise, with lighting, normalising, depth test and
    // depth write all on. ModelTwoPass draws twice, counter-clockwise first. Clearing
    // ModelCullClockwise leaves no cull mode, and each flag that is cleared turns its own state
    // off.
    const Case cases[] = {
        {0, 0, {CullClockwise}, true, true, true},
        {ModelTwoPass | ModelNoDepthWrite,
         ModelLighting | ModelDepthTest,
         {CullCounterClockwise, CullClockwise},
         false,
         false,
         false},
        {ModelCullCounterClockwise, 0, {CullCounterClockwise}, true, true, true},
        {0, ModelCullClockwise, {CullNone}, true, true, true},
    };
    for (const Case& c : cases) {
        auto box = Box(c.set);
        box->ClearFlags(c.clear);
        box->SetWorldMatrix(Placed(0, 0, -5));
        box->Update(false);
        // Clears any draws recorded earlier, so only this Render's draws are counted.
        renderer->draws.clear();
        box->Render();
        ASSERT_EQ(renderer->draws.size(), c.culls.size()) << std::hex << c.set;
        for (std::size_t i = 0; i < c.culls.size(); ++i) {
            const DrawRecord& d = renderer->draws[i];
            EXPECT_EQ(d.cull, c.culls[i]) << std::hex << c.set << " pass " << i;
            EXPECT_FALSE(d.strip);
            EXPECT_EQ(d.primitives, 12);
            EXPECT_EQ(d.lighting, c.lighting);
            EXPECT_EQ(d.normalize, c.lighting);
            EXPECT_EQ(d.depthTest, c.depthTest);
            EXPECT_EQ(d.depthWrite, c.depthWrite);
            EXPECT_FALSE(d.stencil);
        }
    }
    // Rendering leaves the default camera active.
    EXPECT_EQ(cameras->GetActiveCamera(), cameras->GetDefaultCamera());
}

// Draws are never cleared in this test, so each check compares against the running total: 1 after
// the two-stage draw, 2 after the stencil draw.
TEST_F(ModelTest, ModelsTheDeviceCannotShowAreNotDrawn) {
    auto box = Box();
    box->Render();
    EXPECT_TRUE(renderer->draws.empty()) << "not updated: no primitives to draw";
    box->Update(false);

    renderer->SetTextureStages(1);
    ShaderDescriptor twoStages;
    twoStages.AddPlainStage(StageNoTextures, "", "", TextureAddressClamp);
    twoStages.AddPlainStage(StageNoTextures, "", "", TextureAddressClamp);
    box->SetShader(twoStages);
    box->Render();
    EXPECT_TRUE(renderer->draws.empty()) << "two stages on a one-stage device";
    renderer->SetTextureStages(2);
    box->Render();
    EXPECT_EQ(renderer->draws.size(), 1u);

    box->SetFlags(ModelStencil);
    renderer->SetHasStencil(false);
    box->Render();
    EXPECT_EQ(renderer->draws.size(), 1u) << "stencil without a stencil buffer";
    renderer->SetHasStencil(true);
    box->Render();
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_TRUE(renderer->draws.back().stencil);

    box->ClearFlags(ModelVisible);
    box->Render();
    EXPECT_EQ(renderer->draws.size(), 2u) << "hidden";
}

}  // namespace
}  // namespace QuenzaEngine
