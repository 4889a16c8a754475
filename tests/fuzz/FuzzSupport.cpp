/*
 * Builds the shared headless environment for the harnesses. Start makes a per-process game folder,
 * in /dev/shm or else the temp directory, and a log. StartRenderServices layers a recording D3D7
 * renderer and the graphics managers on top of that, and StartGUIServices adds the GUI manager and
 * a data keeper. FromDiskAndPack runs a reader twice over each input: Serve first writes the files
 * loose under the folder's "data" directory behind a long-lived file manager, then encodes them
 * into "packed/data/fuzz.pak" behind a fresh one. Each set-up function guards itself with a static
 * flag, and every singleton is registered by passing its pointer to GetInstance.
 */
#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "gametools/DataKeeper.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Win32TestHooks.h"
#include "platform/d3d7/D3D7Backend.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/PackWriter.h"
#include "tools/mkfont/FontFileWriter.h"

namespace FuzzSupport {

namespace fs = std::filesystem;
using namespace QuenzaEngine;

namespace {

// Set by Start and empty until then, so Start must run before WriteGameFile, Serve or GameFolder;
// every file written or served lives below it.
fs::path gameFolder;

// A native path as the engine names it.
std::string EnginePath(const fs::path& path) {
    return Platform::FromNativePath(path.string());
}

// The name below the data folder with slashes.
std::string Slashed(std::string name) {
    // For example "ui\fonts\plain.fnt" becomes "ui/fonts/plain.fnt", ready to join a native path.
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
}

// Writes a loose file beside the input unless the bytes on disk are already
// these: the files beside stay the same from one input to the next, and
// writing them again for every input would cost more than reading them.
void WriteBesideFile(const std::string& name, const Bytes& bytes) {
    static std::map<std::string, Bytes> written;
    const auto found = written.find(name);
    // The whole byte vector is compared, so a file whose name is unchanged but whose contents
    // differ is still rewritten and its cache entry replaced.
    if (found != written.end() && found->second == bytes) {
        return;
    }
    WriteGameFile("data/" + Slashed(name), bytes.data(), bytes.size());
    written[name] = bytes;
}

// Loose files are read through one file manager kept for the whole run; a
// pack is read into memory when its file manager starts, so each pack gets a
// new one. The pack folder only ever holds "fuzz.pak", written anew in place.
void Serve(bool pack, const std::string& name, const std::uint8_t* data, std::size_t size,
           const Files& beside) {
    static std::unique_ptr<FileManager> loose;
    static std::unique_ptr<FileManager> packed;
    // This manager is never deleted and has an empty root. It is registered before the packed
    // manager is reset, so the singleton never points at a manager that has just been destroyed.
    static FileManager* idle = new FileManager("", false, "data", 0);
    FileManager::GetInstance(idle);
    // The previous pack's manager is dropped on every call, even when serving loose files, which
    // releases the pack it held in memory.
    packed.reset();
    if (pack) {
        std::vector<Tools::PackSource> entries;
        for (const auto& [besideName, bytes] : beside) {
            entries.push_back({besideName, bytes});
        }
        // The input is added last, after the files beside it.
        entries.push_back({name, Bytes(data, data + size)});
        const Bytes packBytes = Tools::EncodePack(entries);
        WriteGameFile("packed/data/fuzz.pak", packBytes.data(), packBytes.size());
        // The manager is created only after the pack is on disk, because it reads the pack in when
        // it starts.
        packed = std::make_unique<FileManager>(EnginePath(gameFolder / "packed"), true, "data",
                                               16u << 20);
        FileManager::GetInstance(packed.get());
        return;
    }
    // Files beside the input go through the cache, but the input itself is written every time
    // because it changes with each call.
    for (const auto& [besideName, bytes] : beside) {
        WriteBesideFile(besideName, bytes);
    }
    WriteGameFile("data/" + Slashed(name), data, size);
    // Created lazily on the first loose serve and reused afterwards, rooted at the game folder
    // with "data" below it.
    if (!loose) {
        loose = std::make_unique<FileManager>(EnginePath(gameFolder), false, "data", 0);
    }
    FileManager::GetInstance(loose.get());
}

}  // namespace

void Start() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    // The SDL video driver is forced, while the audio and OpenAL drivers are only defaulted so
    // that a caller's setting wins. The display variables are removed so that no real display is
    // reached.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("TZ", "UTC", 1);
    // Never deleted, so the pointer registered with MessageManager stays valid for the whole
    // process.
    static MessageManager* log = new MessageManager("Fuzz", false, false, "", "");
    MessageManager::GetInstance(log);
    // Files are written for every input: a folder in memory keeps that cheap
    // where there is one.
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory) ? memory : fs::temp_directory_path();
    // The process id keeps parallel fuzzing processes apart, for example
    // "/dev/shm/quenza-fuzz-4242".
    gameFolder = base / ("quenza-fuzz-" + std::to_string(getpid()));
    fs::create_directories(gameFolder / "data");
    fs::create_directories(gameFolder / "packed" / "data");
    // The error_code overload makes a failed removal at exit report through ignored rather than
    // throw.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(gameFolder, ignored);
    });
}

