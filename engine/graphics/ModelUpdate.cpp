// A model's per-frame work: animation, box, visibility, depth and vertex
// update, and its drawing.

#include <algorithm>
#include <cmath>

#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Frustum.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// Frames and blends closer than this count as the same pose.
constexpr float kBlendTolerance = 0.0001f;
// Where the box search starts, widened by every vertex.
constexpr float kBoxStart = 100000.0f;

template <class V>
const V* VertexArray(const VertexBuffer& buffer) {
    return static_cast<const V*>(buffer.GetData());
}

template <class V>
void WidenBox(const VertexBuffer& vertices, const IndexBuffer& indices, Vector3& minimum,
              Vector3& maximum) {
    const V* array = VertexArray<V>(vertices);
    // The count is capped at the buffer's capacity so the loop never reads past the index storage,
    // and each index is read as 32 or 16 bits by the buffer's format.
    const std::uint32_t count = std::min(indices.GetIndexCount(), indices.GetCapacity());
    const void* data = indices.GetData();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t index = indices.Is32Bit() ? static_cast<const std::uint32_t*>(data)[i]
                                                      : static_cast<const std::uint16_t*>(data)[i];
        // An index the creator left beyond the vertices names no position.
        if (index >= vertices.GetVertexCount()) {
            continue;
        }
        // Only vertices that some index names widen the box; if no index is valid, minimum stays
        // at 100000 and maximum at -100000 in every axis.
        const Vector3& p = array[index].position;
        minimum =
            Vector3(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
        maximum =
            Vector3(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
    }
}

// Linear blend of two vectors: t 0 gives a, t 1 gives b, and t 0.25 between x 0 and x 4 gives x 1.
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0f - t) + b * t;
}

}  // namespace

void Model::ComputeBoundingVolume(BoundingVolume& target, bool transformed) const {
    Vector3 minimum(kBoxStart);
    Vector3 maximum(-kBoxStart);
    if (vertexBuffer->HasColors()) {
        WidenBox<ColoredVertex>(*vertexBuffer, *indexBuffer, minimum, maximum);
    } else {
        WidenBox<Vertex>(*vertexBuffer, *indexBuffer, minimum, maximum);
    }
    if (transformed) {
        minimum = worldMatrix.TransformPoint(minimum);
        maximum = worldMatrix.TransformPoint(maximum);
    }
    target.SetBox(minimum, maximum);
}

void Model::Update(bool frustumTest) {
    std::uint32_t frameA = 0;
    std::uint32_t frameB = 0;
    float blend = 0.0f;
    // Animation advances before the visibility test, so hidden morph or skeletal models still keep
    // time; frames and blend stay 0 for models with neither flag.
    if ((flags & (ModelMorph | ModelSkeletal)) != 0) {
        animationControl->Update();
        frameA = animationControl->GetFrameA();
        frameB = animationControl->GetFrameB();
        blend = animationControl->GetBlend();
    }
    if ((flags & ModelVisible) == 0) {
        return;
    }
    // The box is rebuilt from the vertices only when both ModelDynamicBounds and ModelStatic are
    // set; it is built untransformed and the world matrix is attached afterwards.
    if ((flags & ModelDynamicBounds) != 0 && (flags & ModelStatic) != 0) {
        ComputeBoundingVolume(boundingVolume, false);
        boundingVolume.SetTransform(worldMatrix);
    }
    if ((flags & ModelMorph) != 0) {
        // Morph bounds come from the two frames' stored volumes, their centres and half extents
        // interpolated by the blend, not from the vertices.
        const BoundingVolume& a = frameVolumes[frameA];
        const BoundingVolume& b = frameVolumes[frameB];
        const Vector3 centre = Lerp(a.centre, b.centre, blend);
        const Vector3 extents = Lerp(a.halfExtents, b.halfExtents, blend);
        boundingVolume = BoundingVolume(centre - extents, centre + extents);
        boundingVolume.SetTransform(worldMatrix);
    } else if ((flags & ModelSkeletal) != 0) {
        skeleton->Pose(keyTable, frameA, frameB, blend);
        boundingVolume = BoundingVolume(skeleton->GetBoundingVolume());
        boundingVolume.SetTransform(worldMatrix);
    }
    // primitivesToDraw starts at the full count and drops to 0 when a frustum test is asked for
    // and fails, which also skips the depth and vertex work below.
    UpdatePrimitiveCount();
    primitivesToDraw = primitiveCount;
    if (frustumTest && !camera->GetFrustum().IsVisible(boundingVolume)) {
        primitivesToDraw = 0;
    }
    if (primitivesToDraw == 0) {
        return;
    }
    // With ModelFixedDepth the depth keeps whatever value it already holds, and the manager sorts
    // by that.
    if ((flags & ModelFixedDepth) == 0) {
        UpdateDepth();
    }
    UpdateVertices(frameA, frameB, blend);
}

void Model::UpdateDepth() {
    const Matrix4& view = camera->view;
    // Elements 2, 6 and 10 of the view matrix give the axis the depth is measured along;
    // normalising it makes the depth the signed distance along that axis from the box centre to
    // the camera position.
    Vector3 forward(view.m[2], view.m[6], view.m[10]);
    forward.SetLength(1.0f);
    depth = forward.Dot(camera->position - boundingVolume.centre);
}

