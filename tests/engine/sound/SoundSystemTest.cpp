/*
 * Checks SoundSystem_DS7 against the DirectSound test double, mostly through the exact text it
 * writes to the log. Each test starts with the double reset to a loopback device at 22050 Hz and
 * an empty log. FailCall arms a failure for a named call, and the tests then check how start-up,
 * Refresh and shutdown report it. The tests cover full start-up and shutdown with and without 3D,
 * a failure at each start-up step, a missing 3D listener, the stored listener, and the two static
 * helpers VolumeToAttenuation and CheckResult.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SoundTestSupport.h"
#include "engine/core/Error.h"
#include "engine/sound/SoundSystem_DS7.h"
#include "platform/dsound/DirectSoundTest.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FreshLog;
using TestSupport::LogText;

// The log lines every successful start-up writes, in order; tests append the 3D-listener line when
// it applies and the blank line that closes the block.
const std::string kStartUp =
    "\nInitialization of DirectSound Subsystem:\n"
    "...Creating a device...\n"
    "...Set cooperative level...\n"
    "...Create primary buffer...\n"
    "...Set primary buffer format...\n";

class SoundSystemTest : public ::testing::Test {
protected:
    // Resetting first drops any failure a previous test armed with FailCall, so no test sees
    // another's injected error.
    void SetUp() override {
        Platform::DirectSoundTest::Reset();
        Platform::DirectSoundTest::UseLoopbackDevice(22050);
        FreshLog();
    }
    // Reset again so failures armed here cannot reach tests in other suites that use the same
    // double.
    void TearDown() override { Platform::DirectSoundTest::Reset(); }
};

TEST_F(SoundSystemTest, StartsUpAndShutsDownStepByStep) {
    {
        // Without 3D the start-up block ends right after the format step, with one extra newline.
        SoundSystem_DS7 system(false);
        EXPECT_EQ(LogText(), kStartUp + "\n");
        EXPECT_FALSE(system.Is3DEnabled());
        // Emptying the log inside the scope leaves only the destructor's lines for the check after
        // the block.
        FreshLog();
    }
    // Releases run in reverse order of creation: the primary buffer before the device.
    EXPECT_EQ(LogText(),
              "DirectSound system destroying:\n"
              "...Releasing primary buffer...\n"
              "...Releasing device...\n");

    FreshLog();
    {
        SoundSystem_DS7 system(true);
        EXPECT_EQ(LogText(), kStartUp + "...Get the 3D listener from the primary buffer...\n\n");
        EXPECT_TRUE(system.Is3DEnabled());
        // The listener's deferred settings are committed by the refresh.
        Platform::DirectSoundTest::FailCall("IDirectSound3DListener::CommitDeferredSettings",
                                            DSERR_GENERIC);
        FreshLog();
        // Refresh reports the failed commit in the log and returns; it does not throw, so the test
        // goes on and the destructor still runs.
        system.Refresh();
        EXPECT_EQ(LogText(),
                  "\nError: DirectSound Subsystem (SoundSystem_DS7::Refresh): An undetermined "
                  "error occurred inside the DirectSound subsystem.!\n\n");
        FreshLog();
    }
    // With 3D the listener is released first, before the buffer it was taken from.
    EXPECT_EQ(LogText(),
              "DirectSound system destroying:\n"
              "...Releasing 3D listener...\n"
              "...Releasing primary buffer...\n"
              "...Releasing device...\n");
}

// Each case fails one start-up step. The expected log shows the steps up to that one, its error
// line, and then releases only for what already exists: a failed DirectSoundCreate releases
// nothing, and a failed SetFormat releases both buffer and device.
TEST_F(SoundSystemTest, FailedStartUpLogsReleasesAndThrowsAnEmptyError) {
    struct Case {
        const char* call;
        HRESULT result;
        std::string logged;
    };
    const Case cases[] = {
        {"DirectSoundCreate", DSERR_NODRIVER,
         "\nInitialization of DirectSound Subsystem:\n...Creating a device...\n"
         "\nError: Failed to create a device!\n\nDirectSound system destroying:\n"},
        {"IDirectSound::SetCooperativeLevel", DSERR_ALLOCATED,
         "\nInitialization of DirectSound Subsystem:\n...Creating a device...\n"
         "...Set cooperative level...\n\nError: Failed to set cooperative level!\n\n"
         "DirectSound system destroying:\n...Releasing device...\n"},
        {"IDirectSound::CreateSoundBuffer", DSERR_OUTOFMEMORY,
         "\nInitialization of DirectSound Subsystem:\n...Creating a device...\n"
         "...Set cooperative level...\n...Create primary buffer...\n"
         "\nError: Failed to create primary buffer!\n\n"
         "DirectSound system destroying:\n...Releasing device...\n"},
        {"IDirectSoundBuffer::SetFormat", DSERR_BADFORMAT,
         kStartUp + "\nError: Failed to set primary buffer format!\n\n"
                    "DirectSound system destroying:\n...Releasing primary buffer...\n"
                    "...Releasing device...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Reset inside the loop so that only this case's failure is armed.
        Platform::DirectSoundTest::Reset();
        Platform::DirectSoundTest::FailCall(c.call, c.result);
        FreshLog();
        std::unique_ptr<SoundSystem_DS7> system;
        try {
            system = std::make_unique<SoundSystem_DS7>(false);
            ADD_FAILURE() << "start-up did not fail";
        } catch (const Error& error) {
            // The thrown Error carries no text because the details are already in the log.
            EXPECT_EQ(error.GetText(), "");
        }
        EXPECT_EQ(LogText(), c.logged);
    }
}

TEST_F(SoundSystemTest, MissingListenerTurnsThreeDimensionalSoundOff) {
    // Failing the listener query does not abort start-up: it is logged, and the system runs with
    // 3D turned off.
    Platform::DirectSoundTest::FailCall("IDirectSoundBuffer::QueryInterface", DSERR_NOINTERFACE);
    SoundSystem_DS7 system(true);
    EXPECT_EQ(LogText(), kStartUp +
                             "...Get the 3D listener from the primary buffer...\n"
                             "\nError: Failed to get the 3D listener from the primary buffer!\n\n"
                             "\n");
    EXPECT_FALSE(system.Is3DEnabled());
}

// The defaults are the origin, a front of -Z and a top of +Y, and ResetListener restores them.
TEST_F(SoundSystemTest, ListenerIsStoredAndReset) {
    SoundSystem_DS7 system(false);
    EXPECT_EQ(system.GetListenerPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(system.GetListenerFront(), Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(system.GetListenerTop(), Vector3(0.0f, 1.0f, 0.0f));
    system.SetListenerPosition(Vector3(1.0f, 2.0f, 3.0f));
    system.SetListenerOrientation(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(system.GetListenerPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(system.GetListenerFront(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(system.GetListenerTop(), Vector3(0.0f, 0.0f, 1.0f));
    system.ResetListener();
    EXPECT_EQ(system.GetListenerPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(system.GetListenerFront(), Vector3(0.0f, 0.0f, -1.0f));
    FreshLog();
    system.Refresh();
    // With 3D off Refresh has no listener to commit and logs nothing.
    EXPECT_EQ(LogText(), "");
}

TEST(SoundSystemConversionsTest, VolumeToAttenuation) {
    struct Case {
        float volume;
        int attenuation;
    };
    // The expected values are 1000 times the natural log of the volume, truncated toward zero: 0.1
    // gives -2302.585, so -2302. Below 0.0001 the result is held at -10000, and above 1 it is held
    // at 0.
    for (Case c : {Case{0.0f, -10000}, Case{0.00009f, -10000}, Case{0.0001f, -9210},
                   Case{0.1f, -2302}, Case{0.5f, -693}, Case{1.0f, 0}, Case{1.0005f, 0}}) {
        EXPECT_EQ(SoundSystem_DS7::VolumeToAttenuation(c.volume), c.attenuation) << c.volume;
    }
}

// Only DS_OK logs nothing; even a positive code such as 1 is logged as unknown. An unknown code is
// printed as a signed decimal: 0x80001234 is 2147488308 unsigned, minus 2^32 gives -2147478988.
TEST(SoundSystemConversionsTest, CheckResultNamesEveryFailure) {
    struct Case {
        HRESULT result;
        std::string text;
    };
    const Case cases[] = {
        {DS_OK, ""},
        {DSERR_NODRIVER, "No sound driver is available for use."},
        {DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored."},
        {DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function."},
        {1, "Unknown error (Code: 1)"},
        {static_cast<HRESULT>(0x80001234u), "Unknown error (Code: -2147478988)"},
    };
    for (const Case& c : cases) {
        FreshLog();
        SoundSystem_DS7::CheckResult("Caller::Call", c.result);
        EXPECT_EQ(LogText(),
                  c.text.empty()
                      ? ""
                      : "\nError: DirectSound Subsystem (Caller::Call): " + c.text + "!\n\n");
    }
}

}  // namespace
}  // namespace QuenzaEngine
