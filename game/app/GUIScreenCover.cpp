/*
 * Shows a full-screen picture for scene changes as one timed fade. Start resets the clock, and
 * each Update raises the alpha until the switch time, then reports the switch exactly once. After
 * that it holds or fades the picture until the end time hides it. While idle, the large starting
 * time and the posted flag keep Update hiding the window and returning false.
 */
#include "game/app/GUIScreenCover.h"

#include <algorithm>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace Mirabon {

namespace {

const char kCoverPicture[] = "ui/comics/introduction/background";

}  // namespace

GUIScreenCover::GUIScreenCover(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                               Uncover uncover)
    : uncover(uncover) {
    QuenzaEngine::ShaderUser* picture =
        dataKeeper != nullptr ? dataKeeper->GetShaderUser(kCoverPicture) : nullptr;
    // An 800 x 600 window at the origin carries the picture; without a DataKeeper it gets no
    // picture.
    cover = QuenzaEngine::GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowColored, QuenzaEngine::Vector2(0.0f, 0.0f),
        QuenzaEngine::Vector2(800.0f, 600.0f), nullptr, picture, parent);
    // A 1024 x 768 picture in the upper part of a 1024 x 1024 texture.
    cover->ScaleTextureCoordinates(QuenzaEngine::Vector2(1.0f, 0.75f));
    cover->SetLayer(kLayer);
}

GUIScreenCover::~GUIScreenCover() {
    // If the GUI manager is already gone, the window is left alone.
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(cover);
    }
}

void GUIScreenCover::Start() {
    // Zero time with the result unposted lets the next Updates fade in and then report the switch
    // once.
    fadeTime = 0.0f;
    resultPosted = false;
}

bool GUIScreenCover::Update(float seconds) {
    fadeTime += seconds;
    if (fadeTime < 0.0f) {
        return false;
    }
    if (fadeTime < kSwitchTime) {
        // Alpha is twice the time: 0.25 s gives 0.5, and 0.5 s gives 1.
        ShowWithAlpha(2.0f * fadeTime);
        return false;
    }
    if (!resultPosted) {
        // The scene changes behind a fully opaque cover.
        resultPosted = true;
        ShowWithAlpha(1.0f);
        // Only this frame returns true; a step that jumps past kEndTime still reports here first
        // and hides the cover on the next call.
        return true;
    }
    // When idle, at 1000 s with the result posted, every call lands here and keeps the cover
    // hidden.
    if (fadeTime >= kEndTime) {
        cover->RemoveFlags(QuenzaEngine::GUIWindowShown);
    } else if (uncover == Uncover::FadeOut) {
        // The fade-out mirrors the fade-in: at 0.75 s alpha is 0.5; Hold keeps alpha 1 until the
        // cover is hidden at 1 s.
        ShowWithAlpha(2.0f * (1.0f - fadeTime));
    }
    return false;
}

void GUIScreenCover::ShowWithAlpha(float alpha) {
    cover->AddFlags(QuenzaEngine::GUIWindowShown);
    cover->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace Mirabon
