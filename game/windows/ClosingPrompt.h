#pragma once
// The "hit a mouse button" line that the house and final screens print at the
// bottom once their show is over: its fade runs up while the screen is active
// and down after it, and the line shows from `start` over `span` of fade.

namespace QuenzaEngine {
class GUIWindow;
}
namespace GUITools {
class GUIFontTool;
class GUITextTool;
}  // namespace GUITools

namespace Mirabon {

class GUIGameCursor;
class PromptPlate;

struct ClosingPromptShape {
    float start;  // the fade from which the line shows
    float span;   // the fade over which it reaches full strength
};

// Steps the fade by the frame's time (up while active, down after, within 0
// and start + span) and prints the line at the fade's strength on the
// screen widget, over the plate when there is one (which shows only while
// the line does), switching the cursor's trail off while it shows.
void UpdateClosingPrompt(float& fade, const ClosingPromptShape& shape, bool active, float frameTime,
                         QuenzaEngine::GUIWindow* screen, GUITools::GUIFontTool* fontTool,
                         GUITools::GUITextTool* textTool, GUIGameCursor* cursor,
                         PromptPlate* plate = nullptr);

}  // namespace Mirabon
