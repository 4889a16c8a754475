#pragma once
// The money of one working day: what the customers paid, tips included, and
// the part of it that came as tips. The customers add to both; the day's
// end moves them into the player's profile.

#include <cstdint>

namespace Mirabon {

struct Finances {
    std::uint32_t earned = 0;
    std::uint32_t tips = 0;
};

}  // namespace Mirabon
