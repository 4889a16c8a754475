#include "platform/d3d7/PresentPacer.h"

#include "platform/Clock.h"
#include "platform/d3d7/D3D7Backend.h"

namespace Platform::D3D7Impl {

namespace {

constexpr int kDefaultRefreshRate = 60;
// A swap that waits for the refresh comes back no sooner than this share of
// a period after the one before; so many quicker ones in a row show that the
// driver ignores the interval.
constexpr double kWaitedShare = 0.75;
constexpr int kQuickSwapsToDistrust = 8;

D3D7PresentPacing g_pacing = D3D7PresentPacing::Auto;

}  // namespace

bool PacesPresents(bool shownOnDisplay) {
    return g_pacing == D3D7PresentPacing::On ||
           (g_pacing == D3D7PresentPacing::Auto && shownOnDisplay);
}

void PresentPacer::SetRefreshRate(int hertz) {
    period = 1000000000ull / static_cast<std::uint64_t>(hertz > 0 ? hertz : kDefaultRefreshRate);
}

void PresentPacer::BeforeSwap(bool intervalSet) {
    if (!intervalSet) {
        onClock = true;
    }
    if (!onClock) {
        return;
    }
    const std::uint64_t now = MonotonicNanoseconds();
    // A present later than a whole period starts the schedule afresh, so
    // that slow frames are not followed by a burst of quick ones.
    if (due == 0 || now > due + period) {
        due = now;
    }
    WaitUntilNanoseconds(due);
    due += period;
}

void PresentPacer::AfterSwap() {
    const std::uint64_t now = MonotonicNanoseconds();
    if (!onClock && lastSwap != 0) {
        const bool quick = static_cast<double>(now - lastSwap) < kWaitedShare * period;
        quickSwaps = quick ? quickSwaps + 1 : 0;
        onClock = quickSwaps >= kQuickSwapsToDistrust;
    }
    lastSwap = now;
}

void PresentPacer::Unpaced() {
    lastSwap = 0;
    due = 0;
    quickSwaps = 0;
}

}  // namespace Platform::D3D7Impl

namespace Platform {

void SetD3D7PresentPacing(D3D7PresentPacing pacing) {
    D3D7Impl::g_pacing = pacing;
}

}  // namespace Platform
