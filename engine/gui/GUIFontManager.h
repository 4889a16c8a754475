#pragma once
// The owner of every bitmap font of the engine, each known by an integer
// index. It makes and keeps the depth copies through which windows print,
// places a text inside a window's area by alignment flags and closes every
// font's batch at the end of the GUI's drawing pass.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class Camera;
class GUIFont;
class GUIWindow;
class ShaderUser;

// Text alignment bits; within an axis the first set bit in this order wins,
// and without a bit for an axis the offset's component for it is added.
constexpr int TextAlignCenterH = 0x1;  // centred horizontally in the area
constexpr int TextAlignLeft = 0x4;     // at the area's left edge
constexpr int TextAlignRight = 0x8;    // at the area's right edge
constexpr int TextAlignCenterV = 0x2;  // centred vertically in the area
constexpr int TextAlignTop = 0x10;     // at the area's top edge (the larger y)
constexpr int TextAlignBottom = 0x20;  // at the area's bottom edge

class GUIFontManager {
public:
    // No fonts; every font's batch model will be drawn through the camera.
    explicit GUIFontManager(Camera* camera);
    // Deletes every loaded font and every depth copy.
    virtual ~GUIFontManager();
    GUIFontManager(const GUIFontManager&) = delete;
    GUIFontManager& operator=(const GUIFontManager&) = delete;

    // Makes a loaded font from the font file and registers it under the index;
    // an index already registered keeps its first font, and the new one is
    // returned unregistered (the manager still deletes it at its end).
    GUIFont* CreateFont(int index, ShaderUser* shader, const std::string& fileName);
    // Deletes the font registered under the index and the depth copies made
    // from it; an unknown index does nothing.
    void RemoveFont(int index);
    // The loaded font of the index; null for an unknown index (-1 included).
    GUIFont* GetFont(int index) const;
    // The depth copy of the font for the window's depth, made on first use;
    // null for an unknown index.
    GUIFont* GetDepthFont(int index, GUIWindow* window);
    // Where a text printed into the window starts.
    Vector2 GetTextPosition(int flags, int index, GUIWindow* window, const Vector2& offset,
                            float angle, const std::wstring& text) const;
    // Prints the text into the window's depth copy at the aligned position;
    // nothing for a window that is not visible or an unknown index.
    void PrintText(int flags, int index, float angle, GUIWindow* window, const Vector2& offset,
                   const Color& color, const std::wstring& text);
    // End of the GUI's drawing pass: drops the depth copies that printed
    // nothing since the last end of frame and flushes every font.
    void EndFrame();

    // The GUI camera the fonts draw through.
    Camera* GetCamera() const { return camera; }
    // The depth copies alive, in the order they were made.
    const std::vector<GUIFont*>& GetDepthFonts() const { return depthFonts; }

private:
    Camera* camera = nullptr;
    std::map<std::int32_t, GUIFont*> fonts;
    std::vector<GUIFont*> depthFonts;
    std::vector<std::unique_ptr<GUIFont>> unregisteredFonts;
};

}  // namespace QuenzaEngine
