/*
 * Exercises the audio manager on a real sound stack whose clock is the test clock, which SetUp
 * moves one second on before any test runs. Effect plays are queued and reach their voices at
 * EndFrame; a repeat of the same effect within about 0.02 s is dropped, and busy instances are
 * reused oldest first. Music tracks sit on numbered channels and fade by the time that Frame feeds
 * through Update. Volumes are clamped and kept in console variables, and an AudioRecorder attached
 * as listener sees each request and each play outcome, with or without a device.
 */
#include <gtest/gtest.h>

#include "AudioRecorder.h"
#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/TimerManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundTestSupport.h"
#include "framework/AudioManager.h"
#include "framework/MusicTrack.h"
#include "platform/Clock.h"

namespace GameFramework {
namespace {

using namespace QuenzaEngine;
using namespace QuenzaEngine::SoundTesting;

// The audio manager over the real sound stack on a loopback device, with the
// main clock and the frame time driven by the test clock.
class AudioManagerTest : public SoundServicesTest {
protected:
    // The base set-up runs first so the sound services exist; the timer service must be in place
    // before the first Advance, which updates it.
    void SetUp() override {
        SoundServicesTest::SetUp();
        Platform::TestClock::Enable();
        timers.Emplace();
        StartSound();
        // Plays right at the clock's start would fall within the repeat guard
        // of the instances' initial start time.
        Advance(1.0);
    }
    // Reverse of SetUp: the manager is destroyed before the base tear-down, so the sounds it made
    // are released while the sound services still exist; the timers and the test clock go last.
    void TearDown() override {
        audio.reset();
        SoundServicesTest::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    // Moves the test clock, then updates the timers, so anything timed through the timer service
    // sees the new time.
    void Advance(double seconds) {
        Platform::TestClock::Advance(seconds);
        timers->Update();
    }
    // One game frame: the clock moves on, the audio manager and the sound stack update.
    void Frame(double seconds) {
        Advance(seconds);
        audio->Update();
        EndFrame();
    }
    // A stereo 16-bit WAV at Rate in which every sample holds value; two samples per frame, so the
    // default 2000 frames write 4000 samples.
    std::string Level(const std::string& name, int value, int frames = 2000) {
        return files.Write(name,
                           PcmWav(2, 16, Rate, Samples16(std::vector<int>(2 * frames, value))));
    }
    // The sound of each instance with the id, in the manager's instance order, so index 0 is the
    // id's first instance.
    std::vector<Sound*> Voices(int id) const {
        std::vector<Sound*> voices;
        for (const auto& instance : audio->GetInstances()) {
            if (instance->soundId == id) {
                voices.push_back(instance->sound);
            }
        }
        return voices;
    }

    TestSupport::ScopedService<TimerManager> timers;
    std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioManagerTest, RepeatsWithinTwoHundredthsOfASecondAreIgnored) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    // Arguments: id, file, loop, instance count, preload, as the listener test reads them back.
    // Two instances, so a second accepted play lands on voices[1].
    audio->AddSound(1, Level("a.wav", 1000, 20000), false, 2, true);
    const std::vector<Sound*> voices = Voices(1);
    audio->PlaySound(1);
    // PlaySound only queues: the voice stays Stopped until EndFrame hands the play to the sound
    // stack.
    EXPECT_EQ(voices[0]->GetState(), Sound::Stopped) << "queued";
    EndFrame();
    EXPECT_EQ(audio->GetSoundStatus(1), Sound::Playing);
    // 0.015 s after the first play, inside the guard, so this play is dropped and the second voice
    // stays Stopped.
    Advance(0.015);
    audio->PlaySound(1);
    EndFrame();
    EXPECT_EQ(voices[1]->GetState(), Sound::Stopped);
    // Now 0.021 s after the first play, past the 0.02 s guard, so the second voice starts.
    Advance(0.006);
    audio->PlaySound(1);
    EndFrame();
    EXPECT_EQ(voices[1]->GetState(), Sound::Playing);
}

TEST_F(AudioManagerTest, InstancesPlayInTurnAndTheOldestIsCutOff) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddSound(7, Level("a.wav", 1000, 40000), false, 3, true);
    // An instance count of 0 adds no instance; the size check below shows all three listed
    // instances belong to sound 7.
    audio->AddSound(8, Level("b.wav", 2000), false, 0, true);
    const auto& instances = audio->GetInstances();
    ASSERT_EQ(instances.size(), 3u);
    std::vector<float> starts;
    // The clock stands at 1.0 after SetUp and moves 0.1 between plays, so plays start at 1.0, 1.1,
    // 1.2 and 1.3; starts keeps the stamps read right after the last play.
    for (int play = 0; play < 4; ++play) {
        audio->PlaySound(7);
        EndFrame();
        starts.clear();
        for (const auto& instance : instances) {
            starts.push_back(instance->lastStart);
        }
        Advance(0.1);
    }
    // With all three instances busy, the fourth play took the one started earliest, at 1.0, and
    // restamped it.
    EXPECT_NEAR(starts[0], 1.3f, 1e-3f) << "the fourth play restarted the first";
    EXPECT_NEAR(starts[1], 1.1f, 1e-3f);
    EXPECT_NEAR(starts[2], 1.2f, 1e-3f);
    for (Sound* voice : Voices(7)) {
        EXPECT_EQ(voice->GetState(), Sound::Playing);
    }
    audio->StopSound(7);
    EndFrame();
    EXPECT_EQ(audio->GetSoundStatus(7), Sound::Stopped);
    // An id with no instances reports Stopped rather than failing.
    EXPECT_EQ(audio->GetSoundStatus(99), Sound::Stopped);
}

TEST_F(AudioManagerTest, ALoopingEffectPlayingIsNotRestartedButRestamped) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddSound(3, files.Write("ramp.wav", PcmWav(2, 16, Rate, StreamData(Rate))), true, 1,
                    true);
    audio->PlaySound(3);
    EndFrame();
    // Renders three frames of audio, so playback stands FrameFrames * 3 into the one-second
    // stream.
    Render(FrameFrames * 3);
    Advance(0.1);
    audio->PlaySound(3);
    EndFrame();
    EXPECT_NEAR(audio->GetInstances()[0]->lastStart, 1.1f, 1e-3f);
    const std::vector<StereoFrame> heard = Render(FrameFrames);
    // The first sample heard now is compared with the stream's value two frames in; a restart
    // would have begun again at the stream's start.
    EXPECT_GT(heard[0].left, StreamFrame(FrameFrames * 2).left) << "played on, not from the start";
}

