/*
 * Plays the introduction comic from a table of numbered steps. Each step waits in one of five ways
 * (next update, a minimum time, more than a time, a player key, or the press-a-key page), then
 * runs an action that shows, swaps or fades comic frames or opens a speech balloon. It then jumps
 * to its next step with the timer reset. Show disables every control whose name contains "comics"
 * and parks at step 0, which has no entry, so nothing runs until Start sets step 1. Update adds
 * the frame time and runs one step. While the balloon text shows, it redraws the key hint in a
 * separate window. The last step sets the result code.
 */
#include "game/windows/GUIIntroductionWindow.h"

#include <algorithm>
#include <functional>

#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "game/gameplay/GameData.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

using QuenzaEngine::Vector2;
using Comic = GUIIntroductionWindow;

namespace {

// Every comic control name starts with this prefix, which contains "comics", so the name filters
// in Show and CloseTheComic catch all of them.
const std::string kPrefix = "window_introduction/comics_";

std::string Control(const std::string& name) {
    return kPrefix + name;
}

// The frame of row and column ("1_2") and animation k.
std::string Frame(const std::string& rowColumn, int k) {
    // For example, Frame("1_2", 0) gives "window_introduction/comics_frame_1_2_anim_0".
    return kPrefix + "frame_" + rowColumn + "_anim_" + std::to_string(k);
}

// One name per row and column, all at the same animation k, in the order given.
std::vector<std::string> Frames(std::initializer_list<const char*> rowColumns, int k) {
    std::vector<std::string> names;
    for (const char* rowColumn : rowColumns) {
        names.push_back(Frame(rowColumn, k));
    }
    return names;
}

// Returns false when there is no Controls instance.
bool AnyKeyPressed() {
    const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
    return controls != nullptr && controls->IsAnyKeyPressed();
}

}  // namespace

// One balloon page: its control, the text's place and key, the mouse picture's place.
struct GUIIntroductionWindow::Balloon {
    // Suffix only; ShowBalloon adds the prefix before looking the control up.
    const char* control;
    Vector2 textPosition;
    Vector2 textSize;
    // Passed unchanged to the balloon text control's SetText.
    const char* key;
    // Where the mouse picture is moved while this balloon shows.
    Vector2 mousePosition;
};

// How a step waits before its action.
enum class ComicWait { NextUpdate, AtLeast, MoreThan, Player, PressPage };

// One script entry. RunStep finds it by step id, not by position, and then jumps to the entry
// whose id is next.
struct GUIIntroductionWindow::ScriptStep {
    int step;
    ComicWait wait;
    // Seconds compared with the timer for AtLeast and MoreThan; the other waits ignore it.
    float time;
    std::function<void(Comic&)> action;
    int next;
};

