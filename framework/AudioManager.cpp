/*
 * Keeps pools of engine sounds per effect id and owns the music tracks, while channels maps a
 * channel number to a pointer into those tracks. Each public request reports itself through Notify
 * before it checks for a SoundManager, so a listener sees requests even when sound is off. The two
 * volume members are bound by address to console variables. Update runs the tracks' fades and
 * applies both volumes again with a small random jitter.
 */
#include "framework/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "framework/AudioListener.h"
#include "framework/MusicTrack.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// Seconds: with the clock at 10.00 and an instance of the id started at 9.99, the gap of 0.01 is
// under the guard, so the request is dropped.
constexpr float kRepeatGuard = 0.02f;
// Largest jitter step, multiplied by RandomSigned() in Update.
constexpr float kJitter = 0.0005f;
// Fade-out speed of a track pushed off its channel by PlayMusic, whatever speed the caller passed.
constexpr float kSwitchFadeSpeed = 1.0f;
const char kMusicVariable[] = "g_music_volume";
const char kSoundVariable[] = "g_sound_volume";

float Clamped(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

// Returns 0 without a timer manager or clock; every lastStart then stays at its initial 0, so each
// PlaySound falls inside the repeat guard and is ignored.
float Now() {
    const TimerManager* timers = TimerManager::GetInstance();
    return timers != nullptr && timers->GetClock() != nullptr ? timers->GetClock()->GetTime()
                                                              : 0.0f;
}

// Starts the track at full volume, or from silence fading in at the speed.
void PlayFromSilenceOrFull(MusicTrack* track, bool fadeIn, float speed) {
    if (fadeIn) {
        // Silenced before Play so the track does not start at its previous volume before the fade
        // raises it.
        track->SetVolume(0.0f);
        track->Play();
        track->StartFade(MusicTrack::FadeIn, speed);
    } else {
        track->SetVolume(1.0f);
        track->Play();
    }
}

// A playing track asked for again while it fades out (after a stop of all
// music, say) turns back from the volume it has reached instead of going on
// to silence; one that plays on is left as it is.
void TurnBack(MusicTrack* track, bool fadeIn, float speed) {
    const int mode = track->GetFadeMode();
    if (mode != MusicTrack::FadeOutStop && mode != MusicTrack::FadeOutPause) {
        return;
    }
    if (fadeIn) {
        track->StartFade(MusicTrack::FadeIn, speed);
    } else {
        // FadeNone with speed 0 cancels the fade-out, and then the volume jumps straight back to
        // full.
        track->StartFade(MusicTrack::FadeNone, 0.0f);
        track->SetVolume(1.0f);
    }
}

// A request of the kind with its id.
AudioRequest Request(AudioRequest::Kind kind, int id = 0) {
    AudioRequest request;
    request.kind = kind;
    request.id = id;
    return request;
}

// A music request of the kind for the channel.
AudioRequest MusicRequest(AudioRequest::Kind kind, int channel, bool fade, float speed) {
    AudioRequest request = Request(kind);
    request.channel = channel;
    request.fade = fade;
    request.speed = speed;
    return request;
}

}  // namespace

AudioManager::AudioManager(float defaultMusicVolume, float defaultSoundVolume)
    : musicVolume(defaultMusicVolume), soundVolume(defaultSoundVolume) {
    if (Config* config = Config::GetInstance()) {
        config->Register(kMusicVariable, ConfigVariableType::Float, false, true, &musicVolume,
                         FloatToString(defaultMusicVolume, 6), false);
        config->Register(kSoundVariable, ConfigVariableType::Float, false, true, &soundVolume,
                         FloatToString(defaultSoundVolume, 6), false);
    }
    // Applies what registration left in the members, clamped; without a SoundManager both setters
    // return before clamping, so an out-of-range value stays stored.
    SetMusicVolume(musicVolume);
    SetSoundVolume(soundVolume);
}

