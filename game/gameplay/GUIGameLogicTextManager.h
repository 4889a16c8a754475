#pragma once
// The floating texts of a working day, drawn over the room objects; the day
// updates it every frame, paused or not.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GUITools {
class GUIFontTool;
class GUITextTool;
}  // namespace GUITools

namespace Mirabon {

class GUIGameLogicText;

class GUIGameLogicTextManager {
public:
    // The texts' container on layer 490 under the day's root window, in the
    // named font (a missing font is logged once; its texts print nothing).
    GUIGameLogicTextManager(GUITools::GUITextTool* textTool, GUITools::GUIFontTool* fontTool,
                            const std::string& fontName, QuenzaEngine::GUIWindow* parent);
    // Deletes every text and removes the container.
    virtual ~GUIGameLogicTextManager();
    GUIGameLogicTextManager(const GUIGameLogicTextManager&) = delete;
    GUIGameLogicTextManager& operator=(const GUIGameLogicTextManager&) = delete;

    // Updates every text; deletes those whose time is over, keeping the order.
    void Update();
    // A new text centred on the position.
    void AddText(const std::wstring& text, const QuenzaEngine::Vector2& position);
    // The "game_logic/plus_money" text with the amount for "%MONEY%".
    void AddMoney(std::uint32_t amount, const QuenzaEngine::Vector2& position);

    const std::vector<GUIGameLogicText*>& GetTexts() const { return texts; }
    QuenzaEngine::GUIWindow* GetWindow() const { return window; }

private:
    GUITools::GUITextTool* textTool;
    GUITools::GUIFontTool* fontTool;
    std::string fontName;
    int fontIndex;
    QuenzaEngine::GUIWindow* window = nullptr;
    std::vector<GUIGameLogicText*> texts;
};

}  // namespace Mirabon