TEST_F(AudioManagerTest, SwitchingTracksFadesTheOldOneOutAtOnePerSecond) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddMusic(1, Level("one.wav", 1000, Rate * 4), true);
    audio->AddMusic(2, Level("two.wav", 2000, Rate * 4), true);
    audio->PlayMusic(0, 1, false, 0.0f);
    MusicTrack* one = audio->FindTrack(1);
    MusicTrack* two = audio->FindTrack(2);
    EXPECT_EQ(audio->GetChannelStatus(0), Sound::Playing);
    audio->PlayMusic(0, 2, true, 0.5f);
    EXPECT_EQ(audio->GetChannelTrack(0), two);
    EXPECT_EQ(one->GetFadeMode(), MusicTrack::FadeOutStop);
    // The old track fades at 1.0 per second, not at the 0.5 asked for the new one.
    EXPECT_FLOAT_EQ(one->GetFadeSpeed(), 1.0f);
    EXPECT_EQ(two->GetFadeMode(), MusicTrack::FadeIn);
    for (int i = 0; i < 5; ++i) {
        Frame(0.1);
    }
    // After 5 frames of 0.1 s: the old track 1.0 - 0.5 * 1.0 = 0.5, the new one 0 + 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(one->GetVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(two->GetVolume(), 0.25f, 1e-3f);
    EXPECT_EQ(one->GetStatus(), Sound::Playing);
    for (int i = 0; i < 6; ++i) {
        Frame(0.1);
    }
    // 1.1 s have passed in total, more than the 1.0 s a fade at 1.0 per second needs, so the old
    // track has reached 0, stopped and left its fade.
    EXPECT_EQ(one->GetStatus(), Sound::Stopped);
    EXPECT_FLOAT_EQ(one->GetVolume(), 0.0f);
    EXPECT_EQ(one->GetFadeMode(), MusicTrack::FadeNone);

    // The playing track asked again: nothing changes, not even its volume.
    const float volume = two->GetVolume();
    audio->PlayMusic(0, 2, false, 0.0f);
    EXPECT_FLOAT_EQ(two->GetVolume(), volume);
    EXPECT_EQ(two->GetFadeMode(), MusicTrack::FadeIn);

    // A paused track of the same id resumes, fading in from 0.
    audio->PauseMusic(0, true, false, 0.0f);
    EXPECT_EQ(audio->GetChannelStatus(0), Sound::Paused);
    audio->PlayMusic(0, 2, true, 2.0f);
    EXPECT_EQ(audio->GetChannelStatus(0), Sound::Playing);
    // Read before any frame runs, so the fade at 2.0 per second has not yet moved the volume.
    EXPECT_FLOAT_EQ(two->GetVolume(), 0.0f);

    // Without a fade the channel is Stopped at once, with no frame run.
    audio->StopAllMusic(false, 0.0f);
    EXPECT_EQ(audio->GetChannelStatus(0), Sound::Stopped);
}

