// Sounds played through the loopback device, checked sample by sample: what
// is heard, when, how loud and how fast.

#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundBuffer_DS7.h"

namespace QuenzaEngine {
namespace {

using namespace SoundTesting;
using TestSupport::FreshLog;
using TestSupport::LogText;

// Each 16-bit stereo frame takes 4 bytes, so the ring of StreamSize bytes holds StreamSize / 4
// frames.
constexpr std::uint32_t RingFrames = SoundBuffer::StreamSize / 4;  // 16-bit stereo frames
const StereoFrame Silence{0, 0};

// Whether heard[from, to) is expected(n) frame for frame; names the first frame that is not.
template <class Expected>
::testing::AssertionResult Heard(const std::vector<StereoFrame>& heard, std::size_t from,
                                 std::size_t to, Expected expected) {
    // A range past what was rendered fails with the rendered count instead of reading beyond the
    // vector.
    if (to > heard.size()) {
        return ::testing::AssertionFailure() << "only " << heard.size() << " frames heard";
    }
    for (std::size_t n = from; n < to; ++n) {
        const StereoFrame want = expected(n);
        // Stops at the first mismatch so the failure names one frame with its heard and expected
        // values.
        if (!(heard[n] == want)) {
            return ::testing::AssertionFailure()
                   << "frame " << n << " is " << heard[n] << ", expected " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

class SoundPlaybackTest : public SoundServicesTest {
protected:
    // The base setup must come first so sound starts with the services it prepares.
    void SetUp() override {
        SoundServicesTest::SetUp();
        StartSound();
    }

    // A 16-bit stereo file at the device's rate whose frame n is StreamFrame(n).
    std::string WriteRamp(const std::string& name, std::uint32_t frames) {
        // Frame n of the file is StreamFrame(n), so a heard frame shows which file position is
        // playing.
        return files.Write(name, PcmWav(2, 16, Rate, StreamData(frames)));
    }

    // A 16-bit file of one value in every sample.
    std::string WriteLevel(const std::string& name, int value, std::uint32_t frames,
                           std::uint16_t channels = 2) {
        // channels * frames samples, all the same value, so any frame reads that level.
        return files.Write(name, PcmWav(channels, 16, Rate,
                                        Samples16(std::vector<int>(frames * channels, value))));
    }
};

TEST_F(SoundPlaybackTest, StaticSoundStartsAtTheNextUpdateAndStopsWhenPlayedOut) {
    Sound* sound = manager->CreateSound(WriteRamp("ramp.wav", 1000), true);
    EXPECT_FALSE(sound->GetBuffer()->IsStreamed());
    manager->PlaySound(sound, false);
    // RenderLate plays audio without a frame update, so the queued play has not run and only
    // silence is heard.
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, [](auto) { return Silence; }));
    EXPECT_EQ(sound->GetState(), Sound::Stopped);

    EndFrame();
    EXPECT_EQ(sound->GetState(), Sound::Playing);
    // 1300 frames with no update: the 1000-frame ramp, then silence, yet the state stays Playing
    // until an update notices the end.
    const std::vector<StereoFrame> heard = RenderLate(1300);
    EXPECT_TRUE(Heard(heard, 0, 1000, StreamFrame));
    EXPECT_TRUE(Heard(heard, 1000, 1300, [](auto) { return Silence; }));
    EXPECT_EQ(sound->GetState(), Sound::Playing);
    EndFrame();
    EXPECT_EQ(sound->GetState(), Sound::Stopped);
}

TEST_F(SoundPlaybackTest, PlayRestartsAPlayingSoundAndResumesAPausedOne) {
    Sound* sound = manager->CreateSound(WriteRamp("ramp.wav", 1000), true);
    // Immediate plays act at once, with no frame needed.
    manager->PlaySound(sound, true);
    RenderLate(300);
    // 300 frames in, playing again restarts from frame 0 rather than continuing.
    manager->PlaySound(sound, true);
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, StreamFrame));