AudioManager::~AudioManager() {
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        // Each instance's sound is removed from the SoundManager that created it; the variables
        // are unregistered here, before the two members whose addresses the config holds are
        // destroyed.
        for (const auto& instance : instances) {
            sounds->RemoveSound(instance->sound);
        }
    }
    instances.clear();
    tracks.clear();
    if (Config* config = Config::GetInstance()) {
        config->Unregister(kMusicVariable);
        config->Unregister(kSoundVariable);
    }
}

void AudioManager::AddSound(int soundId, const std::string& fileName, bool loop, int instanceCount,
                            bool preload) {
    AudioRequest request = Request(AudioRequest::Kind::AddSound, soundId);
    request.fileName = fileName;
    request.loop = loop;
    request.instanceCount = instanceCount;
    request.preload = preload;
    Notify(request);
    SoundManager* sounds = SoundManager::GetInstance();
    if (sounds == nullptr) {
        return;
    }
    // A count of zero or less adds no instance; each instance gets its own engine sound with the
    // loop flag and the current effect volume.
    for (int i = 0; i < instanceCount; ++i) {
        auto instance = std::make_unique<SoundInstance>();
        instance->soundId = soundId;
        instance->fileName = fileName;
        instance->sound = sounds->CreateSound(fileName, preload);
        instance->loop = loop;
        instance->sound->SetLoop(loop);
        instance->sound->SetVolume(soundVolume);
        instances.push_back(std::move(instance));
    }
}

void AudioManager::AddMusic(int trackId, const std::string& fileName, bool loop) {
    AudioRequest request = Request(AudioRequest::Kind::AddMusic, trackId);
    request.fileName = fileName;
    request.loop = loop;
    Notify(request);
    if (SoundManager::GetInstance() == nullptr) {
        return;
    }
    // Track ids are not checked for duplicates; FindTrack returns the first match, so a later
    // track with the same id is never played by id.
    tracks.push_back(std::make_unique<MusicTrack>(fileName, loop, trackId));
    tracks.back()->SetMasterVolume(musicVolume);
}

void AudioManager::PlaySound(int soundId) {
    Notify(Request(AudioRequest::Kind::PlaySound, soundId));
    SoundManager* sounds = SoundManager::GetInstance();
    if (sounds == nullptr) {
        return;
    }
    const PlayOutcome outcome = StartInstance(*sounds, soundId);
    if (listener != nullptr) {
        listener->OnPlayOutcome(soundId, outcome);
    }
}

PlayOutcome AudioManager::StartInstance(SoundManager& sounds, int soundId) {
    const float now = Now();
    SoundInstance* chosen = nullptr;
    // Any instance of the id started within the guard ends the search; otherwise the instance with
    // the smallest lastStart wins, the first one on ties. With starts at 1.0, 0.5 and 2.0 and now
    // at 3.0, the instance started at 0.5 plays.
    for (const auto& instance : instances) {
        if (instance->soundId != soundId) {
            continue;
        }
        if (std::fabs(now - instance->lastStart) < kRepeatGuard) {
            return PlayOutcome::RepeatGuarded;
        }
        if (chosen == nullptr || instance->lastStart < chosen->lastStart) {
            chosen = instance.get();
        }
    }
    if (chosen == nullptr) {
        return PlayOutcome::NoInstance;
    }
    // A looping instance that is still playing is not restarted, so it keeps sounding without
    // jumping back to its start.
    if (!chosen->loop || chosen->sound->GetState() != Sound::Playing) {
        sounds.PlaySound(chosen->sound, false);
    }
    chosen->lastStart = now;
    return PlayOutcome::Played;
}

void AudioManager::StopSound(int soundId) {
    Notify(Request(AudioRequest::Kind::StopSound, soundId));
    SoundManager* sounds = SoundManager::GetInstance();
    if (sounds == nullptr) {
        return;
    }
    for (const auto& instance : instances) {
        if (instance->soundId == soundId) {
            sounds->StopSound(instance->sound, false);
        }
    }
}

