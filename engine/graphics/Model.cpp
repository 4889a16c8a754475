/*
 * Builds drawable models in four ways: from a file, as a box, empty with given buffer sizes, or as
 * a copy of another model. Each way creates vertex and index buffers through the render system, an
 * animation control, a camera and a shader user from the shader manager. StartAtRest sets the
 * shared defaults and needs the index buffer to exist already. The destructor hands the shader
 * user back. Missing managers throw Error. SetFlags and ClearFlags keep the sort and cull options
 * from contradicting one another.
 */
#include "engine/graphics/Model.h"

#include <atomic>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/render/CameraManager.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// Model files are read whole into memory up to this size.
constexpr std::uint32_t kInMemoryLimit = 8 * 1024 * 1024;

// The flags every box starts with.
constexpr std::uint32_t kBoxFlags = ModelStatic | ModelTriangleList | ModelLighting |
                                    ModelDepthTest | ModelSortAscending | ModelCullClockwise |
                                    ModelVisible;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

FileBinary* OpenModelFile(const std::string& name) {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        // Thrown as FileError so that the file constructor logs it the same way as a failed open.
        throw FileError("Failed to open " + QuotePath(name) + " file");
    }
    return files->OpenFileBinary(ToDataPath(name), false, kInMemoryLimit);
}

ShaderManager& Shaders() {
    ShaderManager* shaders = ShaderManager::GetInstance();
    if (shaders == nullptr) {
        throw Error("Models need a shader manager");
    }
    return *shaders;
}

RenderSystem& Renderer() {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        throw Error("Models need a render system");
    }
    return *renderSystem;
}

// Without a descriptor the default descriptor is used, and deferred textures are always off.
ShaderUser* ShaderUserFor(const ShaderDescriptor* descriptor, bool deferredTextures) {
    if (descriptor == nullptr) {
        return Shaders().GetShaderUser(ShaderDescriptor(), false);
    }
    return Shaders().GetShaderUser(*descriptor, deferredTextures);
}

int Usage(std::uint32_t flags, std::uint32_t usageBit) {
    return (flags & usageBit) != 0 ? 1 : 0;
}

// Counts above 2147483647 would turn negative as int: 0x80000000 is refused here.
int BufferCount(std::uint32_t count) {
    if (count > 0x7FFFFFFF) {
        throw Error("Too many vertices or indices for a model");
    }
    return static_cast<int>(count);
}

}  // namespace

// Each call returns a distinct number, 0, 1, 2 and so on, across threads; the relaxed order
// synchronises nothing else.
std::uint64_t Model::TakeCreationOrder() {
    static std::atomic<std::uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed);
}

Model::Model(const std::string& name, Camera* camera, std::uint32_t extraFlags,
             bool deferredTextures)
    : name(name), deferredTextures(deferredTextures) {
    FileAnimation animation;
    try {
        // The unique_ptr closes the file whether ReadFile returns or throws.
        std::unique_ptr<FileBinary> file(OpenModelFile(name));
        animation = ReadFile(*file, extraFlags);
    } catch (const FileError& error) {
        // Only FileError is logged and turned into Error with the same text; other exceptions pass
        // through unchanged.
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->LogError(error.GetText());
        }
        throw Error(error.GetText());
    }
    FinishConstruction(camera, animation);
}

Model::Model(const Vector3& minimum, const Vector3& maximum, const ShaderDescriptor* descriptor,
             Camera* camera, std::uint32_t extraFlags)
    : name("box"), flags(kBoxFlags) {
    // The box flags go through SetFlags, so extra flags can replace their sort or cull choice.
    SetFlags(extraFlags);
    animationControl = std::make_unique<AnimationControl>(0, 1);
    // 24 vertices and 36 indices fit six faces of four vertices and two triangles each.
    vertexBuffer = Renderer().CreateVertexBuffer(Usage(flags, ModelVertexUsage),
                                                 (flags & ModelVertexColors) != 0, 24);
    indexBuffer = Renderer().CreateIndexBuffer(Usage(flags, ModelIndexUsage), 36);
    FillBox(minimum, maximum);
    StartAtRest(camera);
    ComputeBoundingVolume(boundingVolume, false);
    shaderUser = ShaderUserFor(descriptor, false);
}