// Every track change stops all music first: a track asked for again while
// it fades out turns back from where it is and plays on.
TEST_F(AudioManagerTest, ATrackAskedForWhileFadingOutTurnsBack) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddMusic(1, Level("one.wav", 1000, Rate * 4), true);
    audio->PlayMusic(1, 1, false, 0.0f);
    MusicTrack* one = audio->FindTrack(1);
    audio->StopAllMusic(true, 1.0f);
    for (int i = 0; i < 3; ++i) {
        Frame(0.1);
    }
    // Three frames of 0.1 s at 1.0 per second: 1.0 - 0.3 = 0.7.
    EXPECT_NEAR(one->GetVolume(), 0.7f, 1e-3f);
    audio->PlayMusic(1, 1, true, 0.5f);
    EXPECT_EQ(one->GetFadeMode(), MusicTrack::FadeIn);
    EXPECT_NEAR(one->GetVolume(), 0.7f, 1e-3f) << "no jump to silence";
    // Twelve frames at 0.5 per second would add 0.6 to 0.7; the check below shows the volume ends
    // at 1.0 and not above.
    for (int i = 0; i < 12; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(audio->GetChannelStatus(1), Sound::Playing);
    EXPECT_FLOAT_EQ(one->GetVolume(), 1.0f);

    // Without a fade it is back at full volume at once.
    audio->PauseMusic(1, true, true, 1.0f);
    Frame(0.1);
    audio->PlayMusic(1, 1, false, 0.0f);
    EXPECT_EQ(one->GetFadeMode(), MusicTrack::FadeNone);
    EXPECT_FLOAT_EQ(one->GetVolume(), 1.0f);
    // These 1.2 s exceed the 1.0 s a pause fade at 1.0 per second would need from full volume, so
    // Playing shows the pause was dropped.
    for (int i = 0; i < 12; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(audio->GetChannelStatus(1), Sound::Playing);
}

TEST_F(AudioManagerTest, PausingWithAFadeAndResuming) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddMusic(1, Level("one.wav", 1000, Rate * 4), true);
    audio->PlayMusic(2, 1, false, 0.0f);
    MusicTrack* track = audio->GetChannelTrack(2);
    // A fade speed of 5.0 per second needs 0.2 s from full volume; the three frames below run 0.3
    // s.
    audio->PauseAllMusic(true, true, 5.0f);
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeOutPause);
    for (int i = 0; i < 3; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(audio->GetChannelStatus(2), Sound::Paused);
    audio->PauseAllMusic(false, false, 0.0f);
    EXPECT_EQ(audio->GetChannelStatus(2), Sound::Playing);
    EXPECT_FLOAT_EQ(track->GetVolume(), 1.0f);
    // A faded stop at 10.0 per second is pending when the pause requests follow.
    audio->StopMusic(2, true, 10.0f);
    audio->PauseMusic(2, true, true, 1.0f);
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeOutStop) << "a fade to a stop is kept";
    // A pause without a fade ends the pending stop at once, so the channel is Stopped rather than
    // Paused.
    audio->PauseMusic(2, true, false, 0.0f);
    EXPECT_EQ(audio->GetChannelStatus(2), Sound::Stopped) << "stops at once";
}

TEST_F(AudioManagerTest, AnUnknownTrackChangesNothing) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddMusic(1, Level("one.wav", 1000, Rate * 4), true);
    audio->PlayMusic(0, 1, false, 0.0f);
    // Starts a fresh log, so the message checked below can only come from the two requests that
    // follow.
    TestSupport::FreshLog();
    audio->PlayMusic(0, 42, true, 1.0f);
    audio->PlayMusic(5, 42, true, 1.0f);
    EXPECT_EQ(audio->GetChannelTrack(0), audio->FindTrack(1));
    EXPECT_EQ(audio->FindTrack(1)->GetFadeMode(), MusicTrack::FadeNone);
    EXPECT_EQ(audio->GetChannelTrack(5), nullptr);
    EXPECT_EQ(audio->GetChannelStatus(5), Sound::Stopped);
    EXPECT_NE(TestSupport::LogText().find("there is no music track 42"), std::string::npos);
    audio->StopAllMusic(true, 1.0f);
    Frame(0.1);
}

