#pragma once

#include <cstdint>

#include "platform/Win32Types.h"

namespace QuenzaEngine {

// A stopwatch in seconds that can be paused, set to a time and run at a speed.
// It reads either the performance counter (high resolution) or the multimedia
// timer's milliseconds.
class Timer {
public:
    // Starts running at the given time, at speed 1.
    Timer(float startTime, bool highResolution);
    // Releases nothing.
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Seconds on this timer: real time less the paused spans, times the speed.
    float GetTime() const;
    // Pauses or resumes; resuming continues from the time at which it paused.
    void SetPaused(bool paused);
    // Makes the timer read the given seconds now and run on from there; resumes it.
    void SetTime(float seconds);
    // Whether the time stands still.
    bool IsPaused() const { return paused; }
    // The factor applied to elapsed real time.
    float GetSpeed() const { return speed; }
    // Changes the factor from now on, keeping the current time and pause state;
    // throws Error unless the speed is a positive finite number.
    void SetSpeed(float newSpeed);

private:
    LONGLONG ReadCounter() const;
    // Places the start so that the time at the reference reading is `seconds`.
    void PlaceStart(float seconds, LONGLONG referenceCount, DWORD referenceMilliseconds);

    bool highResolution;
    bool paused = false;
    float speed = 1.0f;
    LONGLONG frequency = 0;
    LONGLONG startCount = 0;
    LONGLONG pauseCount = 0;
    DWORD startMilliseconds = 0;
    DWORD pauseMilliseconds = 0;
};

}  // namespace QuenzaEngine
