#pragma once
// The closing scene of the game: over its own picture the credits scroll up
// line by line, each fading in and out at the edges, until "the end" stops
// in the middle of the screen; a prompt then fades in, and any key posts 10.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "framework/GUIFrameworkWindow.h"

namespace GameFramework {
class AudioManager;
class ProfileManagerBase;
}  // namespace GameFramework

namespace GUITools {
class GUIFontTool;
class GUITextTool;
class GUIToolManager;
}  // namespace GUITools

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {

class FinalBackground;
class GameData;
class GUIGameCursor;
class GUIMenuWindowManager;

class GUIFinalWindow : public GameFramework::GUIFrameworkWindow {
public:
    // The result posted by a key once the prompt shows.
    static constexpr int kResultDone = GameFramework::ResultToHighScores;
    // Seconds before the first line moves, and the scroll's speed and spacing in GUI units.
    static constexpr float kScrollDelay = 3.0f;
    static constexpr float kScrollSpeed = 30.0f;
    static constexpr float kLineSpacing = 20.0f;
    // The height at which the last line stops.
    static constexpr float kLastLineHeight = 290.0f;

    // Builds the hidden container under the parent, the background in it and
    // the screen widget the texts are printed on, and lists the credits.
    GUIFinalWindow(GameFramework::AudioManager* audio,
                   GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                   GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                   QuenzaEngine::GUIWindow* parent, GUIGameCursor* cursor);
    // Deletes the background, then removes the screen widget and the container.
    ~GUIFinalWindow() override;

    // Shows the picture fading in and starts the scroll from the beginning.
    void Show(int opener) override;
    // The credits, the prompt and then the picture fade out in the following updates.
    void Hide() override;
    // Per frame while the container shows: the picture, the scroll, the
    // prompt and the leaving.
    void Update() override;

    float GetSceneTimer() const { return sceneTimer; }
    float GetPromptFade() const { return promptFade; }
    bool IsActive() const { return active; }
    FinalBackground& GetBackground() const { return *background; }
    QuenzaEngine::GUIWindow* GetContainer() const { return container; }
    QuenzaEngine::GUIWindow* GetScreenWidget() const { return screen; }
    const std::vector<std::string>& GetKeys() const { return keys; }
    GameFramework::ProfileManagerBase* GetProfileManager() const { return profileManager; }
    GameData* GetGameData() const { return gameData; }
    GUITools::GUIToolManager* GetToolManager() const { return toolManager; }
    GameFramework::AudioManager* GetAudio() const { return audio; }
    GUIMenuWindowManager* GetMenuManager() const { return menuManager; }

private:
    void AddLine(const std::string& key, const std::string& font,
                 const QuenzaEngine::Color& colour);
    void ListCredits();
    // Prints the lines that have started; the scroll time left after the last.
    float Scroll();
    void UpdatePrompt(float frameTime, float afterLast);
    void Leave();

    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
    GameFramework::AudioManager* audio;
    GUIMenuWindowManager* menuManager;
    GUITools::GUIToolManager* toolManager;
    GUITools::GUIFontTool* fontTool;
    GUITools::GUITextTool* textTool;
    GUIGameCursor* cursor;
    QuenzaEngine::GUIWindow* container = nullptr;
    std::unique_ptr<FinalBackground> background;
    QuenzaEngine::GUIWindow* screen = nullptr;
    bool active = false;
    float promptFade = 0.0f;
    float sceneTimer = 0.0f;
    std::vector<std::string> keys;
    std::vector<std::string> fonts;
    std::vector<QuenzaEngine::Color> colours;
};

}  // namespace Mirabon
