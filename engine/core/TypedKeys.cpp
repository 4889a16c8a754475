#include "engine/core/TypedKeys.h"

namespace QuenzaEngine {
namespace {

bool IsHighSurrogate(std::uint16_t code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowSurrogate(std::uint16_t code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

}  // namespace

void TypedKeys::KeyDown(std::uint16_t code) {
    lastKeyDownQueued = keys.size() < kCapacity;
    Append(Key{code, false});
}

void TypedKeys::Character(std::uint16_t code) {
    // A key and the character it types arrive together; the character is
    // what the reader wants, so the pair counts as one key. A character
    // beyond the first plane arrives as two units and counts as one key too:
    // its second unit.
    const Key* last = keys.empty() ? nullptr : &keys.back();
    const bool replacesKeyDown = last != nullptr && lastKeyDownQueued && !last->isCharacter;
    const bool endsPair =
        last != nullptr && last->isCharacter && IsHighSurrogate(last->code) && IsLowSurrogate(code);
    if (replacesKeyDown || endsPair) {
        keys.back() = Key{code, true};
    } else {
        Append(Key{code, true});
    }
    lastKeyDownQueued = false;
}

void TypedKeys::Append(Key key) {
    if (keys.size() < kCapacity) {
        keys.push_back(key);
    }
}

void TypedKeys::EndFrame() {
    if (keys.empty()) {
        return;
    }
    if (currentTaken) {
        keys.pop_front();
    } else {
        Clear();
    }
    currentTaken = false;
}

void TypedKeys::Clear() {
    keys.clear();
    lastKeyDownQueued = false;
    currentTaken = false;
}

}  // namespace QuenzaEngine
