/*
 * Each Update reads the frame time from the timer manager and moves the position forward while
 * playing. It then either wraps the position inside the cycle (a looping range) or holds it at the
 * end (a non-looping one), and turns it into the two output frames and their blend. Looping needs
 * repeat, a delay maximum under kSmall and a loop counter below the limit. Otherwise HoldAtEnd
 * decides whether playing goes on. Play, Stop, SetAnimation and RandomizeStart only reset the
 * position, counter and delay that Update works from.
 */
#include "engine/graphics/AnimationControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/TimerManager.h"

namespace QuenzaEngine {

namespace {

constexpr float kSmall = 0.0001f;

// x truncated toward zero; below 1 (NaN included) gives 0, beyond 64 bits the maximum.
std::uint64_t Whole(float x) {
    if (!(x >= 1.0f)) {
        return 0;
    }
    // The literal rounds to 2^64 as a float, so every value the cast below could not represent
    // returns the maximum instead.
    if (x >= 18446744073709551615.0f) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(x);
}

// Adds a non-negative count to a 32-bit counter and stops at its maximum: 4294967290 plus 10 gives
// 4294967295.
std::uint32_t SaturatingAdd(std::uint32_t a, double b) {
    const double sum = static_cast<double>(a) + b;
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    return sum >= kMax ? std::numeric_limits<std::uint32_t>::max()
                       : static_cast<std::uint32_t>(sum);
}

}  // namespace

AnimationControl::AnimationControl(std::int32_t wrapMode, std::uint32_t frameCount)
    : wrapMode(wrapMode), frameCount(std::max<std::uint32_t>(frameCount, 1)) {
    // Uses the clamped member, not the parameter: a frame count of 0 would give a last frame of
    // 4294967295.
    AddAnimation(kAllFrames, 0, this->frameCount - 1);
    SetAnimation(kAllFrames);
}

AnimationControl::AnimationControl(const AnimationControl& other)
    : wrapMode(other.wrapMode), frameCount(other.frameCount) {
    // The members were copied above, so Assign's equality check passes and copies the ranges into
    // the empty map.
    Assign(other);
}

void AnimationControl::Assign(const AnimationControl& other) {
    if (&other == this || other.wrapMode != wrapMode || other.frameCount != frameCount) {
        return;
    }
    animations = other.animations;
    CopyState(other);
}

void AnimationControl::CopyState(const AnimationControl& other) {
    speed = other.speed;
    position = other.position;
    repeat = other.repeat;
    repeatLimit = other.repeatLimit;
    loopCounter = other.loopCounter;
    delayMinimum = other.delayMinimum;
    delayMaximum = other.delayMaximum;
    delayTimer = other.delayTimer;
    interpolate = other.interpolate;
    playing = other.playing;
    frameA = other.frameA;
    frameB = other.frameB;
    blend = other.blend;
    currentAnimation = other.currentAnimation;
}

void AnimationControl::AddAnimation(std::int32_t id, std::uint32_t firstFrame,
                                    std::uint32_t lastFrame) {
    // emplace leaves an existing entry unchanged.
    animations.emplace(id, Range(firstFrame, lastFrame));
}

void AnimationControl::SetAnimation(std::int32_t id) {
    currentAnimation = id;
    position = 0.0f;
}

void AnimationControl::Play() {
    playing = true;
    loopCounter = 0;
    delayTimer = RandomFloatRange(delayMinimum, delayMaximum);
}

void AnimationControl::Stop() {
    playing = false;
    position = 0.0f;
}

void AnimationControl::RandomizeStart() {
    const float sign = RandomSigned();
    // A delay made negative by the sign counts as 0, and the control then starts at once.
    const float delay = RandomFloatRange(delayMinimum, delayMaximum) * sign;
    delayTimer = delay < 0.0f ? 0.0f : delay;
    if (delayTimer < kSmall) {
        const Range range = CurrentRange();
        // The span ignores direction: the range (10, 4) gives 6.
        const std::uint32_t span =
            std::max(range.first, range.second) - std::min(range.first, range.second);
        position = RandomFloatRange(0.0f, static_cast<float>(span));
    } else {
        position = 0.0f;
    }
}

AnimationControl::Range AnimationControl::CurrentRange() {
    // An unknown id is inserted as (0, 0), so a later AddAnimation under that id keeps (0, 0).
    return animations.emplace(currentAnimation, Range(0, 0)).first->second;
}

void AnimationControl::Update() {
    const TimerManager* timers = TimerManager::GetInstance();
    const float frameTime = timers != nullptr ? timers->GetFrameTime() : 0.0f;

    const Range range = CurrentRange();
    const std::uint32_t low = std::min(range.first, range.second);
    const std::uint32_t high = std::max(range.first, range.second);
    // 64-bit, so the range (0, 4294967295) cannot overflow. The range (2, 5) gives n = 4.
    std::uint64_t n = std::uint64_t{high} - low + 1;
    // With a limit of 3, the range loops while the counter is 0 or 1; the third pass is held at
    // the end.
    const bool looping = repeat && delayMaximum < kSmall &&
                         (repeatLimit == 0 || std::uint64_t{loopCounter} + 1 < repeatLimit);
    // The range (2, 5) then has n = 5: four steps instead of three.
    if (wrapMode == 1 && looping) {
        ++n;
    }

    // The delay counts down even when stopped, and may go negative.
    delayTimer -= frameTime;
    if (playing && std::isfinite(speed) && speed > kSmall && (!repeat || delayTimer < kSmall)) {
        position += speed * frameTime;
    }

    if (looping) {
        Wrap(n - 1);
    } else {
        HoldAtEnd(n - 1);
    }
    ComputeFrames(range, n, wrapMode == 1 && looping);
}

void AnimationControl::Wrap(std::uint64_t steps) {
    // A cycle without steps cannot advance: the single frame stays.
    if (steps == 0) {
        position = 0.0f;
        return;
    }
    if (Whole(position) < steps) {
        return;
    }
    // One remainder instead of repeated subtraction, so that a huge position cannot spin;
    // for a position within one cycle past the end both give the same exact value.
    const double cycles = std::floor(static_cast<double>(position) / static_cast<double>(steps));
    position =
        static_cast<float>(std::fmod(static_cast<double>(position), static_cast<double>(steps)));
    loopCounter = SaturatingAdd(loopCounter, cycles);
}

void AnimationControl::HoldAtEnd(std::uint64_t steps) {
    if (Whole(position) < steps) {
        return;
    }
    position = static_cast<float>(steps);
    if (!repeat) {
        playing = false;
        return;
    }
    // A delay still counting is not drawn again on every held frame.
    if (delayTimer < kSmall) {
        delayTimer = RandomFloatRange(delayMinimum, delayMaximum);
    }
    if (repeatLimit != 0 && std::uint64_t{loopCounter} + 1 >= repeatLimit) {
        playing = false;
    }
}

void AnimationControl::ComputeFrames(const Range& range, std::uint64_t n, bool wrapsToStart) {
    const std::uint32_t low = std::min(range.first, range.second);
    const std::uint32_t high = std::max(range.first, range.second);
    // Mode 0, range (2, 5), position 1.25: a = 1, b = 2, weight 0.25, so frames 3 and 4. Reversed
    // as (5, 2), the swap gives a = 1, b = 2 and weight 0.75, still frames 3 and 4, now three
    // quarters toward 4.
    std::uint64_t a = Whole(position);
    float weight = position - static_cast<float>(a);
    std::uint64_t b = a + 1 >= n ? a : a + 1;
    if (range.second < range.first) {
        const std::uint64_t reversedA = n - 1 - b;
        b = n - 1 - a;
        a = reversedA;
        weight = 1.0f - weight;
    }
    a += low;
    b += low;
    // The extra step of a looping wrap-mode-1 range blends into the range's own start.
    if (wrapsToStart) {
        a = a > high ? low : a;
        b = b > high ? low : b;
    }
    frameA = a >= frameCount ? 0 : static_cast<std::uint32_t>(a);
    frameB = b >= frameCount ? 0 : static_cast<std::uint32_t>(b);
    blend = interpolate ? weight : 0.0f;
}

}  // namespace QuenzaEngine