// The table is built once, on the first call, as a function-local static.
const std::vector<GUIIntroductionWindow::ScriptStep>& GUIIntroductionWindow::Script() {
    using W = ComicWait;
    // Missing names are skipped, because ShowControl ignores controls it cannot find.
    static const auto showAll = [](Comic& comic, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            comic.ShowControl(name);
        }
    };
    // Disables the gone frames first, then shows the come frames.
    static const auto swap = [](Comic& comic, const std::vector<std::string>& gone,
                                const std::vector<std::string>& come) {
        for (const std::string& name : gone) {
            comic.DisableControl(name);
        }
        showAll(comic, come);
    };
    // Rows 1 and 2 move on together: row 1 from animation k to k + 1, row 2
    // from k - 1 to k.
    static const auto advanceRows = [](Comic& comic, int k) {
        // For example, advanceRows(c, 1) disables rows 1 at anim 1 and 2 at anim 0, then shows
        // rows 1 at anim 2 and 2 at anim 1.
        const auto rows = [](int k1) {
            std::vector<std::string> names = Frames({"1_0", "1_2", "1_3"}, k1);
            for (const std::string& name : Frames({"2_0", "2_1", "2_2"}, k1 - 1)) {
                names.push_back(name);
            }
            return names;
        };
        swap(comic, rows(k), rows(k + 1));
    };
    // Captures the page by value, so the returned action still holds it after the braced
    // initializer in the table is gone.
    static const auto balloon = [](const Balloon& page) {
        return [page](Comic& comic) { comic.ShowBalloon(page); };
    };
    // Ids are not in table order: 18 jumps to 20, 22 to 19, and 19 to 23. Step 29 jumps to 0,
    // which has no entry, so the script stops there.
    static const std::vector<ScriptStep> script = {
        {1, W::NextUpdate, 0.0f, [](Comic&) {}, 2},
        {2, W::AtLeast, 1.0f,
         [](Comic& c) {
             showAll(c, {Control("paper"), Control("photo"), Control("clip")});
         },
         3},
        {3, W::AtLeast, 3.5f, [](Comic& c) { c.ShowControl(Control("text_0")); }, 4},
        {4, W::AtLeast, 0.5f, [](Comic& c) { c.ShowControl(Control("text_1")); }, 5},
        {5, W::AtLeast, 1.0f, [](Comic& c) { c.ShowControl(Control("text_2")); }, 6},
        {6, W::AtLeast, 5.5f,
         [](Comic& c) {
             c.ShowControl(Control("accepted"));
             // Cleared here so the following PressPage step waits for a fresh key.
             c.keyPressed = false;
         },
         7},
        {7, W::PressPage, 0.0f, [](Comic& c) { c.FadeIn(Control("background_1"), 0, 1, -1); }, 8},
        {8, W::AtLeast, 2.0f,
         [](Comic& c) {
             showAll(c, Frames({"0_0", "0_1", "0_2", "0_3"}, 0));
         },
         9},
        {9, W::AtLeast, 6.0f,
         [](Comic& c) {
             swap(c, Frames({"0_0", "0_1", "0_2", "0_3"}, 0),
                  Frames({"0_0", "0_1", "0_2", "0_3"}, 1));
         },
         10},
        {10, W::NextUpdate, 0.0f,
         [](Comic& c) {
             showAll(c, Frames({"1_0", "1_3"}, 0));
             // Frame 1_1 gets minimum 1 and maximum 0, the reverse of 1_2. Both get fade offset
             // 2.5.
             c.FadeIn(Frame("1_1", 0), 1, 0, 2.5f);
             c.FadeIn(Frame("1_2", 0), 0, 1, 2.5f);
         },
         11},
        {11, W::AtLeast, 4.5f,
         balloon({"balloon_160", {209, 401}, {207, 85}, "introduction/balloon_0", {178, 375}}), 12},
        {12, W::Player, 0.0f,
         [](Comic& c) {
             // Row 1 moves to anim 1 without 1_1, and row 2 appears at anim 0. The gone list also
             // takes away 1_1 at anim 0.
             std::vector<std::string> come = Frames({"1_0", "1_2", "1_3"}, 1);
             for (const std::string& name : Frames({"2_0", "2_1", "2_2"}, 0)) {
                 come.push_back(name);
             }
             swap(c, Frames({"1_0", "1_1", "1_2", "1_3"}, 0), come);
         },
         13},
        {13, W::AtLeast, 0.8f,
         balloon({"balloon_175_1", {335, 394}, {252, 105}, "introduction/balloon_1", {306, 364}}),
         14},
        {14, W::Player, 0.0f,
         balloon({"balloon_175_0", {161, 243}, {206, 86}, "introduction/balloon_2", {132, 211}}),
         15},
        {15, W::Player, 0.0f,
         balloon({"balloon_175_1", {335, 394}, {252, 105}, "introduction/balloon_3", {306, 366}}),
         16},
        {16, W::Player, 0.0f, [](Comic& c) { advanceRows(c, 1); }, 17},
        {17, W::AtLeast, 4.0f,
         balloon({"balloon_250_0", {219, 423}, {254, 105}, "introduction/balloon_4", {456, 398}}),
         18},
        {18, W::Player, 0.0f,
         balloon({"balloon_250_1", {539, 235}, {206, 85}, "introduction/balloon_5", {509, 204}}),
         20},
        {20, W::Player, 0.0f, [](Comic& c) { advanceRows(c, 2); }, 21},
        {21, W::NextUpdate, 0.0f,
         [](Comic& c) {
             showAll(c, Frames({"3_0", "3_3"}, 0));
             c.FadeIn(Frame("3_1", 0), 0, 1, 0.9f);
         },
         22},
        {22, W::MoreThan, 2.8f,
         balloon({"balloon_300", {356, 469}, {208, 85}, "introduction/balloon_6", {325, 443}}), 19},
        {19, W::Player, 0.0f,
         [](Comic& c) {
             // At anim 1 row 3 gains frame 3_2.
             swap(c, Frames({"3_0", "3_1", "3_3"}, 0), Frames({"3_0", "3_1", "3_2", "3_3"}, 1));
         },
         23},
        {23, W::NextUpdate, 0.0f,
         [](Comic& c) {
             showAll(c, Frames({"4_0", "4_1", "4_2", "4_3"}, 0));
         },
         24},
        {24, W::MoreThan, 4.5f,
         balloon({"balloon_382", {268, 392}, {215, 94}, "introduction/balloon_7", {240, 368}}), 25},
        {25, W::Player, 0.0f,
         [](Comic& c) {
             swap(c, Frames({"4_0", "4_1", "4_2", "4_3"}, 0),
                  Frames({"4_0", "4_1", "4_2", "4_3"}, 1));
         },
         26},
        {26, W::NextUpdate, 0.0f,
         [](Comic& c) {
             showAll(c, Frames({"5_0", "5_1"}, 0));
             // Sets alpha blending on the frame before its fade starts.
             c.MakeFrameTransparent(Frame("5_2", 0));
             c.FadeIn(Frame("5_2", 0), 1, 0, 9.5f);
         },
         27},
        {27, W::MoreThan, 12.5f, [](Comic& c) { c.CloseTheComic(); }, 28},
        {28, W::AtLeast, 3.1f, [](Comic&) {}, 29},
        {29, W::NextUpdate, 0.0f, [](Comic& c) { c.resultCode = GameFramework::ResultDone; }, 0},
    };
    return script;
}