TEST_F(AudioManagerTest, VolumesAreClampedAndReachEffectsAndMusicSeparately) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddSound(1, Level("a.wav", 1000), false, 1, true);
    audio->AddMusic(1, Level("m.wav", 1000), true);
    // Made through the sound manager directly, not the audio manager, yet the sound volume reaches
    // it below.
    Sound* other = manager->CreateSound(Level("gui.wav", 1000), true);
    Sound* effect = audio->GetInstances()[0]->sound;
    MusicTrack* track = audio->FindTrack(1);
    // Values outside 0 to 1 are clamped: 1.5 reads back as 1.0 and -0.2 as 0.0.
    audio->SetSoundVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 1.0f);
    audio->SetSoundVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.0f);
    audio->SetSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(effect->GetVolume(), 0.6f);
    EXPECT_FLOAT_EQ(other->GetVolume(), 0.6f) << "every sound that is not music";
    EXPECT_FLOAT_EQ(track->GetSound()->GetVolume(), 1.0f);
    audio->SetMusicVolume(0.32f);
    EXPECT_FLOAT_EQ(track->GetMasterVolume(), 0.32f);
    EXPECT_FLOAT_EQ(track->GetSound()->GetVolume(), 0.32f);
    EXPECT_FLOAT_EQ(effect->GetVolume(), 0.6f);
    // A fixed seed makes the twenty frames run the same way on every run.
    SetRandomSeed(3);
    for (int i = 0; i < 20; ++i) {
        Frame(0.05);
        EXPECT_NEAR(track->GetSound()->GetVolume(), 0.32f, 0.0005f + 1e-6f);
        EXPECT_NEAR(effect->GetVolume(), 0.6f, 0.0005f + 1e-6f);
        EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.32f);
        EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.6f);
    }
}

TEST_F(AudioManagerTest, VolumesLiveInSavedConsoleVariables) {
    TestSupport::TempFolder temp;
    TestSupport::ScopedService<Config> config(temp.Path(), "Cafe", false, "", false, false);
    // The first argument is the music default and the second the sound default, as the checks
    // below read them.
    audio = std::make_unique<AudioManager>(0.7f, 0.4f);
    EXPECT_EQ(config->GetDefaultValue("g_music_volume"), "0.700000");
    EXPECT_FLOAT_EQ(audio->GetDefaultSoundVolume(), 0.4f);
    audio->SetMusicVolume(0.5f);
    EXPECT_EQ(config->GetValueText("g_music_volume"), "0.500000");
    // A console command sets the variable, and the manager reads its sound volume from it.
    config->Execute("g_sound_volume 0.25");
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.25f);
    // Destroyed here while the Config service still exists; TearDown would only run after config
    // is gone.
    audio.reset();
}

TEST_F(AudioManagerTest, WithoutASoundDeviceNothingPlaysAndNothingIsStored) {
    // Drops the fixture's sound manager and sound system, so the manager below has no device.
    manager.Reset();
    system.Reset();
    // With DirectSoundCreate failing, no new sound system can be made, so the audio manager is
    // built with no sound stack.
    Platform::DirectSoundTest::FailCall("DirectSoundCreate", -1);
    EXPECT_THROW(SoundSystem_DS7(false), Error);
    audio = std::make_unique<AudioManager>(0.7f, 0.4f);
    audio->AddSound(1, "audio\\a.wav", false, 2, true);
    audio->AddMusic(1, "audio\\m.wav", true);
    audio->PlaySound(1);
    audio->PlayMusic(0, 1, true, 1.0f);
    audio->SetSoundVolume(0.1f);
    audio->SetMusicVolume(0.9f);
    audio->Update();
    EXPECT_TRUE(audio->GetInstances().empty());
    EXPECT_EQ(audio->FindTrack(1), nullptr);
    EXPECT_EQ(audio->GetSoundStatus(1), 2);
    EXPECT_EQ(audio->GetChannelStatus(0), 2);
    // The setters above had no effect: both volumes read back the constructor's defaults.
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.7f);
}

