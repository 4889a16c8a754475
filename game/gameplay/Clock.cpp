/*
 * Turns level time into the passed part of the day, moves the clock face's frame to match, and
 * plays the closing sound once. In console mode it also handles the F9/F10 time cheats.
 * GetFraction and IsOver read the timer directly, but the face and the sound change only in
 * Update.
 */
#include "game/gameplay/Clock.h"

#include <algorithm>

#include "engine/core/Timer.h"
#include "engine/graphics/AnimationControl.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/Console.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "game/gameplay/GameData.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr int kClosingSound = 29;
constexpr float kCheatRewind = 20.0f;
constexpr float kCheatBeforeClosing = 1.5f;
constexpr float kSmall = 0.0001f;

}  // namespace

Clock::Clock(GameFramework::AudioManager* audio, GameData* gameData, Timer* levelTimer,
             GUIWindow* parent, float dayLength)
    : audio(audio), gameData(gameData), levelTimer(levelTimer), dayLength(dayLength) {
    window = GUIManager::GetInstance()->CreateWindow(GUIWindowShown, Vector2(), Vector2(1.0f, 1.0f),
                                                     gameData->GetModel("room/clock/model"),
                                                     nullptr, parent);
    window->SetLayer(-4);
    // The face's first shader stage is stopped at speed 0 so that only Update's SetPosition moves
    // it. A window without stages leaves frames null and the face still.
    ShaderUser* shader = window->GetShaderUser();
    if (shader != nullptr && shader->GetStageCount() > 0) {
        frames = &shader->GetControl(0);
        frames->Stop();
        frames->speed = 0.0f;
        // At least 1 so that frameCount - 1 in Update cannot wrap below zero.
        frameCount = std::max(frames->GetFrameCount(), 1u);
    }
}

Clock::~Clock() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(window);
    }
}

float Clock::GetFraction() const {
    if (dayLength <= 0.0f) {
        return 1.0f;
    }
    // For example, dayLength 100 and timer 52.5 give (52.5 - 2.5) / 100 = 0.5. Earlier times clamp
    // to 0.
    return std::clamp((levelTimer->GetTime() - kStartDelay) / dayLength, 0.0f, 1.0f);
}

bool Clock::IsOver() const {
    return GetFraction() + kSmall > 1.0f;
}

float Clock::GetFramePosition() const {
    return frames != nullptr ? frames->GetPosition() : 0.0f;
}

void Clock::Update() {
    HandleCheatKeys();
    if (frames != nullptr) {
        // With 61 frames and fraction 0.5 the face sits at frame 30; the last frame comes exactly
        // at closing.
        frames->SetPosition(GetFraction() * static_cast<float>(frameCount - 1));
    }
    if (!closed && IsOver()) {
        if (audio != nullptr) {
            audio->PlaySound(kClosingSound);
        }
        closed = true;
    }
}

void Clock::HandleCheatKeys() {
    const Console* console = Console::GetInstance();
    const Controls* controls = Controls::GetInstance();
    if (console == nullptr || !console->IsEnabled() || controls == nullptr ||
        levelTimer->IsPaused()) {
        return;
    }
    if (controls->IsKeyPressed("F9")) {
        levelTimer->SetTime(std::max(levelTimer->GetTime() - kCheatRewind, kStartDelay));
    }
    if (controls->IsKeyPressed("F10")) {
        // dayLength + 1.5 s, less the 2.5 s start delay, leaves one second before closing.
        levelTimer->SetTime(dayLength + kCheatBeforeClosing);
    }
}

}  // namespace Mirabon