GUIIntroductionWindow::GUIIntroductionWindow(GameFramework::AudioManager* audio,
                                             GameFramework::ProfileManagerBase* profileManager,
                                             GameData* gameData,
                                             GUITools::GUIToolManager* toolManager,
                                             QuenzaEngine::GUIWindow* parent)
    : GUIWindowBase(gameData, toolManager, parent, kWindowName),
      audio(audio),
      profileManager(profileManager) {
    // Either control may be null; every later use checks for that.
    balloonText = GetTextControl(Control("balloon_text"));
    mouse = GetWindowControl(Control("mouse"));
    // An 800 by 600 window at the origin, given layer 100, on which PrintHint draws.
    hintWindow = QuenzaEngine::GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowShown, Vector2(0.0f, 0.0f), Vector2(800.0f, 600.0f), nullptr,
        nullptr, parent);
    hintWindow->SetLayer(100);
}

// The hint window is removed only while a GUIManager instance still exists.
GUIIntroductionWindow::~GUIIntroductionWindow() {
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(hintWindow);
    }
}

void GUIIntroductionWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    // Clears the comic, so every visit starts from a blank page.
    for (const GUITools::GUIControl* control : GetControls()) {
        if (control->GetName().find("comics") != std::string::npos) {
            EnableControl(control, false);
        }
    }
    GUIWindowBase::Show(true);
    // Only the first background shows until the script starts.
    ShowControl(Control("background_0"));
    // Step 0 has no script entry, so RunStep does nothing until Start.
    step = 0;
    timer = 0.0f;
}