Model::Model(std::uint32_t modelFlags, std::uint32_t vertexCount, std::uint32_t indexCount,
             std::uint32_t frameCount, const ShaderDescriptor* descriptor, Camera* camera,
             bool deferred)
    : name("self_made"), flags(modelFlags == 0 ? ModelVertexUsage : modelFlags) {
    // Nothing here sizes morph frames or skin data for the update to read.
    if ((flags & (ModelMorph | ModelSkeletal)) != 0) {
        throw Error("An empty model cannot be a morph or skeletal model");
    }
    animationControl = std::make_unique<AnimationControl>(0, frameCount);
    vertexBuffer = Renderer().CreateVertexBuffer(
        Usage(flags, ModelVertexUsage), (flags & ModelVertexColors) != 0, BufferCount(vertexCount));
    vertexBuffer->SetColor(kWhite);
    indexBuffer =
        Renderer().CreateIndexBuffer(Usage(flags, ModelIndexUsage), BufferCount(indexCount));
    // There are no vertices yet, so the bounding volume is a box of 0.0001 around the origin.
    boundingVolume.SetBox(Vector3(-0.0001f), Vector3(0.0001f));
    StartAtRest(camera);
    // Deferred textures stay off without a descriptor, matching ShaderUserFor, which ignores the
    // flag then.
    deferredTextures = descriptor != nullptr && deferred;
    shaderUser = ShaderUserFor(descriptor, deferred);
}

Model::Model(const Model& source, Camera* newCamera, std::uint32_t extraFlags)
    : name(source.name), flags(source.flags | extraFlags) {
    if (flags == 0) {
        flags = ModelVertexUsage;
    }
    animationControl = std::make_unique<AnimationControl>(*source.animationControl);
    vertexBuffer = Renderer().CreateVertexBuffer(
        Usage(flags, ModelVertexUsage), (flags & ModelVertexColors) != 0, *source.vertexBuffer);
    CopyAnimationData(source);
    indexBuffer = Renderer().CreateIndexBuffer(Usage(flags, ModelIndexUsage), *source.indexBuffer);
    boundingVolume = source.boundingVolume;
    frameVolumes = source.frameVolumes;
    SetCamera(newCamera != nullptr ? newCamera : source.camera);
    worldMatrix = source.worldMatrix;
    // The copied volume takes the copied world matrix.
    boundingVolume.SetTransform(worldMatrix);
    baseMatrix = source.baseMatrix;
    depth = source.depth;
    depthBias = source.depthBias;
    primitiveType = source.primitiveType;
    vertexUpdateEnabled = source.vertexUpdateEnabled;
    lastPoseValid = source.lastPoseValid;
    lastFrameA = source.lastFrameA;
    lastFrameB = source.lastFrameB;
    lastBlend = source.lastBlend;
    shaderFileName = source.shaderFileName;
    // Runs after the primitive type is copied and the index buffer exists.
    UpdatePrimitiveCount();
    shaderUser = Shaders().GetShaderUser(*source.shaderUser, false);
}

Model::~Model() {
    // Without a shader manager the shader user is not handed back.
    if (ShaderManager* shaders = ShaderManager::GetInstance()) {
        shaders->RemoveShaderUser(shaderUser);
    }
    frameVolumes.clear();
    keyTable.clear();
    skeleton.reset();
    morphFrames.clear();
    skinVertices.clear();
    animationControl.reset();
    vertexBuffer.reset();
    indexBuffer.reset();
}

void Model::CopyAnimationData(const Model& source) {
    // The copy reads only what its own kind flags ask for; a kind the source
    // was not built with is refused rather than read from empty tables.
    if ((flags & (ModelMorph | ModelSkeletal)) != (source.flags & (ModelMorph | ModelSkeletal))) {
        throw Error("A copy of the \"" + source.name + "\" model cannot change its animation kind");
    }
    if ((flags & ModelSkeletal) != 0) {
        // The source has a skeleton because its kind flags match.
        skeleton = std::make_unique<Skeleton>(*source.skeleton);
        keyTable = source.keyTable;
    }
    // Morph wins: a model with both kind flags gets morph frames and no skin vertices.
    if ((flags & ModelMorph) != 0) {
        morphFrames = source.morphFrames;
    } else if ((flags & ModelSkeletal) != 0) {
        skinVertices = source.skinVertices;
    }
}

