#pragma once
// The frame time by which the café's countdowns, fades and glides advance.

#include "engine/core/TimerManager.h"

namespace Mirabon {

// The timer manager's frame time in seconds; 0 without a timer manager.
inline float FrameTime() {
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    return timers != nullptr ? timers->GetFrameTime() : 0.0f;
}

}  // namespace Mirabon
