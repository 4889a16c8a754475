// Loading models from model files: every kind from hand-written fixtures and
// from the writer, the layout rules of the flags, and damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/CameraManager.h"
#include "engine/render/RenderTestSupport.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ShaderWriter.h"

namespace QuenzaEngine {
namespace {

using TestSupport::Bytes;

// Reads a checked-in fixture from the fixtures folder under the test source tree. The tests
// compare writer output with these bytes and also load them directly, so the loader is tested on
// files the writer did not make.
Bytes ModelFixture(const std::string& name) {
    return TestSupport::ReadNative(TestSupport::fs::path(QUENZA_TEST_DIR) /
                                   "engine/graphics/fixtures" / name);
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so components that went through float
// arithmetic in the loader still match.
void ExpectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Uses exact Vector3 equality rather than float tolerance, so it is only used on boxes whose
// values are stored in the file and copied unchanged.
void ExpectBox(const BoundingVolume& volume, const Vector3& minimum, const Vector3& maximum) {
    EXPECT_EQ(volume.localMinimum, minimum);
    EXPECT_EQ(volume.localMaximum, maximum);
}

// Takes its arguments in the order texture u, texture v, normal, position, so the positional
// literals in the builders below read in that order.
Tools::ModelFileVertex FileVertex(float u, float v, Tools::Float3 normal, Tools::Float3 position) {
    Tools::ModelFileVertex vertex;
    vertex.u = u;
    vertex.v = v;
    vertex.normal = normal;
    vertex.position = position;
    return vertex;
}

Tools::ModelFileBox FileBox(Tools::Float3 minimum, Tools::Float3 maximum) {
    return Tools::ModelFileBox{minimum, maximum};
}

// Makes a ten-float key: the given position, then three zeros, then four ones. The skeletal test
// reads slot 6 of a key as rotation w, so every key built here has w equal to 1.
Tools::ModelFileKey Key(float x, float y, float z) {
    return {x, y, z, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
}

// The same content as the hand-written fixture triangle_static.mdl.
Tools::ModelFile StaticTriangle() {
    Tools::ModelFile file;
    // Combines the writer's static kind with the engine's triangle-list flag; the loaded model
    // reports exactly ModelStatic | ModelTriangleList.
    file.flags = Tools::kModelStatic | ModelTriangleList;
    file.indices = {0, 1, 2};
    file.vertices = {FileVertex(0, 0, {0, 0, 1}, {0, 0, 0}), FileVertex(1, 0, {0, 0, 1}, {2, 0, 0}),
                     FileVertex(0, 1, {0, 0, 1}, {0, 3, 0})};
    // A static model stores one box, spanning the three positions: x from 0 to 2 and y from 0 to
    // 3.
    file.boxes = {FileBox({0, 0, 0}, {2, 3, 0})};
    return file;
}

// The same content as the hand-written fixture bones_v201.mdl.
Tools::ModelFile TwoBones(std::uint32_t version) {
    Tools::ModelFile file;
    // The version decides how the root's bind offset loads. Read as 201 it comes back as zero;
    // read as 202 it keeps (0.5, -0.5, 2). The skeletal test checks both.
    file.version = version;
    file.flags = Tools::kModelSkeletal | ModelTriangleList;
    file.frameCount = 2;
    file.speed = 5.0f;
    Tools::ModelFileBone root;
    root.name = "root";
    root.bindOffset = {0.5f, -0.5f, 2.0f};
    root.value1 = 7;
    root.value2 = 8;
    Tools::ModelFileBone tip;
    tip.excludedFromBounds = 1;
    tip.name = "tip";
    tip.box = FileBox({0, 0, 0}, {1, 2, 3});
    // The skeletal test checks that 65535 comes back unchanged as the tip's stored second value.
    tip.value2 = 65535;
    file.bones = {root, tip};
    // Keys are stored frame after frame, bone after bone, so key k belongs to frame k / 2 and bone
    // k % 2. For example, Key(0, 2, 0) is frame 1, bone 1.
    file.keys = {Key(1, 0, 0), Key(0, 1, 0), Key(2, 0, 0), Key(0, 2, 0)};
    file.indices = {0, 1, 2};
    // Each skin vertex is u, v and up to four influences of bone, weight, normal and position. The
    // second vertex splits 0.25 and 0.75 between the two bones. The third has no influences and
    // must load with a count of zero.
    file.skinVertices = {
        {0.5f, 0.25f, {{0, 1.0f, {0, 0, 1}, {1, 2, 3}}}},
        {1.0f, 0.0f, {{0, 0.25f, {1, 0, 0}, {4, 5, 6}}, {1, 0.75f, {0, 1, 0}, {7, 8, 9}}}},
        {0.0f, 1.0f, {}},
    };
    // This stored box is deliberately wider than the pose. For skeletal models the loader replaces
    // it with the box around the first pose, and the skeletal test checks that ±9 is gone.
    file.boxes = {FileBox({-9, -9, -9}, {9, 9, 9})};
    return file;
}

// A morph model of frameCount frames of vertexCount vertices; vertex i of
// frame f lies at (i, 10 f, 0) and frame f's box spans them.
Tools::ModelFile MorphModel(std::uint32_t frameCount, std::uint32_t vertexCount) {
    Tools::ModelFile file;
    // Without the triangle-list flag the indices are read as a strip, which is why the morph test
    // expects kTriangleStrip.
    file.flags = Tools::kModelMorph;
    file.frameCount = frameCount;
    file.speed = 2.5f;
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        for (std::uint32_t i = 0; i < vertexCount; ++i) {
            // Vertices are pushed frame by frame, so vertex i of frame f lands at index f *
            // vertexCount + i. The morph test relies on this layout.
            file.vertices.push_back(
                FileVertex(i * 0.5f, f * 1.0f, {0, 0, 1}, {i * 1.0f, f * 10.0f, 0}));
        }
        // The box is flat in y and z because every vertex of the frame shares y = 10 f and z = 0.
        file.boxes.push_back(FileBox({0, f * 10.0f, 0}, {(vertexCount - 1) * 1.0f, f * 10.0f, 0}));
    }
    // One index list serves every frame. With a strip, n indices give n - 2 triangles, so four
    // vertices give two.
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        file.indices.push_back(i);
    }
    return file;
}

class ModelFileTest : public TestSupport::RenderFixture {
protected:
    void SetUp() override {
        // Services are created in this order, and DestroyServices below tears them down in
        // reverse. FreshLog empties the log so tests that expect an empty log only see their own
        // loading.
        RenderFixture::SetUp();
        Start();
        cameras.Emplace();
        shaders.Emplace();
        TestSupport::FreshLog();
    }
    void DestroyServices() override {
        shaders.Reset();
        cameras.Reset();
        RenderFixture::DestroyServices();
    }

