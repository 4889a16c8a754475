/*
 * Splits a code into a page index (code / 256) and a slot (code % 256), so code 300 lands in page
 * 1, slot 44. Get never makes a page; Set makes one on first use.
 */
#include "engine/gui/GlyphTable.h"

namespace QuenzaEngine {

const GlyphInfo* GlyphTable::Get(std::uint32_t code) const {
    if (code >= kSize) {
        return nullptr;
    }
    const std::unique_ptr<Page>& page = pages[code / kPageSize];
    return page != nullptr ? (*page)[code % kPageSize].get() : nullptr;
}

void GlyphTable::Set(std::uint32_t code, std::unique_ptr<GlyphInfo> glyph) {
    if (code >= kSize) {
        return;
    }
    std::unique_ptr<Page>& page = pages[code / kPageSize];
    if (page == nullptr) {
        page = std::make_unique<Page>();
    }
    (*page)[code % kPageSize] = std::move(glyph);
}

}  // namespace QuenzaEngine
