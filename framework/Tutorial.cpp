/*
 * Keeps the timing and step bits of one running tip in this object, while the tips already shown
 * live in the current profile's tutorialBits, saved after each change. Bit maps a number to one of
 * 32 bits by its low five bits, so numbers 32 apart share a bit: 33 and 1 both give 0x2.
 */
#include "framework/Tutorial.h"

#include "engine/core/TimerManager.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

std::uint32_t Bit(int number) {
    // Masking keeps the shift below the type's width, where shifting by 32 or more would be
    // undefined.
    return 1u << (static_cast<unsigned>(number) & 31u);
}

}  // namespace

Tutorial::Tutorial(ProfileManagerBase* profileManager) : profileManager(profileManager) {}

Tutorial::~Tutorial() = default;

void Tutorial::StartTip(int newTip, float newDelay) {
    windowDone = false;
    active = true;
    tip = newTip;
    delay = newDelay;
    shownTime = 0.0f;
    stepBits = 0;
}

bool Tutorial::IsStepDone(int step) const {
    return (stepBits & Bit(step)) != 0;
}

void Tutorial::SetStep(int step) {
    stepBits |= Bit(step);
}

void Tutorial::ClearStep(int step) {
    stepBits &= ~Bit(step);
}

void Tutorial::Update() {
    if (!active) {
        return;
    }
    const TimerManager* timers = TimerManager::GetInstance();
    // Without a timer manager no time passes, so the tip neither comes into view nor counts shown
    // time.
    const float dt = timers != nullptr ? timers->GetFrameTime() : 0.0f;
    delay -= dt;
    // The frame that ends the delay adds its whole dt: with delay 0.01 and dt 0.016, shownTime
    // grows by 0.016.
    if (delay <= 0.0f) {
        shownTime += dt;
    }
}

bool Tutorial::IsTipShown(int number) const {
    const ProfileBase* profile = profileManager->GetCurrentProfile();
    return profile != nullptr && (profile->tutorialBits & Bit(number)) != 0;
}

void Tutorial::MarkTipShown(int number) {
    if (ProfileBase* profile = profileManager->GetCurrentProfile()) {
        profile->tutorialBits |= Bit(number);
        profile->Save();
    }
}

void Tutorial::ResetShownTips() {
    if (ProfileBase* profile = profileManager->GetCurrentProfile()) {
        profile->tutorialBits = 0;
        profile->Save();
    }
}

void Tutorial::FinishTip() {
    // Marked before StopTip, which resets tip to 0.
    MarkTipShown(tip);
    StopTip();
}

void Tutorial::StopTip() {
    active = false;
    tip = 0;
    stepBits = 0;
}

}  // namespace GameFramework
