// Checks every #include "..." line of the tree against the layer order: a
// file includes its own layer and the layers below it, and above the
// platform only the platform's public headers (every top-level platform/*.h
// and the listed ones below it); tests may also include the tools and
// programs they test. Prints each offending line as
// "path:line: text (reason)" and fails when there is one.
//
// Usage: include_layers SOURCE_DIR

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
// Silenced for the header alone: see "GCC 12's false warnings" in README.md.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layers and what each links, as the top CMakeLists.txt lays them out.
const std::map<std::string, std::vector<std::string>> kLinks = {
    {"platform", {}},
    {"engine/core", {"platform"}},
    {"engine/input", {"engine/core"}},
    {"engine/render", {"engine/core"}},
    {"engine/graphics", {"engine/render"}},
    {"engine/sound", {"engine/core"}},
    {"gametools", {"engine/graphics"}},
    {"engine/gui", {"engine/input", "engine/graphics", "engine/sound"}},
    {"guitools", {"engine/gui", "gametools"}},
    {"framework", {"guitools"}},
    {"game/gameplay", {"framework"}},
    {"game/windows", {"game/gameplay"}},
    {"game/app", {"game/windows"}},
    // The writers of the engine's formats that tools and tests share.
    {"tools/common", {"engine/render"}},
};

// The headers of the platform that the layers above it may include: the
// stand-ins' programming interfaces and their test hooks. Everything else
// below platform/ (the OpenGL, OpenAL and SDL work) is internal to it.
const std::set<std::string> kPlatformPublic = {
    "platform/Clock.h",
    "platform/CodePage.h",
    "platform/ComBase.h",
    "platform/DirectInput.h",
    "platform/FileSystem.h",
    "platform/ProgramPath.h",
    "platform/Registry.h",
    "platform/Win32Base.h",
    "platform/Win32TestHooks.h",
    "platform/Win32Types.h",
    "platform/Win32Window.h",
    "platform/d3d7/CallLog.h",
    "platform/d3d7/D3D.h",
    "platform/d3d7/D3D7Backend.h",
    "platform/d3d7/D3DTypes.h",
    "platform/d3d7/DDraw.h",
    "platform/d3d7/DDrawResults.h",
    "platform/d3d7/DDrawTypes.h",
    "platform/dsound/DirectSound.h",
    "platform/dsound/DirectSoundTest.h",
};

// Headers of the libraries that only the platform wraps.
const std::regex kPlatformLibrary(
    R"(^(SDL[^/]*\.h|SDL2/.*|GL/.*|GLES[^/]*/.*|EGL/.*|KHR/.*|AL/.*|al\.h|alc\.h|alext\.h)$)");

const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

// The layer a path of the tree belongs to (the longest matching folder), or
// "" when it belongs to none.
std::string LayerOf(const std::string& path) {
    std::string best;
    for (const auto& entry : kLinks) {
        const std::string& layer = entry.first;
        if (path.compare(0, layer.size() + 1, layer + "/") == 0 && layer.size() > best.size()) {
            best = layer;
        }
    }
    return best;
}

// The layer and every layer below it.
std::set<std::string> Reach(const std::string& layer) {
    std::set<std::string> reached;
    std::vector<std::string> open{layer};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        if (reached.insert(next).second) {
            for (const std::string& below : kLinks.at(next)) {
                open.push_back(below);
            }
        }
    }
    return reached;
}

struct Source {
    std::string layer;  // whose headers it may include, with those below
    bool test = false;  // below tests/: test helpers of its reach are open to it
    bool top = false;   // a program, tool or benchmark: any layer is open to it
};

// What a file of the tree is, or nothing for files outside the layers.
bool Classify(const std::string& path, Source& source) {
    if (path.rfind("tests/", 0) == 0) {
        source.test = true;
        const std::string rest = path.substr(6);
        if (rest.rfind("layering/", 0) == 0) {
            return false;
        }
        // Test programs of the whole tree (the fuzzing harnesses, the shared
        // main) stand above every layer.
        source.layer = LayerOf(rest);
        source.top = source.layer.empty();
        return true;
    }
    if (path.rfind("tools/", 0) == 0 && path.rfind("tools/common/", 0) != 0) {
        source.top = true;
        return true;
    }
    if (path.rfind("programs/", 0) == 0 || path.rfind("benchmarks/", 0) == 0) {
        source.top = true;
        return true;
    }
    source.layer = LayerOf(path);
    return !source.layer.empty();
}

// Why the include breaks the order, or "" when it does not.
std::string Check(const std::string& path, const Source& source, bool quoted,
                  const std::string& target) {
    if (!quoted) {
        if (std::regex_match(target, kPlatformLibrary) && source.layer != "platform") {
            return "only platform/ includes SDL, OpenGL, EGL or OpenAL";
        }
        return "";
    }
    const bool testHelper = target.rfind("tests/", 0) == 0;
    if (testHelper && !source.test) {
        return "only tests include test helpers";
    }
    const std::string named = testHelper ? target.substr(6) : target;
    const std::string layer = LayerOf(named);
    if (layer.empty()) {
        // Not a layer of the tree: a file beside the includer, a tool's or a
        // program's own file, or a library's quoted header.
        if ((named.rfind("tools/", 0) == 0 || named.rfind("programs/", 0) == 0) && !source.top &&
            !source.test) {
            return "a layer includes no tool or program";
        }
        return "";
    }
    const bool topLevelPlatformHeader =
        named.find('/', std::string("platform/").size()) == std::string::npos;
    if (layer == "platform" && source.layer != "platform" && !testHelper &&
        !topLevelPlatformHeader && !kPlatformPublic.count(named)) {
        // The benchmarks draw with plain OpenGL beside the engine.
        const bool benchmarkDrawing =
            named.rfind("platform/bench/", 0) == 0 && path.rfind("benchmarks/", 0) == 0;
        if (!benchmarkDrawing) {
            return "above the platform only its public headers are included";
        }
    }
    if (source.top) {
        return "";
    }
    std::set<std::string> reach = Reach(source.layer);
    // The tests of a layer that stands on the core also use the format writers.
    if (source.test && reach.count("engine/core")) {
        reach.insert("tools/common");
    }
    if (!reach.count(layer)) {
        if (layer == "tools/common") {
            return "a layer includes no tool or program";
        }
        return "layer " + source.layer + " does not stand on " + layer;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_layers SOURCE_DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp" ||
                                      extension == ".hpp" || extension == ".c")) {
            paths.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());

    int offences = 0;
    for (const std::string& path : paths) {
        Source source;
        if (!Classify(path, source)) {
            continue;
        }
        std::ifstream in(root / path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) {
                continue;
            }
            const std::string reason = Check(path, source, match[1] == "\"", match[2]);
            if (!reason.empty()) {
                std::cout << path << ":" << number << ": " << line << " (" << reason << ")\n";
                ++offences;
            }
        }
    }
    if (offences > 0) {
        std::cout << offences << " include line(s) break the layer order\n";
        return 1;
    }
    std::cout << paths.size() << " files checked\n";
    return 0;
}
