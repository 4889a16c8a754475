#include "engine/core/Random.h"

#include <cstdint>
#include <string>

#include "engine/core/Error.h"

namespace QuenzaEngine {

namespace {

// Linear congruential state; 1 until the engine seeds it.
std::uint32_t state = 1;

}  // namespace

int Random() {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % 32768u);
}

void SetRandomSeed(unsigned seed) {
    state = static_cast<std::uint32_t>(seed) + 1u;
}

float RandomFloat() {
    return static_cast<float>(Random()) / 32767.0f;
}

unsigned RandomInt(unsigned n) {
    if (n == 0) {
        throw Error("RandomInt: the range 0 to n - 1 is empty for n = 0");
    }
    return static_cast<unsigned>(Random()) % n;
}

bool RandomBool() {
    return RandomInt(2) == 0;
}

int RandomIntRange(int a, int b) {
    if (b < a) {
        throw Error("RandomIntRange: the upper end " + std::to_string(b) +
                    " is below the lower end " + std::to_string(a));
    }
    // Unsigned arithmetic: the span of the full int range wraps to 0, which means 2^32 values,
    // and every raw value then fits.
    const unsigned span = static_cast<unsigned>(b) - static_cast<unsigned>(a) + 1u;
    const unsigned offset = span == 0 ? static_cast<unsigned>(Random()) : RandomInt(span);
    // offset <= b - a, so the sum cannot overflow.
    return static_cast<int>(static_cast<long long>(a) + offset);
}

float RandomFloatRange(float a, float b) {
    return a + RandomFloat() * (b - a);
}

float RandomSigned() {
    return 2.0f * RandomFloat() - 1.0f;
}

float RandomCentered(float centre, float spread) {
    return RandomSigned() * spread + centre;
}

}  // namespace QuenzaEngine