void Model::UpdateVertices(std::uint32_t frameA, std::uint32_t frameB, float blend) {
    // The pose counts as changed unless both frames match the last ones and the blend is within
    // 0.0001 of the last blend; the first call always counts as changed.
    const bool changed = !(lastPoseValid && lastFrameA == frameA && lastFrameB == frameB &&
                           std::fabs(lastBlend - blend) < kBlendTolerance);
    // The pose is recorded before the early return, so when vertexUpdateEnabled is turned back on
    // the vertices are rewritten only once the pose next changes.
    lastPoseValid = true;
    lastFrameA = frameA;
    lastFrameB = frameB;
    lastBlend = blend;
    if (!changed || !vertexUpdateEnabled || (flags & (ModelMorph | ModelSkeletal)) == 0) {
        return;
    }
    const std::uint32_t count = vertexBuffer->GetVertexCount();
    const bool morph = (flags & ModelMorph) != 0;
    if (vertexBuffer->HasColors()) {
        // The buffer is locked over every vertex and filled by morphing or skinning in its own
        // vertex layout; one Unlock below serves both branches.
        ColoredVertex* vertices = vertexBuffer->LockColoredVertices(0, count);
        morph ? MorphVertices(vertices, frameA, frameB, blend) : SkinVertices(vertices);
    } else {
        Vertex* vertices = vertexBuffer->LockVertices(0, count);
        morph ? MorphVertices(vertices, frameA, frameB, blend) : SkinVertices(vertices);
    }
    vertexBuffer->Unlock();
}

template <class V>
void Model::MorphVertices(V* vertices, std::uint32_t frameA, std::uint32_t frameB, float blend) {
    const std::size_t count = vertexBuffer->GetVertexCount();
    // morphFrames holds whole frames back to back, count vertices each: with 100 vertices, frame 3
    // starts at element 300.
    const Vertex* a = morphFrames.data() + frameA * count;
    const Vertex* b = morphFrames.data() + frameB * count;
    for (std::size_t i = 0; i < count; ++i) {
        // Only position, normal and texture coordinates are written; a coloured vertex keeps its
        // colour.
        vertices[i].position = Mix(a[i].position, b[i].position, blend);
        vertices[i].normal = Mix(a[i].normal, b[i].normal, blend);
        vertices[i].u = a[i].u * (1.0f - blend) + b[i].u * blend;
        vertices[i].v = a[i].v * (1.0f - blend) + b[i].v * blend;
    }
}

template <class V>
void Model::SkinVertices(V* vertices) {
    const std::size_t count = vertexBuffer->GetVertexCount();
    for (std::size_t i = 0; i < count; ++i) {
        const SkinVertex& skin = skinVertices[i];
        Vector3 position;
        Vector3 normal;
        // Each influence carries its own local position and normal, moved by its bone and scaled
        // by its weight; with weights 0.75 and 0.25 moving the point to (4,0,0) and (0,4,0), the
        // vertex lands at (3,1,0). The summed normal is not rescaled here.
        for (std::uint16_t k = 0; k < skin.influenceCount; ++k) {
            const SkinInfluence& influence = skin.influences[k];
            const Bone& bone = skeleton->GetBone(influence.boneIndex);
            position += bone.boneMatrix.TransformPoint(influence.position) * influence.weight;
            normal += bone.normalMatrix.TransformPoint(influence.normal) * influence.weight;
        }
        vertices[i].position = position;
        vertices[i].normal = normal;
    }
}

bool Model::CanDraw() const {
    if ((flags & ModelVisible) == 0 || primitivesToDraw == 0) {
        return false;
    }
    const RenderSystem* renderSystem = RenderSystem::GetInstance();
    // A model whose shader needs more stages than the device's texture stages, or that needs
    // stencil the device lacks, is skipped.
    if (renderSystem == nullptr ||
        shaderUser->GetStageCount() > renderSystem->GetTextureStageCount()) {
        return false;
    }
    return (flags & ModelStencil) == 0 || renderSystem->HasStencil();
}

void Model::ApplyStates() const {
    RenderSystem& renderSystem = *RenderSystem::GetInstance();
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        // The model's own camera is made active, with ModelZBiased passed along.
        cameras->SetActiveCamera(camera, (flags & ModelZBiased) != 0);
    }
    const bool lit = (flags & ModelLighting) != 0;
    if (LightManager* lights = LightManager::GetInstance()) {
        lights->EnableLighting(lit);
    } else {
        renderSystem.SetLighting(lit);
    }
    // Normalisation follows lighting, since blended and skinned normals need not be unit length.
    renderSystem.SetNormalizeNormals(lit);
    renderSystem.SetWorldMatrix(worldMatrix);
    renderSystem.SetZEnable((flags & ModelDepthTest) != 0);
    renderSystem.SetZWrite((flags & ModelNoDepthWrite) == 0);
    renderSystem.SetStencil((flags & ModelStencil) != 0);
}

void Model::Render() {
    if (!CanDraw()) {
        return;
    }
    ApplyStates();
    RenderSystem& renderSystem = *RenderSystem::GetInstance();
    // ModelTwoPass draws twice, with counterclockwise culling and then clockwise, and overrides
    // both single cull flags; of those, ModelCullClockwise wins when both are set.
    const int passes = (flags & ModelTwoPass) != 0 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        CullMode cull = CullNone;
        if ((flags & ModelTwoPass) != 0) {
            cull = pass == 0 ? CullCounterClockwise : CullClockwise;
        } else if ((flags & ModelCullClockwise) != 0) {
            cull = CullClockwise;
        } else if ((flags & ModelCullCounterClockwise) != 0) {
            cull = CullCounterClockwise;
        }
        renderSystem.SetCullMode(cull);
        // The shader is applied again on every pass; a strip is drawn when primitiveType is
        // kTriangleStrip, a list otherwise.
        shaderUser->Apply();
        renderSystem.DrawIndexedPrimitive(primitiveType == kTriangleStrip, *indexBuffer,
                                          *vertexBuffer, static_cast<int>(primitiveCount));
    }
}

}  // namespace QuenzaEngine