int AudioManager::GetSoundStatus(int soundId) const {
    if (SoundManager::GetInstance() == nullptr) {
        return Sound::Stopped;
    }
    // Only the first instance of the id is read: with a stopped first instance and a playing
    // second one, this returns Stopped.
    for (const auto& instance : instances) {
        if (instance->soundId == soundId) {
            return instance->sound->GetState();
        }
    }
    return Sound::Stopped;
}

void AudioManager::PlayMusic(int channel, int trackId, bool fadeIn, float speed) {
    AudioRequest request = MusicRequest(AudioRequest::Kind::PlayMusic, channel, fadeIn, speed);
    request.id = trackId;
    Notify(request);
    if (SoundManager::GetInstance() == nullptr) {
        return;
    }
    // An empty channel or a track of another id leads to a lookup and a change of channel; the
    // same track while playing only turns back a fade-out; the same track paused or stopped starts
    // again through PlayFromSilenceOrFull.
    MusicTrack* held = GetChannelTrack(channel);
    MusicTrack* track = held;
    if (held == nullptr || held->GetTrackId() != trackId) {
        // The new track is looked up before the old one is touched, so that an
        // unknown id leaves the channel as it was.
        track = FindTrack(trackId);
        if (track == nullptr) {
            Log::Warning("AudioManager: there is no music track " + IntToString(trackId));
            return;
        }
        if (held != nullptr && held != track) {
            // The displaced track stays in tracks, so Update keeps running its fade after the
            // channel no longer points at it.
            held->StartFade(MusicTrack::FadeOutStop, kSwitchFadeSpeed);
        }
        // Nothing keeps a track off other channels, so the map may hold the same pointer under two
        // channels.
        channels[channel] = track;
    } else if (held->GetStatus() == Sound::Playing) {
        TurnBack(held, fadeIn, speed);
        return;
    }
    PlayFromSilenceOrFull(track, fadeIn, speed);
}

void AudioManager::StopMusic(int channel, bool fade, float speed) {
    Notify(MusicRequest(AudioRequest::Kind::StopMusic, channel, fade, speed));
    StopChannel(channel, fade, speed);
}

void AudioManager::StopChannel(int channel, bool fade, float speed) {
    MusicTrack* track = GetChannelTrack(channel);
    if (SoundManager::GetInstance() == nullptr || track == nullptr) {
        return;
    }
    // A paused track stops at once even when a fade is asked for; a stopped track is left
    // untouched.
    const int status = track->GetStatus();
    if (status == Sound::Paused) {
        track->Stop();
    } else if (status == Sound::Playing) {
        if (fade) {
            track->StartFade(MusicTrack::FadeOutStop, speed);
        } else {
            track->Stop();
        }
    }
}

void AudioManager::PauseMusic(int channel, bool pause, bool fade, float speed) {
    AudioRequest request = MusicRequest(AudioRequest::Kind::PauseMusic, channel, fade, speed);
    request.pause = pause;
    Notify(request);
    PauseChannel(channel, pause, fade, speed);
}

void AudioManager::PauseChannel(int channel, bool pause, bool fade, float speed) {
    MusicTrack* track = GetChannelTrack(channel);
    if (SoundManager::GetInstance() == nullptr || track == nullptr) {
        return;
    }
    // A faded pause is skipped while a fade-out to stop is running, so the stop wins, and an
    // unfaded pause of such a track stops it outright. A resume acts only on a Paused track and
    // goes through the fresh-start helper, either from silence or at full volume.
    const int status = track->GetStatus();
    if (pause && status == Sound::Playing) {
        if (fade) {
            if (track->GetFadeMode() != MusicTrack::FadeOutStop) {
                track->StartFade(MusicTrack::FadeOutPause, speed);
            }
        } else if (track->GetFadeMode() == MusicTrack::FadeOutStop) {
            track->Stop();
        } else {
            track->Pause();
        }
    } else if (!pause && status == Sound::Paused) {
        PlayFromSilenceOrFull(track, fade, speed);
    }
}

