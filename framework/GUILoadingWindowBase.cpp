#include "framework/GUILoadingWindowBase.h"

#include "gametools/DataKeeper.h"

namespace GameFramework {

namespace {

// The hundred resource steps and the preparation come before the custom steps.
constexpr int kFirstCustomStep = 101;

}  // namespace

void GUILoadingWindowBase::Hide() {
    GUIFrameworkWindow::Hide();
    dataKeeper = nullptr;
    finished = false;
}

void GUILoadingWindowBase::Open(int opener, GameTools::DataKeeper* keeper) {
    GUIFrameworkWindow::Show(opener);
    dataKeeper = keeper;
    finished = false;
}

void GUILoadingWindowBase::LoadAll() {
    // The game's screens call this from their update while hidden as well;
    // a hidden screen holds no keeper.
    if (dataKeeper == nullptr) {
        return;
    }
    dataKeeper->LoadAll();
    finished = true;
}

void GUILoadingWindowBase::LoadStep() {
    if (dataKeeper == nullptr) {
        return;
    }
    dataKeeper->LoadStep();
    finished = static_cast<long long>(dataKeeper->GetLoadStep()) >=
               static_cast<long long>(dataKeeper->GetCustomStepCount()) + kFirstCustomStep;
}

}  // namespace GameFramework
