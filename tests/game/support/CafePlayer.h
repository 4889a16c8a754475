#pragma once
// Plays the café's objects through the whole engine, headless: the engine
// started by the frame driver (the recorder, or OpenGL for pictures), the
// objects' café written into its game folder and loaded, the tool manager,
// an audio manager whose requests are recorded, and the day's root window.
// The test makes its objects and tells the player what to update each
// frame; the player clicks their hit areas through the real input path
// (the mouse moves there in one frame, the button goes down in the next) and
// reads the sounds they asked for.
//
//     CafePlayer player;
//     CursorFood cursor(player.Data(), player.Root());
//     Distributor stand(player.Audio(), player.Data(), &cursor, player.Root(), "waffle");
//     player.update = [&] { stand.Update(); cursor.Update(); };
//     player.Click(stand.GetSelectionArea());
//     EXPECT_EQ(player.Sounds(), std::vector<int>{19});

#include <functional>
#include <memory>
#include <vector>

#include "framework/AudioManager.h"
#include "game/gameplay/GameData.h"
#include "guitools/GUIToolManager.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tests/framework/AudioRecorder.h"
#include "tests/game/support/CafeObjectsFolder.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {
class Food;
}

namespace Mirabon::Testing {

class CafePlayer {
public:
    // The engine on the video of the options, with the café of the tables
    // and layout loaded.
    explicit CafePlayer(const CafeTables& tables = CafeObjectsFolder::Tables(),
                        const CafeObjectsLayout& layout = CafeObjectsFolder::Layout(),
                        const QuenzaEngine::TestSupport::FrameDriverOptions& options = {});
    // Removes the root window; the data and the engine go after it.
    ~CafePlayer();
    CafePlayer(const CafePlayer&) = delete;
    CafePlayer& operator=(const CafePlayer&) = delete;

    GameData* Data() const { return gameData.get(); }
    GUITools::GUIToolManager* Tools() const { return tools.get(); }
    GameFramework::AudioManager* Audio() const { return audio.get(); }
    QuenzaEngine::GUIWindow* Root() const { return root; }
    QuenzaEngine::TestSupport::FrameDriver& Driver() { return *driver; }

    // Clicks the middle of the window's hit area (left, or right).
    void Click(const QuenzaEngine::GUIWindow* hitArea, bool right = false);
    // Clicks the food's first ingredient.
    void Click(const Food& food, bool right = false);
    // Moves the mouse over the GUI point; one frame runs.
    void MoveTo(const QuenzaEngine::Vector2& gui);
    void RunFrames(int count);
    void RunSeconds(double seconds);
    // The effects asked to play since the last call.
    std::vector<int> Sounds();

    // Runs every frame between the engine's input and drawing passes.
    std::function<void()> update;

private:
    std::unique_ptr<QuenzaEngine::TestSupport::FrameDriver> driver;
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GameFramework::AudioManager> audio;
    std::unique_ptr<GameFramework::Testing::AudioRecorder> recorder;
    QuenzaEngine::GUIWindow* root = nullptr;
    double frameSeconds;
};

}  // namespace Mirabon::Testing
