/*
 * Measures scaled time as the distance from a start reading: performance-counter ticks or
 * multimedia-timer milliseconds, chosen once by highResolution. Pausing freezes the reading at a
 * stored pause value, and resuming moves the start forward by the paused span. SetTime and
 * SetSpeed both go through PlaceStart, which moves the start so that the time read at a given
 * reading comes out as wanted.
 */
#include "engine/core/Timer.h"

#include <cmath>

#include "engine/core/Error.h"
#include "platform/Clock.h"

namespace QuenzaEngine {

Timer::Timer(float startTime, bool highResolution) : highResolution(highResolution) {
    if (highResolution) {
        LARGE_INTEGER value{};
        // The frequency is read before SetTime because PlaceStart multiplies by it; a
        // low-resolution timer leaves it 0 and never uses it.
        QueryPerformanceFrequency(&value);
        frequency = value.QuadPart;
    }
    SetTime(startTime);
}

Timer::~Timer() = default;

LONGLONG Timer::ReadCounter() const {
    LARGE_INTEGER value{};
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

float Timer::GetTime() const {
    long double elapsed;
    if (highResolution) {
        LONGLONG now = paused ? pauseCount : ReadCounter();
        // At 10,000,000 ticks a second, 25,000,000 ticks since the start give 2.5 s, and at speed
        // 2 the result is 5.
        elapsed = static_cast<long double>(now - startCount) / frequency;
    } else {
        DWORD now = paused ? pauseMilliseconds : timeGetTime();
        // Unsigned subtraction keeps the span right across the 32-bit wrap.
        DWORD span = now - startMilliseconds;
        elapsed = span * 0.001L;
    }
    return static_cast<float>(elapsed * speed);
}

void Timer::SetPaused(bool newPaused) {
    if (newPaused == paused) {
        return;
    }
    if (highResolution) {
        LONGLONG now = ReadCounter();
        if (newPaused) {
            pauseCount = now;
        } else {
            // Paused at tick 100 and resumed at tick 160, the start moves 60 ticks later, so the
            // time goes on from where it stopped.
            startCount += now - pauseCount;
        }
    } else {
        DWORD now = timeGetTime();
        if (newPaused) {
            pauseMilliseconds = now;
        } else {
            startMilliseconds += now - pauseMilliseconds;
        }
    }
    paused = newPaused;
}

void Timer::SetTime(float seconds) {
    if (highResolution) {
        PlaceStart(seconds, ReadCounter(), 0);
    } else {
        PlaceStart(seconds, 0, timeGetTime());
    }
    paused = false;
}

void Timer::SetSpeed(float newSpeed) {
    if (!std::isfinite(newSpeed) || newSpeed <= 0.0f) {
        throw Error("Timer speed must be a positive number");
    }
    // The time is read at the old speed, then the start is placed again so that the same time is
    // read at the new speed; a paused timer is placed against its pause reading and stays frozen
    // at that value.
    float now = GetTime();
    speed = newSpeed;
    if (paused) {
        PlaceStart(now, pauseCount, pauseMilliseconds);
    } else if (highResolution) {
        PlaceStart(now, ReadCounter(), 0);
    } else {
        PlaceStart(now, 0, timeGetTime());
    }
}

void Timer::PlaceStart(float seconds, LONGLONG referenceCount, DWORD referenceMilliseconds) {
    double realSeconds = static_cast<double>(seconds) / speed;
    if (highResolution) {
        startCount = referenceCount - static_cast<LONGLONG>(realSeconds * frequency);
    } else {
        // Through a signed 64-bit value so that a negative time wraps like the
        // millisecond count itself instead of being an invalid conversion.
        auto milliseconds = static_cast<std::int64_t>(realSeconds * 1000.0);
        startMilliseconds = referenceMilliseconds - static_cast<DWORD>(milliseconds);
    }
}

}  // namespace QuenzaEngine
