// Damaged font files, loaded as the font tool loads a font, then measuring
// and printing texts with it: glyphs it has and lacks, several angles, the
// monospace cell, the case copies and a text longer than a frame's batch.

#include <string>

#include "FuzzSupport.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::StartGUIServices();
    static ShaderUser* shader =
        ShaderManager::GetInstance()->GetShaderUser(ShaderDescriptor(), false);
    static GUIWindow* window = GUIManager::GetInstance()->CreateWindow(
        GUIWindowShown, Vector2(100.0f, 100.0f), Vector2(300.0f, 60.0f), nullptr, nullptr, nullptr);
    static const std::wstring texts[] = {L"Cake & tea: 3.50 \u00e9\u0416\U0001F370 | done\n", L""};
    // Longer than a frame's batch: placed (measured) and printed once, which
    // meets the batch limit; the short texts take every other way of
    // measuring and printing, in both spacings.
    static const std::wstring longText(1100, L'W');
    constexpr int kIndex = 7;
    GUIFontManager* fonts = GUIManager::GetInstance()->GetFontManager();
    FuzzSupport::FromDiskAndPack("ui\\fonts\\fuzz.fnt", data, size, [&] {
        fonts->RemoveFont(kIndex);
        GUIFont* font = fonts->CreateFont(kIndex, shader, "ui\\fonts\\fuzz.fnt");
        font->size = 16.0f;
        for (const bool monospace : {false, true}) {
            font->monospace = monospace;
            for (const std::wstring& text : texts) {
                font->MeasureText(text, 0.0f, -1.0f);
                font->MeasureText(text, 0.7f, 9.0f);
                fonts->GetTextPosition(TextAlignCenterH | TextAlignTop, kIndex, window,
                                       Vector2(2.0f, 3.0f), 0.0f, text);
                fonts->PrintText(TextAlignRight | TextAlignCenterV, kIndex, 0.3f, window, Vector2(),
                                 Color(1.0f, 0.5f, 0.0f, 1.0f), text);
                font->PrintText(Vector2(5.0f, 5.0f), 0.0f, Color(), text);
            }
            if (!monospace) {
                fonts->PrintText(TextAlignRight | TextAlignCenterV, kIndex, 0.3f, window, Vector2(),
                                 Color(1.0f, 0.5f, 0.0f, 1.0f), longText);
            }
            fonts->EndFrame();
        }
        font->CopyUpperToLowerCase();
        font->CopyLowerToUpperCase();
        font->PrintText(Vector2(), 1.5f, Color(), texts[0]);
        fonts->EndFrame();
    });
    fonts->RemoveFont(kIndex);
    return 0;
}
