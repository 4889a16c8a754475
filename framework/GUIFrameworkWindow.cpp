#include "framework/GUIFrameworkWindow.h"

namespace GameFramework {

void GUIFrameworkWindow::Update() {
    resultCode = 0;
}

void GUIFrameworkWindow::Show(int opener) {
    openerId = opener;
}

void GUIFrameworkWindow::Hide() {
    resultSeen = true;
}

}  // namespace GameFramework
