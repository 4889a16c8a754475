#pragma once

#include <deque>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/Timer.h"

namespace QuenzaEngine {

// Owns every timer, measures the frame time and counts the frames per second.
class TimerManager : public GlobalPointerHolder<TimerManager> {
public:
    // Requests the finest multimedia timer resolution and starts the clock at 0.
    TimerManager();
    // Deletes every timer and releases the timer resolution.
    virtual ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Creates a running timer that the manager owns.
    Timer* CreateTimer(float startTime, bool highResolution);
    // Takes ownership of the timer, reusing the most recently freed slot.
    void AddTimer(Timer* timer);
    // Deletes a timer of this manager and frees its slot; null is ignored.
    void RemoveTimer(Timer* timer);
    // Measures the time since the previous call; called once per frame.
    void Update();
    // Seconds since the previous update, clamped to [0.001, 0.1].
    float GetFrameTime() const { return frameTime; }
    // Updates counted during the last completed second; 0 before the first.
    int GetFramesPerSecond() const { return framesPerSecond; }
    // The manager's own clock, started at 0 with the manager.
    Timer* GetClock() const { return clock; }

protected:
    // The timers by slot; a free slot holds null.
    const std::vector<Timer*>& GetSlots() const { return slots; }
    // Indices of the slots in use, in the order the timers were added.
    const std::vector<unsigned>& GetLiveSlots() const { return liveSlots; }
    // Indices of the free slots, the most recently freed at the back.
    const std::deque<unsigned>& GetFreeSlots() const { return freeSlots; }

private:
    unsigned timerPeriod = 0;
    std::deque<unsigned> freeSlots;
    std::vector<unsigned> liveSlots;
    std::vector<Timer*> slots;
    Timer* clock = nullptr;
    float lastTime = 0.0f;
    float frameTime = 0.0f;
    int framesPerSecond = 0;
    int frameCounter = 0;
    float secondAccumulator = 0.0f;
};

}  // namespace QuenzaEngine
