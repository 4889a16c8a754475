#pragma once
// Helpers for vectors that own the objects their pointers point to.

#include <algorithm>
#include <vector>

namespace QuenzaEngine {

// Deletes every non-null element in order, then empties the vector.
template <class T>
void DeleteAll(std::vector<T*>& pointers) {
    for (T*& pointer : pointers) {
        delete pointer;
        pointer = nullptr;
    }
    pointers.clear();
}

// Removes every null element; the others keep their order. Deletes nothing.
template <class T>
void EraseNulls(std::vector<T*>& pointers) {
    std::erase(pointers, nullptr);
}

// Sets every element to null without changing the size. Deletes nothing.
template <class T>
void SetAllToNull(std::vector<T*>& pointers) {
    std::fill(pointers.begin(), pointers.end(), nullptr);
}

}  // namespace QuenzaEngine
