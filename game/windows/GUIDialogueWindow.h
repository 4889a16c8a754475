#pragma once
// A story scene between days: two portraits and a dialogue of four lines in
// speech balloons, the speaker's and the girl's by turns, over the screen's
// own menu window; then the portraits fade away and the screen posts 13.
// The meeting and the mechanic's visit are the same scene with other names.

#include <memory>
#include <string>

#include "framework/GUIFrameworkWindow.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace Mirabon {

class GameData;
class GUICharacterWindow;
class GUITextBalloonWindow;

// What differs between the scenes: the window description, the speaker's
// two pictures and the four lines' text keys (speaker, girl, speaker, girl).
struct DialogueNames {
    const char* window;
    const char* speakerHello;
    const char* speakerStand;
    const char* lines[4];
};

class GUIDialogueWindow : public GameFramework::GUIFrameworkWindow, public GUIMenuWindow {
public:
    // The result posted when the dialogue is over.
    static constexpr int kResultDone = GameFramework::ResultToStart;

    GUIDialogueWindow(const DialogueNames& names, GameFramework::AudioManager* audio,
                      GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                      GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                      QuenzaEngine::GUIWindow* parent);
    // Removes the container, deletes the balloons and then the portraits.
    ~GUIDialogueWindow() override;

    // Starts the dialogue afresh: the title's day, the portraits fading in,
    // the window queued to appear.
    void Show(int opener) override;
    void Hide() override;
    // Per frame, once the window has appeared: the portraits, the balloons
    // in use and one step of the script.
    void Update() override;

    int GetStep() const { return step; }
    GUICharacterWindow& GetSpeakerPortrait() const { return *speakerPortrait; }
    GUICharacterWindow& GetGirlPortrait() const { return *girlPortrait; }
    GUITextBalloonWindow& GetSpeakerBalloon() const { return *speakerBalloon; }
    GUITextBalloonWindow& GetGirlBalloon() const { return *girlBalloon; }

private:
    void UpdateBalloons();
    void RunStep();
    // Gives the balloon the line of the number and shows it after the delay.
    void Say(GUITextBalloonWindow& balloon, int line, float delay);
    void FillTitle();

    DialogueNames names;
    GameFramework::ProfileManagerBase* profileManager;
    QuenzaEngine::GUIWindow* container = nullptr;
    std::unique_ptr<GUICharacterWindow> speakerPortrait;
    std::unique_ptr<GUICharacterWindow> girlPortrait;
    std::unique_ptr<GUITextBalloonWindow> speakerBalloon;
    GUITextBalloonWindow* speakerBalloonInUse = nullptr;
    std::unique_ptr<GUITextBalloonWindow> girlBalloon;
    GUITextBalloonWindow* girlBalloonInUse = nullptr;
    int step = 0;
    float timer = 0.0f;
};

}  // namespace Mirabon