    manager->PauseSound(sound, true);
    EXPECT_EQ(sound->GetState(), Sound::Paused);
    // Render runs frame updates too, and the sound stays Paused through them.
    EXPECT_TRUE(Heard(Render(200), 0, 200, [](auto) { return Silence; }));
    EXPECT_EQ(sound->GetState(), Sound::Paused);
    manager->PlaySound(sound, true);
    // 100 frames were heard before the pause, so play resumes at frame 100.
    EXPECT_TRUE(Heard(RenderLate(50), 0, 50, [](std::size_t n) { return StreamFrame(100 + n); }));
}

TEST_F(SoundPlaybackTest, QueuedCommandsRunInOrderAtTheNextUpdate) {
    Sound* sound = manager->CreateSound(WriteRamp("ramp.wav", 1000), true);
    sound->SetLoop(true);
    manager->PlaySound(sound, false);
    manager->PauseSound(sound, false);
    // Play, pause and stop run in the order queued at the update, ending stopped even though the
    // sound loops.
    manager->StopSound(sound, false);
    EndFrame();
    EXPECT_EQ(sound->GetState(), Sound::Stopped);
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, [](auto) { return Silence; }));

    // A queued stop waits for the update; an immediate one acts at once.
    manager->PlaySound(sound, true);
    // The queued stop leaves the immediate play sounding until EndFrame runs it.
    manager->StopSound(sound, false);
    EXPECT_TRUE(Heard(RenderLate(50), 0, 50, StreamFrame));
    EndFrame();
    EXPECT_TRUE(Heard(RenderLate(50), 0, 50, [](auto) { return Silence; }));
    manager->PlaySound(sound, true);
    RenderLate(10);
    // After 10 frames an immediate stop silences the sound and sets Stopped with no update.
    manager->StopSound(sound, true);
    EXPECT_EQ(sound->GetState(), Sound::Stopped);
    EXPECT_TRUE(Heard(RenderLate(50), 0, 50, [](auto) { return Silence; }));
}

TEST_F(SoundPlaybackTest, LoopingOfAPlayingStaticSoundChangesWithoutARestart) {
    Sound* sound = manager->CreateSound(WriteRamp("ramp.wav", 1000), true);
    manager->PlaySound(sound, true);
    RenderLate(400);
    sound->SetLoop(true);
    std::vector<StereoFrame> heard = Render(2000);
    // Looping switched on at frame 400 wraps without a restart: 2000 frames are two laps, from 400
    // round to 400.
    EXPECT_TRUE(Heard(heard, 0, 2000, [](std::size_t n) { return StreamFrame((400 + n) % 1000); }));
    EXPECT_EQ(sound->GetState(), Sound::Playing);

    // Now at frame 400 of a lap: the rest of it plays, then the sound stops.
    sound->SetLoop(false);
    heard = Render(800);
    // From frame 400 the remaining 600 frames play, then silence, and the update inside Render
    // marks it Stopped.
    EXPECT_TRUE(Heard(heard, 0, 600, [](std::size_t n) { return StreamFrame(400 + n); }));
    EXPECT_TRUE(Heard(heard, 600, 800, [](auto) { return Silence; }));
    EXPECT_EQ(sound->GetState(), Sound::Stopped);
}

TEST_F(SoundPlaybackTest, VolumeFollowsTheDecibelCurve) {
    struct Case {
        float volume;
        int attenuation;
    };
    // For the first three cases the attenuation is 1000 * ln(volume), e.g. 1000 * ln 0.5 ≈ -693.
    for (Case c : {Case{1.0f, 0}, Case{0.5f, -693}, Case{0.1f, -2302}, Case{0.00005f, -10000}}) {
        SCOPED_TRACE(c.volume);
        Sound* sound = manager->CreateSound(WriteLevel("level.wav", 20000, 400), true);
        sound->SetVolume(c.volume);
        manager->PlaySound(sound, true);
        const std::vector<StereoFrame> heard = RenderLate(200);
        const double expected =
            c.attenuation <= -10000 ? 0.0 : 20000.0 * std::pow(10.0, c.attenuation / 2000.0);
        EXPECT_NEAR(heard[100].left, expected, 1.0);
        EXPECT_NEAR(heard[100].right, expected, 1.0);
        // Removing each sound keeps the next case's level from being mixed with it.
        manager->RemoveSound(sound);
    }
}

