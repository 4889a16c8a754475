/*
 * Shows the start-up logos as child windows of one backdrop. Publisher logos come first, in
 * file-number order, and the maker's logo comes last. The constructor creates a window for every
 * file found. After Show, each Update fades the first logo still flagged as shown and clears its
 * flag once it has faded, which brings the next one into turn. Hide stops the run and removes the
 * logos, so a later Show finds none and at once reports that it is done.
 */
#include "game/app/GUILogosWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/FileManager.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "game/windows/GameSoundIds.h"

namespace Mirabon {

using QuenzaEngine::GUIManager;
using QuenzaEngine::GUIWindow;
using QuenzaEngine::Vector2;

namespace {

// A shown top-level window of the middle depth class.
constexpr std::uint32_t kBackdropFlags =
    QuenzaEngine::GUIWindowShown | QuenzaEngine::GUIWindowClassMiddle;
constexpr std::uint32_t kLogoFlags = QuenzaEngine::GUIWindowShown | QuenzaEngine::GUIWindowColored;
constexpr int kFirstPublisherLayer = 109;
constexpr int kMakerLayer = 100;
constexpr float kInvisibleAlpha = 0.0001f;
const char kMakerLogo[] = "ui\\textures\\corvel_logo_big.jpg";

}  // namespace

GUILogosWindow::GUILogosWindow(GameFramework::AudioManager* audio) : audio(audio) {
    backdrop = GUIManager::GetInstance()->CreateWindow(
        kBackdropFlags, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), nullptr, nullptr, nullptr);
    QuenzaEngine::FileManager* files = QuenzaEngine::FileManager::GetInstance();
    // Logo number n gets layer 109 − n, so 0 gets 109 and 8 gets 101, all above the maker's 100.
    for (int number = 0; number < kPublisherLogoCount; ++number) {
        const std::string name =
            "ui\\textures\\publishers\\" + std::to_string(number) + "_logo_big.jpg";
        if (files->FileExists("data\\" + name)) {
            // An 800 x 600 picture in a 1024 x 1024 texture.
            AddLogo(name, 0.78125f, 0.5859375f, kFirstPublisherLayer - number);
        }
    }
    // The sound is armed only when the maker's logo exists. Without it the sound stays marked
    // done, and no logo plays it.
    if (files->FileExists(std::string("data\\") + kMakerLogo)) {
        soundDone = false;
        // A 1024 x 768 picture in a 1024 x 1024 texture.
        AddLogo(kMakerLogo, 1.0f, 0.75f, kMakerLayer);
    }
}

GUILogosWindow::~GUILogosWindow() {
    RemoveLogos();
    GUIManager::GetInstance()->RemoveWindow(backdrop);
}

void GUILogosWindow::AddLogo(const std::string& fileName, float scaleX, float scaleY, int layer) {
    const QuenzaEngine::ShaderDescriptor shader(true, fileName, "32bit", true);
    GUIWindow* logo = GUIManager::GetInstance()->CreateWindow(
        kLogoFlags, Vector2(0.0f, 0.0f), Vector2(800.0f, 600.0f), nullptr, &shader, backdrop);
    // Scales the texture coordinates to the picture's share of the texture, for example 800 / 1024
    // = 0.78125.
    logo->ScaleTextureCoordinates(Vector2(scaleX, scaleY));
    logo->SetLayer(layer);
    logos.push_back(logo);
}

void GUILogosWindow::RemoveLogos() {
    for (GUIWindow* logo : logos) {
        GUIManager::GetInstance()->RemoveWindow(logo);
    }
    logos.clear();
}

GUIWindow* GUILogosWindow::FirstVisibleLogo() const {
    const auto found = std::find_if(logos.begin(), logos.end(), [](const GUIWindow* logo) {
        return (logo->flags & QuenzaEngine::GUIWindowShown) != 0;
    });
    return found != logos.end() ? *found : nullptr;
}

void GUILogosWindow::Show(int opener) {
    GUILogosWindowBase::Show(opener);
    running = true;
}

void GUILogosWindow::Hide() {
    GUILogosWindowBase::Hide();
    running = false;
    RemoveLogos();
}

void GUILogosWindow::Update() {
    GUILogosWindowBase::Update();
    if (!running) {
        return;
    }
    GUIWindow* logo = FirstVisibleLogo();
    // With no logo found, or none still shown, the done result is set on every running frame.
    if (logo == nullptr) {
        SetResultCode(GameFramework::ResultDone);
        return;
    }
    // The last logo in the list plays the sound on its first frame. If the maker's logo is
    // missing, the sound is already marked done.
    if (logo == logos.back() && !soundDone) {
        audio->PlaySound(SoundLogo);
        soundDone = true;
    }
    elapsed += QuenzaEngine::TimerManager::GetInstance()->GetFrameTime();
    // Full strength up to 2 s, then a linear fade: 2.5 s gives alpha 0.5 and 3 s gives 0.
    const float alpha = std::max(1.0f - std::max(elapsed - kFullTime, 0.0f), 0.0f);
    logo->SetAlpha(alpha);
    // Resetting the clock gives the next logo its own full two seconds.
    if (alpha < kInvisibleAlpha) {
        elapsed = 0.0f;
        logo->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
}

}  // namespace Mirabon
