#pragma once
// A random element of a list, drawn with one number from the program's
// random generator. The list must not be empty.

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace Mirabon {

// The element at a random index.
template <class T>
T* RandomElement(const std::vector<T*>& list) {
    return list[QuenzaEngine::RandomInt(static_cast<unsigned>(list.size()))];
}

// A copy of the string at a random index.
inline std::string RandomElement(const std::vector<std::string>& list) {
    return list[QuenzaEngine::RandomInt(static_cast<unsigned>(list.size()))];
}

}  // namespace Mirabon