TEST_F(SoundPlaybackTest, TempoSetBeforeTheFirstPlayAppliesToTheNewBuffer) {
    // Preloaded sounds have a buffer at creation, others only at play; the tempo must reach both.
    for (bool preload : {true, false}) {
        SCOPED_TRACE(preload);
        Sound* sound = manager->CreateSound(WriteRamp("ramp.wav", 1000), preload);
        sound->SetTempo(2.0f);
        manager->PlaySound(sound, true);
        const std::vector<StereoFrame> heard = RenderLate(600);
        // At tempo 2, heard frame n is file frame 2n, so 1000 frames last about 500; frames 499 to
        // 509, around the end, are not checked.
        EXPECT_TRUE(Heard(heard, 0, 499, [](std::size_t n) { return StreamFrame(2 * n); }));
        EXPECT_TRUE(Heard(heard, 510, 600, [](auto) { return Silence; }));
        manager->RemoveSound(sound);
    }
}

TEST_F(SoundPlaybackTest, LoopingStreamRunsRoundItsFileInOrder) {
    // Longer than the ring and ending in the middle of a chunk.
    const std::uint32_t frames = RingFrames * 13 / 10 + 777;
    Sound* sound = manager->CreateSound(WriteRamp("long.wav", frames), false);
    ASSERT_TRUE(sound->GetBuffer()->IsStreamed());
    sound->SetLoop(true);
    manager->PlaySound(sound, false);
    EndFrame();
    // 2.3 laps of the file, checked to continue without gap or repeat across each loop point.
    const std::vector<StereoFrame> heard = Render(frames * 23 / 10);
    EXPECT_TRUE(
        Heard(heard, 0, heard.size(), [&](std::size_t n) { return StreamFrame(n % frames); }));
    EXPECT_EQ(sound->GetState(), Sound::Playing);
}

TEST_F(SoundPlaybackTest, StreamPlaysItsDataThenSilenceThenStops) {
    // 1.5 rings, so the stream must refill its ring at least once before the data ends.
    const std::uint32_t frames = RingFrames * 3 / 2;
    Sound* sound = manager->CreateSound(WriteRamp("long.wav", frames), false);
    manager->PlaySound(sound, false);
    EndFrame();
    std::vector<StereoFrame> heard = Render(frames);
    EXPECT_TRUE(Heard(heard, 0, frames, StreamFrame));
    EXPECT_EQ(sound->GetState(), Sound::Playing);
    // It stops once a chunk of silence has played after the data.
    heard = Render(SoundBuffer::ChunkSize / 4 + 2 * FrameFrames);
    EXPECT_TRUE(Heard(heard, 0, heard.size(), [](auto) { return Silence; }));
    EXPECT_EQ(sound->GetState(), Sound::Stopped);
}

TEST_F(SoundPlaybackTest, StreamPausesInPlaceAndRestartsFromTheBeginningAfterAStop) {
    const std::uint32_t frames = RingFrames * 6 / 5;
    Sound* sound = manager->CreateSound(WriteRamp("long.wav", frames), false);
    manager->PlaySound(sound, true);
    // 100000 frames in, then paused in place.
    Render(100000);
    manager->PauseSound(sound, true);
    EXPECT_TRUE(Heard(Render(30000), 0, 30000, [](auto) { return Silence; }));
    manager->PlaySound(sound, true);
    const std::vector<StereoFrame> resumed = Render(frames - 100000 + 5000);
    EXPECT_TRUE(
        Heard(resumed, 0, frames - 100000, [](std::size_t n) { return StreamFrame(100000 + n); }));
    EXPECT_TRUE(Heard(resumed, frames - 100000, resumed.size(), [](auto) { return Silence; }));

    manager->StopSound(sound, true);
    // After a stop the stream starts from frame 0; more than a full ring is checked so the refill
    // from the start is covered.
    manager->PlaySound(sound, true);
    const std::vector<StereoFrame> again = Render(RingFrames + 20000);
    EXPECT_TRUE(Heard(again, 0, again.size(), StreamFrame));
}