void AudioManager::StopAllMusic(bool fade, float speed) {
    Notify(MusicRequest(AudioRequest::Kind::StopAllMusic, 0, fade, speed));
    // StopChannel is called directly, so the listener gets this single request with channel 0 and
    // no StopMusic for each channel.
    for (const auto& [channel, track] : channels) {
        StopChannel(channel, fade, speed);
    }
}

void AudioManager::PauseAllMusic(bool pause, bool fade, float speed) {
    AudioRequest request = MusicRequest(AudioRequest::Kind::PauseAllMusic, 0, fade, speed);
    request.pause = pause;
    Notify(request);
    for (const auto& [channel, track] : channels) {
        PauseChannel(channel, pause, fade, speed);
    }
}

void AudioManager::Notify(const AudioRequest& request) const {
    if (listener != nullptr) {
        listener->OnRequest(request);
    }
}

int AudioManager::GetChannelStatus(int channel) const {
    const MusicTrack* track = GetChannelTrack(channel);
    if (SoundManager::GetInstance() == nullptr || track == nullptr) {
        return Sound::Stopped;
    }
    const int status = track->GetStatus();
    // Any status other than playing or paused is reported as stopped.
    return status == Sound::Playing || status == Sound::Paused ? status : Sound::Stopped;
}

MusicTrack* AudioManager::GetChannelTrack(int channel) const {
    const auto place = channels.find(channel);
    return place != channels.end() ? place->second : nullptr;
}

MusicTrack* AudioManager::FindTrack(int trackId) const {
    for (const auto& track : tracks) {
        if (track->GetTrackId() == trackId) {
            return track.get();
        }
    }
    return nullptr;
}

bool AudioManager::IsMusicSound(const Sound* sound) const {
    return std::any_of(tracks.begin(), tracks.end(),
                       [sound](const auto& track) { return track->GetSound() == sound; });
}

void AudioManager::SetSoundVolume(float volume) {
    SoundManager* sounds = SoundManager::GetInstance();
    if (sounds == nullptr) {
        return;
    }
    soundVolume = Clamped(volume);
    // Walks every sound the SoundManager holds, not only this manager's instances, and skips those
    // that belong to a track. A request of 1.3 stores and applies 1.0.
    for (int i = 0; i < sounds->GetSoundCount(); ++i) {
        Sound* sound = sounds->GetSound(i);
        if (!IsMusicSound(sound)) {
            sound->SetVolume(soundVolume);
        }
    }
}

void AudioManager::SetMusicVolume(float volume) {
    if (SoundManager::GetInstance() == nullptr) {
        return;
    }
    musicVolume = Clamped(volume);
    for (const auto& track : tracks) {
        track->SetMasterVolume(musicVolume);
    }
}

void AudioManager::ApplySoundVolume() {
    // Brings sounds created since the last set, by this class or by other code, to the stored
    // volume.
    SetSoundVolume(soundVolume);
}

float AudioManager::GetDefaultSoundVolume() const {
    const Config* config = Config::GetInstance();
    // The default is parsed from the registered string; without a config it is 1, whatever the
    // constructor was given.
    return config != nullptr ? StringToFloat(config->GetDefaultValue(kSoundVariable)) : 1.0f;
}

float AudioManager::GetDefaultMusicVolume() const {
    const Config* config = Config::GetInstance();
    return config != nullptr ? StringToFloat(config->GetDefaultValue(kMusicVariable)) : 1.0f;
}

void AudioManager::Update() {
    if (SoundManager::GetInstance() == nullptr) {
        return;
    }
    for (const auto& track : tracks) {
        track->Update();
    }
    // The setters overwrite the members, so the kept values are put back afterwards; the jitter
    // never builds up and the getters return the volumes without it. With soundVolume 0.5 and
    // RandomSigned() returning 0.4, 0.5002 is applied and 0.5 stays stored.
    const float keptSound = soundVolume;
    const float keptMusic = musicVolume;
    SetSoundVolume(Clamped(keptSound + RandomSigned() * kJitter));
    SetMusicVolume(Clamped(keptMusic + RandomSigned() * kJitter));
    soundVolume = keptSound;
    musicVolume = keptMusic;
}

}  // namespace GameFramework
