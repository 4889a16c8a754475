#pragma once
// The keys typed into the main window that wait for the frames that hand them
// on: one key a frame, in the order typed, the same key to every reader of a
// frame.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace QuenzaEngine {

class TypedKeys {
public:
    // One typed key: a virtual-key code, or a UTF-16 character unit.
    struct Key {
        std::uint16_t code = 0;
        bool isCharacter = false;
    };

    // At most this many keys wait; a key typed while they all wait is dropped.
    static constexpr std::size_t kCapacity = 32;

    // A key went down: its virtual-key code joins the queue.
    void KeyDown(std::uint16_t code);
    // A character was typed: it takes the place of the key-down that typed it
    // (the last key in the queue, when that was the last key to go down), or
    // else joins the queue.
    void Character(std::uint16_t code);
    // The last key to go down has typed all it types (a control character
    // that is not kept, or nothing before it went up): a character that
    // comes now is a key of its own.
    void EndKeyDown() { lastKeyDownQueued = false; }

    // Whether a key is waiting.
    bool IsPending() const { return !keys.empty(); }
    // The key of this frame: the first one waiting. Only while one is pending.
    const Key& Current() const { return keys.front(); }
    // Notes that a reader took the key of this frame.
    void MarkTaken() { currentTaken = true; }
    // Ends the frame: a key that was taken makes way for the next; a key no
    // reader took is forgotten with every key behind it, so that none of them
    // reaches a reader that comes later.
    void EndFrame();
    // Forgets every waiting key.
    void Clear();

private:
    void Append(Key key);

    std::deque<Key> keys;
    bool lastKeyDownQueued = false;
    bool currentTaken = false;
};

}  // namespace QuenzaEngine
