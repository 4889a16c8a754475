/*
 * Owns timers in a slot table: each timer sits in slots at an index that liveSlots lists in order
 * of addition, and a removed timer's index goes on freeSlots for the next addition. The manager's
 * own clock is one of these timers. Update, called once a frame, reads the clock to measure the
 * frame time and count updates per second.
 */
#include "engine/core/TimerManager.h"

#include <algorithm>

#include "platform/Clock.h"

namespace QuenzaEngine {

namespace {

constexpr float kMinFrameTime = 0.001f;
constexpr float kMaxFrameTime = 0.1f;

}  // namespace

TimerManager::TimerManager() {
    TIMECAPS caps{};
    // timerPeriod stays 0 unless the caps were read, so the destructor ends only a period that was
    // begun.
    if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
        timerPeriod = caps.wPeriodMin;
        timeBeginPeriod(timerPeriod);
    }
    // Without a multimedia timer resolution the milliseconds are too coarse
    // for frame timing, so the clock falls back to the performance counter.
    clock = CreateTimer(0.0f, timerPeriod == 0);
}

TimerManager::~TimerManager() {
    // The clock goes through RemoveTimer, so the loop below deletes only the other timers.
    RemoveTimer(clock);
    clock = nullptr;
    freeSlots.clear();
    for (unsigned index : liveSlots) {
        delete slots[index];
        slots[index] = nullptr;
    }
    liveSlots.clear();
    slots.clear();
    if (timerPeriod != 0) {
        timeEndPeriod(timerPeriod);
    }
}

Timer* TimerManager::CreateTimer(float startTime, bool highResolution) {
    Timer* timer = new Timer(startTime, highResolution);
    AddTimer(timer);
    return timer;
}

void TimerManager::AddTimer(Timer* timer) {
    if (timer == nullptr) {
        return;
    }
    unsigned index = static_cast<unsigned>(slots.size());
    if (!freeSlots.empty()) {
        // The most recently freed index is reused: with index 1 and then 2 freed, the next timer
        // takes 2.
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    liveSlots.push_back(index);
    if (index == slots.size()) {
        slots.push_back(timer);
    } else {
        slots[index] = timer;
    }
}

void TimerManager::RemoveTimer(Timer* timer) {
    if (timer == nullptr) {
        return;
    }
    auto live = std::find_if(liveSlots.begin(), liveSlots.end(),
                             [&](unsigned index) { return slots[index] == timer; });
    // A timer this manager does not hold is neither deleted nor recorded.
    if (live == liveSlots.end()) {
        return;
    }
    unsigned index = *live;
    delete timer;
    slots[index] = nullptr;
    freeSlots.push_back(index);
    liveSlots.erase(live);
}

void TimerManager::Update() {
    float rawFrameTime = clock->GetTime() - lastTime;
    lastTime = clock->GetTime();

    // The unclamped time feeds the count, and the part past a second carries over: 0.98 + 0.05
    // reports the count and keeps 0.03.
    secondAccumulator += rawFrameTime;
    ++frameCounter;
    if (secondAccumulator >= 1.0f) {
        secondAccumulator -= 1.0f;
        framesPerSecond = frameCounter;
        frameCounter = 0;
    }

    // A 0.25 s frame is reported as 0.1, and a 0.0004 s frame as 0.001.
    if (rawFrameTime <= kMinFrameTime) {
        rawFrameTime = kMinFrameTime;
    }
    if (rawFrameTime >= kMaxFrameTime) {
        rawFrameTime = kMaxFrameTime;
    }
    frameTime = rawFrameTime;
}

}  // namespace QuenzaEngine
