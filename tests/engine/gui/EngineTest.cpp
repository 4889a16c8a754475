// The engine object on the recorder: the title, start-up and shut-down in
// order, sound that cannot start, the exit command from its three sources,
// the configuration saved only when asked, a failed start-up that gives back
// everything, and screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "TestFont.h"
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
#include "engine/gui/Console.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Image.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSystem.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FrameDriver;
using TestSupport::FrameDriverOptions;
using TestSupport::TempFolder;

// Whether every engine holder holds a service (sound aside), or none does.
std::vector<bool> HoldersFilled() {
    // The order matches no particular rule; tests compare the whole vector against 14 trues or 14
    // falses, and the position shows which holder differs.
    return {MessageManager::GetInstance() != nullptr,
            FileManager::GetInstance() != nullptr,
            TimerManager::GetInstance() != nullptr,
            Config::GetInstance() != nullptr,
            Window::GetInstance() != nullptr,
            RenderSystem::GetInstance() != nullptr,
            CameraManager::GetInstance() != nullptr,
            LightManager::GetInstance() != nullptr,
            ShaderManager::GetInstance() != nullptr,
            ModelManager::GetInstance() != nullptr,
            SpriteGroupManager::GetInstance() != nullptr,
            ParticleSystemManager::GetInstance() != nullptr,
            Controls::GetInstance() != nullptr,
            GUIManager::GetInstance() != nullptr};
}

// Kept apart because the sound holders are empty when no sound device starts.
bool AnySoundHolderFilled() {
    return SoundSystem::GetInstance() != nullptr || SoundManager::GetInstance() != nullptr;
}

// Where each text stands in the log, in the order given; npos when missing.
std::vector<std::size_t> Positions(const std::string& log, const std::vector<std::string>& texts) {
    std::vector<std::size_t> found;
    for (const std::string& text : texts) {
        // find gives the first occurrence, so a text logged twice is placed by its first.
        found.push_back(log.find(text));
    }
    return found;
}

void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts) {
    const std::vector<std::size_t> found = Positions(log, texts);
    // The ASSERT leaves this helper at the first missing text. Each later text must come after the
    // one before it.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_NE(found[i], std::string::npos) << "\"" << texts[i] << "\" is not logged\n" << log;
        if (i > 0) {
            EXPECT_LT(found[i - 1], found[i])
                << "\"" << texts[i - 1] << "\" comes after \"" << texts[i] << "\"";
        }
    }
}

std::string LogRecordsText() {
    return TestSupport::LogText();
}