    // Puts the file below the data folder by its program name (backslashes).
    void Install(std::string name, const Bytes& bytes) {
        // Program names use backslashes, but the file is written with forward slashes under the
        // temp data folder. The name is taken by value, so Load still passes the backslash form to
        // Model, and GetName returns that form.
        std::replace(name.begin(), name.end(), '\\', '/');
        TestSupport::WriteNative(temp.Native("data/" + name), bytes);
    }
    std::unique_ptr<Model> Load(const std::string& name, const Bytes& bytes,
                                std::uint32_t extraFlags = 0) {
        Install(name, bytes);
        // A null camera makes the model use the default camera. The last argument is false here;
        // the extra-flags test passes true and gets HasDeferredTextures.
        return std::make_unique<Model>(name, nullptr, extraFlags, false);
    }
    // The text of the Error that loading throws; empty when it throws none.
    std::string LoadError(const Bytes& bytes, std::uint32_t extraFlags = 0) {
        Install("bad.mdl", bytes);
        // Every call installs under "bad.mdl", which is why kFormatError names that file. Only
        // Error is caught; any other exception escapes and fails the test.
        try {
            Model model("bad.mdl", nullptr, extraFlags, false);
        } catch (const Error& error) {
            return error.GetText();
        }
        return std::string();
    }

