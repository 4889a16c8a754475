/*
 * Steps the closing prompt's fade once per frame. While the line is visible it prints it on the
 * screen and switches the cursor's trail off; when there is a plate, the plate follows the fade.
 */
#include "game/windows/ClosingPrompt.h"

#include <algorithm>

#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/PromptPlate.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"

namespace Mirabon {

namespace {

constexpr float kSmall = 0.0001f;

}  // namespace

void UpdateClosingPrompt(float& fade, const ClosingPromptShape& shape, bool active, float frameTime,
                         QuenzaEngine::GUIWindow* screen, GUITools::GUIFontTool* fontTool,
                         GUITools::GUITextTool* textTool, GUIGameCursor* cursor,
                         PromptPlate* plate) {
    // Example with start 1 and span 0.5: the fade is capped at 1.5, and alpha stays 0 until the
    // fade passes 1 and reaches full strength at 1.5.
    fade = std::clamp(fade + (active ? frameTime : -frameTime), 0.0f, shape.start + shape.span);
    const float alpha = std::clamp((fade - shape.start) / shape.span, 0.0f, 1.0f);
    if (plate != nullptr) {
        plate->Follow(alpha);
    }
    // The plate follows before this check, so it fades out as well. Text and cursor change only
    // while alpha is above zero.
    if (alpha <= kSmall) {
        return;
    }
    screen->PrintText(QuenzaEngine::TextAlignCenterH, fontTool->GetFontIndex("common"),
                      QuenzaEngine::Vector2(0.0f, 5.0f),
                      QuenzaEngine::Color(1.0f, 1.0f, 1.0f, alpha),
                      textTool->GetText("common/hit_mouse_button"));
    if (cursor != nullptr) {
        cursor->SetTrailEnabled(false);
    }
}

}  // namespace Mirabon
