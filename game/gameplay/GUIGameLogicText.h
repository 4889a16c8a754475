#pragma once
// A short text over the café that grows in, rises and fades: the money a
// customer pays. It lives 1.95 s; its manager deletes it after that.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class GUIFontManager;
class GUIWindow;
}  // namespace QuenzaEngine

namespace Mirabon {

class GUIGameLogicText {
public:
    // The text cut into lines at line feeds (an empty last part is no line),
    // centred on the position, printed on the window with the font.
    GUIGameLogicText(const QuenzaEngine::Vector2& position, const std::wstring& text, int fontIndex,
                     QuenzaEngine::GUIWindow* window);
    virtual ~GUIGameLogicText() = default;

    // Once per frame: ages, then prints the lines at their size, rise and alpha.
    void Update();

    bool IsAlive() const { return alive; }
    float GetAge() const { return age; }
    const std::vector<std::wstring>& GetLines() const { return lines; }
    float GetFontSize() const { return fontSize; }

private:
    QuenzaEngine::GUIFontManager* fontManager = nullptr;
    // 0 when the font is missing; nothing is printed then.
    float fontSize = 0.0f;
    int fontIndex;
    QuenzaEngine::Vector2 position;
    std::vector<std::wstring> lines;
    QuenzaEngine::GUIWindow* window;
    float age = 0.0f;
    bool alive = true;
};

}  // namespace Mirabon
