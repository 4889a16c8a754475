/*
 * Plays the credits over a background picture. ListCredits fills three parallel vectors with text
 * key, font name and colour when the window is built, and an empty key stands for a blank line.
 * Show resets the scene clock and the prompt fade and sets active. While the container shows,
 * Update advances the background and the clock; Scroll then prints every line that has started,
 * and the time it returns tells UpdatePrompt when to start the closing prompt. Leave posts the
 * result on a key press, or after Hide fades the background out and finally hides the container.
 */
#include "game/windows/GUIFinalWindow.h"

#include <algorithm>

#include "engine/core/TimerManager.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "game/gameplay/GameData.h"
#include "game/windows/ClosingPrompt.h"
#include "game/windows/FinalBackground.h"
#include "game/windows/GUIGameCursor.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using QuenzaEngine::Color;
using QuenzaEngine::Vector2;

namespace {

constexpr int kContainerLayer = 50;
// The list built below has 44 lines, so reserving 100 entries keeps the vectors from reallocating
// while it is filled.
constexpr std::size_t kReservedLines = 100;
// With 24 blanks, "the end" starts 25 line delays after the last sound name: 25 × 2/3 s, about
// 16.7 s.
constexpr int kEmptyLinesBeforeTheEnd = 24;
constexpr float kBackgroundFadeIn = 2.0f;
constexpr float kBackgroundFadeOut = 1.0f;
// A line fades in from 50 to 100 units and out from 500 to 550.
constexpr float kFadeInBottom = 50.0f;
constexpr float kFadeOutBottom = 500.0f;
constexpr float kFadeHeight = 50.0f;
// The prompt starts this many seconds after the last line has started, and
// shows from a fade of 1 over 0.85 s.
constexpr float kPromptAfterLast = 300.0f / GUIFinalWindow::kScrollSpeed;
constexpr float kPromptStart = 1.0f;
constexpr float kPromptSpan = 0.85f;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kHeading(1.0f, 0.68f, 0.0f, 1.0f);

// For example y = 75 gives 0.5 while fading in, y = 525 gives 0.5 while fading out, y = 300 clamps
// to 1, and y = 30 stays 0.
float LineAlpha(float y) {
    float alpha = 0.0f;
    if (y > kFadeOutBottom) {
        alpha = 1.0f - (y - kFadeOutBottom) / kFadeHeight;
    } else if (y > kFadeInBottom) {
        alpha = (y - kFadeInBottom) / kFadeHeight;
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

GUIFinalWindow::GUIFinalWindow(GameFramework::AudioManager* audio,
                               GameFramework::ProfileManagerBase* profileManager,
                               GameData* gameData, GUITools::GUIToolManager* toolManager,
                               GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent,
                               GUIGameCursor* cursor)
    : profileManager(profileManager),
      gameData(gameData),
      audio(audio),
      menuManager(manager),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()),
      cursor(cursor) {
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    // Flags 0 create the container hidden, so Update does nothing until Show adds the shown flag.
    container = gui->CreateWindow(0, parent);
    container->SetLayer(kContainerLayer);
    background = std::make_unique<FinalBackground>(profileManager, gameData, container);
    // The 800 × 600 widget the credits and prompt are printed on, built shown inside the
    // background's front window.
    screen =
        gui->CreateWindow(QuenzaEngine::GUIWindowShown, Vector2(0.0f, 0.0f),
                          Vector2(800.0f, 600.0f), nullptr, nullptr, background->GetFrontWindow());
    ListCredits();
}

GUIFinalWindow::~GUIFinalWindow() {
    background.reset();
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(screen);
        gui->RemoveWindow(container);
    }
}

// The three vectors grow together, so index i in each describes line i.
void GUIFinalWindow::AddLine(const std::string& key, const std::string& font, const Color& colour) {
    keys.push_back(key);
    fonts.push_back(font);
    colours.push_back(colour);
}

void GUIFinalWindow::ListCredits() {
    keys.reserve(kReservedLines);
    fonts.reserve(kReservedLines);
    colours.reserve(kReservedLines);
    AddLine("credits/title", "tip", kWhite);
    // An empty key and font give a blank line: Scroll prints nothing for it but still counts its
    // line delay.
    AddLine("", "", kWhite);
    AddLine("credits/game_design", "common", kHeading);
    for (const char* name : {"final/tarvel", "final/morisk", "final/dunalo_petar"}) {
        AddLine(name, "common", kWhite);
    }
    AddLine("", "", kWhite);
    AddLine("credits/programming", "common", kHeading);
    AddLine("final/morisk", "common", kWhite);
    AddLine("", "", kWhite);
    AddLine("credits/modeling_and_art", "common", kHeading);
    for (const char* name :
         {"final/vorelli", "final/quenvic", "final/dunalo_ivor", "final/dunalo_petar"}) {
        AddLine(name, "common", kWhite);
    }
    AddLine("", "", kWhite);
    AddLine("credits/sound", "common", kHeading);
    AddLine("final/selbrand", "common", kWhite);
    AddLine("final/dunalo_petar", "common", kWhite);
    for (int i = 0; i < kEmptyLinesBeforeTheEnd; ++i) {
        AddLine("", "", kWhite);
    }
    AddLine("final/the_end", "tip", kWhite);
}

void GUIFinalWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    // Setting sceneTimer back to zero below restarts the scroll from the first line; a promptFade
    // of 0 keeps the prompt out of sight.
    active = true;
    promptFade = 0.0f;
    container->AddFlags(QuenzaEngine::GUIWindowShown);
    background->Show(true, true, kBackgroundFadeIn);
    sceneTimer = 0.0f;
}

