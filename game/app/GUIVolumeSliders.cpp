/*
 * Ties two scrolls to the audio manager. The constructor sets each scroll's range and step, and
 * SetPositions moves the scrolls to given volumes. Update runs each frame: it copies every changed
 * scroll back as a volume in thousandths, then loops the slider sound while the sound scroll is
 * dragged. A null scroll is skipped.
 */
#include "game/app/GUIVolumeSliders.h"

#include <cmath>

#include "engine/gui/GUIScroll.h"
#include "framework/AudioManager.h"
#include "game/windows/GameSoundIds.h"

namespace Mirabon {

namespace {

void Prepare(QuenzaEngine::GUIScroll* scroll) {
    if (scroll != nullptr) {
        scroll->SetValueCount(GUIVolumeSliders::kPositions);
        scroll->step = GUIVolumeSliders::kStep;
    }
}

void Place(QuenzaEngine::GUIScroll* scroll, float volume) {
    if (scroll != nullptr) {
        // Truncates rather than rounds: a volume of 0.2995 lands on position 299, which reads back
        // as 0.299.
        scroll->SetPosition(static_cast<std::uint32_t>(volume * 1000.0f));
    }
}

float VolumeOf(const QuenzaEngine::GUIScroll& scroll) {
    // Position 260 reads back as a volume of 0.26.
    return static_cast<float>(scroll.GetPosition()) / 1000.0f;
}

}  // namespace

GUIVolumeSliders::GUIVolumeSliders(GameFramework::AudioManager* audio,
                                   QuenzaEngine::GUIScroll* sound, QuenzaEngine::GUIScroll* music)
    : audio(audio), sound(sound), music(music) {
    Prepare(sound);
    Prepare(music);
}

void GUIVolumeSliders::SetPositions(float soundVolume, float musicVolume) {
    Place(sound, soundVolume);
    Place(music, musicVolume);
}

void GUIVolumeSliders::Update() {
    // The threshold keeps the truncated positions from moving a volume that
    // the player did not touch.
    if (sound != nullptr && std::fabs(VolumeOf(*sound) - audio->GetSoundVolume()) > kThreshold) {
        audio->SetSoundVolume(VolumeOf(*sound));
    }
    if (music != nullptr && std::fabs(VolumeOf(*music) - audio->GetMusicVolume()) > kThreshold) {
        audio->SetMusicVolume(VolumeOf(*music));
    }
    UpdateSliderSound();
}

void GUIVolumeSliders::UpdateSliderSound() {
    // A status of 0 is taken as playing; any other status counts as stopped.
    const bool playing = audio->GetSoundStatus(SoundVolumeSlider) == 0;
    const bool held = sound != nullptr && sound->IsDragging();
    // Starting only when not already playing keeps the loop from restarting each frame. Releasing
    // the scroll, or having no sound scroll, stops the sound.
    if (held && !playing) {
        audio->PlaySound(SoundVolumeSlider);
    } else if (!held && playing) {
        audio->StopSound(SoundVolumeSlider);
    }
}

}  // namespace Mirabon
