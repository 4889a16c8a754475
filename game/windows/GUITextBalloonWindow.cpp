/*
 * Draws a character's speech balloon: a picture chosen by shape, a text area of lines with
 * optional answer buttons, and a mouse-button hint. The hint is either printed each frame over a
 * plate or shown as a text control. AddText fills the balloon, and Show starts a fade-in after a
 * delay. Update runs once a frame: it fades the balloon, polls answers or a key press, fades it
 * out on closing, and then Empty deletes the lines and buttons so the balloon can be filled again.
 * A partnered balloon closes when its partner starts closing.
 */
#include "game/windows/GUITextBalloonWindow.h"

#include <algorithm>

#include "engine/core/TimerManager.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "game/windows/GameSoundIds.h"
#include "game/windows/PromptPlate.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIControlDescription.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using QuenzaEngine::GUIManager;
using QuenzaEngine::GUIWindow;
using QuenzaEngine::Vector2;

namespace {

// Guards the alpha comparisons against float rounding: alpha above 0.5 minus this counts as past
// half, and alpha below it counts as faded out.
constexpr float kTolerance = 0.0001f;

// The picture suffix and the text area (position, size) of each shape.
struct BalloonShape {
    const char* suffix;
    Vector2 position;
    Vector2 size;
};

// Indexed directly by kind, so entry i must be the shape whose enumerator has value i.
const BalloonShape kShapes[] = {
    {"_balloon_left_small", {90.0f, 390.0f}, {207.0f, 84.0f}},
    {"_balloon_left_big", {90.0f, 390.0f}, {253.0f, 104.0f}},
    {"_balloon_right_small", {508.0f, 369.0f}, {207.0f, 84.0f}},
    {"_balloon_right_big", {462.0f, 368.0f}, {253.0f, 104.0f}},
    {"_balloon_right_very_big", {414.0f, 368.0f}, {303.0f, 104.0f}},
};

// Without a timer manager the frame time is 0, so delays and fades stand still.
float FrameTime() {
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    return timers != nullptr ? timers->GetFrameTime() : 0.0f;
}

// A text control without description of its own, named "text".
GUITools::GUITextControl* MakeText(GameTools::DataKeeper* keeper, GUITools::GUIFontTool* fonts,
                                   GUITools::GUITextTool* texts, GUIWindow* parent) {
    GUITools::GUIControlDescription description;
    description.name = "text";
    return new GUITools::GUITextControl(keeper, fonts, texts, parent, description);
}

// Lines and the hint control fade in and out at the same kFadeSpeed that drives the balloon's
// alpha.
void SetFade(GUITools::GUITextControl* control) {
    control->SetFader("text_fader");
    control->SetShowSpeed(GUITextBalloonWindow::kFadeSpeed);
    control->SetHideSpeed(GUITextBalloonWindow::kFadeSpeed);
}

}  // namespace

// A kind outside 0 to BalloonRightVeryBig falls back to BalloonLeftSmall; for example, kind 7 gets
// the left small shape.
GUITextBalloonWindow::GUITextBalloonWindow(GameFramework::AudioManager* audio,
                                           GameTools::DataKeeper* dataKeeper,
                                           GUITools::GUIToolManager* toolManager, GUIWindow* parent,
                                           const std::string& character, int kind,
                                           bool hintAsControl)
    : audio(audio),
      dataKeeper(dataKeeper),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()),
      kind(kind >= 0 && kind <= BalloonRightVeryBig ? kind : BalloonLeftSmall),
      hintAsControl(hintAsControl) {
    const BalloonShape& shape = kShapes[this->kind];
    GUIManager* gui = GUIManager::GetInstance();
    const QuenzaEngine::Model* picture =
        dataKeeper->GetModel("ui/characters/" + character + shape.suffix);
    // The picture is "ui/characters/" + character + suffix; for example, "girl" with the left big
    // shape loads "ui/characters/girl_balloon_left_big". The window is created without the shown
    // flag, so it stays hidden until Show.
    balloonWindow = gui->CreateWindow(QuenzaEngine::GUIWindowColored, Vector2(0.0f, 0.0f),
                                      Vector2(1.0f, 1.0f), picture, nullptr, parent);
    balloonWindow->SetLayer(1);
    // The text area and hint window are children of the balloon, so they appear and hide with it.
    // The text area is then cut to the shape's rectangle.
    textArea = gui->CreateWindow(QuenzaEngine::GUIWindowShown, Vector2(0.0f, 0.0f),
                                 Vector2(800.0f, 600.0f), nullptr, nullptr, balloonWindow);
    hintWindow = gui->CreateWindow(QuenzaEngine::GUIWindowShown, Vector2(0.0f, 0.0f),
                                   Vector2(800.0f, 600.0f), nullptr, nullptr, balloonWindow);
    hintWindow->SetLayer(100);
    textArea->position = shape.position;
    textArea->size = shape.size;
    hintText = textTool->GetText("common/hit_mouse_button");

    // The hint control is built in every case but shown only when hintAsControl is set; otherwise
    // PrintHint prints hintText instead.
    hintControl = MakeText(dataKeeper, fontTool, textTool, hintWindow);
    hintControl->SetHorizontalAlignment("center");
    hintControl->SetVerticalAlignment("center");
    hintControl->SetMultiline(true);
    hintControl->UpdateLayout();
    hintControl->SetFont("common");
    hintControl->SetPosition(Vector2(275.0f, 25.0f));
    hintControl->SetSize(Vector2(250.0f, 52.0f));
    hintControl->SetAutoFontSize(true);
    hintControl->UpdateLayout();
    hintControl->SetText("common/hit_mouse_button");
    SetFade(hintControl);
    if (!hintAsControl) {
        // Behind the printed hint, in the balloon's own layer.
        hintPlate = std::make_unique<PromptPlate>(dataKeeper, "ui/hint_plate", balloonWindow, 0);
    }
}