TEST_F(SoundPlaybackTest, LateFrameDoesNotBreakTheMusic) {
    const std::uint32_t frames = RingFrames * 13 / 10;
    Sound* sound = manager->CreateSound(WriteRamp("music.wav", frames), false);
    sound->SetLoop(true);
    manager->PlaySound(sound, true);
    std::vector<StereoFrame> heard = Render(20000);
    // Two seconds without a frame: a long loading step.
    const std::vector<StereoFrame> late = RenderLate(2 * Rate);
    heard.insert(heard.end(), late.begin(), late.end());
    const std::vector<StereoFrame> after = Render(frames * 3 / 2);
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_TRUE(
        Heard(heard, 0, heard.size(), [&](std::size_t n) { return StreamFrame(n % frames); }));
    EXPECT_EQ(sound->GetState(), Sound::Playing);
}

TEST_F(SoundPlaybackTest, TwoSoundsOfAStreamedFileHaveTheirOwnRings) {
    const std::uint32_t frames = RingFrames * 11 / 10;
    const std::string name = WriteRamp("long.wav", frames);
    Sound* first = manager->CreateSound(name, false);
    Sound* second = manager->CreateSound(name, false);
    // Each streamed sound gets its own buffer even for the same file.
    EXPECT_NE(first->GetBuffer(), second->GetBuffer());
    manager->PlaySound(first, true);
    const std::vector<StereoFrame> alone = Render(30000);
    EXPECT_TRUE(Heard(alone, 0, alone.size(), StreamFrame));
    manager->PlaySound(second, true);
    const std::vector<StereoFrame> both = Render(frames - 30000);
    // The second starts 30000 frames after the first, so each heard frame is the sum of both
    // positions.
    EXPECT_TRUE(Heard(both, 0, both.size(), [](std::size_t n) {
        const StereoFrame a = StreamFrame(30000 + n);
        const StereoFrame b = StreamFrame(n);
        return StereoFrame{a.left + b.left, a.right + b.right};
    }));
}

TEST_F(SoundPlaybackTest, DecodedSizeDecidesBetweenStaticAndStreamed) {
    const Bytes atLimit(SoundBuffer::StreamSize, 0x80);
    const Bytes overLimit(SoundBuffer::StreamSize + 1, 0x80);
    // Exactly StreamSize data bytes stay static; one byte more makes a stream.
    Sound* fits = manager->CreateSound(files.Write("fits.wav", PcmWav(1, 8, 22050, atLimit)), true);
    Sound* over =
        manager->CreateSound(files.Write("over.wav", PcmWav(1, 8, 22050, overLimit)), true);
    EXPECT_FALSE(fits->GetBuffer()->IsStreamed());
    EXPECT_TRUE(over->GetBuffer()->IsStreamed());
    // A stream is never preloaded.
    EXPECT_TRUE(fits->GetBuffer()->IsPreloaded());
    // The preload request was true for both; the streamed one ignores it.
    EXPECT_FALSE(over->GetBuffer()->IsPreloaded());
}

TEST_F(SoundPlaybackTest, SoundsOfOneStaticFileShareItsMemory) {
    const std::string name = WriteRamp("ramp.wav", 1000);
    Sound* first = manager->CreateSound(name, true);
    // From here buffer creation fails, so a second sound needing new memory would log an error.
    Platform::DirectSoundTest::FailCall("IDirectSound::CreateSoundBuffer", DSERR_OUTOFMEMORY);
    FreshLog();
    // The same file in other capitals: a duplicate, which needs no new memory.
    Sound* second = manager->CreateSound("AUDIO\\Ramp.WAV", true);
    EXPECT_EQ(LogText(), "");
    manager->PlaySound(first, true);
    RenderLate(500);
    manager->PlaySound(second, true);
    // The duplicate starts at 0 while the first is at 500, and their frames add.
    EXPECT_TRUE(Heard(RenderLate(400), 0, 400, [](std::size_t n) {
        const StereoFrame a = StreamFrame(500 + n);
        const StereoFrame b = StreamFrame(n);
        return StereoFrame{a.left + b.left, a.right + b.right};
    }));
}

