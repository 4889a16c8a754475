/*
 * Adds only default construction and destruction to the framework help base.
 */
#include "game/app/GUIHelpWindow.h"

namespace Mirabon {

GUIHelpWindow::GUIHelpWindow() = default;

GUIHelpWindow::~GUIHelpWindow() = default;

}  // namespace Mirabon