// Owned controls go first, then the buttons and windows through the GUI manager, the children
// before the balloon. Without a GUI manager only the owned objects are deleted.
GUITextBalloonWindow::~GUITextBalloonWindow() {
    hintPlate.reset();
    delete hintControl;
    for (GUITools::GUITextControl* line : lines) {
        delete line;
    }
    if (GUIManager* gui = GUIManager::GetInstance()) {
        for (QuenzaEngine::GUIButton* button : answerButtons) {
            gui->RemoveButton(button);
        }
        gui->RemoveWindow(hintWindow);
        gui->RemoveWindow(textArea);
        gui->RemoveWindow(balloonWindow);
    }
}

void GUITextBalloonWindow::AddText(const std::string& alignmentH, const std::string& alignmentV,
                                   bool multiline, const Vector2& position,
                                   const Vector2& relativeSize, const std::wstring& text,
                                   int answer) {
    GUITools::GUITextControl* line = MakeText(dataKeeper, fontTool, textTool, textArea);
    line->SetHorizontalAlignment(alignmentH);
    line->SetVerticalAlignment(alignmentV);
    line->SetMultiline(multiline);
    line->UpdateLayout();
    line->SetFont("common_2");
    // The size is relative to the text area, while the position is absolute inside it. With the
    // big left area of 253 by 104, a relative size of (1, 0.5) gives 253 by 52.
    const Vector2 size(relativeSize.x * textArea->size.x, relativeSize.y * textArea->size.y);
    line->SetPosition(position);
    line->SetSize(size);
    line->SetLiteralText(text);
    line->SetAutoFontSize(true);
    line->UpdateLayout();
    SetFade(line);
    lines.push_back(line);
    answers.push_back(answer);
    QuenzaEngine::GUIButton* button = nullptr;
    // Answer 0 marks a plain line. Its null button entry keeps answerButtons at the same indices
    // as lines and answers.
    if (answer != 0) {
        button = GUIManager::GetInstance()->CreateButton(QuenzaEngine::GUIWindowShown, position,
                                                         size, nullptr, nullptr, textArea);
        // Tracks the smallest auto-fitted size among the answers, which Show later gives to every
        // answer so they match.
        smallestAnswerFontSize = std::min(smallestAnswerFontSize, line->GetEffectiveFontSize());
    }
    answerButtons.push_back(button);
    hasAnswers = hasAnswers || answer != 0;
}

void GUITextBalloonWindow::AddTextByKey(const std::string& alignmentH,
                                        const std::string& alignmentV, bool multiline,
                                        const Vector2& position, const Vector2& relativeSize,
                                        const std::string& key, int answer) {
    AddText(alignmentH, alignmentV, multiline, position, relativeSize, textTool->GetText(key),
            answer);
}

void GUITextBalloonWindow::Show(float startDelay) {
    active = true;
    appearing = true;
    delay = startDelay;
    soundPending = true;
    balloonWindow->AddFlags(QuenzaEngine::GUIWindowShown);
    alpha = 0.0f;
    balloonWindow->SetAlpha(alpha);
    // Each answer drops auto sizing and takes the smallest answer size. The minimum is then reset,
    // so answers added for a later show start a fresh one.
    if (hasAnswers) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (answers[i] != 0) {
                lines[i]->SetAutoFontSize(false);
                lines[i]->UpdateLayout();
                lines[i]->SetFontSize(smallestAnswerFontSize);
                lines[i]->UpdateLayout();
            }
        }
        smallestAnswerFontSize = kNoAnswerFontSize;
    }
    for (GUITools::GUITextControl* line : lines) {
        line->Show(true, true);
    }
    hintPending = true;
    FollowHint(0.0f);
    // The hint control shows only for a plain balloon closed by a key: no answers, not held and no
    // partner.
    if (hintAsControl && !hasAnswers && !held && partner == nullptr) {
        hintControl->Show(true, true);
    }
}