TEST_F(SoundPlaybackTest, SoundsNotPreloadedMakeTheirMemoryAtPlayAndGiveItUpAtStop) {
    const std::string name = WriteRamp("lazy.wav", 1000);
    Platform::DirectSoundTest::FailCall("IDirectSound::CreateSoundBuffer", DSERR_OUTOFMEMORY);
    FreshLog();
    // Sounds that are not preloaded make no buffer at creation, so the forced failure logs nothing
    // yet.
    Sound* first = manager->CreateSound(name, false);
    Sound* second = manager->CreateSound(name, false);
    EXPECT_EQ(LogText(), "");
    for (Sound* sound : {first, second}) {
        // Each play tries to make its buffer and logs the overflow.
        manager->PlaySound(sound, true);
        EXPECT_EQ(LogText(), "\nError: Sound System: DirectSound buffers overflow!\n\n");
        FreshLog();
    }

    Platform::DirectSoundTest::Reset();
    Platform::DirectSoundTest::UseLoopbackDevice(Rate);
    manager->PlaySound(second, true);
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, StreamFrame));
    // The stop gives the buffer up, so the next play must make one again and hits the failure.
    manager->StopSound(second, true);
    Platform::DirectSoundTest::FailCall("IDirectSound::CreateSoundBuffer", DSERR_OUTOFMEMORY);
    manager->PlaySound(second, true);
    EXPECT_EQ(LogText(), "\nError: Sound System: DirectSound buffers overflow!\n\n");
    // The failed play leaves only silence.
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, [](auto) { return Silence; }));
}

TEST_F(SoundPlaybackTest, DuplicateOfASourceWithoutMemoryMakesItsOwn) {
    const std::string name = WriteRamp("ramp.wav", 1000);
    Platform::DirectSoundTest::FailCall("IDirectSound::CreateSoundBuffer", DSERR_OUTOFMEMORY);
    FreshLog();
    Sound* failed = manager->CreateSound(name, true);
    EXPECT_EQ(LogText(), "\nError: Sound System: DirectSound buffers overflow!\n\n");
    Platform::DirectSoundTest::Reset();
    Platform::DirectSoundTest::UseLoopbackDevice(Rate);

    FreshLog();
    // The source has no buffer, so the duplicate makes its own and logs nothing now that creation
    // works.
    Sound* second = manager->CreateSound(name, true);
    EXPECT_EQ(LogText(), "");
    EXPECT_TRUE(static_cast<SoundBuffer_DS7*>(second->GetBuffer())->HasDirectSoundBuffer());
    manager->PlaySound(second, true);
    EXPECT_TRUE(Heard(RenderLate(1000), 0, 1000, StreamFrame));
    EndFrame();
    EXPECT_EQ(second->GetState(), Sound::Stopped);
    // The failed source stays Stopped even though its duplicate played.
    EXPECT_EQ(failed->GetState(), Sound::Stopped);
}

