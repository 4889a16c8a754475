#pragma once
// The help step: the café's main menu offers no help, so nothing opens it.
// Shown by some caller it stays until hidden and posts nothing.

#include "framework/GUIScreenBases.h"

namespace Mirabon {

class GUIHelpWindow : public GameFramework::GUIHelpWindowBase {
public:
    GUIHelpWindow();
    ~GUIHelpWindow() override;
};

}  // namespace Mirabon
