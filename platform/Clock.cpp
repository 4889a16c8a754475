/*
 * Implements the Win32 timing calls and the Platform clock on CLOCK_MONOTONIC. Every monotonic
 * reading goes through ClockNanoseconds, which returns the test time instead while the test clock
 * is enabled. One global, g_test, holds the test time, the fixed wall-clock time and the
 * timer-caps failure switch. Enable and Disable reset all of these, so settings from one test do
 * not reach the next. While the test clock is on, Sleep and WaitUntilNanoseconds move the test
 * time forward instead of blocking.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>

namespace {

struct TestClockState {
    bool enabled = false;
    std::uint64_t nanoseconds = 0;
    std::time_t wallClock = 0;
    bool wallClockSet = false;
    bool capsFail = false;
};

TestClockState g_test;

std::uint64_t ClockNanoseconds() {
    if (g_test.enabled) {
        return g_test.nanoseconds;
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds and nanoseconds are combined into one count; for example, {2 s, 500000000 ns} gives
    // 2500000000.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

}  // namespace

DWORD timeGetTime() {
    // Integer milliseconds, so 1999999 ns gives 1. The DWORD cast drops the high bits, which
    // causes the wraparound.
    return static_cast<DWORD>(ClockNanoseconds() / 1000000ull);
}

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    // A buffer that is too small fails the same way as a null one. The capsFail switch only
    // applies while the test clock is on.
    if (caps == nullptr || size < sizeof(TIMECAPS) || (g_test.enabled && g_test.capsFail)) {
        return TIMERR_NOCANDO;
    }
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT) {
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT) {
    return TIMERR_NOERROR;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (count == nullptr) {
        return FALSE;
    }
    // The counts are nanoseconds, which matches the frequency of 10^9 below, so count divided by
    // frequency gives seconds.
    count->QuadPart = static_cast<LONGLONG>(ClockNanoseconds());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) {
        return FALSE;
    }
    frequency->QuadPart = 1000000000;
    return TRUE;
}

DWORD GetTickCount() {
    return timeGetTime();
}

void Sleep(DWORD milliseconds) {
    if (g_test.enabled) {
        g_test.nanoseconds += static_cast<std::uint64_t>(milliseconds) * 1000000ull;
        return;
    }
    timespec ts{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the time left back into ts, so after an interrupting signal the loop sleeps
    // only the remainder. Sleep(1500), for example, starts from {1 s, 500000000 ns}.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

namespace Platform {

std::time_t GetWallClockTime() {
    if (g_test.enabled && g_test.wallClockSet) {
        return g_test.wallClock;
    }
    return std::time(nullptr);
}

std::uint64_t MonotonicNanoseconds() {
    return ClockNanoseconds();
}

void WaitUntilNanoseconds(std::uint64_t deadline) {
    if (g_test.enabled) {
        // max keeps the test time from going backwards when the deadline is already past.
        g_test.nanoseconds = std::max(g_test.nanoseconds, deadline);
        return;
    }
    const timespec until{static_cast<time_t>(deadline / 1000000000ull),
                         static_cast<long>(deadline % 1000000000ull)};
    // clock_nanosleep returns the error number instead of setting errno. Because the deadline is
    // absolute, a retry after EINTR waits for the same instant.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

namespace TestClock {

void Enable(std::uint64_t startNanoseconds) {
    g_test = TestClockState{};
    g_test.enabled = true;
    g_test.nanoseconds = startNanoseconds;
}

void Disable() {
    g_test = TestClockState{};
}

bool IsEnabled() {
    return g_test.enabled;
}

void Advance(double seconds) {
    if (seconds > 0) {
        // Rounds to the nearest nanosecond, so 1.25 s adds 1250000000 ns. Zero or negative seconds
        // leave the time unchanged.
        g_test.nanoseconds += static_cast<std::uint64_t>(seconds * 1e9 + 0.5);
    }
}

void AdvanceNanoseconds(std::uint64_t nanoseconds) {
    g_test.nanoseconds += nanoseconds;
}

void SetWallClock(std::time_t time) {
    g_test.wallClock = time;
    g_test.wallClockSet = true;
}

void SetTimerCapsFail(bool fail) {
    g_test.capsFail = fail;
}

}  // namespace TestClock

}  // namespace Platform