void Model::FinishConstruction(Camera* camera, const FileAnimation& animation) {
    // A skeletal model's box is the one around its first pose, not the stored one.
    if ((flags & ModelSkeletal) != 0) {
        skeleton->Pose(keyTable, 0, 0, 0.0f);
        boundingVolume.Copy(skeleton->GetBoundingVolume());
    }
    // Wrap mode 0, with the file's frame count and speed.
    animationControl = std::make_unique<AnimationControl>(0, animation.frameCount);
    animationControl->speed = animation.speed;
    shaderFileName = name;
    SetFileExtension(shaderFileName, "srf");
    StartAtRest(camera);
    shaderUser = Shaders().GetShaderUser(shaderFileName, deferredTextures);
}

void Model::StartAtRest(Camera* newCamera) {
    SetCamera(newCamera);
    worldMatrix.Identity();
    baseMatrix.Identity();
    vertexUpdateEnabled = true;
    lastPoseValid = false;
    lastFrameA = 0;
    lastFrameB = 0;
    lastBlend = 0.0f;
    depth = 0.0f;
    depthBias = 0.0f;
    primitiveType = (flags & ModelTriangleList) != 0 ? kTriangleList : kTriangleStrip;
    // Reads the index buffer, so every constructor creates it before this call.
    UpdatePrimitiveCount();
    primitivesToDraw = 0;
}

void Model::SetFlags(std::uint32_t bits) {
    flags |= bits;
    // Ascending wins when both sort bits are given.
    if ((bits & ModelSortAscending) != 0) {
        flags &= ~ModelSortDescending;
    } else if ((bits & ModelSortDescending) != 0) {
        flags &= ~ModelSortAscending;
    }
    // Clockwise culling wins over the other two; two-pass alone clears both cull directions.
    if ((bits & ModelCullClockwise) != 0) {
        flags &= ~(ModelTwoPass | ModelCullCounterClockwise);
    } else if ((bits & ModelCullCounterClockwise) != 0) {
        flags &= ~(ModelTwoPass | ModelCullClockwise);
    } else if ((bits & ModelTwoPass) != 0) {
        flags &= ~(ModelCullClockwise | ModelCullCounterClockwise);
    }
}

void Model::ClearFlags(std::uint32_t bits) {
    // Both sort bits are set first, so clearing only ascending switches to descending. Clearing
    // both leaves neither.
    if ((bits & (ModelSortAscending | ModelSortDescending)) != 0) {
        flags |= ModelSortAscending | ModelSortDescending;
    }
    flags &= ~bits;
}

void Model::SetCamera(Camera* newCamera) {
    // A null camera falls back to the default camera. When there is none it throws, and the camera
    // stays as it was.
    if (newCamera == nullptr) {
        if (CameraManager* cameras = CameraManager::GetInstance()) {
            newCamera = cameras->GetDefaultCamera();
        }
    }
    if (newCamera == nullptr) {
        throw Error("There is no camera for the \"" + name + "\" model");
    }
    camera = newCamera;
}

void Model::SetShader(const ShaderDescriptor& descriptor) {
    // The new user is made first so that textures both use stay loaded.
    ShaderUser* previous = shaderUser;
    // If this throws, the previous user stays in place.
    shaderUser = Shaders().GetShaderUser(descriptor, false);
    Shaders().RemoveShaderUser(previous);
}

void Model::ScaleTextureCoordinates(float scaleU, float scaleV) {
    const std::uint32_t count = vertexBuffer->GetVertexCount();
    // Generic, so the same loop scales both plain and coloured vertices.
    auto scale = [&](auto* vertices) {
        for (std::uint32_t i = 0; i < count; ++i) {
            vertices[i].u *= scaleU;
            vertices[i].v *= scaleV;
        }
    };
    if (vertexBuffer->HasColors()) {
        scale(vertexBuffer->LockColoredVertices(0, count));
    } else {
        scale(vertexBuffer->LockVertices(0, count));
    }
    vertexBuffer->Unlock();
}

void Model::SetAlpha(float alpha) {
    vertexBuffer->SetAlpha(alpha);
}

void Model::SetColor(const Color& color) {
    vertexBuffer->SetColor(color);
}

void Model::UpdatePrimitiveCount() {
    const std::uint32_t indices = indexBuffer->GetIndexCount();
    // A list of 36 indices gives 12 triangles; a strip of 5 gives 3.
    if (primitiveType == kTriangleList) {
        primitiveCount = indices / 3;
    } else {
        // A strip of fewer than three indices forms no triangle.
        primitiveCount = indices >= 2 ? indices - 2 : 0;
    }
}

}  // namespace QuenzaEngine
