/*
 * Owns the floating texts of a day and the single window they all print on. AddText and AddMoney
 * create texts. Update advances each text and deletes it once it reports it is no longer alive.
 */
#include "game/gameplay/GUIGameLogicTextManager.h"

#include <algorithm>

#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Strings.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GUIGameLogicText.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"

namespace Mirabon {

using namespace QuenzaEngine;

GUIGameLogicTextManager::GUIGameLogicTextManager(GUITools::GUITextTool* textTool,
                                                 GUITools::GUIFontTool* fontTool,
                                                 const std::string& fontName, GUIWindow* parent)
    : textTool(textTool),
      fontTool(fontTool),
      fontName(fontName),
      fontIndex(fontTool != nullptr ? fontTool->GetFontIndex(fontName) : -1) {
    if (fontIndex < 0) {
        MessageManager::GetInstance()->LogError("The \"" + fontName +
                                                "\" font of the floating texts is missing");
    }
    window = GUIManager::GetInstance()->CreateWindow(GUIWindowShown, parent);
    window->SetLayer(490);
}

GUIGameLogicTextManager::~GUIGameLogicTextManager() {
    DeleteAll(texts);
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(window);
    }
}

void GUIGameLogicTextManager::Update() {
    // Dead texts are deleted and set to null in place. One erase-remove then drops the nulls and
    // keeps the survivors in order.
    for (GUIGameLogicText*& text : texts) {
        text->Update();
        if (!text->IsAlive()) {
            delete text;
            text = nullptr;
        }
    }
    texts.erase(std::remove(texts.begin(), texts.end(), nullptr), texts.end());
}

void GUIGameLogicTextManager::AddText(const std::wstring& text, const Vector2& position) {
    texts.push_back(new GUIGameLogicText(position, text, fontIndex, window));
}

void GUIGameLogicTextManager::AddMoney(std::uint32_t amount, const Vector2& position) {
    const std::wstring text = textTool->GetText("game_logic/plus_money");
    // The placeholder is replaced wherever it appears, in any letter case.
    AddText(ReplacedAllNoCaseW(text, L"%MONEY%", UnsignedToWString(amount)), position);
}

}  // namespace Mirabon
