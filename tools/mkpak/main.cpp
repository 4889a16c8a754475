// mkpak: packs a folder into a pack file, or appends a pack of a folder to
// another file (such as the game's program file).
//
//   mkpak FOLDER OUTPUT.pak
//   mkpak --append FILE FOLDER

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "platform/FileSystem.h"
#include "tools/common/PackWriter.h"

namespace {

using QuenzaEngine::FileBinary;

// The program's form of a command-line path: absolute, with backslashes.
std::string ProgramPath(const std::string& nativePath) {
    // The path is made absolute against the current directory before conversion, so relative
    // arguments keep working.
    return Platform::FromNativePath(std::filesystem::absolute(nativePath).string());
}

void PackFolder(const std::string& folder, const std::string& output) {
    // The folder is collected before the output is opened, so a collection error leaves the output
    // path unopened.
    const std::vector<Tools::PackSource> sources = Tools::CollectFolder(folder);
    FileBinary file(ProgramPath(output), 1);
    Tools::WritePack(file, sources);
    std::printf("%s: %zu files\n", output.c_str(), sources.size());
}

void AppendPack(const std::string& target, const std::string& folder) {
    // Collecting first means a bad folder throws before the target is read or reopened.
    const std::vector<Tools::PackSource> sources = Tools::CollectFolder(folder);
    std::vector<std::uint8_t> host;
    {
        FileBinary original(ProgramPath(target), 0, UINT32_MAX);
        host.resize(original.GetSize());
        original.Read(host.data(), original.GetSize());
    }
    FileBinary file(ProgramPath(target), 1);
    // The original bytes go back first so that the appended pack lands after them.
    file.Write(host.data(), static_cast<std::uint32_t>(host.size()));
    Tools::WriteAppendedPack(file, sources);
    std::printf("%s: %zu files appended\n", target.c_str(), sources.size());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: mkpak FOLDER OUTPUT.pak\n"
                 "       mkpak --append FILE FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // "--append" with only one other argument falls through to usage rather than packing a
        // folder of that name.
        if (args.size() == 2 && args[0] != "--append") {
            PackFolder(args[0], args[1]);
        } else if (args.size() == 3 && args[0] == "--append") {
            AppendPack(args[1], args[2]);
        } else {
            // Usage returns 2 for a bad command line, apart from 1 for failures.
            return Usage();
        }
    } catch (const QuenzaEngine::Error& error) {
        std::fprintf(stderr, "mkpak: %s\n", error.GetText().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkpak: %s\n", error.what());
        return 1;
    }
    return 0;
}
