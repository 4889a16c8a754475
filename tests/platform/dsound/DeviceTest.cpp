/*
 * Tests the DirectSound layer in two fixtures. DeviceCreationTest opens the real default device,
 * which is OpenAL's null driver unless the environment names another, and checks creation
 * failures, playback and pausing by watching the play cursor move in real time. DeviceTest, built
 * on LoopbackSoundTest, uses its device_ and renders the mix on demand through RenderLeft and
 * RenderSamples, so sample values can be checked exactly. Those tests cover the primary buffer,
 * refused descriptions, duplicates, reference lifetimes, 3D panning, pausing and lost buffers.
 * Failures injected with FailCall and LoseBuffers are cleared by Reset.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "LoopbackSoundFixture.h"
#include "tests/ScopedSettings.h"

namespace {

using namespace DirectSoundTesting;
using Platform::DirectSoundTest::RenderSamples;

// The default device is OpenAL's null driver unless the environment names another
// (set before the first OpenAL call, which reads it).
[[maybe_unused]] const bool nullDriverChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// The size field is 36; the "size field" case shows that 20 is refused. The buffer holds zero
// bytes and no format, because a primary buffer with 64 bytes is refused in the "primary with
// bytes" case.
DSBUFFERDESC PrimaryDescription(DWORD flags) {
    return {36, DSBCAPS_PRIMARYBUFFER | flags, 0, 0, nullptr, DS3DALG_DEFAULT};
}

class DeviceCreationTest : public ::testing::Test {
protected:
    // Clears injected failures so that a FailCall in one test cannot fail the calls of the next.
    void TearDown() override { Platform::DirectSoundTest::Reset(); }
};

TEST_F(DeviceCreationTest, FailuresComeBackAsResults) {
    // Starts as a non-null pointer so the check below shows that the failed call writes null back.
    IDirectSound* device = reinterpret_cast<IDirectSound*>(1);
    Platform::DirectSoundTest::FailCall("DirectSoundCreate", DSERR_NODRIVER);
    EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    // Removes the injected failure so the calls below reach the layer's own argument checks.
    Platform::DirectSoundTest::Reset();

    constexpr GUID otherDevice{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // A GUID other than the default opens no device.
    EXPECT_EQ(DirectSoundCreate(&otherDevice, &device, nullptr), DSERR_NODRIVER);
    // Any non-null outer object is refused, because aggregation is not supported.
    EXPECT_EQ(DirectSoundCreate(nullptr, &device, reinterpret_cast<IUnknown*>(device + 1)),
              DSERR_NOAGGREGATION);
    EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
    // No device is open after all these failures, so rendering has nothing to mix and throws.
    EXPECT_THROW(RenderSamples(10), std::logic_error);
}

// A device opened by `guid` and a short buffer looping on it.
struct PlayingLoop {
    Owned<IDirectSound> device;
    Owned<IDirectSoundBuffer> buffer;
};

// Stores each object in `loop` as soon as it exists, so it is released even when a later ASSERT
// returns early. Callers wrap this in ASSERT_NO_FATAL_FAILURE because of those ASSERTs.
void PlayALoop(const GUID* guid, PlayingLoop& loop) {
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(guid, &device, nullptr), DS_OK);
    loop.device.reset(device);
    WAVEFORMATEX format = PcmFormat(1, 8);
    DSBUFFERDESC description{36, DSBCAPS_STATIC | Controls, Rate, 0, &format, DS3DALG_DEFAULT};
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    loop.buffer.reset(buffer);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
}

TEST_F(DeviceCreationTest, TheDefaultDeviceOpensAndPlays) {
    // A real device that plays to nowhere.
    PlayingLoop loop;
    // Passing GUID_NULL here, and nullptr in the pause test, both choose the default device.
    ASSERT_NO_FATAL_FAILURE(PlayALoop(&GUID_NULL, loop));
    DWORD status = 0;
    ASSERT_EQ(loop.buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

// The play cursor of a buffer on the real device once it differs from
// `from`, or `from` after five seconds.
DWORD CursorAwayFrom(IDirectSoundBuffer* buffer, DWORD from) {
    DWORD cursor = from;
    // 500 tries of 10 ms each give the five-second limit; the loop stops as soon as the cursor
    // differs from `from`.
    for (int tries = 0; tries < 500 && cursor == from; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(buffer->GetCurrentPosition(&cursor, nullptr), DS_OK);
    }
    return cursor;
}

// Paused, the real device plays nothing: the cursor of a playing buffer
// stays; resumed, it moves on from there.
TEST_F(DeviceCreationTest, TheDefaultDevicePausesAndResumes) {
    PlayingLoop loop;
    ASSERT_NO_FATAL_FAILURE(PlayALoop(nullptr, loop));
    IDirectSound* device = loop.device.get();
    IDirectSoundBuffer* buffer = loop.buffer.get();
    // The cursor must first leave 0, which proves the real device is advancing before the pause is
    // tested.
    ASSERT_NE(CursorAwayFrom(buffer, 0), 0u);

    ASSERT_EQ(Platform::PauseSoundDevice(device, true), DS_OK);
    // Pausing an already paused device is accepted.
    EXPECT_EQ(Platform::PauseSoundDevice(device, true), DS_OK);
    DWORD paused = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&paused, nullptr), DS_OK);
    // Over 100 ms the cursor must not move, yet the status still reads playing: a pause halts the
    // device without stopping its buffers.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DWORD later = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&later, nullptr), DS_OK);
    EXPECT_EQ(later, paused);
    DWORD status = 0;
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    ASSERT_EQ(Platform::PauseSoundDevice(device, false), DS_OK);
    EXPECT_NE(CursorAwayFrom(buffer, paused), paused);
    // A null device is refused rather than ignored.
    EXPECT_EQ(Platform::PauseSoundDevice(nullptr, true), DSERR_INVALIDPARAM);
}

// Without a sound device the libraries' own complaints stay off the
// terminal: one plain line says that the program runs without sound. OpenAL
// Soft reads its settings once a process, so this holds where the test runs
// in a process of its own (as CTest runs it) on a machine without sound.
TEST_F(DeviceCreationTest, NoSoundDeviceGivesOnePlainLine) {
    IDirectSound* device = nullptr;
    HRESULT result = DS_OK;
    std::string printed;
    {
        // Forces a real backend and removes any log level. Both variables are restored when the
        // block ends, before the skip or the expectations below.
        const QuenzaEngine::TestSupport::ScopedEnvironment alsa("ALSOFT_DRIVERS", "alsa");
        const QuenzaEngine::TestSupport::ScopedEnvironment quiet("ALSOFT_LOGLEVEL", nullptr);
        testing::internal::CaptureStderr();
        result = DirectSoundCreate(nullptr, &device, nullptr);
        // Flushes stderr so any buffered output is part of the capture.
        std::fflush(stderr);
        printed = testing::internal::GetCapturedStderr();
    }
    // On a machine with sound there is nothing to check; the device is released before skipping.
    if (result == DS_OK) {
        device->Release();
        GTEST_SKIP() << "a sound device opened";
    }
    EXPECT_EQ(result, DSERR_NODRIVER);
    EXPECT_EQ(printed, "No sound device could be opened: running without sound.\n");
}

using DeviceTest = LoopbackSoundTest;

TEST_F(DeviceTest, PrimaryBufferFormatAndListener) {
    IDirectSoundBuffer* raw = nullptr;
    DSBUFFERDESC description = PrimaryDescription(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRL3D);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &raw, nullptr), DS_OK);
    Owned<IDirectSoundBuffer> primary(raw);
    WAVEFORMATEX format = PcmFormat(2, 16, 22050);
    EXPECT_EQ(primary->SetFormat(&format), DS_OK);
    WAVEFORMATEX bad = PcmFormat(2, 16, 22050);
    // For 2 channels of 16 bits a frame is 2 × 2 = 4 bytes, so a block alignment of 2 does not
    // match the format and is refused.
    bad.nBlockAlign = 2;
    EXPECT_EQ(primary->SetFormat(&bad), DSERR_BADFORMAT);
    // The primary buffer was never played, so no status bits are set.
    EXPECT_EQ(Status(primary.get()), 0u);

    // The primary buffer's volume scales the whole mix.
    ASSERT_EQ(primary->SetVolume(-2000), DS_OK);
    auto buffer = MakeBuffer(100, DSBCAPS_STATIC);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(100, 20000)));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(RenderLeft(50)[10], 2000);

    // The device has one primary buffer.
    IDirectSoundBuffer* again = nullptr;
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &again, nullptr), DS_OK);
    // A second request for the primary buffer returns the same object with one more reference,
    // which Release below drops.
    EXPECT_EQ(again, primary.get());
    again->Release();

    LPVOID listener = nullptr;
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &listener), DS_OK);
    static_cast<IDirectSound3DListener*>(listener)->Release();
    // Starts as non-null so the refusal must be seen to write null back.
    LPVOID none = reinterpret_cast<LPVOID>(1);
    EXPECT_EQ(primary->QueryInterface(IID_IDirectSound3DBuffer, &none), DSERR_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // The primary buffer cannot be locked for writing.
    EXPECT_EQ(primary->Lock(0, 4, &none, nullptr, nullptr, nullptr, 0), DSERR_INVALIDCALL);
}

TEST_F(DeviceTest, FormatNeedsThePriorityLevelAndListenerNeeds3D) {
    ASSERT_EQ(device_->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    // 7 is not one of the accepted cooperative levels.
    EXPECT_EQ(device_->SetCooperativeLevel(nullptr, 7), DSERR_INVALIDPARAM);
    IDirectSoundBuffer* raw = nullptr;
    DSBUFFERDESC description = PrimaryDescription(DSBCAPS_CTRLVOLUME);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &raw, nullptr), DS_OK);
    Owned<IDirectSoundBuffer> primary(raw);
    WAVEFORMATEX format = PcmFormat(2);
    // Only the normal level was set, so changing the primary format is refused.
    EXPECT_EQ(primary->SetFormat(&format), DSERR_PRIOLEVELNEEDED);
    LPVOID listener = nullptr;
    // The description lacks DSBCAPS_CTRL3D, so the primary buffer offers no listener.
    EXPECT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &listener), DSERR_NOINTERFACE);
}

TEST_F(DeviceTest, BadDescriptionsAreRefused) {
    struct Case {
        const char* what;
        void (*change)(DSBUFFERDESC&, WAVEFORMATEX&);
        HRESULT expected;
    };
    // Each case changes one thing in an otherwise valid description and expects the result named.
    // For example, "stereo 3D" is refused because a 3D buffer must be mono.
    const Case cases[] = {
        {"size field", [](DSBUFFERDESC& d, WAVEFORMATEX&) { d.dwSize = 20; }, DSERR_INVALIDPARAM},
        {"pan flag", [](DSBUFFERDESC& d, WAVEFORMATEX&) { d.dwFlags |= 0x40; }, DSERR_INVALIDPARAM},
        {"no format", [](DSBUFFERDESC& d, WAVEFORMATEX&) { d.lpwfxFormat = nullptr; },
         DSERR_INVALIDPARAM},
        {"too small", [](DSBUFFERDESC& d, WAVEFORMATEX&) { d.dwBufferBytes = 3; },
         DSERR_INVALIDPARAM},
        {"24 bits", [](DSBUFFERDESC&, WAVEFORMATEX& f) { f = PcmFormat(1, 24); }, DSERR_BADFORMAT},
        {"3 channels", [](DSBUFFERDESC&, WAVEFORMATEX& f) { f = PcmFormat(3); }, DSERR_BADFORMAT},
        {"not PCM", [](DSBUFFERDESC&, WAVEFORMATEX& f) { f.wFormatTag = 3; }, DSERR_BADFORMAT},
        {"rate", [](DSBUFFERDESC&, WAVEFORMATEX& f) { f = PcmFormat(1, 16, 99); }, DSERR_BADFORMAT},
        {"stereo 3D",
         [](DSBUFFERDESC& d, WAVEFORMATEX& f) {
             d.dwFlags |= DSBCAPS_CTRL3D;
             f = PcmFormat(2);
         },
         DSERR_INVALIDPARAM},
        {"primary with bytes",
         [](DSBUFFERDESC& d, WAVEFORMATEX&) {
             d.dwFlags = DSBCAPS_PRIMARYBUFFER;
             d.lpwfxFormat = nullptr;
         },
         DSERR_INVALIDPARAM},
    };
    for (const Case& c : cases) {
        WAVEFORMATEX format = PcmFormat(1);
        DSBUFFERDESC description{36, DSBCAPS_STATIC | Controls, 64, 0, &format, DS3DALG_DEFAULT};
        c.change(description, format);
        // Starts as non-null so every refusal must write null back.
        IDirectSoundBuffer* buffer = reinterpret_cast<IDirectSoundBuffer*>(1);
        EXPECT_EQ(device_->CreateSoundBuffer(&description, &buffer, nullptr), c.expected) << c.what;
        EXPECT_EQ(buffer, nullptr) << c.what;
    }
}

TEST_F(DeviceTest, DuplicatesShareTheSamplesButPlayOnTheirOwn) {
    auto original = MakeBuffer(1000, DSBCAPS_STATIC | Controls);
    std::vector<int> ramp;
    for (int i = 0; i < 1000; ++i) {
        ramp.push_back(i * 10);
    }
    Write(original.get(), 0, StereoFrames(ramp));
    // Volume -2000 is set before duplicating to show that the duplicate copies it. Both are then
    // set back to 0, so the mix adds raw ramp values.
    ASSERT_EQ(original->SetVolume(-2000), DS_OK);
    IDirectSoundBuffer* raw = nullptr;
    ASSERT_EQ(device_->DuplicateSoundBuffer(original.get(), &raw), DS_OK);
    Owned<IDirectSoundBuffer> duplicate(raw);
    LONG volume = 0;
    ASSERT_EQ(duplicate->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -2000);
    ASSERT_EQ(original->SetVolume(0), DS_OK);
    ASSERT_EQ(duplicate->SetVolume(0), DS_OK);

    // The second voice starts 300 frames later; the two mix.
    ASSERT_EQ(original->Play(0, 0, 0), DS_OK);
    RenderLeft(300);
    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::vector<int> left = RenderLeft(100);
    // The original has played 300 frames when the duplicate starts at 0, so mixed frame 50 is
    // ramp[350] + ramp[50] = 3500 + 500.
    EXPECT_EQ(left[50], ramp[350] + ramp[50]);
    ASSERT_EQ(original->Stop(), DS_OK);
    EXPECT_EQ(Status(duplicate.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // The duplicate has played 100 frames on its own, so the next sample is ramp[100] = 1000.
    // Stopping the original left the duplicate playing.
    EXPECT_EQ(RenderLeft(10)[0], ramp[100]);

    // A write through one is heard through the other; the original may go first.
    Write(original.get(), 0, StereoFrames(std::vector<int>(1000, 777)));
    original.reset();
    // The duplicate keeps the shared samples after the original is released and plays the 777
    // written through it.
    EXPECT_EQ(RenderLeft(10), std::vector<int>(10, 777));
    EXPECT_EQ(Status(duplicate.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    IDirectSoundBuffer* primary = nullptr;
    DSBUFFERDESC description = PrimaryDescription(0);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    // The primary buffer cannot be duplicated.
    EXPECT_EQ(device_->DuplicateSoundBuffer(primary, &raw), DSERR_INVALIDCALL);
    primary->Release();
}

TEST_F(DeviceTest, ObjectsLiveUntilTheirLastReferenceInAnyOrder) {
    IDirectSoundBuffer* primary = nullptr;
    DSBUFFERDESC description = PrimaryDescription(DSBCAPS_CTRL3D);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    LPVOID object = nullptr;
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &object), DS_OK);
    auto* listener = static_cast<IDirectSound3DListener*>(object);
    auto buffer = MakeBuffer(100, DSBCAPS_STATIC | Controls);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(100, 500)));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    // AddRef and Release return the new count: 2 while the extra reference is held, then 1.
    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    // The device and the primary buffer go first (the listener holds the primary
    // buffer); the listener and the buffer still work.
    EXPECT_EQ(device_.release()->Release(), 0u);
    // The count stays 1 because the listener still holds the primary buffer.
    EXPECT_EQ(primary->Release(), 1u);
    EXPECT_EQ(listener->SetPosition(1, 2, 3, DS3D_IMMEDIATE), DS_OK);
    // With the device's own reference gone, the remaining objects keep it mixing.
    EXPECT_EQ(RenderLeft(10), std::vector<int>(10, 500));
    EXPECT_EQ(listener->Release(), 0u);
    EXPECT_EQ(buffer.release()->Release(), 0u);
    // With the last object gone the device is closed.
    EXPECT_THROW(RenderSamples(10), std::logic_error);
}

TEST_F(DeviceTest, SpatialPositionsUseLeftHandedAxes) {
    IDirectSoundBuffer* primary = nullptr;
    DSBUFFERDESC description = PrimaryDescription(DSBCAPS_CTRL3D);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    Owned<IDirectSoundBuffer> ownedPrimary(primary);
    LPVOID object = nullptr;
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &object), DS_OK);
    Owned<IDirectSound3DListener> listener(static_cast<IDirectSound3DListener*>(object));
    auto buffer = MakeBuffer(2000, DSBCAPS_STATIC | DSBCAPS_CTRL3D | Controls, 1);
    Write(buffer.get(), 0, std::vector<std::int16_t>(2000, 10000));
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSound3DBuffer, &object), DS_OK);
    Owned<IDirectSound3DBuffer> spatial(static_cast<IDirectSound3DBuffer*>(object));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    auto balance = [] {
        std::vector<float> out = RenderSamples(256);
        // RenderSamples returns interleaved stereo, so index 2 × 255 is the left sample of the
        // last frame and the next index is its right sample.
        return out[2 * 255 + 1] - out[2 * 255];  // right minus left at the end
    };
    // Facing +x with y up, -z is on the right; deferred settings wait for the commit.
    ASSERT_EQ(listener->SetOrientation(1, 0, 0, 0, 1, 0, DS3D_DEFERRED), DS_OK);
    ASSERT_EQ(spatial->SetPosition(0, 0, -1, DS3D_DEFERRED), DS_OK);
    // Deferred settings are not yet applied, so the output stays balanced.
    EXPECT_NEAR(balance(), 0.0f, 1e-6f);
    ASSERT_EQ(listener->CommitDeferredSettings(), DS_OK);
    // The committed position at -z lies on the listener's right when it faces +x with y up, so the
    // right channel is louder.
    EXPECT_GT(balance(), 0.1f);
    ASSERT_EQ(spatial->SetPosition(0, 0, 1, DS3D_IMMEDIATE), DS_OK);
    // +z lies on the left, and an immediate setting takes effect without a commit.
    EXPECT_LT(balance(), -0.1f);
    // 5 is neither DS3D_IMMEDIATE nor DS3D_DEFERRED.
    EXPECT_EQ(spatial->SetPosition(0, 0, 1, 5), DSERR_INVALIDPARAM);

    auto flat = MakeBuffer(100, DSBCAPS_STATIC, 1);
    // A buffer created without DSBCAPS_CTRL3D has no 3D interface.
    EXPECT_EQ(flat->QueryInterface(IID_IDirectSound3DBuffer, &object), DSERR_NOINTERFACE);
}

// A paused loopback device mixes nothing and uses nothing up: a playing
// buffer goes on from the sample it had reached, and one played meanwhile
// starts when the device resumes.
TEST_F(DeviceTest, APausedDeviceMixesNothingAndPlaysOnWhereItStopped) {
    std::vector<int> ramp;
    for (int i = 0; i < 1000; ++i) {
        ramp.push_back(i * 10);
    }
    auto playing = MakeBuffer(1000, DSBCAPS_STATIC | Controls);
    Write(playing.get(), 0, StereoFrames(ramp));
    ASSERT_EQ(playing->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // After 100 rendered frames the last sample is ramp[99] = 990.
    EXPECT_EQ(RenderLeft(100)[99], ramp[99]);

    ASSERT_EQ(Platform::PauseSoundDevice(device_.get(), true), DS_OK);
    auto later = MakeBuffer(100, DSBCAPS_STATIC | Controls);
    Write(later.get(), 0, StereoFrames(std::vector<int>(100, 3)));
    ASSERT_EQ(later->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // While paused, every rendered sample is 0. That holds even for the buffer started during the
    // pause.
    EXPECT_EQ(RenderLeft(500), std::vector<int>(500, 0));
    // The cursor stays at 100 frames of 4 bytes each. The rendering done while paused did not
    // advance it.
    EXPECT_EQ(PlayCursor(playing.get()), 100u * 4);
    EXPECT_EQ(Status(playing.get()), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    ASSERT_EQ(Platform::PauseSoundDevice(device_.get(), false), DS_OK);
    // Resuming an already running device is accepted.
    EXPECT_EQ(Platform::PauseSoundDevice(device_.get(), false), DS_OK);
    const std::vector<int> left = RenderLeft(10);
    // Both voices go on together: the ramp from frame 100 and the later buffer from its start, so
    // left[0] = 1000 + 3 and left[9] = 1090 + 3.
    EXPECT_EQ(left[0], ramp[100] + 3);
    EXPECT_EQ(left[9], ramp[109] + 3);
}

TEST_F(DeviceTest, InjectedFailuresAndLostBuffers) {
    auto buffer = MakeBuffer(100, DSBCAPS_STATIC | Controls);
    Platform::DirectSoundTest::FailCall("IDirectSoundBuffer::Play", DSERR_OUTOFMEMORY);
    // The injected result is returned in place of the real Play.
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_OUTOFMEMORY);
    Platform::DirectSoundTest::FailCall("IDirectSoundBuffer::Play", DS_OK);

    IDirectSoundBuffer* primary = nullptr;
    DSBUFFERDESC description = PrimaryDescription(0);
    ASSERT_EQ(device_->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    Owned<IDirectSoundBuffer> ownedPrimary(primary);
    Write(buffer.get(), 0, StereoFrames(std::vector<int>(100, 900)));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    Platform::DirectSoundTest::LoseBuffers();
    // After LoseBuffers, the primary and secondary buffers both report lost. The lost buffer is
    // silent in the mix, and Play and Lock refuse with DSERR_BUFFERLOST.
    EXPECT_EQ(Status(primary), DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(Status(buffer.get()), DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(RenderLeft(10), std::vector<int>(10, 0));
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    LPVOID part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);

    ASSERT_EQ(primary->Restore(), DS_OK);
    ASSERT_EQ(buffer->Restore(), DS_OK);
    // Restore clears the lost state but leaves no buffer playing, so Play must be called again
    // before the 900s are heard.
    EXPECT_EQ(Status(primary), 0u);
    EXPECT_EQ(Status(buffer.get()), 0u);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(RenderLeft(10), std::vector<int>(10, 900));
}

}  // namespace
