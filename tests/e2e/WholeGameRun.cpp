#include "tests/e2e/WholeGameRun.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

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

}  // namespace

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
      platform(
          FrameDriverOptions{.video = options.video, .frameSeconds = PilotLoader::kFrameSeconds},
          [&options](const fs::path& gameFolder) {
              if (options.gameFolder.empty()) {
                  InstallSampleData(gameFolder);
              }
          }) {
    std::string gameFolder = platform.Path("game");
    if (!options.gameFolder.empty()) {
        if (!fs::exists(options.gameFolder / "data")) {
            InstallSampleData(options.gameFolder);
        }
        gameFolder = ::Platform::FromNativePath(fs::absolute(options.gameFolder).string());
    }
    if (!options.dataHome.empty()) {
        fs::create_directories(options.dataHome);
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
}

WholeGameRun::~WholeGameRun() {
    GameFramework::GUIFrameworkWindow::SetObserver(nullptr);
}

int WholeGameRun::Play(RunPilot& pilot) {
    PilotLoader pilotLoader("--no-exit-page");
    loader = &pilotLoader;
    pilotLoader.beforeFrame = [&pilot] { pilot.BeforeFrame(); };
    pilotLoader.afterFrame = [this, &pilot] {
        ++frame;
        pilot.AfterFrame();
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
    for (const ShownScreen& shown : trace) {
        text += std::to_string(shown.frame) + " " + shown.screen + " " +
                std::to_string(shown.opener) + "\n";
    }
    return text;
}

fs::path WholeGameRun::PerUserFolder() const {
    const fs::path dataHome =
        options.dataHome.empty() ? platform.Native("xdg") : fs::absolute(options.dataHome);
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
