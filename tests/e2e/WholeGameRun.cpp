/*
 * Sets up a headless run of the whole program and records the screens it shows. The constructor
 * builds a test-game platform, or borrows the one of an earlier run, then points the registry's
 * install path at the game folder, sets the data home and language, starts the test clock from the
 * seed and registers itself as the observer of shown screens. Play runs the program through a
 * PilotLoader: after every frame it counts the frame, lets the pilot look, then calls each
 * watcher. OnShow appends the current frame count and the screen's bare class name to the trace.
 */
#include "tests/e2e/WholeGameRun.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "game/app/GameLoader.h"
#include "game/app/ProgramPictures.h"
#include "game/app/ProgramRun.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "tests/e2e/PilotLoader.h"

namespace Mirabon::EndToEnd {

namespace fs = std::filesystem;
using QuenzaEngine::TestSupport::FrameDriver;
using QuenzaEngine::TestSupport::FrameDriverOptions;

namespace {

constexpr char kRegistryPath[] = "SOFTWARE\\Corvel Games\\Mirabon";

void InstallSampleData(const fs::path& gameFolder) {
    fs::create_directories(gameFolder);
    fs::copy(fs::path(SAMPLE_GAME_DIR) / "data", gameFolder / "data", fs::copy_options::recursive);
}

// The run whose screens the framework reports to.
const WholeGameRun* observing = nullptr;

// The callback fills the platform's own game folder only when the options name no game folder; a
// named folder is filled by the constructor, and only when it has no data folder yet.
std::shared_ptr<GameFramework::TestGame::GamePlatform> MakePlatform(const RunOptions& options) {
    FrameDriverOptions driver{.frameSeconds = PilotLoader::kFrameSeconds};
    if (options.openGL) {
        driver.video = FrameDriverOptions::Video::OpenGL;
    }
    if (options.soundDevice) {
        driver.sound = FrameDriverOptions::Sound::Loopback;
    }
    const bool ownGameFolder = options.gameFolder.empty();
    return std::make_shared<GameFramework::TestGame::GamePlatform>(
        driver, [ownGameFolder](const fs::path& gameFolder) {
            if (ownGameFolder) {
                InstallSampleData(gameFolder);
            }
        });
}

}  // namespace

// When demangling fails (nonzero status), the raw name from typeid is used instead. Only the part
// after the last "::" is kept, so "Mirabon::GUIMainMenuWindow" gives "GUIMainMenuWindow".
std::string ScreenName(const GameFramework::GUIFrameworkWindow& screen) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : typeid(screen).name();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

WholeGameRun::WholeGameRun(const RunOptions& options)
    : options(options),
      platform(options.sameFoldersAs != nullptr ? options.sameFoldersAs->platform
                                                : MakePlatform(options)) {
    // The borrowed folders are copied into this run's own options, and the pointer to the earlier
    // run is dropped, so later calls such as PerUserFolder read these options alone.
    if (options.sameFoldersAs != nullptr) {
        this->options.gameFolder = options.sameFoldersAs->options.gameFolder;
        this->options.dataHome = options.sameFoldersAs->options.dataHome;
    }
    this->options.sameFoldersAs = nullptr;
    std::string gameFolder = platform->Path("game");
    // Unless a folder was given, the install path stays the platform's game path; a given folder
    // is made absolute and converted to the platform's path form.
    if (!options.gameFolder.empty()) {
        if (!fs::exists(options.gameFolder / "data")) {
            InstallSampleData(options.gameFolder);
        }
        gameFolder = ::Platform::FromNativePath(fs::absolute(options.gameFolder).string());
    }
    if (!options.dataHome.empty()) {
        fs::create_directories(options.dataHome);
        // This overwrites the variable for the whole process, so the per-user folder lands under
        // the data home that PerUserFolder also reads.
        setenv("XDG_DATA_HOME", fs::absolute(options.dataHome).c_str(), 1);
    }
    ::Platform::TestRegistry::SetString(HKEY_LOCAL_MACHINE, kRegistryPath, "InstallPath",
                                        gameFolder);
    if (!options.language.empty()) {
        ::Platform::TestRegistry::SetString(HKEY_CURRENT_USER, kRegistryPath, "Language",
                                            options.language);
    }
    ::Platform::TestClock::Enable(static_cast<std::uint64_t>(options.seed) * 1000000ull);
    RegisterProgramResources(ProgramIconPicture(), ProgramCursorPicture());
    GameFramework::GUIFrameworkWindow::SetObserver(this);
    // This records which run holds the observer, so a destructor clears it only when it belongs to
    // that run.
    observing = this;
}

WholeGameRun::~WholeGameRun() {
    // A later run on the same folders may observe already.
    if (observing == this) {
        GameFramework::GUIFrameworkWindow::SetObserver(nullptr);
        observing = nullptr;
    }
}

int WholeGameRun::Play(RunPilot& pilot) {
    PilotLoader pilotLoader("--no-exit-page");
    // The loader lives on this stack frame, so the pointer is reset before returning and
    // RunningGame yields null outside Play.
    loader = &pilotLoader;
    pilotLoader.beforeFrame = [&pilot] { pilot.BeforeFrame(); };
    pilotLoader.afterFrame = [this, &pilot] {
        // The count is raised before the pilot and watchers run, so they see it including the
        // frame just drawn.
        ++frame;
        pilot.AfterFrame();
        for (const std::function<void()>& watcher : watchers) {
            watcher();
        }
    };
    const int status = RunProgram(pilotLoader);
    loader = nullptr;
    return status;
}

Game* WholeGameRun::RunningGame() const {
    return loader != nullptr ? loader->GetRunningGame() : nullptr;
}

std::string WholeGameRun::TraceText() const {
    std::string text;
    // Each line is "frame screen opener", for example "12 GUIMainMenuWindow 0".
    for (const ShownScreen& shown : trace) {
        text += std::to_string(shown.frame) + " " + shown.screen + " " +
                std::to_string(shown.opener) + "\n";
    }
    return text;
}

void WholeGameRun::WatchFrames(std::function<void()> watcher) {
    watchers.push_back(std::move(watcher));
}

fs::path WholeGameRun::GameFolder() const {
    return platform->Native("game");
}

fs::path WholeGameRun::PerUserFolder() const {
    const fs::path dataHome =
        options.dataHome.empty() ? platform->Native("xdg") : fs::absolute(options.dataHome);
    return dataHome / GameLoader::kMakerName / GameLoader::kProductTitle;
}

fs::path WholeGameRun::SaveFolder() const {
    return PerUserFolder() / "Corvel Games";
}

std::string WholeGameRun::LogText() const {
    return FrameDriver::ReadLogFile(PerUserFolder() / "Mirabon.html");
}

void WholeGameRun::OnShow(const GameFramework::GUIFrameworkWindow& screen, int opener) {
    trace.push_back({frame, ScreenName(screen), opener});
}

}  // namespace Mirabon::EndToEnd
