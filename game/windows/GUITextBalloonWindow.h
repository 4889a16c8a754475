#pragma once
// A comic speech balloon beside a character: a balloon picture in one of five
// shapes, lines of text inside it and optional clickable answers. The owning
// screen fills it, shows it (after an optional delay), updates it every frame
// until it is no longer active, and then reads the answer it closed with.
//
//     balloon.AddTextByKey("center", "center", true, {0, 0}, {1, 1}, "meeting/owner_hello", 0);
//     balloon.Show(1.0f);
//     ... every frame: balloon.Update(); until !balloon.active; then balloon.choice

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace GameFramework {
class AudioManager;
}

namespace GameTools {
class DataKeeper;
}

namespace GUITools {
class GUIFontTool;
class GUITextControl;
class GUITextTool;
class GUIToolManager;
}  // namespace GUITools

namespace QuenzaEngine {
class GUIButton;
class GUIWindow;
}  // namespace QuenzaEngine

namespace Mirabon {

class PromptPlate;

// The balloon shapes.
enum BalloonKind : int {
    BalloonLeftSmall = 0,
    BalloonLeftBig = 1,
    BalloonRightSmall = 2,
    BalloonRightBig = 3,
    BalloonRightVeryBig = 4,
};

class GUITextBalloonWindow {
public:
    // Fade-in and fade-out rate of the balloon, its lines and its hint, per second.
    static constexpr float kFadeSpeed = 2.2f;
    // The answers' font size before any answer was laid out.
    static constexpr float kNoAnswerFontSize = 100000.0f;

    // A hidden, empty balloon of the kind (out-of-range kinds count as 0)
    // with the picture "ui/characters/" + character + the kind's suffix,
    // under the parent. With hintAsControl the key hint is a fading text
    // control, else it is printed each frame over the plate
    // "ui/hint_plate" (when the data have it).
    GUITextBalloonWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                         GUITools::GUIToolManager* toolManager, QuenzaEngine::GUIWindow* parent,
                         const std::string& character, int kind, bool hintAsControl);
    // Deletes the hint and the lines, removes the answer buttons and the widgets.
    virtual ~GUITextBalloonWindow();

    GUITextBalloonWindow(const GUITextBalloonWindow&) = delete;
    GUITextBalloonWindow& operator=(const GUITextBalloonWindow&) = delete;

    // Adds a line: the text as it stands, placed relative to the text area
    // and sized as a share of it; a non-zero answer makes it clickable.
    void AddText(const std::string& alignmentH, const std::string& alignmentV, bool multiline,
                 const QuenzaEngine::Vector2& position, const QuenzaEngine::Vector2& relativeSize,
                 const std::wstring& text, int answer);
    // AddText with the text of the key.
    void AddTextByKey(const std::string& alignmentH, const std::string& alignmentV, bool multiline,
                      const QuenzaEngine::Vector2& position,
                      const QuenzaEngine::Vector2& relativeSize, const std::string& key,
                      int answer);
    // Starts the balloon after the delay in seconds (again from alpha 0 when active).
    void Show(float delay);
    // Per frame: the delay, the sound, the fade, the hint, the player's
    // answer or key, and emptying the balloon once it has faded out.
    void Update();

    // The balloon picture, the text area, the hint widget and the printed
    // hint's plate (null without one).
    QuenzaEngine::GUIWindow* GetBalloonWindow() const { return balloonWindow; }
    QuenzaEngine::GUIWindow* GetTextArea() const { return textArea; }
    QuenzaEngine::GUIWindow* GetHintWindow() const { return hintWindow; }
    GUITools::GUITextControl* GetHintControl() const { return hintControl; }
    const PromptPlate* GetHintPlate() const { return hintPlate.get(); }
    const std::vector<GUITools::GUITextControl*>& GetLines() const { return lines; }
    const std::vector<QuenzaEngine::GUIButton*>& GetAnswerButtons() const { return answerButtons; }
    bool IsAppearing() const { return appearing; }
    float GetAlpha() const { return alpha; }

    // Read by the owning screen: shown and not yet faded out completely.
    bool active = false;
    // Read by the owning screen: the answer the balloon closed with, 0 for none.
    int choice = 0;
    // Set by the owning screen: this balloon closes when the partner starts to.
    GUITextBalloonWindow* partner = nullptr;
    // Set by the owning screen: keys and clicks outside the answers do not close it.
    bool held = false;
    // Set by the owning screen: closes a held balloon.
    bool closeRequested = false;

private:
    // The answer clicked this frame (0 for none); highlights the hovered answers.
    int PollAnswers();
    // Whether the player closes the balloon this frame; sets the choice.
    bool ClosesThisFrame();
    void PrintHint();
    // The plate at the strength of the hint printed this frame.
    void FollowHint(float strength);
    void StartClosing();
    void Empty();

    GameFramework::AudioManager* audio;
    GameTools::DataKeeper* dataKeeper;
    GUITools::GUIToolManager* toolManager;
    GUITools::GUIFontTool* fontTool;
    GUITools::GUITextTool* textTool;
    bool appearing = false;
    float delay = 0.0f;
    float alpha = 0.0f;
    int kind = BalloonLeftSmall;
    bool hintAsControl = false;
    bool hintPending = false;
    std::wstring hintText;
    GUITools::GUITextControl* hintControl = nullptr;  // owned
    std::unique_ptr<PromptPlate> hintPlate;
    QuenzaEngine::GUIWindow* balloonWindow = nullptr;
    QuenzaEngine::GUIWindow* textArea = nullptr;
    QuenzaEngine::GUIWindow* hintWindow = nullptr;
    std::vector<GUITools::GUITextControl*> lines;  // owned
    std::vector<int> answers;
    std::vector<QuenzaEngine::GUIButton*> answerButtons;
    bool hasAnswers = false;
    float smallestAnswerFontSize = kNoAnswerFontSize;
    bool soundPending = false;
};

}  // namespace Mirabon
