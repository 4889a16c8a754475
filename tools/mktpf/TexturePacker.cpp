/*
 * Packs rectangles onto pages by shelves. PackRectangles first turns every size into a Slot that
 * includes its border, checking all sizes before anything is placed. It then visits the slots
 * tallest first and lets PlaceOnPages put each one on an existing shelf or a new shelf, opening a
 * new Page when no page has room. Each Page records its shelves and the height they use, from
 * which PageSize derives the final power-of-two size.
 */
#include "tools/mktpf/TexturePacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace Tools {

namespace {

// A row of slots on a page: its top row, the height of the slot that opened it, and the width its
// slots take up from the left.
struct Shelf {
    std::uint32_t y = 0;
    std::uint32_t height = 0;
    std::uint32_t usedWidth = 0;
};

struct Page {
    std::vector<Shelf> shelves;
    std::uint32_t usedHeight = 0;
};

// A rectangle with its border: the slot it takes on a shelf.
struct Slot {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t borderX = 0;
    std::uint32_t borderY = 0;
};

Slot SlotOf(const PackedSize& size, std::uint32_t maxSide, std::uint32_t border) {
    if (size.width == 0 || size.height == 0 || size.width > maxSide || size.height > maxSide) {
        throw std::invalid_argument("a picture of " + std::to_string(size.width) + " x " +
                                    std::to_string(size.height) + " does not fit a page of " +
                                    std::to_string(maxSide) + " x " + std::to_string(maxSide));
    }
    Slot slot;
    // With maxSide 1024 and border 1, width 1022 keeps borderX 1 (slot 1024), but width 1023 drops
    // it (slot 1023), so every accepted size fits on an empty page.
    slot.borderX = size.width + 2 * border <= maxSide ? border : 0;
    slot.borderY = size.height + 2 * border <= maxSide ? border : 0;
    slot.width = size.width + 2 * slot.borderX;
    slot.height = size.height + 2 * slot.borderY;
    return slot;
}

// Rounds up by doubling: 300 gives 512, and 0 gives 1.
std::uint32_t PowerOfTwoAtLeast(std::uint32_t n) {
    std::uint32_t side = 1;
    while (side < n) {
        side *= 2;
    }
    return side;
}

// Puts the slot on the first shelf of any page that has room, else on a new
// shelf of the first page with room below its shelves; false when none has.
bool PlaceOnPages(std::vector<Page>& pages, const Slot& slot, std::uint32_t maxSide,
                  PackedPlace& place) {
    for (std::uint32_t p = 0; p < pages.size(); ++p) {
        for (Shelf& shelf : pages[p].shelves) {
            // Because slots are visited tallest first, every existing shelf is at least as tall as
            // the slot, so in practice only the width test can fail.
            if (slot.height <= shelf.height && shelf.usedWidth + slot.width <= maxSide) {
                // x and y point past the slot's border, at the picture's own top-left pixel.
                place = {p, shelf.usedWidth + slot.borderX, shelf.y + slot.borderY, slot.borderX,
                         slot.borderY};
                shelf.usedWidth += slot.width;
                return true;
            }
        }
    }
    for (std::uint32_t p = 0; p < pages.size(); ++p) {
        Page& page = pages[p];
        if (page.usedHeight + slot.height <= maxSide) {
            page.shelves.push_back({page.usedHeight, slot.height, slot.width});
            place = {p, slot.borderX, page.usedHeight + slot.borderY, slot.borderX, slot.borderY};
            page.usedHeight += slot.height;
            return true;
        }
    }
    return false;
}

PackedSize PageSize(const Page& page) {
    std::uint32_t width = 0;
    for (const Shelf& shelf : page.shelves) {
        width = std::max(width, shelf.usedWidth);
    }
    // The widest shelf and the summed shelf heights, each rounded up to a power of two.
    return {PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(page.usedHeight)};
}

}  // namespace

PackedLayout PackRectangles(const std::vector<PackedSize>& sizes, std::uint32_t maxSide,
                            std::uint32_t border) {
    std::vector<Slot> slots;
    for (const PackedSize& size : sizes) {
        slots.push_back(SlotOf(size, maxSide, border));
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so slots of equal size keep their input order.
    std::stable_sort(order.begin(), order.end(), [&slots](std::size_t a, std::size_t b) {
        return slots[a].height != slots[b].height ? slots[a].height > slots[b].height
                                                  : slots[a].width > slots[b].width;
    });
    std::vector<Page> pages;
    PackedLayout layout;
    layout.places.resize(sizes.size());
    // Example with maxSide 1024 and border 1: sizes 100x50 and 200x80 become slots 102x52 and
    // 202x82. The taller slot goes first, at (1, 1); the other follows on the same shelf at (203,
    // 1), and the page comes out as 512 x 128.
    for (std::size_t index : order) {
        // A fresh page always takes the slot, since SlotOf keeps every slot within maxSide, so the
        // result of the second call is not checked.
        if (!PlaceOnPages(pages, slots[index], maxSide, layout.places[index])) {
            pages.emplace_back();
            PlaceOnPages(pages, slots[index], maxSide, layout.places[index]);
        }
    }
    for (const Page& page : pages) {
        layout.pages.push_back(PageSize(page));
    }
    return layout;
}

}  // namespace Tools