int GUITextBalloonWindow::PollAnswers() {
    int clicked = 0;
    // Answers react only while appearing and past half opacity; for example, a click at alpha 0.4
    // is ignored and one at 0.6 counts.
    if (!appearing || alpha + kTolerance <= 0.5f) {
        return clicked;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (answers[i] == 0) {
            continue;
        }
        if (answerButtons[i]->hovered) {
            // The hovered answer in "common_0", the others in "common_1".
            lines[i]->SetFont("common_0");
            // If several buttons report a click, the last in line order wins.
            if (answerButtons[i]->clicked) {
                clicked = answers[i];
            }
        } else {
            lines[i]->SetFont("common_1");
        }
    }
    return clicked;
}

bool GUITextBalloonWindow::ClosesThisFrame() {
    // A partnered balloon ignores input. It closes with choice 0 on the first frame its partner
    // has begun closing while it is still appearing.
    if (partner != nullptr) {
        if (appearing && !partner->appearing) {
            choice = 0;
            return true;
        }
        return false;
    }
    const int clicked = PollAnswers();
    if (!appearing) {
        return false;
    }
    // A held balloon closes only through an answer or closeRequested; a key press does not close
    // it.
    if (clicked != 0 || (held && closeRequested)) {
        choice = clicked;
        return true;
    }
    const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
    // A plain balloon closes on any key once past half opacity. A balloon with answers needs a
    // click on one of them.
    if (!held && !hasAnswers && controls != nullptr && controls->IsAnyKeyPressed() &&
        alpha + kTolerance > 0.5f) {
        choice = 0;
        return true;
    }
    return false;
}

void GUITextBalloonWindow::FollowHint(float strength) {
    if (hintPlate != nullptr) {
        hintPlate->Follow(strength);
    }
}

void GUITextBalloonWindow::PrintHint() {
    // Once the balloon has answers, is held or has a partner, hintPending stays false until the
    // next Show, and the plate gets 0.
    if (!hintPending || hasAnswers || held || partner != nullptr) {
        hintPending = false;
        FollowHint(0.0f);
        return;
    }
    FollowHint(alpha);
    if (!hintAsControl) {
        // The printed hint's colour carries the balloon's alpha, so it fades with the picture.
        hintWindow->PrintText(1, fontTool->GetFontIndex("common"), Vector2(0.0f, 5.0f),
                              QuenzaEngine::Color(1.0f, 1.0f, 1.0f, alpha), hintText, 0.0f, -1.0f);
    }
}

// partner is cleared so that a closing balloon no longer watches its partner's state.
void GUITextBalloonWindow::StartClosing() {
    appearing = false;
    for (GUITools::GUITextControl* line : lines) {
        line->Show(false, true);
    }
    if (hintControl->IsShown()) {
        hintControl->Show(false, true);
    }
    partner = nullptr;
}

// Runs once the fade-out nears zero. It leaves the balloon hidden, with no lines, buttons or
// flags, ready for AddText and a new Show.
void GUITextBalloonWindow::Empty() {
    balloonWindow->RemoveFlags(QuenzaEngine::GUIWindowShown);
    FollowHint(0.0f);
    GUIManager* gui = GUIManager::GetInstance();
    for (QuenzaEngine::GUIButton* button : answerButtons) {
        gui->RemoveButton(button);
    }
    answerButtons.clear();
    active = false;
    for (GUITools::GUITextControl* line : lines) {
        delete line;
    }
    lines.clear();
    answers.clear();
    hasAnswers = false;
    held = false;
    closeRequested = false;
    partner = nullptr;
    smallestAnswerFontSize = kNoAnswerFontSize;
}

void GUITextBalloonWindow::Update() {
    if (!active) {
        return;
    }
    const float dt = FrameTime();
    // The delay counts down only while active; for example, Show(0.5) at 60 frames a second waits
    // about 30 frames before the sound and the fade start.
    delay -= dt;
    if (delay > 0.0f) {
        return;
    }
    if (soundPending) {
        if (audio != nullptr) {
            audio->PlaySound(SoundBalloon);
        }
        soundPending = false;
    }
    // Alpha moves by dt times kFadeSpeed each frame and is clamped, so a full fade in or out lasts
    // 1 / kFadeSpeed seconds.
    alpha = std::clamp(alpha + (appearing ? 1.0f : -1.0f) * dt * kFadeSpeed, 0.0f, 1.0f);
    balloonWindow->SetAlpha(alpha);
    PrintHint();
    // Closing is decided before the lines update but applied after it, so this frame's update
    // still sees them shown.
    const bool closing = ClosesThisFrame();
    for (GUITools::GUITextControl* line : lines) {
        line->Update();
    }
    hintControl->Update();
    if (closing) {
        StartClosing();
    }
    // Empty runs on the frame alpha falls below kTolerance after closing, which also drops active
    // and stops further updates.
    if (!appearing && alpha < kTolerance) {
        Empty();
    }
}

}  // namespace Mirabon
