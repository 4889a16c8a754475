/*
 * Default constructor; the member initializers give every field its start value.
 */
#include "guitools/GUIControlDescription.h"

namespace GUITools {

GUIControlDescription::GUIControlDescription() = default;

}  // namespace GUITools
