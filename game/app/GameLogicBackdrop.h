#pragma once
// The dimmed, animated picture of the café that the dialogs over a running
// day share: every control of a window whose own name (the last segment of
// its full name) is "background_game_logic_animated".

#include <functional>
#include <string>

namespace GUITools {
class GUIControl;
class GUIWindowBase;
}  // namespace GUITools

namespace Mirabon {

inline constexpr char kGameLogicBackdrop[] = "background_game_logic_animated";
// The layer of a dialog over the day below the screens' parent: its dimmed
// picture and panel stand in front of everything of the day (the room, the
// customers and their balloons, the HUD, the tutorial's tip and glitter),
// behind the screen cover and the notice of the files.
inline constexpr int kOverDayLayer = 500;

// The last segment of a full control name.
std::string OwnControlName(const std::string& fullName);
// Calls the function for every control of the window whose own name is the name.
void ForEachControlNamed(const GUITools::GUIWindowBase& window, const std::string& ownName,
                         const std::function<void(GUITools::GUIControl&)>& action);
// Raises the window's root to kOverDayLayer.
void PlaceOverDay(const GUITools::GUIWindowBase& window);
// The fader range of every backdrop control of the window.
void SetBackdropFader(const GUITools::GUIWindowBase& window, float minimum, float maximum);

}  // namespace Mirabon

namespace GUITools {
class GUITextControl;
class GUIWindowControl;
}  // namespace GUITools

namespace Mirabon {

// The backdrop fades in at 1.5 per second of fader value.
void FadeBackdropIn(const GUITools::GUIWindowBase& window);
// The backdrop fades out with the window at 1.2 per second, at once.
void FadeBackdropOut(const GUITools::GUIWindowBase& window);
// The backdrop stays fully there while the window leaves.
void HoldBackdrop(const GUITools::GUIWindowBase& window);
// The panel draws with back-face culling, or with none.
void SetPanelCulling(GUITools::GUIWindowControl* panel, bool cull);
// The panel leaves by its model animation without fading, at the speed.
void SetPanelLeaving(GUITools::GUIWindowControl* panel, float hideSpeed);
// The title stays while a following dialog takes over the scene.
void HoldTitle(GUITools::GUITextControl* title);

}  // namespace Mirabon
