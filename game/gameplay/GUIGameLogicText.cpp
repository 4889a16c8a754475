/*
 * Draws one floating text, cut into lines when it is built, and animates it from its age alone.
 * Each Update adds the frame time, derives size, alpha and rise from the age, then prints every
 * line through the window. The manager reads IsAlive to know when to delete the text.
 */
#include "game/gameplay/GUIGameLogicText.h"

#include <algorithm>

#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "game/gameplay/FrameTime.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr float kGrowTime = 0.2f;
constexpr float kRiseSpeed = 35.0f;
constexpr float kFadeStart = 1.2f;
constexpr float kFadeTime = 0.75f;
constexpr float kLifeTime = 1.95f;

// Cuts at each line feed: "a\n\nb" gives "a", "", "b". A trailing feed adds no empty line, and
// empty text gives no lines.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find(L'\n'); feed != std::wstring::npos;
         feed = text.find(L'\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace

GUIGameLogicText::GUIGameLogicText(const Vector2& position, const std::wstring& text, int fontIndex,
                                   GUIWindow* window)
    : fontIndex(fontIndex), position(position), lines(SplitLines(text)), window(window) {
    if (GUIManager* gui = GUIManager::GetInstance()) {
        fontManager = gui->GetFontManager();
    }
    const GUIFont* font = fontManager != nullptr ? fontManager->GetFont(fontIndex) : nullptr;
    // The font is looked up again by index on every Update; only its size is stored here.
    fontSize = font != nullptr ? font->size : 0.0f;
}

void GUIGameLogicText::Update() {
    age += FrameTime();
    // k goes from 0 to 1 over the first 0.2 s (5 is 1 / 0.2), and the size and alpha grow with it.
    const float k = std::min(age, kGrowTime) * 5.0f;
    const float size = k * fontSize;
    float alpha = k;
    float rise = 0.0f;
    if (age > kGrowTime) {
        // The text rises 35 units per second once the growth ends.
        rise = (age - kGrowTime) * kRiseSpeed;
    }
    if (age > kFadeStart) {
        // From 1.2 s, alpha falls linearly to 0 at 1.95 s; it is 0.5 at about 1.575 s.
        alpha = 1.0f - std::min(age - kFadeStart, kFadeTime) / kFadeTime;
    }
    if (age > kLifeTime) {
        // The text still prints in the frame in which it dies.
        alive = false;
    }
    const GUIFont* font = fontManager != nullptr ? fontManager->GetFont(fontIndex) : nullptr;
    if (font == nullptr) {
        return;
    }
    const float n = static_cast<float>(lines.size());
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const float width = font->MeasureText(lines[j], 0.0f, size).x;
        const float y =
            position.y + (n - 1.0f - static_cast<float>(j)) * size - n * size / 2.0f + rise;
        // Each line is centred horizontally by subtracting half its measured width.
        window->PrintText(0, fontIndex, Vector2(position.x - width / 2.0f, y),
                          Color(1.0f, 1.0f, 1.0f, alpha), lines[j], 0.0f, size);
    }
}

}  // namespace Mirabon