TEST_F(SoundPlaybackTest, UnreadableFilesPlayAsSilence) {
    struct Case {
        std::string name;
        std::string logged;
    };
    const std::string garbage = files.Write("garbage.ogg", Pattern(3000));
    // Nine bytes in all, fewer than the 12-byte RIFF header the reader asks for.
    const std::string cut = files.Write("cut.wav", Bytes{'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W'});
    const Case cases[] = {
        {"", ""},
        {"audio\\missing.wav", "\nError: Failed to open \"" +
                                   files.Native("audio/missing.wav").string() + "\" file!\n\n"},
        {"audio\\tune.mid",
         "\nError: Failed to load \"audio/tune.mid\" sound file - unknown type!\n\n"},
        {garbage,
         "\nError: Failed to load \"data/audio/garbage.ogg\" sound file - incorrect "
         "format!\n\n"},
        {cut, "\nError: Failed to read 12 bytes from \"" + files.Native("audio/cut.wav").string() +
                  "\" file!\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshLog();
        // Each case still yields a sound, which plays as silence and stays Stopped; removing it
        // frees it before the next case.
        Sound* sound = manager->CreateSound(c.name, true);
        EXPECT_EQ(LogText(), c.logged);
        manager->PlaySound(sound, true);
        EXPECT_TRUE(Heard(Render(FrameFrames), 0, FrameFrames, [](auto) { return Silence; }));
        EXPECT_EQ(sound->GetState(), Sound::Stopped);
        manager->RemoveSound(sound);
    }
}

TEST_F(SoundPlaybackTest, StaticDataCutShortPlaysSilenceForTheRest) {
    const Bytes data = StreamData(100);
    const std::string name =
        files.Write("short.wav",
                    Riff({Chunk("fmt ", FormatBody(1, 2, Rate, 16)),
                          Chunk("data", data, true, static_cast<std::uint32_t>(data.size() * 3))}));
    FreshLog();
    Sound* sound = manager->CreateSound(name, true);
    EXPECT_EQ(LogText(), "\nError: \"audio/short.wav\" sound file - incorrect format!\n\n");
    manager->PlaySound(sound, true);
    const std::vector<StereoFrame> heard = RenderLate(400);
    // The 100 frames present play, and the declared rest is silence.
    EXPECT_TRUE(Heard(heard, 0, 100, StreamFrame));
    EXPECT_TRUE(Heard(heard, 100, 400, [](auto) { return Silence; }));
}

TEST_F(SoundPlaybackTest, EightBitDataCutShortPlaysSilenceForTheRest) {
    // Unsigned 8-bit samples: 0x80 is silence, 0xA0 a quarter of the full level.
    const Bytes data(2 * 100, 0xA0);
    const std::string name =
        files.Write("short8.wav",
                    Riff({Chunk("fmt ", FormatBody(1, 2, Rate, 8)),
                          Chunk("data", data, true, static_cast<std::uint32_t>(data.size() * 3))}));
    Sound* sound = manager->CreateSound(name, true);
    manager->PlaySound(sound, true);
    const std::vector<StereoFrame> heard = RenderLate(400);
    // (0xA0 - 0x80) * 256 = 32 * 256 = 8192 on the 16-bit scale.
    EXPECT_TRUE(Heard(heard, 0, 100, [](auto) { return StereoFrame{8192, 8192}; }));
    EXPECT_TRUE(Heard(heard, 100, 400, [](auto) { return Silence; }));
}

TEST_F(SoundPlaybackTest, LostBuffersStopStaticSoundsAndRestartStreams) {
    Sound* effect = manager->CreateSound(WriteRamp("ramp.wav", 1000), true);
    effect->SetLoop(true);
    const std::uint32_t frames = RingFrames * 11 / 10;
    Sound* music = manager->CreateSound(WriteRamp("long.wav", frames), false);
    music->SetLoop(true);
    manager->PlaySound(effect, true);
    manager->PlaySound(music, true);
    Render(50000);
    // Every device buffer is lost; the update in EndFrame must notice it.
    Platform::DirectSoundTest::LoseBuffers();
    EndFrame();
    // The static effect stops while the stream keeps playing.
    EXPECT_EQ(effect->GetState(), Sound::Stopped);
    EXPECT_EQ(music->GetState(), Sound::Playing);
    const std::vector<StereoFrame> heard = Render(frames + 1000);
    // The stream restarts from frame 0 and loops on in order.
    EXPECT_TRUE(
        Heard(heard, 0, heard.size(), [&](std::size_t n) { return StreamFrame(n % frames); }));

    // A restored preloaded sound plays again.
    manager->PlaySound(effect, true);
    EXPECT_TRUE(Heard(RenderLate(100), 0, 100, [&](std::size_t n) {
        const StereoFrame a = StreamFrame(n);
        // The effect restarts at 0 while the music is frames + 1000 frames on, wrapped by the file
        // length.
        const StereoFrame b = StreamFrame((frames + 1000 + n) % frames);
        return StereoFrame{a.left + b.left, a.right + b.right};
    }));
}

TEST_F(SoundPlaybackTest, LoopingOggStreamHasNoGapAtItsLoopPoint) {
    // 1.2 rings of decoded data: a streamed file.
    const int frames = static_cast<int>(RingFrames * 6 / 5);
    const std::string name =
        files.Write("music.ogg", EncodeOgg(2, Rate, Tone(frames, 2, Rate, 441.0, 0.5)));
    Sound* sound = manager->CreateSound(name, false);
    ASSERT_TRUE(sound->GetBuffer()->IsStreamed());
    sound->SetLoop(true);
    manager->PlaySound(sound, true);
    const std::vector<StereoFrame> heard = Render(frames * 2 + 10000);
    // Every tenth of a second holds the whole tone, across the loop point too.
    const std::size_t window = Rate / 10;
    for (std::size_t start = 0; start + window <= heard.size(); start += window) {
        double sum = 0.0;
        for (std::size_t n = start; n < start + window; ++n) {
            sum += (heard[n].left / 32768.0) * (heard[n].left / 32768.0);
        }
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2) ≈ 0.3536.
        ASSERT_NEAR(std::sqrt(sum / window), 0.3536, 0.02) << "at frame " << start;
    }
    EXPECT_EQ(sound->GetState(), Sound::Playing);
}

