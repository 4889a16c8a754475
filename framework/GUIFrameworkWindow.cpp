/*
 * Base screen behaviour: Update drops the previous frame's result, Show records and reports the
 * opener, and Hide marks a held result as seen.
 */
#include "framework/GUIFrameworkWindow.h"

namespace GameFramework {

void GUIFrameworkWindow::Update() {
    resultCode = 0;
}

void GUIFrameworkWindow::Show(int opener) {
    openerId = opener;
    if (observer != nullptr) {
        observer->OnShow(*this, opener);
    }
}

void GUIFrameworkWindow::Hide() {
    resultSeen = true;
}

}  // namespace GameFramework
