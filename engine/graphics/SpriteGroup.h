#pragma once
// Many small camera-facing squares sharing one shader, drawn as one model: a
// fixed pool of sprite records whose live ones are written into the model's
// vertices, facing the camera and ordered by depth, at every update.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class Camera;
class Model;
class ShaderDescriptor;
class ShaderUser;

// One square of a sprite group.
struct Sprite {
    // The slot is unused and not drawn.
    bool free = true;
    // Sort key written by the update.
    float depth = 0.0f;
    // Centre of the square in the world.
    Vector3 position;
    // Half the side.
    float size = 0.0f;
    // Angle in radians about the camera's forward axis.
    float rotation = 0.0f;
    // Tint of the four vertices.
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The slot index AddSprite returns when no slot is free.
constexpr std::uint32_t InvalidSprite = 0xFFFFFFFFu;

class SpriteGroup {
public:
    // A group of `capacity` free slots and its registered model; a null
    // camera means the camera manager's default camera.
    SpriteGroup(std::uint32_t capacity, const ShaderDescriptor* descriptor, Camera* camera,
                bool deferredTextures);
    // A copy of the source with a registered clone of its model; without
    // copySprites every slot of the copy is free.
    SpriteGroup(const SpriteGroup& source, bool copySprites);
    // Deletes the model through the model manager.
    virtual ~SpriteGroup();
    SpriteGroup(const SpriteGroup&) = delete;
    SpriteGroup& operator=(const SpriteGroup&) = delete;

    // Takes the most recently freed slot for a sprite and returns its index;
    // InvalidSprite when every slot is in use.
    std::uint32_t AddSprite(const Vector3& position, float size, const Color& colour);
    // Frees the slot; a slot already free or out of range is left alone.
    void RemoveSprite(std::uint32_t index);
    // The record of the slot.
    Sprite& GetSprite(std::uint32_t index) { return sprites[index]; }
    // The model's shader user.
    ShaderUser* GetShaderUser() const;
    // Gives the model the shader.
    void SetShader(const ShaderDescriptor& descriptor);
    // True while the model is visible.
    bool IsVisible() const;
    // Shows or hides the model.
    void SetVisible(bool visible);
    // Writes the live sprites into the model's vertices and limits its
    // index count to them; nothing while hidden.
    void Update();

    // The number of slots.
    std::uint32_t GetCapacity() const { return capacity; }
    // The group's model.
    Model* GetModel() const { return model; }
    // The camera orienting the sprites.
    Camera* GetCamera() const { return camera; }
    // The mean position of the sprites drawn at the last update.
    const Vector3& GetCentre() const { return centre; }
    // The free slot indices, the next one handed out at the back.
    const std::deque<unsigned>& GetFreeSlots() const { return freeSlots; }

private:
    void WriteIndicesAndTextureCoordinates();
    void FreeAll();
    std::uint32_t GatherLive();
    void WriteVertices(std::uint32_t count);

    std::deque<unsigned> freeSlots;
    std::uint32_t capacity = 0;

public:
    // The records, written directly by their users.
    std::vector<Sprite> sprites;

private:
    std::vector<Sprite*> drawList;
    Camera* camera = nullptr;
    Model* model = nullptr;

public:
    // Sort the live sprites by depth, greatest first.
    bool sorted = true;

private:
    Vector3 centre;

public:
    // Tint multiplied into every sprite's colour.
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace QuenzaEngine
