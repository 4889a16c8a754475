// Reading resource lists: loops with counters, folders that prefix the names
// below them, and the model, shader and particle-system entries.

#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "gametools/DataKeeper.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// The folder of the list below the data folder ("ui" for "data\ui\x.xml").
std::string ListFolder(const std::string& path) {
    const std::string dataFolder = "data\\";
    const std::size_t at = path.find(dataFolder);
    return GetFileFolder(at == std::string::npos ? path : path.substr(at + dataFolder.size()));
}

// The attribute's value, or null when the element has none; never reports.
const XMLValue* Attribute(const XMLNode& element, const std::string& name) {
    return element.GetAttribute(name, XMLFailQuiet);
}

// These helpers use the default only when the attribute is missing. A present attribute is always
// converted, even when its text is empty.
std::string TextOr(const XMLNode& element, const std::string& name, const std::string& absent) {
    const XMLValue* value = Attribute(element, name);
    return value != nullptr ? value->GetString() : absent;
}

int IntOr(const XMLNode& element, const std::string& name, int absent) {
    const XMLValue* value = Attribute(element, name);
    return value != nullptr ? value->GetInt() : absent;
}

float FloatOr(const XMLNode& element, const std::string& name, float absent) {
    const XMLValue* value = Attribute(element, name);
    return value != nullptr ? value->GetFloat() : absent;
}

bool BoolOr(const XMLNode& element, const std::string& name, bool absent) {
    const XMLValue* value = Attribute(element, name);
    return value != nullptr ? value->GetBool() : absent;
}

// The texture animation kind named by the text; 0 for none or an unknown text.
std::int32_t AnimationKind(const std::string& text) {
    // An atlas ("net") lays its frames out on the grid that ReadShader reads from net_size. The
    // other kinds give each frame its own diffuse and/or opacity file.
    if (text == "net") {
        return ShaderAnimationAtlas;
    }
    if (text == "diffuse") {
        return ShaderAnimationDiffusePerFrame;
    }
    if (text == "opacity") {
        return ShaderAnimationAlphaPerFrame;
    }
    if (text == "diffuse_and_opacity") {
        return ShaderAnimationBothPerFrame;
    }
    return ShaderAnimationStatic;
}

// Every occurrence of the token replaced; the replacement is never searched again.
void ReplaceToken(std::string& text, const std::string& token, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the token cannot
    // make the loop run forever.
    std::size_t at = text.find(token);
    while (at != std::string::npos) {
        text.replace(at, token.size(), with);
        at = text.find(token, at + with.size());
    }
}

}  // namespace

// A FatalError passes on unchanged because it is rethrown before the FileError handler can see it.
// A file that cannot be read or parsed becomes a fatal log message. The walk then starts with no
// counters and an empty name prefix.
void DataKeeper::LoadResources(const std::string& path, bool now) {
    XMLParser parser;
    XMLNode root;
    try {
        parser.ParseFile(&root, path);
    } catch (const FatalError&) {
        throw;
    } catch (const FileError& error) {
        Log::Fatal(error.GetText());
    }
    std::vector<std::string> counterNames;
    std::vector<int> counterValues;
    ReadResources(now, root, ListFolder(path), "", counterNames, counterValues);
}

// A loop element is handled first, whatever its name. An unnamed element is a folder. A named
// element is filtered by language and then read according to its tag; other tags are ignored along
// with their children.
void DataKeeper::ReadResources(bool now, const XMLNode& element, const std::string& folder,
                               const std::string& prefix, std::vector<std::string>& counterNames,
                               std::vector<int>& counterValues) {
    const XMLValue* name = Attribute(element, "name");
    if (element.name == "loop") {
        ReadLoop(now, element, folder, prefix, counterNames, counterValues);
        return;
    }
    if (name == nullptr || name->GetString().empty()) {
        // Only the root (empty tag) and "resources" add nothing to the prefix. For example,
        // <ui><model name="btn"/></ui> under the prefix "" registers "ui/btn".
        const bool passes = element.name.empty() || element.name == "resources";
        ReadChildren(now, element, folder, passes ? prefix : prefix + element.name + "/",
                     counterNames, counterValues);
        return;
    }
    const XMLValue* language = Attribute(element, "language");
    // An element without a language attribute is read for every language.
    if (language != nullptr && language->GetString() != languageCode) {
        return;
    }
    // Counters are expanded in the entry's own name only; the prefix comes from tag names and is
    // used as it stands.
    const std::string fullName =
        prefix + ExpandCounters(name->GetString(), counterNames, counterValues);
    if (element.name == "model") {
        ReadModel(now, element, folder, fullName, counterNames, counterValues);
    } else if (element.name == "shader") {
        ReadShader(now, element, folder, fullName, counterNames, counterValues);
    } else if (element.name == "particles") {
        ReadParticles(now, element, folder, fullName, counterNames, counterValues);
    }
}

// The children are read once for each value from start up to count, with count excluded. For
// example, start 2 and count 5 give 2, 3 and 4, while count <= start reads nothing. Within a loop,
// "%i3%" in names and files takes the current value.
void DataKeeper::ReadLoop(bool now, const XMLNode& element, const std::string& folder,
                          const std::string& prefix, std::vector<std::string>& counterNames,
                          std::vector<int>& counterValues) {
    const std::string counter = TextOr(element, "counter", "i");
    const int start = IntOr(element, "start", 0);
    const int count = IntOr(element, "count", 0);
    // The counter is pushed before the loop and popped after it, so nested loops see every
    // enclosing counter and the elements after the loop see none of this one. The two vectors
    // always change together.
    counterNames.push_back(counter);
    counterValues.push_back(0);
    for (int value = start; value < count; ++value) {
        counterValues.back() = value;
        ReadChildren(now, element, folder, prefix, counterNames, counterValues);
    }
    counterNames.pop_back();
    counterValues.pop_back();
}

