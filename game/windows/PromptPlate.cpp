/*
 * Keeps an optional plate widget under a prompt: it exists only when the keeper has the model, and
 * every method does nothing while window is null. Follow copies the prompt's alpha onto the plate.
 */
#include "game/windows/PromptPlate.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/DataKeeper.h"

namespace Mirabon {

PromptPlate::PromptPlate(GameTools::DataKeeper* dataKeeper, const std::string& modelName,
                         QuenzaEngine::GUIWindow* parent, int layer) {
    if (dataKeeper == nullptr || !dataKeeper->HasModel(modelName)) {
        return;
    }
    // Coloured vertices, so that its alpha follows the prompt's.
    window = QuenzaEngine::GUIManager::GetInstance()->CreateWindow(
        QuenzaEngine::GUIWindowColored, QuenzaEngine::Vector2(0.0f, 0.0f),
        QuenzaEngine::Vector2(1.0f, 1.0f), dataKeeper->GetModel(modelName), nullptr, parent);
    window->SetLayer(layer);
}

PromptPlate::~PromptPlate() {
    if (window == nullptr) {
        return;
    }
    // The GUI manager may already be gone at shutdown; then nothing is removed.
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->RemoveWindow(window);
    }
}

void PromptPlate::Follow(float alpha) {
    if (window == nullptr) {
        return;
    }
    // An alpha of 0.00005 hides the plate without touching its alpha; 0.5 shows it half seen.
    if (alpha <= kUnseen) {
        window->RemoveFlags(QuenzaEngine::GUIWindowShown);
        return;
    }
    window->SetAlpha(alpha);
    window->AddFlags(QuenzaEngine::GUIWindowShown);
}

}  // namespace Mirabon
