/*
 * Wraps one engine sound as a music track whose sound plays at the track's fade level times a
 * master volume. Play, Pause and Stop act on the sound at once through the sound manager.
 * StartFade only records a mode and a speed, and Update applies them each frame using the timer's
 * frame time. Calls that touch the sound first check for a sound manager and do nothing without
 * one.
 */
#include "framework/MusicTrack.h"

#include "engine/core/TimerManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace GameFramework {

using namespace QuenzaEngine;

MusicTrack::MusicTrack(const std::string& fileName, bool loop, int trackId) : trackId(trackId) {
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sound = sounds->CreateSound(fileName, false);
        volume = sound->GetVolume();
        sound->SetLoop(loop);
    }
}

MusicTrack::~MusicTrack() {
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->RemoveSound(sound);
    }
}

void MusicTrack::Play() {
    fadeMode = FadeNone;
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->PlaySound(sound, true);
    }
}

void MusicTrack::Pause() {
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->PauseSound(sound, true);
    }
}

void MusicTrack::Stop() {
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->StopSound(sound, true);
    }
}

void MusicTrack::SetVolume(float value) {
    volume = value;
    if (SoundManager::GetInstance() != nullptr && sound != nullptr) {
        sound->SetVolume(volume * masterVolume);
    }
}

void MusicTrack::SetMasterVolume(float value) {
    masterVolume = value;
    SetVolume(volume);
}

void MusicTrack::StartFade(int mode, float speed) {
    fadeMode = mode;
    fadeSpeed = speed;
}

void MusicTrack::Update() {
    if (SoundManager::GetInstance() == nullptr) {
        return;
    }
    const TimerManager* timers = TimerManager::GetInstance();
    const float dt = timers != nullptr ? timers->GetFrameTime() : 0.0f;
    // A fade-out ends only once the level drops below zero. At speed 0.5 with 0.02 s frames the
    // level falls by 0.01 per frame, so from 1 the sound is paused or stopped after about 100
    // frames, and the level is then pinned at 0.
    if (fadeMode == FadeIn) {
        volume += dt * fadeSpeed;
        if (volume >= 1.0f) {
            volume = 1.0f;
            fadeMode = FadeNone;
        }
    } else if (fadeMode == FadeOutPause || fadeMode == FadeOutStop) {
        volume -= dt * fadeSpeed;
        if (volume < 0.0f) {
            if (fadeMode == FadeOutStop) {
                Stop();
            } else {
                Pause();
            }
            volume = 0.0f;
            fadeMode = FadeNone;
        }
    }
    SetVolume(volume);
}

int MusicTrack::GetStatus() const {
    if (SoundManager::GetInstance() == nullptr || sound == nullptr) {
        return 2;
    }
    return sound->GetState();
}

}  // namespace GameFramework
