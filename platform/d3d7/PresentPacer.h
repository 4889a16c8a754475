#pragma once
// Paces presents to the display's refresh. Where the driver honours a swap
// interval its swap waits for the refresh itself; where it takes the
// interval and still returns at once (a software driver, a virtual screen)
// the presents are spaced on the monotonic clock, one a refresh period.
// Internal to platform/.

#include <cstdint>

namespace Platform::D3D7Impl {

// Whether presents that wait for the refresh are paced, as the tests' switch
// says; by default when the picture is shown on a display.
bool PacesPresents(bool shownOnDisplay);

class PresentPacer {
public:
    // The display's refresh rate in hertz; 0 or less: unknown, taken as 60.
    void SetRefreshRate(int hertz);
    // Before a present that is to wait for the refresh. `intervalSet`: the
    // driver took a swap interval of 1. Waits when the presents are paced on
    // the clock and the next refresh has not come yet.
    void BeforeSwap(bool intervalSet);
    // After that present's swap: judges whether the swap waited.
    void AfterSwap();
    // A present that does not wait for the refresh: the next one starts a new
    // schedule.
    void Unpaced();
    // Whether the presents are spaced on the clock (the swap is not trusted).
    bool PacesOnClock() const { return onClock; }
    std::uint64_t PeriodNanoseconds() const { return period; }

private:
    std::uint64_t period = 1000000000ull / 60;
    // When the last paced swap returned, and when the next paced one is due
    // (0: no schedule yet).
    std::uint64_t lastSwap = 0;
    std::uint64_t due = 0;
    // Swaps in a row that came back well inside a period.
    int quickSwaps = 0;
    bool onClock = false;
};

}  // namespace Platform::D3D7Impl
