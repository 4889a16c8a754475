/*
 * Draws up to a fixed number of camera-facing quads through one model. The constructor creates the
 * model with four vertices and six indices per slot and writes the indices and texture coordinates
 * once. Each Update then rewrites only the positions and colours of the live sprites. Slots are
 * handed out from a stack of free indices, and each record's free flag stops a slot from being
 * freed twice. Update gathers the live sprites into drawList, optionally sorts them, packs their
 * corners from the front of the buffer and sets the index count to six per sprite written.
 */
#include "engine/graphics/SpriteGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexBuffer.h"

namespace QuenzaEngine {

namespace {

// A visible, depth-tested but not depth-writing triangle list of coloured
// vertices drawn far to near with the second render list.
constexpr std::uint32_t kSpriteModelFlags =
    ModelStatic | ModelTriangleList | ModelVertexColors | ModelDepthTest | ModelSortDescending |
    ModelDynamicBounds | ModelVisible | ModelNoDepthWrite | ModelVertexUsage;

// Rotations this small leave the corners as they are.
constexpr float kMinimumRotation = 0.0001f;

// A null camera is replaced by the camera manager's default camera.
Camera* CameraOrDefault(Camera* camera) {
    return camera != nullptr ? camera : CameraManager::GetInstance()->GetDefaultCamera();
}

}  // namespace

SpriteGroup::SpriteGroup(std::uint32_t capacity, const ShaderDescriptor* descriptor, Camera* camera,
                         bool deferredTextures)
    : capacity(capacity), sprites(capacity), drawList(capacity), camera(CameraOrDefault(camera)) {
    // This uses this->camera rather than the parameter, which may be null.
    model = ModelManager::GetInstance()->CreateModel(kSpriteModelFlags, 4 * capacity, 6 * capacity,
                                                     1, descriptor, this->camera, deferredTextures);
    // Indices and texture coordinates never change after this; FreeAll then makes every slot
    // available.
    WriteIndicesAndTextureCoordinates();
    FreeAll();
}

SpriteGroup::SpriteGroup(const SpriteGroup& source, bool copySprites)
    : capacity(source.capacity),
      sprites(source.capacity),
      drawList(source.capacity),
      camera(source.camera),
      sorted(source.sorted),
      centre(source.centre),
      colour(source.colour) {
    // The copy gets a model of its own, then points it at the source's camera.
    model = ModelManager::GetInstance()->CloneModel(*source.model, nullptr, 0);
    model->SetCamera(camera);
    if (copySprites) {
        // Sprites and free slots are copied together so that the free flags and the stack agree.
        sprites = source.sprites;
        freeSlots = source.freeSlots;
    } else {
        // The source's free slots would leave its live slots unusable here.
        FreeAll();
    }
}

SpriteGroup::~SpriteGroup() {
    ModelManager::GetInstance()->RemoveModel(model);
}

void SpriteGroup::WriteIndicesAndTextureCoordinates() {
    // With no capacity the buffers are left untouched.
    if (capacity == 0) {
        return;
    }
    std::vector<std::uint32_t> indices(6 * static_cast<std::size_t>(capacity));
    for (std::uint32_t i = 0; i < capacity; ++i) {
        const std::uint32_t first = 4 * i;
        // For slot 2, first is 8 and the indices are 8, 9, 10, 10, 9, 11: two triangles sharing
        // the edge from 9 to 10.
        const std::uint32_t quad[6] = {first,     first + 1, first + 2,
                                       first + 2, first + 1, first + 3};
        std::copy(quad, quad + 6, indices.begin() + 6 * static_cast<std::size_t>(i));
    }
    model->GetIndexBuffer().SetIndices(0, 6 * capacity, indices.data());

    VertexBuffer& buffer = model->GetVertexBuffer();
    ColoredVertex* vertices = buffer.LockColoredVertices(0, 4 * capacity);
    for (std::uint32_t i = 0; i < capacity; ++i) {
        ColoredVertex* quad = vertices + 4 * static_cast<std::size_t>(i);
        for (int corner = 0; corner < 4; ++corner) {
            // Corners 0 to 3 get (u, v) = (0, 0), (0, 1), (1, 0), (1, 1), in the same order as the
            // corner offsets in WriteVertices.
            quad[corner].u = corner < 2 ? 0.0f : 1.0f;
            quad[corner].v = corner % 2 == 0 ? 0.0f : 1.0f;
        }
    }
    buffer.Unlock();
}

void SpriteGroup::FreeAll() {
    freeSlots.clear();
    // Slots are pushed from 0 upwards, so the first AddSprite takes slot capacity - 1.
    for (std::uint32_t i = 0; i < capacity; ++i) {
        sprites[i] = Sprite();
        freeSlots.push_back(i);
    }
}

std::uint32_t SpriteGroup::AddSprite(const Vector3& position, float size, const Color& tint) {
    if (freeSlots.empty()) {
        // A full group returns InvalidSprite and changes nothing.
        return InvalidSprite;
    }
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    Sprite& sprite = sprites[index];
    sprite.free = false;
    sprite.position = position;
    sprite.size = size;
    sprite.colour = tint;
    // A new sprite starts unrotated, whatever the slot held before.
    sprite.rotation = 0.0f;
    return index;
}

void SpriteGroup::RemoveSprite(std::uint32_t index) {
    // Pushing a free slot twice would hand one record to two users.
    if (index >= capacity || sprites[index].free) {
        return;
    }
    // The record keeps its data, but GatherLive skips it from now on.
    sprites[index].free = true;
    freeSlots.push_back(index);
}

ShaderUser* SpriteGroup::GetShaderUser() const {
    return model->GetShaderUser();
}

void SpriteGroup::SetShader(const ShaderDescriptor& descriptor) {
    model->SetShader(descriptor);
}

bool SpriteGroup::IsVisible() const {
    return (model->GetFlags() & ModelVisible) != 0;
}

void SpriteGroup::SetVisible(bool visible) {
    if (visible) {
        model->SetFlags(ModelVisible);
    } else {
        model->ClearFlags(ModelVisible);
    }
}

void SpriteGroup::Update() {
    // A hidden group keeps its last vertices and index count.
    if (!IsVisible()) {
        return;
    }
    const std::uint32_t count = GatherLive();
    if (sorted) {
        // Only the first count entries are sorted, by decreasing depth as computed in GatherLive.
        std::sort(drawList.begin(), drawList.begin() + count,
                  [](const Sprite* a, const Sprite* b) { return a->depth > b->depth; });
    }
    WriteVertices(count);
    // The index count limits drawing to the quads just written, so older vertices past them are
    // not drawn.
    model->GetIndexBuffer().SetIndexCount(6 * count);
}

std::uint32_t SpriteGroup::GatherLive() {
    std::uint32_t count = 0;
    for (Sprite& sprite : sprites) {
        if (sprite.free) {
            continue;
        }
        if (sorted) {
            // Depth is only computed when sorting is on. It is the camera's forward axis dotted
            // with the vector from the sprite to the camera.
            sprite.depth = camera->forwardAxis.Dot(camera->position - sprite.position);
        }
        drawList[count++] = &sprite;
    }
    return count;
}

void SpriteGroup::WriteVertices(std::uint32_t count) {
    const Vector3& right = camera->rightAxis;
    const Vector3& up = camera->upAxis;
    // Each corner lies size along the camera's right axis and size along its up axis from the
    // sprite's position, so the quad always faces the camera.
    const Vector3 offsets[4] = {(right * -1.0f) - up, (right * -1.0f) + up, right - up, right + up};
    VertexBuffer& buffer = model->GetVertexBuffer();
    centre = Vector3();
    if (count > 0) {
        ColoredVertex* vertices = buffer.LockColoredVertices(0, 4 * count);
        for (std::uint32_t k = 0; k < count; ++k) {
            const Sprite& sprite = *drawList[k];
            centre += sprite.position;
            Matrix4 rotation;
            // Rotations below kMinimumRotation skip building and applying the matrix.
            const bool rotated = std::fabs(sprite.rotation) > kMinimumRotation;
            if (rotated) {
                // Turning about the forward axis keeps the quad in the camera's plane.
                rotation.RotationAxis(camera->forwardAxis, sprite.rotation);
            }
            // The group colour multiplies each sprite's tint, and one packed colour serves all
            // four corners.
            const std::uint32_t packed = buffer.PackColor(sprite.colour * colour);
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 offset = offsets[corner] * sprite.size;
                if (rotated) {
                    offset = rotation.TransformPoint(offset);
                }
                ColoredVertex& vertex = vertices[4 * static_cast<std::size_t>(k) + corner];
                vertex.position = sprite.position + offset;
                vertex.color = packed;
            }
        }
        buffer.Unlock();
        // The centre is the mean position of the sprites written; with no live sprites it stays at
        // zero.
        centre /= static_cast<float>(count);
    }
}

}  // namespace QuenzaEngine