void GUIIntroductionWindow::Start() {
    step = 1;
    timer = 0.0f;
}

void GUIIntroductionWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIWindowBase::Show(false);
}

void GUIIntroductionWindow::Update() {
    GUIFrameworkWindow::Update();
    // Nothing advances while the window is hidden.
    if (!GUIWindowBase::IsShown()) {
        return;
    }
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    // Without a TimerManager the timer stands still, and timed steps never fire.
    timer += timers != nullptr ? timers->GetFrameTime() : 0.0f;
    RunStep();
    // The hint takes the balloon text's fader value, so it fades in and out with the balloon.
    if (balloonText != nullptr && balloonText->IsShown()) {
        PrintHint(balloonText->GetFaderValue());
    }
    GUIWindowBase::Update();
}

void GUIIntroductionWindow::RunStep() {
    const auto& script = Script();
    // Linear search by id. An id with no entry, such as 0, leaves the window idle.
    const auto found = std::find_if(script.begin(), script.end(),
                                    [this](const ScriptStep& entry) { return entry.step == step; });
    if (found == script.end()) {
        return;
    }
    bool ready = false;
    switch (found->wait) {
        case ComicWait::NextUpdate:
            ready = true;
            break;
        case ComicWait::AtLeast:
            ready = timer >= found->time;
            break;
        case ComicWait::MoreThan:
            ready = timer > found->time;
            break;
        case ComicWait::Player:
            ready = WaitForPlayer();
            break;
        case ComicWait::PressPage:
            RunPressPage();
            // A key sets the timer to 2.5, so the step fires at least 1.1 s after the key, once
            // the hint has faded.
            ready = keyPressed && timer >= 3.6f;
            break;
    }
    if (ready) {
        // The action runs before ChangeStep, so the next step's wait starts from zero after the
        // action.
        found->action(*this);
        ChangeStep(found->next);
    }
}

void GUIIntroductionWindow::RunPressPage() {
    // For the first 1.5 s of the step the hint is not drawn at all.
    if (timer <= 1.5f) {
        return;
    }
    // Before a key, alpha rises over one second (timer 2.0 gives 0.5). After a key the timer jumps
    // to 2.5, so alpha starts at full and reaches 0 at 3.5.
    const float alpha = keyPressed ? 1.0f - std::clamp(timer - 2.5f, 0.0f, 1.0f)
                                   : std::clamp(timer - 1.5f, 0.0f, 1.0f);
    PrintHint(alpha);
    if (!keyPressed && AnyKeyPressed()) {
        keyPressed = true;
        timer = 2.5f;
    }
}

bool GUIIntroductionWindow::WaitForPlayer() {
    // A key counts only once the step has run 0.5 s. On a key, the balloon, its text and the mouse
    // picture start hiding and the timer restarts. The step is ready 0.5 s later, which lets the
    // hide play out. This relies on the preceding action clearing keyPressed; each Player step in
    // the table follows a balloon action.
    if (!keyPressed && timer >= 0.5f && AnyKeyPressed()) {
        if (!currentBalloon.empty()) {
            if (GUITools::GUIControl* control = Find(currentBalloon)) {
                control->Show(false, true);
            }
        }
        if (balloonText != nullptr) {
            balloonText->Show(false, true);
        }
        if (mouse != nullptr) {
            mouse->Show(false, true);
        }
        keyPressed = true;
        timer = 0.0f;
    }
    return keyPressed && timer >= 0.5f;
}

// Every step change restarts the timer, so step times count from the change.
void GUIIntroductionWindow::ChangeStep(int next) {
    step = next;
    timer = 0.0f;
}

