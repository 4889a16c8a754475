#pragma once
// The engine's renderable mesh: an index buffer and a vertex buffer drawn with
// one shader through one camera, optionally animated by vertex frames
// (morphing) or by a skeleton.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/Skeleton.h"
#include "engine/render/BoundingVolume.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexBuffer.h"

namespace QuenzaEngine {

class Camera;
class FileBinary;
class ModelFileReader;
class ShaderDescriptor;
class ShaderUser;

// Model flag bits.
constexpr std::uint32_t ModelStatic = 0x1;
constexpr std::uint32_t ModelMorph = 0x2;
constexpr std::uint32_t ModelSkeletal = 0x4;
constexpr std::uint32_t ModelTriangleList = 0x8;
constexpr std::uint32_t ModelVertexColors = 0x20;
constexpr std::uint32_t ModelLighting = 0x40;
constexpr std::uint32_t ModelDepthTest = 0x80;
constexpr std::uint32_t ModelSortAscending = 0x200;
constexpr std::uint32_t ModelSortDescending = 0x400;
constexpr std::uint32_t ModelFixedDepth = 0x800;
constexpr std::uint32_t ModelZBiased = 0x1000;
constexpr std::uint32_t ModelCullClockwise = 0x2000;
constexpr std::uint32_t ModelTwoPass = 0x4000;
constexpr std::uint32_t ModelDynamicBounds = 0x8000;
constexpr std::uint32_t ModelVisible = 0x40000;
constexpr std::uint32_t ModelNoDepthWrite = 0x80000;
constexpr std::uint32_t ModelIndexUsage = 0x100000;
constexpr std::uint32_t ModelVertexUsage = 0x200000;
constexpr std::uint32_t ModelCullCounterClockwise = 0x400000;
constexpr std::uint32_t ModelStencil = 0x800000;

// One bone's pull on a skinned vertex, in the bone's bind space.
struct SkinInfluence {
    std::uint16_t boneIndex = 0;
    float weight = 0.0f;
    Vector3 position;
    Vector3 normal;
};

// The influences on one vertex of a skeletal model.
struct SkinVertex {
    static constexpr std::uint16_t kMaxInfluences = 4;

    std::uint16_t influenceCount = 0;
    std::array<SkinInfluence, kMaxInfluences> influences;
};

class Model {
public:
    // Primitive types.
    static constexpr std::int32_t kTriangleList = 0;
    static constexpr std::int32_t kTriangleStrip = 1;

    // Loads the model file named by name below the data folder, its stored
    // flags OR-ed with extraFlags. The camera may be null (the default camera
    // is taken); deferredTextures goes with the shader description. Throws
    // Error, logged when the file cannot be read or is damaged.
    Model(const std::string& name, Camera* camera, std::uint32_t extraFlags, bool deferredTextures);
    // A static, lit, depth-tested box named "box" from minimum to maximum,
    // 24 vertices and 12 triangles, with extraFlags set by SetFlags; a null
    // descriptor gives the default surface.
    Model(const Vector3& minimum, const Vector3& maximum, const ShaderDescriptor* descriptor,
          Camera* camera, std::uint32_t extraFlags);
    // An empty model named "self_made" whose buffers the creator fills; the
    // kind flags ModelMorph and ModelSkeletal are an Error here.
    Model(std::uint32_t flags, std::uint32_t vertexCount, std::uint32_t indexCount,
          std::uint32_t frameCount, const ShaderDescriptor* descriptor, Camera* camera,
          bool deferredTextures);
    // A copy of the source with its own buffers and animation and a shader
    // user sharing the source's shader; a null camera keeps the source's.
    Model(const Model& source, Camera* camera, std::uint32_t extraFlags);
    // Gives the shader user back and frees the model's data.
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Sets flag bits; within the sort group and the cull group the bit set
    // last wins over the others.
    void SetFlags(std::uint32_t bits);
    // Clears flag bits; clearing one sort bit selects the other.
    void ClearFlags(std::uint32_t bits);
    // Draws through the camera; null selects the camera manager's default camera.
    void SetCamera(Camera* camera);
    // Draws with a new shader user for the description, then gives the old one back.
    void SetShader(const ShaderDescriptor& descriptor);
    // Multiplies every vertex's u by scaleU and v by scaleV.
    void ScaleTextureCoordinates(float scaleU, float scaleV);
    // Sets the alpha of every vertex colour (nothing without vertex colours).
    void SetAlpha(float alpha);
    // Sets every vertex colour (nothing without vertex colours).
    void SetColor(const Color& color);
    // Counts the triangles that the index buffer's indices in use form.
    void UpdatePrimitiveCount();
    // Sets the target's box around the vertices the indices in use name,
    // its corners moved by the world matrix when transformed is true.
    void ComputeBoundingVolume(BoundingVolume& target, bool transformed) const;
    // Per frame: advances the animation and, while visible, refreshes the box,
    // the primitives to draw (0 outside the camera's frustum when
    // frustumTest is true), the depth and the animated vertices.
    void Update(bool frustumTest);
    // Draws the model with its render states, shader and camera.
    void Render();

