#include "framework/GUITutorialWindowBase.h"

#include "engine/gui/GUIManager.h"
#include "framework/Tutorial.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// The tip's entries are the screens' list: a window that holds the mouse
// over them (a notice, a dialog) keeps its own.
void ClearModalList() {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->GetScreensModalList().clear();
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
                   gui != nullptr && gui->GetScreensModalList().empty()) {
            // An empty entry in the modal list keeps the mouse from every widget.
            gui->GetScreensModalList().push_back(nullptr);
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