void GUIIntroductionWindow::PrintHint(float alpha) {
    // Draws the shared hint text from the "common" font, white with the given alpha, at (0, 5) in
    // the hint window.
    hintWindow->PrintText(1, fontTool->GetFontIndex("common"), Vector2(0.0f, 5.0f),
                          QuenzaEngine::Color(1.0f, 1.0f, 1.0f, alpha),
                          textTool->GetText("common/hit_mouse_button"), 0.0f, -1.0f);
}

// Returns null when no control has that name.
GUITools::GUIControl* GUIIntroductionWindow::Find(const std::string& name) const {
    return GetControl(name);
}

void GUIIntroductionWindow::ShowControl(const std::string& name) {
    if (GUITools::GUIControl* control = Find(name)) {
        control->Show(true, true);
    }
}

// Checks that the control exists, so missing frame names are skipped.
void GUIIntroductionWindow::DisableControl(const std::string& name) {
    if (Find(name) != nullptr) {
        EnableControl(name, false);
    }
}

void GUIIntroductionWindow::FadeIn(const std::string& name, float minimum, float maximum,
                                   float fadeOffset) {
    GUITools::GUIControl* control = Find(name);
    if (control == nullptr) {
        return;
    }
    control->SetFader("fader");
    control->SetFaderMin(minimum);
    control->SetFaderMax(maximum);
    control->SetShowSpeed(1.0f);
    // A negative offset, as step 7 passes, keeps the control's current fade offset.
    if (fadeOffset >= 0.0f) {
        control->SetFadeOffset(fadeOffset);
    }
    control->Show(true, true);
}

void GUIIntroductionWindow::ShowBalloon(const Balloon& balloon) {
    // Kept so WaitForPlayer can hide this balloon when a key is pressed.
    currentBalloon = Control(balloon.control);
    ShowControl(currentBalloon);
    if (balloonText != nullptr) {
        balloonText->SetPosition(balloon.textPosition);
        balloonText->SetSize(balloon.textSize);
        balloonText->SetText(balloon.key);
        balloonText->Show(true, true);
    }
    if (mouse != nullptr) {
        mouse->SetPosition(balloon.mousePosition);
        mouse->Show(true, true);
    }
    if (audio != nullptr) {
        audio->PlaySound(SoundBalloon);
    }
    // Makes the next Player step wait for a new key.
    keyPressed = false;
}

void GUIIntroductionWindow::MakeFrameTransparent(const std::string& name) {
    GUITools::GUIControl* control = Find(name);
    // Leaves the frame unchanged when the window has no shader user.
    if (control == nullptr || control->GetWindow()->GetShaderUser() == nullptr) {
        return;
    }
    QuenzaEngine::ShaderUser* shader = control->GetWindow()->GetShaderUser();
    shader->AddFlags(1);
    // Source alpha over inverse source alpha, so the frame blends by its own alpha while it fades.
    shader->SetBlendFactor(0, QuenzaEngine::BlendSrcAlpha);
    shader->SetBlendFactor(1, QuenzaEngine::BlendInvSrcAlpha);
}

// Step 27 runs this, and step 28 then waits 3.1 s before the result is set.
void GUIIntroductionWindow::CloseTheComic() {
    const std::string lastFrame = Frame("5_0", 0);
    const std::string background = Control("background_0");
    for (GUITools::GUIControl* control : GetControls()) {
        const std::string& name = control->GetName();
        // Only the last frame 5_0 and the first background fade out; every other comic control is
        // disabled at once.
        if (name == lastFrame || name == background) {
            control->SetFader("fader");
            control->SetFaderMin(0.0f);
            control->SetFaderMax(1.0f);
            control->SetHideSpeed(0.67f);
            if (name == background) {
                // The background starts hiding 1.25 s later than the last frame.
                control->SetHideOffset(1.25f);
            }
            control->Show(false, true);
        } else if (name.find("comics") != std::string::npos) {
            EnableControl(control, false);
        }
    }
}

}  // namespace Mirabon