    // Renames the model.
    void SetName(const std::string& newName) { name = newName; }
    // Places the model in the world; its box follows at the next update or
    // through the box's own transform.
    void SetWorldMatrix(const Matrix4& matrix) { worldMatrix = matrix; }
    // Sets the placement that the GUI copies into the world matrix.
    void SetBaseMatrix(const Matrix4& matrix) { baseMatrix = matrix; }
    // Sets the sort depth (kept across updates with ModelFixedDepth).
    void SetDepth(float value) { depth = value; }
    // Sets the amount added to the depth for sorting.
    void SetDepthBias(float value) { depthBias = value; }
    // Allows or stops the update's rewriting of the vertex buffer.
    void SetVertexUpdateEnabled(bool enabled) { vertexUpdateEnabled = enabled; }
    // The shader user the model draws with.
    ShaderUser* GetShaderUser() const { return shaderUser; }
    // The model's box, for owners that move it with the model.
    BoundingVolume& GetBoundingVolume() { return boundingVolume; }

    // The resource name.
    const std::string& GetName() const { return name; }
    // The model flag bits.
    std::uint32_t GetFlags() const { return flags; }
    // kTriangleList or kTriangleStrip.
    std::int32_t GetPrimitiveType() const { return primitiveType; }
    // The index buffer.
    IndexBuffer& GetIndexBuffer() const { return *indexBuffer; }
    // The vertex buffer.
    VertexBuffer& GetVertexBuffer() const { return *vertexBuffer; }
    // The frame player.
    AnimationControl& GetAnimationControl() const { return *animationControl; }
    // The shader description file that names the model's surface.
    const std::string& GetShaderFileName() const { return shaderFileName; }
    // Whether the surface's textures load when first drawn.
    bool HasDeferredTextures() const { return deferredTextures; }
    // Skeletal models: the influences on each vertex.
    const std::vector<SkinVertex>& GetSkinVertices() const { return skinVertices; }
    // Morph models: frame count x vertex count vertices, frame 0 first.
    const std::vector<Vertex>& GetMorphFrames() const { return morphFrames; }
    // Skeletal models: the skeleton; null otherwise.
    Skeleton* GetSkeleton() const { return skeleton.get(); }
    // Skeletal models: Skeleton::kKeyFloats floats per bone per frame, frame 0 first.
    const std::vector<float>& GetKeyTable() const { return keyTable; }
    // The camera the model draws through.
    Camera* GetCamera() const { return camera; }
    // The model's placement in the world.
    const Matrix4& GetWorldMatrix() const { return worldMatrix; }
    // The placement that the GUI copies into the world matrix.
    const Matrix4& GetBaseMatrix() const { return baseMatrix; }
    // Morph models: one box per frame.
    const std::vector<BoundingVolume>& GetFrameVolumes() const { return frameVolumes; }
    // The model's box.
    const BoundingVolume& GetBoundingVolume() const { return boundingVolume; }
    // Triangles in the index buffer.
    std::uint32_t GetPrimitiveCount() const { return primitiveCount; }
    // Triangles to draw this frame (0: not drawn).
    std::uint32_t GetPrimitivesToDraw() const { return primitivesToDraw; }
    // The sort depth.
    float GetDepth() const { return depth; }
    // Added to the depth for sorting.
    float GetDepthBias() const { return depthBias; }
    // Grows with every model made in the run: earlier models have smaller
    // numbers, copies included. Breaks ties in the drawing order.
    std::uint64_t GetCreationOrder() const { return creationOrder; }
    // Whether the update may rewrite the vertex buffer.
    bool IsVertexUpdateEnabled() const { return vertexUpdateEnabled; }
    // Whether the last vertex update's pose is still in the buffer.
    bool IsLastPoseValid() const { return lastPoseValid; }
    // The first frame of the last vertex update.
    std::uint32_t GetLastFrameA() const { return lastFrameA; }
    // The second frame of the last vertex update.
    std::uint32_t GetLastFrameB() const { return lastFrameB; }
    // The blend of the last vertex update.
    float GetLastBlend() const { return lastBlend; }

private:
    // The frame count and speed that the file gives the animation control.
    struct FileAnimation {
        std::uint32_t frameCount = 1;
        float speed = 0.0f;
    };

