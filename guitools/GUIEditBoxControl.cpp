/*
 * Builds an engine edit box from the description and keeps its text settings in the control,
 * copying them onto the widget on each frame while it is visible. The constructor creates the
 * widget with the default settings, so setters called later reach the widget only through Update.
 * SetFont turns a font name into an index through the font tool.
 */
#include "guitools/GUIEditBoxControl.h"

#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIManager.h"
#include "guitools/GUIFontTool.h"

namespace GUITools {

using QuenzaEngine::GUIManager;

GUIEditBoxControl::GUIEditBoxControl(GameTools::DataKeeper* dataKeeper, GUIFontTool* fontTool,
                                     QuenzaEngine::GUIWindow* parent,
                                     const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name), fontTool(fontTool) {
    // The widget starts with the control's default placement and text settings; the edit box has
    // no settings read from the description itself.
    editBox = GUIManager::GetInstance()->CreateEditBox(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), fontIndex, fontColor, textOffset,
        static_cast<std::uint32_t>(maxCharacterCount), maxTextLength, visibleTextWidth,
        cursorCharacter, parent);
    editBox->ScaleTextureCoordinates(description.uv);
    Setup(editBox, description);
    // The model plays no show or hide animation.
    widgetAnimation = nullptr;
}

GUIEditBoxControl::~GUIEditBoxControl() {
    GUIManager::GetInstance()->RemoveEditBox(editBox);
}

void GUIEditBoxControl::SetFont(const std::string& newFontName) {
    fontName = newFontName;
    // An empty name skips the font tool and gives -1; any other name takes the tool's answer,
    // which is also -1 for an unknown name.
    fontIndex = newFontName.empty() ? -1 : fontTool->GetFontIndex(newFontName);
}

void GUIEditBoxControl::Update() {
    GUIControl::Update();
    // Settings changed while the widget is hidden reach it on its first visible frame.
    if (!IsWidgetVisible()) {
        return;
    }
    editBox->SetFont(fontIndex);
    editBox->fontColor = fontColor;
    editBox->textOffset = textOffset;
    editBox->cursorCharacter = cursorCharacter;
    // The caret string is rebuilt as one character each frame, so it always matches
    // cursorCharacter.
    editBox->cursorString.assign(1, cursorCharacter);
    editBox->maxCharacterCount = static_cast<std::uint32_t>(maxCharacterCount);
    editBox->maxTextWidth = maxTextLength;
    editBox->visibleTextWidth = visibleTextWidth;
}

}  // namespace GUITools
