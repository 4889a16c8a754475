/*
 * Collects XML elements for shaders, models and particle systems in the order they are added, and
 * rejects a second entry of the same kind and name. Each file path is rewritten relative to the
 * list's folder before it goes into an element. Text then wraps the elements, in order, in a
 * single <resources> block.
 */
#include "tools/mkdata/ResourceList.h"

#include <cstdio>
#include <stdexcept>

namespace Tools {

ResourceList::ResourceList(std::string folder) : folder(std::move(folder)) {}

// With folder "game_objects", the path "game_objects\provisions\done.png" becomes
// "provisions\done.png". A path in a sibling folder such as "game_objects2\..." fails the prefix
// check, because the check includes the backslash.
std::string ResourceList::Relative(const std::string& dataPath) const {
    if (folder.empty()) {
        return dataPath;
    }
    if (!dataPath.starts_with(folder + "\\")) {
        throw std::runtime_error("\"" + dataPath + "\" lies outside the list folder \"" + folder +
                                 "\"");
    }
    return dataPath.substr(folder.size() + 1);
}

void ResourceList::Add(const std::string& kind, const std::string& name,
                       const std::string& element) {
    // The key joins kind and name, so the same name may appear once per kind. Nothing is stored
    // when the insert fails.
    if (!names.insert(kind + " " + name).second) {
        throw std::runtime_error("the " + kind + " \"" + name + "\" is listed twice");
    }
    elements.push_back(element);
}

void ResourceList::AddShader(const std::string& name, const std::string& dataPath,
                             const ShaderFrames& frames, const std::string& opacityDataPath) {
    // A PNG carries its alpha; a JPEG is opaque unless an opacity picture is given.
    const std::string opacity = !opacityDataPath.empty()     ? Relative(opacityDataPath)
                                : dataPath.ends_with(".png") ? "32bit"
                                                             : "";
    std::string element =
        "<shader name=\"" + name + "\" diffuse_file_name=\"" + Relative(dataPath) + "\"";
    if (!opacity.empty()) {
        element += " opacity_file_name=\"" + opacity + "\"";
    }
    // Single-frame shaders carry no animation attributes. %g writes a speed of 16 as "16".
    if (frames.count > 1) {
        char animation[160];
        std::snprintf(animation, sizeof animation,
                      " animation_type=\"net\" net_size=\"%u %u\" frame_count=\"%u\" "
                      "animation_speed=\"%g\"",
                      frames.columns, frames.rows, frames.count, frames.speed);
        element += animation;
    }
    Add("shader", name, element + "/>");
}

void ResourceList::AddModel(const std::string& name, const std::string& dataPath) {
    Add("model", name,
        "<model name=\"" + name + "\" file_name=\"" + Relative(dataPath) +
            "\" color_verticies=\"1\"/>");
}

void ResourceList::AddParticles(const std::string& name, const std::string& dataPath) {
    Add("particle system", name,
        "<particles name=\"" + name + "\" file_name=\"" + Relative(dataPath) + "\"/>");
}

std::string ResourceList::Text() const {
    std::string text = "<resources>\n";
    for (const std::string& element : elements) {
        text += "  " + element + "\n";
    }
    return text + "</resources>\n";
}

}  // namespace Tools
