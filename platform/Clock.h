#pragma once
// Stand-ins for the Win32 timing calls: the multimedia timer, the performance
// counter, the tick count and Sleep, all on CLOCK_MONOTONIC. Tests switch to a
// clock they set and advance themselves (Platform::TestClock).

#include <cstdint>
#include <ctime>

#include "platform/Win32Types.h"

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

// Milliseconds of the monotonic clock, wrapping at 2^32.
DWORD timeGetTime();
// Fills the supported timer periods; fails when the test clock says so.
MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
// Requests a timer resolution (nothing to do on Linux).
MMRESULT timeBeginPeriod(UINT period);
// Releases a timer resolution (nothing to do on Linux).
MMRESULT timeEndPeriod(UINT period);
// Nanoseconds of the monotonic clock.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts per second of QueryPerformanceCounter (10^9).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();
// Waits the given milliseconds (advances the test clock instead, when it is on).
void Sleep(DWORD milliseconds);

namespace Platform {

// The wall-clock time (the C library's time()), or the test's fixed time.
std::time_t GetWallClockTime();

// Nanoseconds of the monotonic clock (the test clock's while it is on).
std::uint64_t MonotonicNanoseconds();
// Waits until the monotonic clock reaches the given time; the test clock is
// moved there instead, when it is on and behind it.
void WaitUntilNanoseconds(std::uint64_t deadline);

// A clock that tests set and advance. While it is on, every call above reads it.
namespace TestClock {
// Switches the test clock on at the given monotonic time in nanoseconds.
void Enable(std::uint64_t startNanoseconds = 1000000000ull);
// Switches back to the real clocks and restores every test setting.
void Disable();
// Whether the test clock is on.
bool IsEnabled();
// Moves the monotonic test time forward.
void Advance(double seconds);
// Moves the monotonic test time forward by whole nanoseconds.
void AdvanceNanoseconds(std::uint64_t nanoseconds);
// Sets the wall-clock time that GetWallClockTime returns.
void SetWallClock(std::time_t time);
// Makes timeGetDevCaps fail (true) or succeed (false).
void SetTimerCapsFail(bool fail);
}  // namespace TestClock

}  // namespace Platform