TEST_F(SoundPlaybackTest, CloneKeepsTheSettingsOfItsSource) {
    const std::uint32_t frames = RingFrames * 11 / 10;
    Sound* source = manager->CreateSound(WriteRamp("long.wav", frames), false);
    source->SetLoop(true);
    source->SetTempo(1.0f);
    source->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    // The clone is made by the system, not the manager, and is owned here.
    std::unique_ptr<Sound> clone(system->CloneSound(*source));
    EXPECT_TRUE(clone->GetLoop());
    EXPECT_EQ(clone->GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(clone->GetState(), Sound::Stopped);
    // A streamed file gets a ring of its own, which loops as its source would.
    EXPECT_NE(clone->GetBuffer(), source->GetBuffer());
    // Played directly on the clone, which loops its own ring like its source.
    clone->Play();
    const std::vector<StereoFrame> heard = Render(frames + 3000);
    EXPECT_TRUE(
        Heard(heard, 0, heard.size(), [&](std::size_t n) { return StreamFrame(n % frames); }));
    clone->Stop();
}

class SpatialSoundTest : public SoundServicesTest {};

TEST_F(SpatialSoundTest, PositionSetBeforeTheFirstPlayAppliesToTheNewBuffer) {
    // StartSound(true) asks for 3D, which the assertion confirms before positions mean anything.
    StartSound(true);
    ASSERT_TRUE(system->Is3DEnabled());
    const std::string name =
        files.Write("beep.wav", PcmWav(1, 16, Rate, Samples16(std::vector<int>(20000, 16000))));
    Sound* left = manager->CreateSound(name, false);
    Sound* right = manager->CreateSound(name, false);
    // Positions are set before the first play, when these unpreloaded sounds have no buffer yet.
    left->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    right->SetPosition(Vector3(-1.0f, 0.0f, 0.0f));
    for (Sound* sound : {left, right}) {
        manager->PlaySound(sound, false);
        // Played at the update, placed at the refresh of the frame after.
        Render(2 * FrameFrames);
        const StereoFrame heard = Render(FrameFrames)[100];
        const int leftLevel = std::abs(heard.left);
        const int rightLevel = std::abs(heard.right);
        if (sound == left) {
            // The sound at +x must be over twice as loud on the left as on the right.
            EXPECT_GT(leftLevel, 2 * rightLevel) << heard;
        } else {
            EXPECT_GT(rightLevel, 2 * leftLevel) << heard;
        }
        // An immediate stop keeps the first sound out of the second one's check.
        manager->StopSound(sound, true);
    }
}

}  // namespace
}  // namespace QuenzaEngine
