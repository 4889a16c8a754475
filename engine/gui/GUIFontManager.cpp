// The font manager: registered fonts, their depth copies, text placement and
// the end of the GUI's drawing pass.

#include "engine/gui/GUIFontManager.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {

namespace {

// A text printed into a window lies this far in front of the window.
constexpr float kTextDepthOffset = 0.005f;
// Two depths closer than this count as the same window depth.
constexpr float kDepthTolerance = 0.0001f;
// Angles smaller than this count as zero for the unaligned fast path.
constexpr float kAngleTolerance = 0.0001f;

}  // namespace

GUIFontManager::GUIFontManager(Camera* camera) : camera(camera) {}

GUIFontManager::~GUIFontManager() {
    // Copies are deleted first because they read their source fonts' glyph tables. Unregistered
    // fonts go with the member vector.
    for (GUIFont* copy : depthFonts) {
        delete copy;
    }
    depthFonts.clear();
    for (auto& [index, font] : fonts) {
        delete font;
    }
    fonts.clear();
}

GUIFont* GUIFontManager::CreateFont(int index, ShaderUser* shader, const std::string& fileName) {
    auto font = std::make_unique<GUIFont>(camera, shader, fileName);
    GUIFont* made = font.get();
    // For a duplicate index, the new font stays owned here but cannot be found by index.
    if (fonts.contains(index)) {
        unregisteredFonts.push_back(std::move(font));
    } else {
        fonts[index] = font.release();
    }
    return made;
}

void GUIFontManager::RemoveFont(int index) {
    const auto found = fonts.find(index);
    if (found == fonts.end()) {
        return;
    }
    GUIFont* font = found->second;
    // Depth copies share the font's glyphs: they go with it.
    std::erase_if(depthFonts, [font](GUIFont* copy) {
        // A copy made from another font is kept.
        if (copy->GetSourceFont() != font) {
            return false;
        }
        delete copy;
        return true;
    });
    // The font is deleted only after its copies, which point into it.
    delete font;
    fonts.erase(found);
}

GUIFont* GUIFontManager::GetFont(int index) const {
    const auto found = fonts.find(index);
    return found != fonts.end() ? found->second : nullptr;
}

GUIFont* GUIFontManager::GetDepthFont(int index, GUIWindow* window) {
    GUIFont* font = GetFont(index);
    if (font == nullptr) {
        return nullptr;
    }
    for (GUIFont* copy : depthFonts) {
        if (copy->GetSourceFont() == font &&
            std::fabs(copy->GetDepth() + kTextDepthOffset - window->depth) < kDepthTolerance) {
            return copy;
        }
    }
    // The copy's ownership passes to depthFonts. EndFrame, RemoveFont or the destructor deletes
    // it.
    auto copy = std::make_unique<GUIFont>(*font);
    copy->SetDepth(window->depth - kTextDepthOffset);
    depthFonts.push_back(copy.get());
    return copy.release();
}

Vector2 GUIFontManager::GetTextPosition(int flags, int index, GUIWindow* window,
                                        const Vector2& offset, float angle,
                                        const std::wstring& text) const {
    const GUIFont* font = GetFont(index);
    if (font == nullptr) {
        return Vector2(0.0f, 0.0f);
    }
    Vector2 base = window->GetAbsolutePosition();
    Vector2 area = window->size;
    if (window->hasTextArea) {
        base += window->textAreaOffset;
        area = window->textAreaSize;
    }
    // Unrotated, unaligned text starts at the area's corner plus the offset, without measuring.
    if (std::fabs(angle) < kAngleTolerance && flags == 0) {
        return Vector2(base.x + offset.x, base.y + offset.y);
    }
    // The text is measured at the font's own size.
    const Vector2 measured = font->MeasureText(text, angle, -1.0f);
    const float tw = measured.x;
    const float th = measured.y;

    float x = base.x + offset.x;
    // On an aligned axis the offset is ignored. For example, centring a text of width 1 in an area
    // of width 4 gives x = base.x + 1.5.
    if ((flags & (TextAlignCenterH | TextAlignLeft | TextAlignRight)) != 0) {
        if ((flags & TextAlignCenterH) != 0) {
            x = base.x + (area.x - tw) * 0.5f;
        } else if ((flags & TextAlignLeft) != 0) {
            x = base.x;
        } else {
            x = base.x + area.x - tw;
        }
        // Text running leftward starts at its right end, so the start moves by the text's width.
        if (std::cos(angle) < 0.0f) {
            x += tw;
        }
    }
    float y = base.y + offset.y;
    if ((flags & (TextAlignCenterV | TextAlignTop | TextAlignBottom)) != 0) {
        if ((flags & TextAlignCenterV) != 0) {
            y = base.y + (area.y - th) * 0.5f;
        } else if ((flags & TextAlignTop) != 0) {
            // The top is the larger y, so the text's lower edge sits one text height below it.
            y = base.y + area.y - th;
        } else {
            y = base.y;
        }
        // The same shift applies for text running downward.
        if (std::sin(angle) < 0.0f) {
            y += th;
        }
    }
    return Vector2(x, y);
}

void GUIFontManager::PrintText(int flags, int index, float angle, GUIWindow* window,
                               const Vector2& offset, const Color& color,
                               const std::wstring& text) {
    // The font check comes first, so no depth copy is made for an unknown index.
    if (!window->visible || GetFont(index) == nullptr) {
        return;
    }
    GUIFont* copy = GetDepthFont(index, window);
    const Vector2 position = GetTextPosition(flags, index, window, offset, angle, text);
    copy->PrintText(position, angle, color, text);
}

void GUIFontManager::EndFrame() {
    // This must run before the flushes, which reset batchGlyphCount. After them every copy would
    // look empty.
    std::erase_if(depthFonts, [](GUIFont* copy) {
        if (copy->GetBatchGlyphCount() != 0) {
            return false;
        }
        delete copy;
        return true;
    });
    for (auto& [index, font] : fonts) {
        font->Flush();
    }
    for (GUIFont* copy : depthFonts) {
        copy->Flush();
    }
}

}  // namespace QuenzaEngine
