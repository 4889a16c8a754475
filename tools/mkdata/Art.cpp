/*
 * Implements the adders declared in Art.h. Each one encodes its content and hands the bytes to the
 * data set's AddPacked under the given path. Models and particle systems also get a shader
 * description at the same path with the extension .srf, and are then registered in the resource
 * list. AddPictureShader is built on AddPng, and AddMarker is built on AddModel.
 */
#include "tools/mkdata/Art.h"

#include "engine/render/RenderSystem.h"
#include "tools/common/ShaderWriter.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/FlatModels.h"

namespace Tools {

// Only a dot after the last backslash counts as an extension: "x\\m.qem" becomes "x\\m.srf", while
// "a.b\\m" becomes "a.b\\m.srf". Forward slashes are not considered.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('\\');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + "." + extension;
}

void AddPng(DataSet& dataSet, const std::string& path, const Picture& picture) {
    dataSet.AddPacked(path, "png", "ImagePNG", EncodePNG(picture, 9));
}

void AddJpeg(DataSet& dataSet, const std::string& path, const Canvas& canvas, int quality) {
    dataSet.AddPacked(path, "jpeg", "ImageJPEG",
                      EncodeJPEG(canvas.ToRgb(), JpegSpace::RGB, quality));
}

void AddPictureShader(DataSet& dataSet, ResourceList& list, const std::string& name,
                      const std::string& path, const Canvas& canvas, const ShaderFrames& frames) {
    AddPng(dataSet, path, canvas.ToRgba());
    list.AddShader(name, path, frames);
}

void AddModel(DataSet& dataSet, ResourceList& list, const std::string& name,
              const std::string& path, const ModelFile& model, const std::string& texture,
              const ShaderFrames& frames) {
    ShaderFileStage stage;
    stage.diffuseName = texture;
    // Only more than one frame makes the stage kind 1 with the frame grid and speed; a single
    // frame leaves the stage's own defaults.
    if (frames.count > 1) {
        stage.kind = 1;
        stage.frameCount = frames.count;
        stage.columns = frames.columns;
        stage.rows = frames.rows;
        stage.speed = frames.speed;
    }
    ShaderFile shader;
    shader.flags = 1;
    shader.sourceBlend = QuenzaEngine::BlendSrcAlpha;
    shader.destinationBlend = QuenzaEngine::BlendInvSrcAlpha;
    shader.stages = {stage};
    dataSet.AddPacked(path, "model", "Model", EncodeModelFile(model));
    // The shader sits beside the model under the same name, which is why the texture is given as a
    // file name in that folder.
    dataSet.AddPacked(WithExtension(path, "srf"), "shader", "ShaderDescriptor",
                      EncodeShaderFile(shader));
    list.AddModel(name, path);
}

void AddMarker(DataSet& dataSet, ResourceList& list, const std::string& name,
               const std::string& path, float x, float y, float w, float h) {
    // With no backslash, rfind gives npos and slash + 1 wraps to 0, so the picture becomes plain
    // "point.png".
    const std::size_t slash = path.rfind('\\');
    const std::string picture = path.substr(0, slash + 1) + "point.png";
    // The check keeps a single point.png per folder, however many markers share it.
    if (!dataSet.Has(picture)) {
        Canvas blank(4, 4);
        AddPng(dataSet, picture, blank.ToRgba());
    }
    AddModel(dataSet, list, name, path, StillQuad({x, y, w, h}), "point.png");
}

void AddParticles(DataSet& dataSet, ResourceList& list, const std::string& name,
                  const std::string& path, const ParticleFile& particles,
                  const std::string& texture) {
    ShaderFileStage stage;
    stage.diffuseName = texture;
    ShaderFile shader;
    shader.flags = 1;
    shader.sourceBlend = QuenzaEngine::BlendSrcAlpha;
    // The destination factor of one adds the particles onto what lies behind them, unlike the
    // alpha blend used for models.
    shader.destinationBlend = QuenzaEngine::BlendOne;
    shader.stages = {stage};
    dataSet.AddPacked(path, "particles", "ParticleSystem", EncodeParticleFile(particles));
    dataSet.AddPacked(WithExtension(path, "srf"), "shader", "ShaderDescriptor",
                      EncodeShaderFile(shader));
    list.AddParticles(name, path);
}

void AddList(DataSet& dataSet, const std::string& path, const ResourceList& list) {
    dataSet.AddPacked(path, "resource list", "DataKeeper", list.Text());
}

}  // namespace Tools