    TestSupport::ScopedService<CameraManager> cameras;
    TestSupport::ScopedService<ShaderManager> shaders;
};

// The single message given for any structural damage: wrong length, wrong magic, an out-of-range
// index or count, or too many influences.
const std::string kFormatError = "Incorrect \"bad.mdl\" file format";

TEST_F(ModelFileTest, WriterMatchesTheHandWrittenFixtures) {
    // Pins the writer to the hand-written bytes, so the many cases below that build files with the
    // writer exercise the same format the fixtures show.
    EXPECT_EQ(Tools::EncodeModelFile(StaticTriangle()), ModelFixture("triangle_static.mdl"));
    EXPECT_EQ(Tools::EncodeModelFile(TwoBones(201)), ModelFixture("bones_v201.mdl"));
    Tools::ModelFile morph = MorphModel(2, 3);
    EXPECT_EQ(Tools::EncodeModelFile(morph), ModelFixture("morph_strip.mdl"));
}

TEST_F(ModelFileTest, StaticModelReordersVerticesAndStartsAtRest) {
    Tools::ShaderFile surface;
    // The .srf file beside the model, with the same base name, supplies the shader user's flags
    // checked at the end of the test.
    surface.flags = 1;
    Install("props\\triangle.srf", Tools::EncodeShaderFile(surface));
    auto model = Load("props\\triangle.mdl", ModelFixture("triangle_static.mdl"));
    EXPECT_EQ(model->GetName(), "props\\triangle.mdl");
    EXPECT_EQ(model->GetFlags(), ModelStatic | ModelTriangleList);
    EXPECT_EQ(model->GetPrimitiveType(), Model::kTriangleList);
    EXPECT_EQ(model->GetPrimitiveCount(), 1u);
    // Starts at zero after loading, even though the model holds one triangle.
    EXPECT_EQ(model->GetPrimitivesToDraw(), 0u);

    const IndexBuffer& indices = model->GetIndexBuffer();
    ASSERT_EQ(indices.GetIndexCount(), 3u);
    // Three indices fit in 16 bits. IndexWidthFollowsTheIndexCount shows the switch to 32 bits at
    // 65536 indices.
    EXPECT_FALSE(indices.Is32Bit());
    EXPECT_FALSE(indices.IsLocked());
    EXPECT_EQ(static_cast<const std::uint16_t*>(indices.GetData())[2], 2);
    // Usage stays 0 without the ModelIndexUsage and ModelVertexUsage extra flags; the next test
    // turns both on.
    EXPECT_EQ(indices.GetUsage(), 0);

    VertexBuffer& vertices = model->GetVertexBuffer();
    ASSERT_EQ(vertices.GetVertexCount(), 3u);
    EXPECT_FALSE(vertices.HasColors());
    EXPECT_FALSE(vertices.IsLocked());
    EXPECT_EQ(vertices.GetUsage(), 0);
    const Vertex* v = static_cast<const Vertex*>(vertices.GetData());
    ExpectVector(v[1].position, 2, 0, 0);
    ExpectVector(v[1].normal, 0, 0, 1);
    EXPECT_FLOAT_EQ(v[1].u, 1.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    ExpectVector(v[2].position, 0, 3, 0);

    ExpectBox(model->GetBoundingVolume(), Vector3(0, 0, 0), Vector3(2, 3, 0));
    EXPECT_TRUE(model->GetFrameVolumes().empty());
    EXPECT_TRUE(model->GetMorphFrames().empty());
    EXPECT_TRUE(model->GetSkinVertices().empty());
    EXPECT_EQ(model->GetSkeleton(), nullptr);
    // A static model still gets an animation control, with one frame and zero speed.
    EXPECT_EQ(model->GetAnimationControl().GetFrameCount(), 1u);
    EXPECT_EQ(model->GetAnimationControl().speed, 0.0f);
    EXPECT_EQ(model->GetShaderFileName(), "props\\triangle.srf");
    EXPECT_EQ(model->GetCamera(), cameras->GetDefaultCamera());
    Matrix4 identity;
    identity.Identity();
    EXPECT_EQ(model->GetWorldMatrix(), identity);
    EXPECT_EQ(model->GetBaseMatrix(), identity);
    EXPECT_TRUE(model->IsVertexUpdateEnabled());
    EXPECT_FALSE(model->IsLastPoseValid());
    EXPECT_EQ(model->GetDepth(), 0.0f);
    EXPECT_EQ(model->GetDepthBias(), 0.0f);
    ASSERT_NE(model->GetShaderUser(), nullptr);
    EXPECT_EQ(model->GetShaderUser()->GetFlags(), 1);
    // Loading registers exactly one shader user with the shader manager.
    EXPECT_EQ(shaders->GetShaderUserCount(), 1);
    EXPECT_EQ(TestSupport::LogText(), "");
}

TEST_F(ModelFileTest, ExtraFlagsChooseColoursUsageAndCamera) {
    Camera* own = cameras->CreateCamera(0);
    Install("crate.mdl", ModelFixture("triangle_static.mdl"));
    // The extra flags are ORed into the file's flags. Passing true as the last argument defers
    // textures.
    Model model("crate.mdl", own, ModelVertexColors | ModelIndexUsage | ModelVertexUsage, true);
    EXPECT_EQ(model.GetFlags(), ModelStatic | ModelTriangleList | ModelVertexColors |
                                    ModelIndexUsage | ModelVertexUsage);
    EXPECT_EQ(model.GetCamera(), own);
    EXPECT_TRUE(model.HasDeferredTextures());
    EXPECT_EQ(model.GetIndexBuffer().GetUsage(), 1);
    VertexBuffer& vertices = model.GetVertexBuffer();
    EXPECT_EQ(vertices.GetUsage(), 1);
    ASSERT_TRUE(vertices.HasColors());
    const ColoredVertex* v = static_cast<const ColoredVertex*>(vertices.GetData());
    // The file has no colours, so every coloured vertex is filled with opaque white, 0xFFFFFFFF.
    EXPECT_EQ(v[1].color, 0xFFFFFFFFu);
    ExpectVector(v[1].position, 2, 0, 0);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
}

TEST_F(ModelFileTest, MorphModelKeepsEveryFrameAndItsBox) {
    auto model = Load("wave.mdl", Tools::EncodeModelFile(MorphModel(3, 4)));
    EXPECT_EQ(model->GetPrimitiveType(), Model::kTriangleStrip);
    EXPECT_EQ(model->GetPrimitiveCount(), 2u);
    const auto& frames = model->GetMorphFrames();
    ASSERT_EQ(frames.size(), 12u);
    // Frame 2, vertex 3 sits at 4 * 2 + 3 = 11. Its position is (3, 20, 0), u is 3 * 0.5 = 1.5,
    // and v is the frame number, 2.
    ExpectVector(frames[4 * 2 + 3].position, 3, 20, 0);
    EXPECT_FLOAT_EQ(frames[4 * 2 + 3].u, 1.5f);
    EXPECT_FLOAT_EQ(frames[4 * 2 + 3].v, 2.0f);
    ASSERT_EQ(model->GetFrameVolumes().size(), 3u);
    ExpectBox(model->GetFrameVolumes()[2], Vector3(0, 20, 0), Vector3(3, 20, 0));
    // The model's own box is frame 0's box, not a union of all frames.
    ExpectBox(model->GetBoundingVolume(), Vector3(0, 0, 0), Vector3(3, 0, 0));
    EXPECT_EQ(model->GetAnimationControl().GetFrameCount(), 3u);
    EXPECT_FLOAT_EQ(model->GetAnimationControl().speed, 2.5f);
    // The vertex buffer holds one frame's worth of vertices; the other frames stay in
    // GetMorphFrames.
    EXPECT_EQ(model->GetVertexBuffer().GetVertexCount(), 4u);

    auto fixture = Load("strip.mdl", ModelFixture("morph_strip.mdl"));
    ASSERT_EQ(fixture->GetMorphFrames().size(), 6u);
    // MorphModel(2, 3): index 5 is frame 1, vertex 2, at (2, 10, 0).
    ExpectVector(fixture->GetMorphFrames()[5].position, 2, 10, 0);
    ExpectBox(fixture->GetBoundingVolume(), Vector3(0, 0, 0), Vector3(2, 0, 0));
}

TEST_F(ModelFileTest, SkeletalModelReadsBonesKeysAndInfluences) {
    struct Case {
        const char* what;
        Bytes bytes;
        Vector3 rootOffset;
    };
    const Case cases[] = {
        {"fixture v201", ModelFixture("bones_v201.mdl"), Vector3(0, 0, 0)},
        {"writer v201", Tools::EncodeModelFile(TwoBones(201)), Vector3(0, 0, 0)},
        {"writer v202", Tools::EncodeModelFile(TwoBones(202)), Vector3(0.5f, -0.5f, 2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = Load("walker.mdl", c.bytes);
        Skeleton* skeleton = model->GetSkeleton();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_EQ(skeleton->GetBoneCount(), 2);
        const Bone& root = skeleton->GetBone(0);
        const Bone& tip = skeleton->GetBone(1);
        EXPECT_EQ(root.name, "root");
        EXPECT_EQ(root.excludedFromBounds, 0);
        EXPECT_EQ(root.bindOffset, c.rootOffset);
        EXPECT_EQ(root.storedValue1, 7);
        EXPECT_EQ(root.storedValue2, 8);
        EXPECT_EQ(tip.name, "tip");
        EXPECT_EQ(tip.excludedFromBounds, 1);
        EXPECT_EQ(tip.storedValue2, 65535);
        EXPECT_EQ(tip.boundingVolume.localMaximum, Vector3(1, 2, 3));

        const auto& keys = model->GetKeyTable();
        // 40 floats: 2 frames × 2 bones × 10 floats per key.
        ASSERT_EQ(keys.size(), 40u);
        EXPECT_FLOAT_EQ(keys[10 * (1 * 2 + 1) + 1], 2.0f);  // frame 1, bone 1, position y
        EXPECT_FLOAT_EQ(keys[10 * 2 + 6], 1.0f);            // frame 1, bone 0, rotation w

        const auto& skin = model->GetSkinVertices();
        ASSERT_EQ(skin.size(), 3u);
        EXPECT_EQ(skin[0].influenceCount, 1);
        ASSERT_EQ(skin[1].influenceCount, 2);
        const SkinInfluence& second = skin[1].influences[1];
        EXPECT_EQ(second.boneIndex, 1);
        EXPECT_FLOAT_EQ(second.weight, 0.75f);
        ExpectVector(second.position, 7, 8, 9);
        ExpectVector(second.normal, 0, 1, 0);
        EXPECT_EQ(skin[2].influenceCount, 0);
        // After loading, the buffer holds the file's u and v, but positions stay at zero rather
        // than the influence positions.
        const Vertex* v = static_cast<const Vertex*>(model->GetVertexBuffer().GetData());
        EXPECT_FLOAT_EQ(v[0].u, 0.5f);
        EXPECT_FLOAT_EQ(v[0].v, 0.25f);
        ExpectVector(v[0].position, 0, 0, 0);

        // The stored box gives way to the box around the first pose.
        EXPECT_NE(model->GetBoundingVolume().localMaximum, Vector3(9, 9, 9));
        // The model's box must equal the skeleton's box exactly, not only differ from the stored
        // ±9.
        ExpectBox(model->GetBoundingVolume(), skeleton->GetBoundingVolume().localMinimum,
                  skeleton->GetBoundingVolume().localMaximum);
        EXPECT_EQ(model->GetAnimationControl().GetFrameCount(), 2u);
        EXPECT_FLOAT_EQ(model->GetAnimationControl().speed, 5.0f);
        EXPECT_TRUE(model->GetMorphFrames().empty());
    }
}

TEST_F(ModelFileTest, FlagsZeroReadNoVertexDataAndUseVertexUsage) {
    Tools::ModelFile file;
    // With flags 0 the file carries only a vertex count and no vertex data. The loader adds
    // ModelVertexUsage for such a model, and it reads the four indices as a strip of two
    // triangles.
    file.flags = 0;
    file.vertexCount = 5;
    file.indices = {4, 0, 1, 2};
    file.boxes = {FileBox({-2, -2, -2}, {2, 2, 2})};
    auto model = Load("plain.mdl", Tools::EncodeModelFile(file));
    EXPECT_EQ(model->GetFlags(), ModelVertexUsage);
    EXPECT_EQ(model->GetVertexBuffer().GetUsage(), 1);
    EXPECT_EQ(model->GetVertexBuffer().GetVertexCount(), 5u);
    EXPECT_EQ(model->GetPrimitiveType(), Model::kTriangleStrip);
    EXPECT_EQ(model->GetPrimitiveCount(), 2u);
    ExpectBox(model->GetBoundingVolume(), Vector3(-2), Vector3(2));
}

TEST_F(ModelFileTest, ExtraKindFlagsChangeHowTheFileIsRead) {
    // Stored as static-free, read as static: the vertices follow the indices.
    Tools::ModelFile file = StaticTriangle();
    // The flags field stores only the triangle list, while layoutFlags makes the writer lay out
    // the body as static. Passing ModelStatic as an extra flag joins it before reading, so it
    // chooses how the body is read.
    file.flags = ModelTriangleList;
    file.layoutFlags = ModelStatic;
    auto model = Load("late.mdl", Tools::EncodeModelFile(file), ModelStatic);
    EXPECT_EQ(model->GetFlags(), ModelStatic | ModelTriangleList);
    ExpectVector(static_cast<const Vertex*>(model->GetVertexBuffer().GetData())[2].position, 0, 3,
                 0);
}

TEST_F(ModelFileTest, IndexWidthFollowsTheIndexCount) {
    for (std::uint32_t count : {65535u, 65536u}) {
        SCOPED_TRACE(count);
        Tools::ModelFile file;
        file.flags = ModelTriangleList;
        file.vertexCount = 7;
        // Index values stay below 7, so the width follows the number of indices, not their values.
        for (std::uint32_t i = 0; i < count; ++i) {
            file.indices.push_back(i % 7);
        }
        file.boxes = {FileBox({0, 0, 0}, {1, 1, 1})};
        const Bytes bytes = Tools::EncodeModelFile(file);
        const std::size_t width = count > 65535 ? 4 : 2;
        // 13 header bytes, 4 for flags, 8 for the index and vertex counts, the indices, and a
        // 24-byte box of six floats. With no vertex data, 65535 indices give 65535 × 2 + 49 bytes.
        EXPECT_EQ(bytes.size(), 13u + 4 + 8 + count * width + 24);
        auto model = Load("many.mdl", bytes);
        const IndexBuffer& indices = model->GetIndexBuffer();
        EXPECT_EQ(indices.GetIndexSize(), static_cast<int>(width));
        ASSERT_EQ(indices.GetIndexCount(), count);
        const std::uint32_t last =
            width == 4 ? static_cast<const std::uint32_t*>(indices.GetData())[count - 1]
                       : static_cast<const std::uint16_t*>(indices.GetData())[count - 1];
        EXPECT_EQ(last, (count - 1) % 7);
        // Integer division drops leftover indices: 65535 / 3 and 65536 / 3 both give 21845
        // triangles.
        EXPECT_EQ(model->GetPrimitiveCount(), count / 3);
    }
}

TEST_F(ModelFileTest, StripsOfFewerThanThreeIndicesHaveNoTriangles) {
    for (std::uint32_t count : {0u, 1u, 2u, 3u}) {
        Tools::ModelFile file;
        file.flags = 0;
        file.vertexCount = 3;
        file.indices.assign(count, 0);
        file.boxes = {FileBox({0, 0, 0}, {1, 1, 1})};
        auto model = Load("strip.mdl", Tools::EncodeModelFile(file));
        // A strip of n indices has n - 2 triangles: 0, 1 and 2 indices give none, and 3 gives one.
        EXPECT_EQ(model->GetPrimitiveCount(), count == 3 ? 1u : 0u) << count;
    }
}

using Edit = std::function<void(Tools::ModelFile&)>;
using Patch = std::function<void(Bytes&)>;

void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Writes the value little-endian, lowest byte first, over four bytes already present in
        // the buffer.
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Offsets in the encoded StaticTriangle: flags at 13, index count at 17,
// vertex count at 21. In MorphModel and TwoBones the frame count is at 17.
TEST_F(ModelFileTest, DamagedFilesGiveTheLoggedFormatError) {
    struct Case {
        const char* what;
        std::function<Tools::ModelFile()> make;
        Edit edit;
        Patch patch;
        std::string error;
    };
    // Versions 201 and 202 load; both neighbours, 200 and 203, are refused with this message.
    const std::string versionError = "Incorrect \"bad.mdl\" format version, current is 202";
    // Short reads give a different message that includes the requested byte count and the file's
    // native path.
    const std::string readFrom =
        " bytes from \"" + temp.Native("data/bad.mdl").string() + "\" file";
    const Case cases[] = {
        {"length one more than the file", StaticTriangle, nullptr,
         [](Bytes& b) { PutU32At(b, 0, static_cast<std::uint32_t>(b.size() + 1)); }, kFormatError},
        {"padded file", StaticTriangle, nullptr, [](Bytes& b) { b.push_back(0); }, kFormatError},
        {"wrong magic", StaticTriangle, nullptr, [](Bytes& b) { b[8] = 'G'; }, kFormatError},
        {"version 203", StaticTriangle, [](Tools::ModelFile& f) { f.version = 203; }, nullptr,
         versionError},
        {"version 200", StaticTriangle, [](Tools::ModelFile& f) { f.version = 200; }, nullptr,
         versionError},
        {"index equal to the vertex count", StaticTriangle,
         [](Tools::ModelFile& f) { f.indices[1] = 3; }, nullptr, kFormatError},
        {"huge index count", StaticTriangle, nullptr,
         [](Bytes& b) { PutU32At(b, 17, 0xFFFFFFF0u); }, kFormatError},
        {"huge vertex count", StaticTriangle, nullptr,
         [](Bytes& b) { PutU32At(b, 21, 0x10000000u); }, kFormatError},
        {"huge vertex count without vertex data", StaticTriangle,
         [](Tools::ModelFile& f) {
             f.flags = 0;
             f.vertexCount = 0xFFFFFFFFu;
         },
         nullptr, kFormatError},
        {"morph without frames", [] { return MorphModel(1, 3); },
         [](Tools::ModelFile& f) {
             f.frameCount = 0;
             f.vertexCount = 3;
         },
         nullptr, kFormatError},
        {"morph frames beyond the file", [] { return MorphModel(2, 3); }, nullptr,
         [](Bytes& b) { PutU32At(b, 17, 0x40000000u); }, kFormatError},
        {"morph frames of no vertices beyond the file", [] { return MorphModel(1, 0); }, nullptr,
         [](Bytes& b) { PutU32At(b, 17, 0x40000000u); }, kFormatError},
        {"skeleton without frames", [] { return TwoBones(202); }, nullptr,
         [](Bytes& b) { PutU32At(b, 17, 0); }, kFormatError},
        {"keys beyond the file", [] { return TwoBones(202); }, nullptr,
         [](Bytes& b) { PutU32At(b, 17, 0x01000000u); }, kFormatError},
        {"bones beyond the file", [] { return TwoBones(202); }, nullptr,
         [](Bytes& b) {
             b[25] = 0xFF;
             b[26] = 0xFF;
         },
         kFormatError},
        {"bone index equal to the bone count", [] { return TwoBones(202); },
         [](Tools::ModelFile& f) { f.skinVertices[1].influences[1].bone = 2; }, nullptr,
         kFormatError},
        {"five influences", [] { return TwoBones(202); },
         [](Tools::ModelFile& f) { f.skinVertices[0].influences.assign(5, {}); }, nullptr,
         kFormatError},
        {"box cut off", StaticTriangle, [](Tools::ModelFile& f) { f.boxes.clear(); }, nullptr,
         "Failed to read 4" + readFrom},
        {"shorter than the header", StaticTriangle, nullptr, [](Bytes& b) { b.resize(12); },
         "Failed to read 13" + readFrom},
    };
    // Each case builds a model, optionally edits it, encodes it, then optionally patches the
    // bytes. Edits damage content the writer still lays out consistently, while patches break what
    // the writer would keep right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tools::ModelFile file = c.make();
        if (c.edit) {
            c.edit(file);
        }
        Bytes bytes = Tools::EncodeModelFile(file);
        if (c.patch) {
            c.patch(bytes);
        }
        // Empties the log so the search below only sees this case's load. The thrown text must
        // also appear in the log, prefixed with "Error: " and followed by "!".
        TestSupport::FreshLog();
        EXPECT_EQ(LoadError(bytes), c.error);
        EXPECT_NE(TestSupport::LogText().find("Error: " + c.error + "!"), std::string::npos)
            << TestSupport::LogText();
    }
}

TEST_F(ModelFileTest, HandWrittenFileWithFiveInfluencesIsRefused) {
    // A hand-written file, so the refusal of a fifth influence does not depend on how the writer
    // encodes one.
    EXPECT_EQ(LoadError(ModelFixture("five_influences.mdl")), kFormatError);
}

TEST_F(ModelFileTest, MissingFileIsLoggedAndThrown) {
    std::string text;
    try {
        Model model("nowhere.mdl", nullptr, 0, false);
    } catch (const Error& error) {
        text = error.GetText();
    }
    // Only requires the file name in the message, not its exact wording, and the log must repeat
    // the thrown text.
    EXPECT_NE(text.find("nowhere.mdl"), std::string::npos) << text;
    EXPECT_NE(TestSupport::LogText().find("Error: " + text), std::string::npos);
}

}  // namespace
}  // namespace QuenzaEngine
