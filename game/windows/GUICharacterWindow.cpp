/*
 * Runs a portrait slot with two stacked pictures. SetCharacter chooses which picture fades in and
 * which fades out and sets the fade's starting progress and speed. Update, called each frame,
 * advances progress by the frame time and applies it as alpha. Once progress reaches 1, the
 * outgoing picture is hidden and the fade ends.
 */
#include "game/windows/GUICharacterWindow.h"

#include <algorithm>

#include "engine/core/TimerManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace Mirabon {

using QuenzaEngine::GUIManager;
using QuenzaEngine::GUIWindow;
using QuenzaEngine::Vector2;

namespace {

const std::string kPrefix = "ui/characters/";

GUIWindow* MakePicture(GameTools::DataKeeper* keeper, GUIWindow* parent, const std::string& slot,
                       int layer) {
    GUIWindow* picture = GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowColored, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
        keeper->GetModel(kPrefix + slot), nullptr, parent);
    // Layer 2 for the back picture and layer 3 for the front one keep the incoming picture drawn
    // above the outgoing one.
    picture->SetLayer(layer);
    return picture;
}

}  // namespace

GUICharacterWindow::GUICharacterWindow(GameTools::DataKeeper* dataKeeper, GUIWindow* parent,
                                       const std::string& slot)
    : dataKeeper(dataKeeper) {
    backPicture = MakePicture(dataKeeper, parent, slot, 2);
    frontPicture = MakePicture(dataKeeper, parent, slot, 3);
}

GUICharacterWindow::~GUICharacterWindow() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(backPicture);
        gui->RemoveWindow(frontPicture);
    }
}

void GUICharacterWindow::ShowPicture(GUIWindow* picture, const std::string& name, float alpha) {
    picture->SetShaderUser(*dataKeeper->GetShaderUser(kPrefix + name));
    picture->AddFlags(QuenzaEngine::GUIWindowShown);
    picture->SetAlpha(alpha);
}

void GUICharacterWindow::SetCharacter(const std::string& name) {
    if (name == character) {
        return;
    }
    progress = 0.0f;
    speed = 1.0f;
    if (character.empty()) {
        // A first picture starts at -0.5 with speed 1.2. It stays invisible for about 0.42 seconds
        // and is fully shown about 1.25 seconds after the call.
        progress = -0.5f;
        speed = 1.2f;
        backPicture->RemoveFlags(QuenzaEngine::GUIWindowShown);
        ShowPicture(frontPicture, name, 0.0f);
        fadingIn = frontPicture;
        fadingOut = nullptr;
    } else if (name.empty()) {
        // The last picture fades out at once with speed 1.5, taking about 0.67 seconds.
        speed = 1.5f;
        backPicture->RemoveFlags(QuenzaEngine::GUIWindowShown);
        ShowPicture(frontPicture, character, 1.0f);
        fadingIn = nullptr;
        fadingOut = frontPicture;
    } else {
        // The old picture moves to the back at full alpha and the new one goes on the front at 0.
        // After about 0.17 seconds both fade over about 0.83 seconds.
        progress = -0.2f;
        speed = 1.2f;
        ShowPicture(backPicture, character, 1.0f);
        ShowPicture(frontPicture, name, 0.0f);
        fadingIn = frontPicture;
        fadingOut = backPicture;
    }
    character = name;
}

void GUICharacterWindow::Update() {
    if (!IsFading()) {
        return;
    }
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    // Without a timer manager the fade does not advance.
    progress += (timers != nullptr ? timers->GetFrameTime() : 0.0f) * speed;
    // The clamp holds alpha at 0 during the negative lead-in.
    const float a = std::clamp(progress, 0.0f, 1.0f);
    if (fadingIn != nullptr) {
        fadingIn->SetAlpha(a);
    }
    if (fadingOut != nullptr) {
        fadingOut->SetAlpha(1.0f - a);
    }
    if (progress >= 1.0f) {
        if (fadingOut != nullptr) {
            fadingOut->RemoveFlags(QuenzaEngine::GUIWindowShown);
        }
        fadingIn = nullptr;
        fadingOut = nullptr;
    }
}

}  // namespace Mirabon
