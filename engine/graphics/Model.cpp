#include "engine/graphics/Model.h"

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/render/CameraManager.h"

namespace QuenzaEngine {

namespace {

// Model files are read whole into memory up to this size.
constexpr std::uint32_t kInMemoryLimit = 8 * 1024 * 1024;

FileBinary* OpenModelFile(const std::string& name) {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open \"" + name + "\" file");
    }
    return files->OpenFileBinary(ToDataPath(name), false, kInMemoryLimit);
}

}  // namespace

Model::Model(const std::string& name, Camera* camera, std::uint32_t extraFlags,
             bool deferredTextures)
    : name(name), deferredTextures(deferredTextures) {
    FileAnimation animation;
    try {
        std::unique_ptr<FileBinary> file(OpenModelFile(name));
        animation = ReadFile(*file, extraFlags);
    } catch (const FileError& error) {
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->LogError(error.GetText());
        }
        throw Error(error.GetText());
    }
    FinishConstruction(camera, animation);
}

Model::~Model() = default;

void Model::FinishConstruction(Camera* camera, const FileAnimation& animation) {
    // A skeletal model's box is the one around its first pose, not the stored one.
    if ((flags & ModelSkeletal) != 0) {
        skeleton->Pose(keyTable, 0, 0, 0.0f);
        boundingVolume.Copy(skeleton->GetBoundingVolume());
    }
    animationControl = std::make_unique<AnimationControl>(0, animation.frameCount);
    animationControl->speed = animation.speed;
    shaderFileName = name;
    SetFileExtension(shaderFileName, "srf");
    SetCamera(camera);
    worldMatrix.Identity();
    baseMatrix.Identity();
    primitiveType = (flags & ModelTriangleList) != 0 ? kTriangleList : kTriangleStrip;
    UpdatePrimitiveCount();
    primitivesToDraw = 0;
}

void Model::SetCamera(Camera* newCamera) {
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

void Model::UpdatePrimitiveCount() {
    const std::uint32_t indices = indexBuffer->GetIndexCount();
    if (primitiveType == kTriangleList) {
        primitiveCount = indices / 3;
    } else {
        // A strip of fewer than three indices forms no triangle.
        primitiveCount = indices >= 2 ? indices - 2 : 0;
    }
}

}  // namespace QuenzaEngine
