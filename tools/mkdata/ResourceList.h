#pragma once
// A resource list of the data keeper: models, shader users and particle
// systems under their full resource names, each naming its file relative to
// the list's own folder.

#include <set>
#include <string>
#include <vector>

namespace Tools {

// How a shader user's texture animates: a grid of frames (columns x rows,
// the first frame at the top left) or none.
struct ShaderFrames {
    unsigned columns = 1;
    unsigned rows = 1;
    unsigned count = 1;
    float speed = 0.0f;
};

class ResourceList {
public:
    // folder: the list's folder below data\ ("ui", "game_objects").
    explicit ResourceList(std::string folder);

    // A shader user of a picture: a PNG blended by its own alpha, a JPEG
    // opaque or blended by the opacity picture given.
    void AddShader(const std::string& name, const std::string& dataPath,
                   const ShaderFrames& frames = {}, const std::string& opacityDataPath = "");
    void AddModel(const std::string& name, const std::string& dataPath);
    void AddParticles(const std::string& name, const std::string& dataPath);

    // The list's text.
    std::string Text() const;
    const std::string& Folder() const { return folder; }

private:
    // The path relative to the list's folder; throws std::runtime_error when
    // the file lies outside it.
    std::string Relative(const std::string& dataPath) const;
    // Throws std::runtime_error when the kind already has the name (a model
    // and a particle system may share one, as the keeper keeps them apart).
    void Add(const std::string& kind, const std::string& name, const std::string& element);

    std::string folder;
    std::vector<std::string> elements;
    std::set<std::string> names;
};

}  // namespace Tools
