// Finding the texture files of a descriptor's stages.

#include "engine/core/FileManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderFrameNames.h"

namespace QuenzaEngine {

namespace {

bool Exists(const std::string& name) {
    FileManager* files = FileManager::GetInstance();
    return files != nullptr && files->FileExists(name);
}

// Replaces the name by its form with the first of the extensions that names
// an existing file; returns that extension, or nothing when none does.
std::string TryExtensions(std::string& name, std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions) {
        std::string candidate = name;
        SetFileExtension(candidate, extension);
        if (Exists(candidate)) {
            name = candidate;
            return extension;
        }
    }
    return std::string();
}

void ResolveDiffuse(std::string& diffuse, std::string& alpha) {
    // A DDS file carries its own alpha, and so does a PNG file.
    if (TryExtensions(diffuse, {"dds", "jp2", "jpg"}) == "dds") {
        alpha.clear();
    }
    if (!Exists(diffuse)) {
        TryExtensions(diffuse, {"bmp", "png"});
    }
    if (HasFileExtension(diffuse, "png")) {
        alpha.clear();
    }
}

void ResolveAlpha(std::string& alpha) {
    TryExtensions(alpha, {"jp2", "jpg"});
    if (!Exists(alpha)) {
        TryExtensions(alpha, {"bmp"});
    }
}

// The name numbered for the frame when the stage's kind numbers it, in its
// lower-cased data path form; an empty name stays empty.
std::string FrameDataPath(const std::string& name, bool numbered, std::uint32_t frames,
                          std::uint32_t frame) {
    if (name.empty()) {
        return name;
    }
    return ToLower(ToDataPath(numbered ? FrameFileName(name, frames, frame) : name));
}

void ResolveFrameFiles(const ShaderStage& stage, std::uint32_t frames, std::uint32_t frame,
                       std::string& diffuse, std::string& alpha) {
    const std::int32_t kind = stage.animationKind;
    diffuse = FrameDataPath(stage.diffuseName, NumbersDiffusePerFrame(kind), frames, frame);
    alpha = FrameDataPath(stage.alphaName, NumbersAlphaPerFrame(kind), frames, frame);
    if (!diffuse.empty()) {
        ResolveDiffuse(diffuse, alpha);
    }
    if (!alpha.empty()) {
        ResolveAlpha(alpha);
    }
}

}  // namespace

void ShaderDescriptor::GetStageTextureFiles(std::uint32_t stageIndex,
                                            std::vector<std::string>& files) const {
    if (stageIndex >= kMaxStages) {
        files.clear();
        return;
    }
    const ShaderStage& stage = stages[stageIndex];
    const std::uint32_t frames = HasFilesPerFrame(stage.animationKind) ? stage.frameCount : 1;
    files.assign(2 * static_cast<std::size_t>(frames), std::string());
    if ((stage.stageFlags & StageNoTextures) != 0) {
        return;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        ResolveFrameFiles(stage, frames, i, files[2 * i], files[2 * i + 1]);
    }
}

}  // namespace QuenzaEngine
