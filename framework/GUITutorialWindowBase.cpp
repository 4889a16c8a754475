#include "framework/GUITutorialWindowBase.h"

#include "engine/gui/GUIManager.h"
#include "framework/Tutorial.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

void ClearModalList() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->modalList.clear();
    }
}

}  // namespace

GUITutorialWindowBase::GUITutorialWindowBase(Tutorial* tutorial) : tutorial(tutorial) {}

GUITutorialWindowBase::~GUITutorialWindowBase() = default;

void GUITutorialWindowBase::Show() {
    shown = true;
}

void GUITutorialWindowBase::Hide() {
    shown = false;
    ClearModalList();
}

void GUITutorialWindowBase::Update() {
    if (tutorial->IsActive()) {
        if (shown) {
            return;
        }
        if (tutorial->GetDelay() <= 0.0f) {
            Show();
        } else if (GUIManager* gui = GUIManager::GetInstance();
                   gui != nullptr && gui->modalList.empty()) {
            // An empty entry in the modal list keeps the mouse from every widget.
            gui->modalList.push_back(nullptr);
        }
        return;
    }
    if (shown) {
        tutorial->SetWindowDone(true);
        Hide();
    } else if (!tutorial->IsWindowDone()) {
        // A tip finished before it ever showed releases the mouse.
        tutorial->SetWindowDone(true);
        ClearModalList();
    }
}

}  // namespace GameFramework