TEST(EngineTest, TitleIsTheNameAndTheVersionAsMajorAndTwoMinorDigits) {
    struct Case {
        const char* name;
        int version;
        const char* title;
    };
    // Versions split as version / 100 and two zero-padded digits: 5 gives 0.05 and 1234 gives
    // 12.34. An empty name gives the engine's own name and version, regardless of the 101 passed.
    const Case cases[] = {
        {"", 101, "Quenza Engine 0.67"},    {"Mirabon", 101, "Mirabon 1.01"},
        {"Mirabon", 67, "Mirabon 0.67"},    {"Mirabon", 5, "Mirabon 0.05"},
        {"Mirabon", 1234, "Mirabon 12.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case builds its engine in a fresh folder, and the engine is torn down at the end of
        // the iteration.
        TempFolder folder;
        EngineSettings settings = FrameDriver::MakeSettings(folder);
        settings.name = c.name;
        settings.version = c.version;
        FrameDriver driver(settings, {});
        EXPECT_EQ(driver.GetEngine().GetTitle(), c.title);
    }
}

TEST(EngineTest, StartsAndStopsEveryServiceInOrderAndEmptiesTheHolders) {
    for (const auto sound :
         {FrameDriverOptions::Sound::Loopback, FrameDriverOptions::Sound::None}) {
        const bool withSound = sound == FrameDriverOptions::Sound::Loopback;
        SCOPED_TRACE(withSound ? "with a sound device" : "without a sound device");
        FrameDriverOptions options;
        options.sound = sound;
        FrameDriver driver(options);
        // All 14 holders are filled with or without a sound device; only the two sound holders
        // depend on it.
        EXPECT_EQ(HoldersFilled(), std::vector<bool>(14, true));
        EXPECT_EQ(SoundSystem::GetInstance() != nullptr, withSound);
        EXPECT_EQ(SoundManager::GetInstance() != nullptr, withSound);
        // The engine does not create a console by itself.
        EXPECT_EQ(Console::GetInstance(), nullptr);
        // COM is entered once while the engine runs and left by StopEngine.
        EXPECT_EQ(Platform::TestCom::GetNestingLevel(), 1);
        // The drawing pass runs with and without the sound services.
        EXPECT_EQ(driver.RunFrames(3), 3);
        EXPECT_EQ(Window::GetInstance()->GetWindowRectangle().width > 0, true);

        driver.StopEngine();
        EXPECT_EQ(HoldersFilled(), std::vector<bool>(14, false));
        EXPECT_FALSE(AnySoundHolderFilled());
        EXPECT_EQ(Platform::TestCom::GetNestingLevel(), 0);

        const std::string log = driver.ReadLog();
        std::vector<std::string> order = {"Initialization of File Manager...", "Window creation:",
                                          "\nInitialization of Direct3D subsystem...",
                                          "Initialization of DirectInput devices...",
                                          "\nInitialization of DirectSound Subsystem:"};
        if (withSound) {
            order.push_back("DirectSound system destroying:");
            order.push_back("DirectInput devices destroying:");
        } else {
            // The failed sound start-up gives its device back at once.
            order.push_back("Failed to create a device");
            order.push_back("DirectSound system destroying:");
            order.push_back("DirectInput devices destroying:");
        }
        order.push_back("Direct3D Subsystem destroying:");
        order.push_back("Window destroying:");
        order.push_back("Driver Log end:");
        ExpectInOrder(log, order);
        // find and rfind agree only if the sound shut-down is logged exactly once.
        EXPECT_EQ(log.find("DirectSound system destroying:"),
                  log.rfind("DirectSound system destroying:"));
    }
}

TEST(EngineTest, ComIsLeftOnlyWhenItWasEnteredHere) {
    // S_FALSE means COM was already initialized on the thread, so the engine must not call
    // CoUninitialize; S_OK means it must call it once.
    for (const HRESULT answer : {S_OK, S_FALSE}) {
        SCOPED_TRACE(answer);
        FrameDriver driver;
        // The driver's engine is stopped and the counters reset, so the counts below cover only
        // the bare engine made next.
        driver.StopEngine();
        Platform::TestCom::Reset();
        Platform::TestCom::SetInitializeResult(answer);
        TempFolder folder;
        auto engine = std::make_unique<Engine>(FrameDriver::MakeSettings(folder));
        engine.reset();
        EXPECT_EQ(Platform::TestCom::GetInitializeCalls(), 1);
        EXPECT_EQ(Platform::TestCom::GetUninitializeCalls(), answer == S_OK ? 1 : 0);
    }
}

TEST(EngineTest, ExitFromEachSourceEndsTheLoopWithTheExitNotice) {
    enum class Source { Engine, WindowClose, ConsoleLine };
    for (const Source source : {Source::Engine, Source::WindowClose, Source::ConsoleLine}) {
        SCOPED_TRACE(static_cast<int>(source));
        FrameDriver driver;
        Engine& engine = driver.GetEngine();
        // An open console with a font lets the typed "exit" reach the command line.
        GUIManager::GetInstance()->SetResolution(800, 600);
        TestSupport::RegisterEvenFont(driver.GetFolder(), 0, 20.0f);
        engine.CreateConsole("Driver 1.01", ShaderDescriptor(), 0, L'_', L']', L'^', "~", 0.95f,
                             308.0f, 1000.0f);
        Console::GetInstance()->Open();
        EXPECT_EQ(driver.RunFrames(5), 5);
        EXPECT_FALSE(engine.IsExitRequested());
        // No exit notice is logged before the request.
        EXPECT_EQ(LogRecordsText().find("Exiting..."), std::string::npos);

        switch (source) {
            case Source::Engine:
                engine.RequestExit();
                break;
            case Source::WindowClose:
                FrameDriver::RequestClose();
                break;
            case Source::ConsoleLine:
                driver.Type("exit");
                driver.RunUntilTyped();
                // No frame runs here, so Return is handled inside RunFrames below.
                FrameDriver::Press(DIK_RETURN);
                break;
        }
        // A close request between frames ends the loop before another frame
        // step; the other two are pending when the next frame step ends.
        const int run = driver.RunFrames(10);
        EXPECT_TRUE(engine.IsExitRequested());
        if (source == Source::WindowClose) {
            EXPECT_EQ(run, 0);
            // The frame step is ended by hand so that the pending exit is logged before the check.
            engine.EndFrame(0);
        } else {
            EXPECT_EQ(run, source == Source::Engine ? 0 : 1);
            if (source == Source::Engine) {
                engine.EndFrame(0);
            }
        }
        EXPECT_NE(LogRecordsText().find("\nExiting...\n"), std::string::npos) << LogRecordsText();
        // It stays pending, and every further frame step says so again.
        engine.BeginFrame();
        engine.EndFrame(0);
        EXPECT_TRUE(engine.IsExitRequested());
        EXPECT_NE(LogRecordsText().find("\nExiting...\n"), std::string::npos);
    }
}

TEST(EngineTest, ConfigurationIsSavedOnlyWhenTheSettingsAsk) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        TempFolder folder;
        const auto ini = folder.Native("user/Driver.ini");
        // v_mode from the file sets the 640-wide window, and v_vsync is then changed so that a
        // saved file differs from this text.
        const std::string before = "v_vsync 1\nv_mode 640x480x32\n";
        TestSupport::WriteNative(ini, TestSupport::ToBytes(before));
        EngineSettings settings = FrameDriver::MakeSettings(folder);
        settings.saveConfigOnExit = save;
        FrameDriver driver(settings, {});
        EXPECT_EQ(Config::GetInstance()->engineVariables.v_mode, "640x480x32");
        EXPECT_EQ(Window::GetInstance()->GetWidth(), 640u);
        Config::GetInstance()->Execute("v_vsync 0");
        driver.RunFrames(2);
        driver.StopEngine();
        const TestSupport::Bytes after = TestSupport::ReadNative(ini);
        const std::string text(after.begin(), after.end());
        if (save) {
            EXPECT_NE(text.find("v_vsync 0"), std::string::npos) << text;
            EXPECT_NE(text.find("v_mode 640x480x32"), std::string::npos) << text;
        } else {
            // Not saved, the file stays exactly as written.
            EXPECT_EQ(text, before);
        }
    }
}