void FromDiskAndPack(const std::string& name, const std::uint8_t* data, std::size_t size,
                     const std::function<void()>& read, const Files& beside) {
    Start();
    // Loose first, then packed: the loose pass's Serve call also drops the previous input's pack
    // manager.
    for (bool pack : {false, true}) {
        Serve(pack, name, data, size, beside);
        // Only the engine's Error is swallowed; any other exception escapes to the fuzzer.
        try {
            read();
        } catch (const Error&) {
        }
        // Cleared after each pass so that log records do not pile up across inputs.
        MessageManager::GetInstance()->ClearLogRecords();
    }
}

void WriteGameFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    // Plain calls, written for every input: a stream would allocate its
    // buffer each time and the folders are made only when they are missing.
    const fs::path path = gameFolder / relative;
    // O_TRUNC stops a shorter input from keeping the tail of a longer one written before.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // ENOENT here means a parent folder is missing, so the folders are made and the open is
    // retried once.
    if (fd < 0 && errno == ENOENT) {
        fs::create_directories(path.parent_path());
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        return;
    }
    // Loops over partial writes; an error or a zero-byte write stops it and leaves the file short.
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0) {
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    close(fd);
}

std::string GameFolder() {
    return EnginePath(gameFolder);
}

void StartRenderServices() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    Start();
    // The work area is 30 pixels shorter than the 1024 x 768 desktop.
    Platform::TestWindowing::SetDesktopMode(1024, 768, 32);
    Platform::TestWindowing::SetWorkArea(RECT{0, 0, 1024, 738});
    Platform::SetD3D7Backend(Platform::D3D7Backend::Recorder);
    // Nothing reads the recorded calls here; kept, they would grow with every
    // input until the allocation limit calls it a finding.
    Platform::D3D7Recorder::SetLogging(false);
    static auto* config =
        new Config(EnginePath(gameFolder), "Fuzz", false, "640x480x32", false, false);
    Config::GetInstance(config);
    static auto* window = new Window("Fuzz", nullptr, 0, 640, 480, false, true, {});
    Window::GetInstance(window);
    static auto* renderer = new RenderSystem_D3D7(false, false);
    RenderSystem::GetInstance(renderer);
    Platform::TestClock::Enable();
    Platform::TestClock::SetTimerCapsFail(true);
    TimerManager::GetInstance(new TimerManager());
    auto* cameras = new CameraManager();
    CameraManager::GetInstance(cameras);
    // Reset is called only after the camera manager is registered as the singleton.
    cameras->Reset();
    LightManager::GetInstance(new LightManager());
    ShaderManager::GetInstance(new ShaderManager());
    ModelManager::GetInstance(new ModelManager());
    SpriteGroupManager::GetInstance(new SpriteGroupManager());
    ParticleSystemManager::GetInstance(new ParticleSystemManager());
}