    FileAnimation ReadFile(FileBinary& file, std::uint32_t extraFlags);
    void ReadFlags(ModelFileReader& reader, std::uint32_t extraFlags);
    FileAnimation ReadFrameCount(ModelFileReader& reader);
    void ReadSkeleton(ModelFileReader& reader, std::uint32_t version, std::uint32_t frames);
    void ReadBone(ModelFileReader& reader, Bone& bone, std::uint32_t version);
    void ReadIndices(ModelFileReader& reader, std::uint32_t indexCount, std::uint32_t vertexCount);
    void CreateVertexBuffer(ModelFileReader& reader, std::uint32_t vertexCount,
                            std::uint32_t frames);
    void ReadVertices(ModelFileReader& reader, std::uint32_t vertexCount);
    template <class V>
    void ReadLockedVertices(ModelFileReader& reader, V* vertices, std::uint32_t vertexCount);
    void ReadBoxes(ModelFileReader& reader, std::uint32_t frames);
    void FinishConstruction(Camera* camera, const FileAnimation& animation);
    void StartAtRest(Camera* camera);
    void FillBox(const Vector3& minimum, const Vector3& maximum);
    template <class V>
    void FillBoxVertices(V* vertices, const Vector3& minimum, const Vector3& maximum);
    void CopyAnimationData(const Model& source);
    void RefreshBoundingVolume();
    void UpdateDepth();
    void UpdateVertices(std::uint32_t frameA, std::uint32_t frameB, float blend);
    template <class V>
    void MorphVertices(V* vertices, std::uint32_t frameA, std::uint32_t frameB, float blend);
    template <class V>
    void SkinVertices(V* vertices);
    bool CanDraw() const;
    void ApplyStates() const;
    static std::uint64_t TakeCreationOrder();

    std::string name;
    std::uint32_t flags = 0;
    std::int32_t primitiveType = kTriangleStrip;
    std::unique_ptr<IndexBuffer> indexBuffer;
    std::unique_ptr<VertexBuffer> vertexBuffer;
    std::unique_ptr<AnimationControl> animationControl;
    // The surface is handed over as its description file; the shader
    // manager turns it into the shader the model draws with.
    std::string shaderFileName;
    bool deferredTextures = false;
    ShaderUser* shaderUser = nullptr;
    std::vector<SkinVertex> skinVertices;
    std::vector<Vertex> morphFrames;
    std::unique_ptr<Skeleton> skeleton;
    std::vector<float> keyTable;
    Camera* camera = nullptr;
    Matrix4 worldMatrix;
    Matrix4 baseMatrix;
    std::vector<BoundingVolume> frameVolumes;
    BoundingVolume boundingVolume;
    std::uint32_t primitiveCount = 0;
    std::uint32_t primitivesToDraw = 0;
    float depth = 0.0f;
    float depthBias = 0.0f;
    bool vertexUpdateEnabled = true;
    bool lastPoseValid = false;
    std::uint32_t lastFrameA = 0;
    std::uint32_t lastFrameB = 0;
    float lastBlend = 0.0f;
    std::uint64_t creationOrder = TakeCreationOrder();
};

}  // namespace QuenzaEngine