TEST(EngineTest, StartUpThatFailsAtTheRenderSystemGivesEverythingBack) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Native("user"));
    FrameDriverOptions options;
    options.recordVideoCalls = true;
    options.beforeStart = [] {
        // The recorder makes device creation answer out of memory, so the render system fails
        // during start-up.
        Platform::D3D7Recorder::FailCall("IDirect3D7::CreateDevice", DDERR_OUTOFMEMORY, 2);
    };
    try {
        // The constructor is expected to throw; the ADD_FAILURE runs only if it returns.
        FrameDriver driver(FrameDriver::MakeSettings(folder), options);
        ADD_FAILURE() << "the engine started";
    } catch (const FatalError& error) {
        // The text the user sees is the render system's own.
        EXPECT_EQ(error.GetText(), "RenderSystem_D3D7: Failed to create Direct3D device");
    }
    // After the failure every holder is empty again and COM has been left.
    EXPECT_EQ(HoldersFilled(), std::vector<bool>(14, false));
    EXPECT_FALSE(AnySoundHolderFilled());
    EXPECT_EQ(Platform::TestCom::GetNestingLevel(), 0);
    // The last recorded Release answers 0, so no reference is left on that object.
    EXPECT_EQ(Platform::D3D7Recorder::GetCalls("IDirectDraw7::Release").back().result, 0);

    // The HTML log is still written and closed after the abort.
    TestSupport::Bytes page = TestSupport::ReadNative(folder.Native("user/Driver.html"));
    const std::string text(page.begin(), page.end());
    ExpectInOrder(text, {"PROGRAM ABORTING: RenderSystem_D3D7: Failed to create Direct3D device",
                         "Window destroying:", "Driver Log end:", "</HTML>"});
    // Nothing after the render system was started.
    EXPECT_EQ(text.find("DirectInput"), std::string::npos);
}

TEST(EngineTest, PrintScreenSavesTheFrameUnderAFreshNumberedName) {
    FrameDriver driver;
    const auto shots = driver.GetFolder().Native("user/screenshots");
    std::filesystem::create_directories(shots);
    // An existing 0001 file must be kept, so the next shot takes 0002.
    TestSupport::WriteNative(shots / "screenshot_0001.png", TestSupport::ToBytes("kept"));

    // The print-screen key raises the screenshot command.
    driver.Tap(DIK_SYSRQ);
    driver.RunFrames(1);
    // Raised at the end of the frame, taken in the next one before it is shown.
    EXPECT_FALSE(Config::GetInstance()->IsCommandIdle("sc_take_screenshot"));
    EXPECT_FALSE(std::filesystem::exists(shots / "screenshot_0002.png"));
    driver.RunFrames(1);
    EXPECT_TRUE(Config::GetInstance()->IsCommandIdle("sc_take_screenshot"));
    EXPECT_TRUE(std::filesystem::exists(shots / "screenshot_0002.png"));
    const TestSupport::Bytes kept = TestSupport::ReadNative(shots / "screenshot_0001.png");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");

    // A console line asks for one too; it is taken in the same frame.
    Config::GetInstance()->Execute("sc_take_screenshot");
    driver.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(shots / "screenshot_0003.png"));
    // The log spells the path as the system does.
    const std::string saved =
        "Screenshot saved to \"" + (shots / "screenshot_0003.png").string() + "\"";
    EXPECT_NE(LogRecordsText().find(saved), std::string::npos) << LogRecordsText();

    Image picture;
    // Loaded back through the engine's own path form, the picture has the 800 x 600 mode size.
    EXPECT_TRUE(picture.Load(
        CombinePath(driver.GetFolder().Path("user\\screenshots"), "screenshot_0003.png"), true));
    EXPECT_EQ(picture.GetWidth(), 800u);
    EXPECT_EQ(picture.GetHeight(), 600u);
}

}  // namespace
}  // namespace QuenzaEngine