void NextFrame() {
    // Each frame is 0.0625 s. The timers update first, then the sprite groups, then the particle
    // systems.
    Platform::TestClock::Advance(1.0 / 16);
    TimerManager::GetInstance()->Update();
    SpriteGroupManager::GetInstance()->Update();
    ParticleSystemManager::GetInstance()->Update();
}

GameTools::DataKeeper* StartGUIServices() {
    static GameTools::DataKeeper* keeper = nullptr;
    // The null check makes this a run-once guard: the render services come first, then the GUI
    // manager at 800 x 600, then the keeper.
    if (keeper == nullptr) {
        StartRenderServices();
        auto* gui = new GUIManager();
        GUIManager::GetInstance(gui);
        gui->SetResolution(800.0f, 600.0f);
        keeper = new GameTools::DataKeeper("en");
    }
    return keeper;
}

Files GUIToolFiles(const std::string& texts) {
    static const Files fonts = [] {
        std::vector<Tools::FontGlyph> glyphs;
        std::vector<std::uint16_t> codes;
        // Codes 0x21 through 0x7E give 94 glyphs; the three extra codes bring the total to 97.
        for (std::uint16_t code = 0x21; code < 0x7F; ++code) {
            codes.push_back(code);
        }
        codes.insert(codes.end(), {0xE9, 0xFC, 0x416});
        for (const std::uint16_t code : codes) {
            const float cell = 1.0f / 16.0f;
            // Glyphs sit on a 16 x 16 grid with cells of 1/16. 'A' (65) lands at u 1/16, v 4/16,
            // while 0x416 (1046) wraps to u 6/16, v 1/16. The letter 'i' gets width 0.25 and every
            // other glyph 0.5.
            glyphs.push_back({code, (code % 16) * cell, (code / 16 % 16) * cell, cell, cell,
                              code == 'i' ? 0.25f : 0.5f});
        }
        Tools::Picture white{16, 16, 3, Bytes(16 * 16 * 3, 255)};
        Tools::Picture coverage{16, 16, 1, Bytes(16 * 16, 200)};
        const std::string font =
            "<fonts><font name=\"plain\" size=\"16\"><description_file_path "
            "path=\"ui\\fonts\\plain.fnt\"/><diffuse_image_path "
            "path=\"ui\\fonts\\plain_diffuse.tga\"/><opacity_image_path "
            "path=\"ui\\fonts\\plain_opacity.tga\"/></font></fonts>";
        return Files{
            {"ui\\fonts\\fonts_basic.xml", Bytes(font.begin(), font.end())},
            {"ui\\fonts\\plain.fnt", Tools::EncodeFontFile(glyphs)},
            {"ui\\fonts\\plain_diffuse.tga", Tools::EncodeTGA(white, false, false)},
            {"ui\\fonts\\plain_opacity.tga", Tools::EncodeTGA(coverage, false, false)},
            {"ui\\texts\\default_texts.xml", Bytes{'<', 't', 'e', 'x', 't', 's', '/', '>'}}};
    }();
    // Copied so that the shared static list never gains a "texts.xml" entry.
    Files files = fonts;
    if (texts.empty()) {
        return files;
    }
    files.emplace_back("ui\\texts\\texts.xml", Bytes(texts.begin(), texts.end()));
    return files;
}

void NextGUIFrame() {
    NextFrame();
    // Rendering comes after the frame update, so the GUI draws the state that update produced.
    GUIManager::GetInstance()->Render();
}

std::pair<std::string, Bytes> SplitFirstLine(const std::uint8_t* data, std::size_t size) {
    std::size_t end = 0;
    while (end < size && data[end] != '\n') {
        ++end;
    }
    const std::string first(reinterpret_cast<const char*>(data), end);
    // The newline itself is dropped. For "a\nb" the result is "a" and "b"; with no newline the
    // whole input is the first line and the rest is empty. A '\r' before the newline stays in the
    // first line.
    const std::size_t rest = end < size ? end + 1 : size;
    return {first, Bytes(data + rest, data + size)};
}

}  // namespace FuzzSupport