// Children are read in document order, with the same folder and prefix.
void DataKeeper::ReadChildren(bool now, const XMLNode& element, const std::string& folder,
                              const std::string& prefix, std::vector<std::string>& counterNames,
                              std::vector<int>& counterValues) {
    for (const XMLNode* child : element.children) {
        ReadResources(now, *child, folder, prefix, counterNames, counterValues);
    }
}

// The entry's resource file below the list's folder, its counters expanded.
std::string DataKeeper::ResourceFile(const XMLNode& element, const std::string& folder,
                                     const std::vector<std::string>& counterNames,
                                     const std::vector<int>& counterValues) {
    // Counters are expanded in the file name before it is joined to the list's folder. A missing
    // file_name yields "unknown_file_name" below that folder.
    return CombinePath(folder, ExpandCounters(TextOr(element, "file_name", "unknown_file_name"),
                                              counterNames, counterValues));
}

// Whether animation_speed is present is passed along separately, so a model without the attribute
// keeps its file's own speed rather than getting 0. The attribute "color_verticies" is matched as
// spelled. The final false registers the model under its name.
void DataKeeper::ReadModel(bool now, const XMLNode& element, const std::string& folder,
                           const std::string& fullName,
                           const std::vector<std::string>& counterNames,
                           const std::vector<int>& counterValues) {
    const std::string file = ResourceFile(element, folder, counterNames, counterValues);
    const XMLValue* speed = Attribute(element, "animation_speed");
    AddModelResource(fullName, file, BoolOr(element, "color_verticies", false), speed != nullptr,
                     speed != nullptr ? speed->GetFloat() : 0.0f,
                     BoolOr(element, "temporary_textures", false), now, false);
}

void DataKeeper::ReadShader(bool now, const XMLNode& element, const std::string& folder,
                            const std::string& fullName,
                            const std::vector<std::string>& counterNames,
                            const std::vector<int>& counterValues) {
    // A missing texture attribute gives an empty name. Otherwise the folder is joined first and
    // the counters are expanded in the whole path.
    auto textureName = [&](const std::string& attribute) -> std::string {
        const XMLValue* value = Attribute(element, attribute);
        if (value == nullptr) {
            return std::string();
        }
        return ExpandCounters(CombinePath(folder, value->GetString()), counterNames, counterValues);
    };
    const std::string diffuse = textureName("diffuse_file_name");
    const std::string opacityText = TextOr(element, "opacity_file_name", "");
    // The text "32bit" is passed through literally, not as a path below the folder.
    const std::string opacity =
        opacityText == "32bit" ? opacityText : textureName("opacity_file_name");
    const XMLValue* netSize = Attribute(element, "net_size");
    // Without net_size, the atlas grid is 1 by 1.
    const std::pair<int, int> net = netSize != nullptr ? netSize->GetInt2() : std::pair(1, 1);
    // The defaults are frame_count 1, animation_speed 0 and clamp true. An unknown or missing
    // animation_type gives ShaderAnimationStatic.
    const ShaderDescriptor descriptor(true, AnimationKind(TextOr(element, "animation_type", "")),
                                      static_cast<std::uint32_t>(net.first),
                                      static_cast<std::uint32_t>(net.second),
                                      static_cast<std::uint32_t>(IntOr(element, "frame_count", 1)),
                                      FloatOr(element, "animation_speed", 0.0f), diffuse, opacity,
                                      BoolOr(element, "clamp", true));
    AddShaderUserResource(fullName, descriptor, BoolOr(element, "temporary_textures", false), now,
                          false);
}

void DataKeeper::ReadParticles(bool now, const XMLNode& element, const std::string& folder,
                               const std::string& fullName,
                               const std::vector<std::string>& counterNames,
                               const std::vector<int>& counterValues) {
    const std::string file = ResourceFile(element, folder, counterNames, counterValues);
    AddParticleSystemResource(fullName, file, BoolOr(element, "temporary_textures", false), now,
                              false);
}

// For each counter, in the order they were pushed, the first "%name" up to the next '%' forms the
// token. The text between them gives the width passed to UnsignedToString. For example, counter i
// = 7 with "tree%i3%.x" gives the token "%i3%" and width 3. Only copies of that exact token are
// replaced, so a later "%i2%" stays. When an inner loop reuses an outer counter's name, the outer
// value is applied first.
std::string DataKeeper::ExpandCounters(const std::string& text,
                                       const std::vector<std::string>& counterNames,
                                       const std::vector<int>& counterValues) {
    std::string result = text;
    // Checking both sizes keeps the index valid even if the vectors' lengths differ.
    for (std::size_t c = 0; c < counterNames.size() && c < counterValues.size(); ++c) {
        const std::string opening = "%" + counterNames[c];
        const std::size_t first = result.find(opening);
        if (first == std::string::npos) {
            continue;
        }
        const std::size_t digitsAt = first + opening.size();
        const std::size_t closing = result.find('%', digitsAt);
        // Without a closing '%', this counter is skipped and the text is left unchanged.
        if (closing == std::string::npos) {
            continue;
        }
        const std::string token = result.substr(first, closing + 1 - first);
        const unsigned digits = StringToUnsigned(result.substr(digitsAt, closing - digitsAt));
        ReplaceToken(
            result, token,
            UnsignedToString(static_cast<unsigned>(counterValues[c]), static_cast<int>(digits)));
    }
    return result;
}

}  // namespace GameTools