// Every request reaches the listener with its arguments, in order, even with
// no sound device to act on it.
TEST_F(AudioManagerTest, AListenerHearsEveryRequestWithoutASoundDevice) {
    manager.Reset();
    system.Reset();
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    // Registers itself in its constructor and unregisters in its destructor, which runs at the end
    // of the test body, before TearDown destroys the manager.
    Testing::AudioRecorder recorder(*audio);
    audio->AddSound(4, "audio\\game\\bell.wav", true, 3, false);
    audio->AddMusic(2, "audio\\music\\day.ogg", true);
    audio->PlaySound(21);
    audio->PlaySound(15);
    audio->PlaySound(21);
    audio->StopSound(15);
    audio->StopAllMusic(true, 1.0f);
    audio->PlayMusic(2, 2, true, 0.5f);
    audio->StopMusic(2, false, 0.0f);
    audio->PauseMusic(2, true, true, 2.0f);
    audio->PauseAllMusic(false, true, 0.5f);

    EXPECT_EQ(recorder.PlayedSounds(), (std::vector<int>{21, 15, 21}));
    using Kind = AudioRequest::Kind;
    // Entry order: 0 and 1 the adds, 2 to 4 the plays, 5 the stop, 6 the stop of all music, 7 to
    // 10 the music calls.
    const std::vector<Kind> kinds{Kind::AddSound,     Kind::AddMusic,     Kind::PlaySound,
                                  Kind::PlaySound,    Kind::PlaySound,    Kind::StopSound,
                                  Kind::StopAllMusic, Kind::PlayMusic,    Kind::StopMusic,
                                  Kind::PauseMusic,   Kind::PauseAllMusic};
    ASSERT_EQ(recorder.entries.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(recorder.entries[i].request.kind, kinds[i]) << i;
        EXPECT_FALSE(recorder.entries[i].outcome) << "no device: nothing came of it";
    }
    const AudioRequest& sound = recorder.entries[0].request;
    EXPECT_EQ(sound.id, 4);
    EXPECT_EQ(sound.fileName, "audio\\game\\bell.wav");
    EXPECT_TRUE(sound.loop);
    EXPECT_EQ(sound.instanceCount, 3);
    EXPECT_FALSE(sound.preload);
    EXPECT_EQ(recorder.entries[1].request.fileName, "audio\\music\\day.ogg");
    EXPECT_EQ(recorder.entries[5].request.id, 15);
    const AudioRequest& stopAll = recorder.entries[6].request;
    EXPECT_TRUE(stopAll.fade);
    EXPECT_FLOAT_EQ(stopAll.speed, 1.0f);
    const AudioRequest& music = recorder.entries[7].request;
    EXPECT_EQ(music.channel, 2);
    EXPECT_EQ(music.id, 2);
    EXPECT_TRUE(music.fade);
    EXPECT_FLOAT_EQ(music.speed, 0.5f);
    EXPECT_FALSE(recorder.entries[8].request.fade);
    EXPECT_TRUE(recorder.entries[9].request.pause);
    EXPECT_FLOAT_EQ(recorder.entries[9].request.speed, 2.0f);
    EXPECT_FALSE(recorder.entries[10].request.pause);
    EXPECT_TRUE(recorder.entries[10].request.fade);
}

// With a device the listener also learns whether the repeat guard let a play through;
// the channels a stop of all music reaches are not reported as requests of their own.
TEST_F(AudioManagerTest, AListenerLearnsWhatBecameOfEachPlay) {
    audio = std::make_unique<AudioManager>(1.0f, 1.0f);
    audio->AddSound(1, Level("a.wav", 1000, 20000), false, 2, true);
    audio->AddMusic(1, Level("m.wav", 1000, 20000), true);
    audio->PlayMusic(0, 1, false, 0.0f);
    audio->PlayMusic(3, 1, false, 0.0f);
    // Attached after the two PlayMusic calls, so only the five calls below are recorded.
    Testing::AudioRecorder recorder(*audio);
    audio->PlaySound(1);
    // Plays at 1.0, 1.01 and 1.03: the second is 0.01 s after the first and guarded, the third
    // 0.03 s after it and played.
    Advance(0.01);
    audio->PlaySound(1);
    Advance(0.02);
    audio->PlaySound(1);
    // Id 9 has no instance to play on.
    audio->PlaySound(9);
    audio->StopAllMusic(false, 0.0f);
    // Channels 0 and 3 both held the track, yet the stop of all music makes a single entry.
    ASSERT_EQ(recorder.entries.size(), 5u);
    const std::optional<PlayOutcome> outcomes[] = {PlayOutcome::Played, PlayOutcome::RepeatGuarded,
                                                   PlayOutcome::Played, PlayOutcome::NoInstance};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.entries[i].outcome, outcomes[i]) << i;
    }
    EXPECT_EQ(recorder.entries[4].request.kind, AudioRequest::Kind::StopAllMusic);
    EXPECT_EQ(audio->GetChannelStatus(0), Sound::Stopped);
}

}  // namespace
}  // namespace GameFramework