void GUIFinalWindow::Hide() {
    GUIFrameworkWindow::Hide();
    // Hide only clears active; Scroll and Leave fade the credits and the picture out over the
    // following frames.
    active = false;
}

void GUIFinalWindow::Update() {
    GUIFrameworkWindow::Update();
    // Once Leave has hidden the container, the scene stays idle until the next Show.
    if (!container->visible) {
        return;
    }
    const float frameTime = QuenzaEngine::TimerManager::GetInstance()->GetFrameTime();
    background->Update();
    sceneTimer += frameTime;
    // Scroll runs first because its return value says how long it is since the last line started.
    UpdatePrompt(frameTime, Scroll());
    Leave();
}

float GUIFinalWindow::Scroll() {
    // Each line starts 20 units (2/3 s) behind the one before it.
    const float lineDelay = kLineSpacing / kScrollSpeed;
    // After Hide the credits' alpha follows the prompt's fade: a promptFade of 1.425 gives (1.425
    // − 1) / 0.85 = 0.5, and at 1 or below they vanish.
    const float fadeOut = std::clamp((promptFade - kPromptStart) / kPromptSpan, 0.0f, 1.0f);
    float elapsed = sceneTimer - kScrollDelay;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Lines start in order, so the first line not yet started ends the loop, and a value of
        // zero or less keeps the prompt off.
        if (elapsed <= 0.0f) {
            return elapsed;
        }
        if (!keys[i].empty()) {
            float y = elapsed * kScrollSpeed;
            // Only the last line is held at 290, where LineAlpha gives 1, so "the end" stays lit
            // in the middle.
            if (i + 1 == keys.size()) {
                y = std::min(y, kLastLineHeight);
            }
            const float alpha = LineAlpha(y) * (active ? 1.0f : fadeOut);
            Color colour = colours[i];
            colour.a = alpha;
            screen->PrintText(QuenzaEngine::TextAlignCenterH, fontTool->GetFontIndex(fonts[i]),
                              Vector2(0.0f, y), colour, textTool->GetText(keys[i]));
        }
        elapsed -= lineDelay;
    }
    // The loop took one more delay off after the last line, so the returned value is the last
    // line's time less 2/3 s.
    return elapsed;
}

void GUIFinalWindow::UpdatePrompt(float frameTime, float afterLast) {
    // The prompt starts once the last line has been moving for more than 10 + 2/3 s.
    if (afterLast <= kPromptAfterLast) {
        return;
    }
    // promptFade is handed over with the prompt's start and span; Scroll and Leave read it
    // afterwards.
    UpdateClosingPrompt(promptFade, {kPromptStart, kPromptSpan}, active, frameTime, screen,
                        fontTool, textTool, cursor);
}

// While active, any key posts the result once promptFade passes 1. After Hide the background is
// told to fade out, and the cursor trail is enabled again, once promptFade has dropped below 1
// while the background is still showing.
void GUIFinalWindow::Leave() {
    if (active) {
        const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
        if (promptFade > kPromptStart && controls != nullptr && controls->IsAnyKeyPressed()) {
            resultCode = kResultDone;
        }
        return;
    }
    if (background->IsShowing() && promptFade < kPromptStart) {
        background->Show(false, true, kBackgroundFadeOut);
        if (cursor != nullptr) {
            cursor->SetTrailEnabled(true);
        }
    }
    // The container is hidden only after the background reports it is no longer shown, so the
    // fade-out can finish.
    if (!background->IsShown()) {
        container->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
}

}  // namespace Mirabon
