#pragma once
// Shared set-up of the window and control tests: the render, model and timer
// services over the recorder, the GUI manager, a data keeper and a tool
// manager reading the window descriptions installed below the data folder,
// and frames stepped on the test clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "tests/gametools/DataKeeperTestSupport.h"

namespace GUITools::TestSupport {

using namespace GameTools::TestSupport;

// A window that shows its per-kind lists to the tests.
class ProbeWindow : public GUIWindowBase {
public:
    using GUIWindowBase::GUIWindowBase;
    using GUIWindowBase::sliderControls;
};

class WindowFixture : public KeeperFixture {
protected:
    void SetUp() override {
        KeeperFixture::SetUp();
        gui.Emplace();
        gui->SetResolution(800.0f, 600.0f);
        keeper = &MakeKeeper("en", false);
        FreshLog();
    }
    void DestroyServices() override {
        windows.clear();
        tools.reset();
        gui.Reset();
        KeeperFixture::DestroyServices();
    }

    // Copies every file of the fixture folder (below tests/guitools/fixtures)
    // into the data folder's window descriptions.
    void InstallDescriptions(const std::string& fixtureFolder) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(QUENZA_TEST_DIR) / "guitools/fixtures" / fixtureFolder;
        const fs::path to = temp.Native("data/ui/windows");
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            fs::copy_file(entry.path(), to / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    // Writes one description file below data\ui\windows.
    void InstallDescription(const std::string& fileName, const std::string& text) {
        InstallList("ui\\windows\\" + fileName, text);
    }
    // The tool manager for the language over what is installed.
    GUIToolManager& Tools(const std::string& language = "en") {
        if (!tools) {
            tools = std::make_unique<GUIToolManager>(language);
        }
        return *tools;
    }
    // Builds the named window (hidden, as constructed). A tool manager made
    // here first starts the log afresh: the fixture has no fonts or texts.
    ProbeWindow& Build(const std::string& name) {
        if (!tools) {
            Tools();
            FreshLog();
        }
        windows.push_back(std::make_unique<ProbeWindow>(keeper, &Tools(), nullptr, name));
        return *windows.back();
    }
    // The fatal error's text when building the named window fails; empty
    // when it is built.
    std::string BuildError(const std::string& name) {
        try {
            Build(name);
        } catch (const QuenzaEngine::FatalError& error) {
            return error.GetText();
        }
        return "";
    }
    // One frame of dt seconds on the test clock.
    void Step(double dt) {
        Platform::TestClock::Advance(dt);
        timers->Update();
    }
    // Frames of dt seconds (1/16 s by default): the window's update, then
    // the model pass, which plays the widgets' model animations.
    void Run(GUIWindowBase& window, int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
            window.Update();
            models->Render();
        }
    }
    // A quad picture with vertex colours, so that widget alpha can be read,
    // under "ui/" + name.
    void AddPlainShader(const std::string& name) {
        keeper->AddShaderUser("ui/" + name,
                              shaders->GetShaderUser(QuenzaEngine::ShaderDescriptor(), false));
    }
    // A model of two morph frames played at the speed, under "ui/" + name.
    void AddAnimatedModel(const std::string& name, float framesPerSecond) {
        InstallModel("ui\\" + name + ".mdl", framesPerSecond);
        keeper->AddModelResource("ui/" + name, "ui\\" + name + ".mdl", true, true, framesPerSecond,
                                 false, true, false);
    }

    static constexpr double kFrame = 1.0 / 16;
    // The texts logged as errors ("Error: " + text + "!"), framing taken off.
    static std::vector<std::string> LoggedErrors() {
        std::vector<std::string> texts;
        const QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
        for (unsigned i = 0; i < log->GetLogRecordCount(); ++i) {
            const QuenzaEngine::LogRecord* record = log->GetLogRecord(i);
            if (record->kind != QuenzaEngine::LogKind::Error) {
                continue;
            }
            const std::size_t start = record->text.find("Error: ") + 7;
            texts.push_back(record->text.substr(start, record->text.rfind('!') - start));
        }
        return texts;
    }
    // The full names of the window's controls in creation order.
    static std::vector<std::string> Names(const GUIWindowBase& window) {
        std::vector<std::string> names;
        for (const GUIControl* control : window.GetControls()) {
            names.push_back(control->GetName());
        }
        return names;
    }

    ScopedService<QuenzaEngine::GUIManager> gui;
    ProbeKeeper* keeper = nullptr;
    std::unique_ptr<GUIToolManager> tools;
    std::vector<std::unique_ptr<ProbeWindow>> windows;
};

}  // namespace GUITools::TestSupport
