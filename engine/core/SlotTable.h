#pragma once
// The slot tables of the services that own device objects (cameras, lights,
// sound buffers): a stack of free slot indices, the occupied slots in
// creation order and a table of owned pointers indexed by slot, where a freed
// slot holds null.

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace QuenzaEngine {

template <class T>
class SlotTable {
public:
    // Empty tables.
    SlotTable() = default;
    // Deletes every object still held.
    ~SlotTable() { Clear(); }
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // Takes the object into the most recently freed slot, else a new last
    // slot, and appends that slot to the live slots; returns the slot.
    unsigned Add(std::unique_ptr<T> object) {
        unsigned slot = static_cast<unsigned>(table.size());
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        liveSlots.push_back(slot);
        if (slot < table.size()) {
            table[slot] = object.release();
        } else {
            table.push_back(object.release());
        }
        return slot;
    }

    // Deletes the object and frees its slot; false (and nothing deleted) when
    // the object is null or not held.
    bool Remove(T* object) {
        if (object == nullptr) {
            return false;
        }
        auto live = std::find_if(liveSlots.begin(), liveSlots.end(),
                                 [&](unsigned slot) { return table[slot] == object; });
        if (live == liveSlots.end()) {
            return false;
        }
        const unsigned slot = *live;
        delete table[slot];
        table[slot] = nullptr;
        freeSlots.push_back(slot);
        liveSlots.erase(live);
        return true;
    }

    // Empties the free stack, deletes every live object and clears the tables.
    void Clear() {
        freeSlots.clear();
        for (unsigned slot : liveSlots) {
            delete table[slot];
        }
        liveSlots.clear();
        table.clear();
    }

    // Calls f on every live object, in live-slot order.
    template <class F>
    void ForEachLive(F&& f) const {
        for (unsigned slot : liveSlots) {
            f(*table[slot]);
        }
    }

    // The free slot indices, the most recently freed at the back.
    const std::deque<unsigned>& GetFreeSlots() const { return freeSlots; }
    // The occupied slots in creation order.
    const std::vector<unsigned>& GetLiveSlots() const { return liveSlots; }
    // The objects by slot (null for a freed slot).
    const std::vector<T*>& GetTable() const { return table; }

private:
    std::deque<unsigned> freeSlots;
    std::vector<unsigned> liveSlots;
    std::vector<T*> table;
};

}  // namespace QuenzaEngine
