#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/PointerVector.h"

namespace QuenzaEngine {

// A table of polymorphic objects that a manager owns. Removing an object leaves
// a null slot that the next added object reuses; once fewer than half of the
// slots are live, the null slots are erased. Objects still held are deleted
// with the table.
template <class T>
class ObjectManager {
public:
    // Creates an empty table.
    ObjectManager() = default;
    // Deletes every object still held.
    virtual ~ObjectManager() { DeleteAll(slots); }
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Stores the object in the most recently freed slot, else in a new last
    // slot. Null and an object already held are ignored.
    void AddObject(T* object) {
        if (object == nullptr || FindSlot(object) != slots.end()) {
            return;
        }
        if (freeSlots.empty()) {
            slots.push_back(object);
        } else {
            slots[freeSlots.back()] = object;
            freeSlots.pop_back();
        }
        ++liveCount;
    }

    // Empties the object's slot without deleting the object; false when the
    // object is null or not held.
    bool RemoveObject(T* object) {
        if (object == nullptr) {
            return false;
        }
        auto slot = FindSlot(object);
        if (slot == slots.end()) {
            return false;
        }
        freeSlots.push_back(static_cast<unsigned>(slot - slots.begin()));
        *slot = nullptr;
        --liveCount;
        Compact();
        return true;
    }

    // The number of non-null slots.
    int GetLiveCount() const { return liveCount; }
    // Indices of the null slots, the most recently freed at the back.
    const std::deque<unsigned>& GetFreeSlots() const { return freeSlots; }

    // The objects in table order, read directly by the managers; null slots
    // are to be skipped.
    std::vector<T*> slots;

private:
    typename std::vector<T*>::iterator FindSlot(T* object) {
        return std::find(slots.begin(), slots.end(), object);
    }

    // Erases the null slots once fewer than half of the slots are live.
    void Compact() {
        if (2 * static_cast<std::size_t>(liveCount) >= slots.size()) {
            return;
        }
        EraseNulls(slots);
        freeSlots.clear();
    }

    int liveCount = 0;
    std::deque<unsigned> freeSlots;
};

}  // namespace QuenzaEngine
