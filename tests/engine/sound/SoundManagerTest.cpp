/*
 * Checks the sound manager and the GUI sound manager against the test sound services. Each fixture
 * test first starts sound, then writes small WAV files whose constant sample value tells apart
 * what the loopback device renders. A command queued with the immediate flag false takes effect
 * only at the next frame's update, so tests render or end a frame between queuing and checking.
 * The last test runs its checks in a child process, where no sound service was ever registered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "SoundTestSupport.h"
#include "engine/core/Error.h"
#include "engine/sound/GUISoundManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBufferManager.h"

namespace QuenzaEngine {
namespace {

using namespace SoundTesting;
using TestSupport::FreshLog;
using TestSupport::LogText;

class SoundManagerTest : public SoundServicesTest {
protected:
    // The base setup must come first so that the sound started next has the test services it
    // prepares.
    void SetUp() override {
        SoundServicesTest::SetUp();
        StartSound();
    }

    // A short stereo sound of one value, so that what is heard names the sound.
    std::string WriteLevel(const std::string& name, int value) {
        // 2 * 2000 samples at two channels make 2000 frames; every sample holds the value, so any
        // rendered frame reads it on both sides.
        return files.Write(name, PcmWav(2, 16, Rate, Samples16(std::vector<int>(2 * 2000, value))));
    }

    // The level heard at the start of the next game frame.
    int LevelHeard() { return Render(FrameFrames)[10].left; }
};

TEST_F(SoundManagerTest, ListsLiveSoundsInCreationOrder) {
    const std::string name = WriteLevel("a.wav", 1000);
    Sound* a = manager->CreateSound(name, true);
    Sound* b = manager->CreateSound(name, false);
    Sound* c = manager->CreateSound(name, true);
    // Removing b and passing nullptr must leave a and c in order; a nullptr removal is ignored.
    manager->RemoveSound(b);
    manager->RemoveSound(nullptr);
    Sound* d = manager->CreateSound(name, true);
    // d is appended after c rather than taking b's place in the list, giving a, c, d.
    ASSERT_EQ(manager->GetSoundCount(), 3);
    EXPECT_EQ(manager->GetSound(0), a);
    EXPECT_EQ(manager->GetSound(1), c);
    EXPECT_EQ(manager->GetSound(2), d);
    // An index one past the last live sound gives nullptr instead of failing.
    EXPECT_EQ(manager->GetSound(3), nullptr);
    // b's buffer went with it, so three of the four buffers made remain.
    EXPECT_EQ(manager->GetBufferManager()->GetBufferCount(), 3u);
}

TEST_F(SoundManagerTest, FreedBufferSlotsAreReusedLastInFirstOut) {
    const std::string name = WriteLevel("a.wav", 1000);
    std::vector<Sound*> sounds;
    for (int i = 0; i < 4; ++i) {
        sounds.push_back(manager->CreateSound(name, true));
    }
    // A reference to the table, so the later checks see slots being freed, reused and appended.
    const SlotTable<SoundBuffer>& buffers = manager->GetBufferManager()->GetBuffers();
    ASSERT_EQ(buffers.GetTable().size(), 4u);
    manager->RemoveSound(sounds[1]);
    manager->RemoveSound(sounds[2]);
    EXPECT_EQ(buffers.GetTable()[1], nullptr);
    EXPECT_EQ(buffers.GetTable()[2], nullptr);
    // Slot 2, freed last, is taken first; then slot 1; then a new slot.
    manager->CreateSound(name, true);
    EXPECT_NE(buffers.GetTable()[2], nullptr);
    EXPECT_EQ(buffers.GetTable()[1], nullptr);
    manager->CreateSound(name, true);
    EXPECT_NE(buffers.GetTable()[1], nullptr);
    manager->CreateSound(name, true);
    EXPECT_EQ(buffers.GetTable().size(), 5u);
    // The live list follows the order slots were taken, not their index: 0 and 3 survive, then 2,
    // 1 and the new 4 are taken in that order.
    EXPECT_EQ(buffers.GetLiveSlots(), (std::vector<unsigned>{0, 3, 2, 1, 4}));
}

TEST_F(SoundManagerTest, RemovingASoundDropsItsQueuedCommands) {
    Sound* removed = manager->CreateSound(WriteLevel("a.wav", 1000), true);
    Sound* kept = manager->CreateSound(WriteLevel("b.wav", 2000), true);
    // Both plays and the stop are queued; only kept's play may survive the removal.
    manager->PlaySound(removed, false);
    manager->PlaySound(kept, false);
    manager->StopSound(removed, false);
    manager->RemoveSound(removed);
    EndFrame();
    EXPECT_EQ(kept->GetState(), Sound::Playing);
    // Mixed output sums levels, so 3000 here would mean removed still played; 2000 is kept alone.
    EXPECT_EQ(LevelHeard(), 2000);
    EXPECT_EQ(manager->GetSoundCount(), 1);
}

TEST_F(SoundManagerTest, GuiVoicesOfANameTakeTurns) {
    GUISoundManager gui;
    gui.AddSound("gui_default_button_select", WriteLevel("first.wav", 1000), true);
    gui.AddSound("gui_default_button_select", WriteLevel("second.wav", 2000), true);
    FreshLog();
    // With two voices under one name, plays go first, second, first, heard as 1000, 2000, 1000.
    for (int expected : {1000, 2000, 1000}) {
        gui.PlaySound("gui_default_button_select");
        // The first frame rendered still comes before the update that starts the queued play; the
        // second one hears it.
        EXPECT_EQ(LevelHeard(), 0) << "queued until the end of the frame";
        EXPECT_EQ(LevelHeard(), expected);
        // 3000 frames outlast the 2000-frame voice, so the next pass starts from silence.
        Render(3000);
    }
    // Names match exactly; an unknown name plays nothing and logs nothing.
    gui.PlaySound("GUI_default_button_select");
    gui.PlaySound("gui_default_button_click");
    Render(FrameFrames);
    EXPECT_EQ(LevelHeard(), 0);
    EXPECT_EQ(LogText(), "");
    // The voices as listed: in registration order, with their plays.
    const auto& entries = gui.GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->name, "gui_default_button_select");
    // The first voice was chosen twice and the second once in the three plays.
    EXPECT_EQ(entries[0]->playCount, 2);
    EXPECT_EQ(entries[1]->playCount, 1);
}

TEST_F(SoundManagerTest, TwoPlaysOfOneVoiceInAFrameSoundItOnceAndCountTwice) {
    GUISoundManager gui;
    const std::uint32_t frames = 3000;
    gui.AddSound("gui_default_edit_box_print",
                 files.Write("ramp.wav", PcmWav(2, 16, Rate, StreamData(frames))), true);
    gui.PlaySound("gui_default_edit_box_print");
    // The second play in the same frame must not add a second copy: a doubled ramp would read as
    // twice its values.
    gui.PlaySound("gui_default_edit_box_print");
    EndFrame();
    const std::vector<StereoFrame> heard = RenderLate(frames + 500);
    for (std::uint32_t n : {0u, 1u, 1500u, frames - 1}) {
        EXPECT_EQ(heard[n], StreamFrame(n)) << n;
    }
    // 100 frames past the ramp's end only silence is heard, so it sounded once.
    EXPECT_EQ(heard[frames + 100], (StereoFrame{0, 0}));

    // The first voice has been played twice: a voice added now plays twice
    // before the first one's turn comes again.
    gui.AddSound("gui_default_edit_box_print", WriteLevel("new.wav", 2000), true);
    Render(FrameFrames);
    // The new voice, with no plays, is chosen twice before the ramp; the third level is the ramp's
    // frame 10, the frame LevelHeard reads.
    for (int expected : {2000, 2000, StreamFrame(10).left}) {
        gui.PlaySound("gui_default_edit_box_print");
        Render(FrameFrames);
        EXPECT_EQ(LevelHeard(), expected);
        // 5000 frames let each chosen voice, the 3000-frame ramp included, play out before the
        // next play.
        Render(5000);
    }
}

// Runs in a process of its own, where no sound service was ever registered;
// reports what went wrong on standard error and returns whether nothing did.
bool UsersWithoutSoundServicesDoNothing() {
    bool ok = true;
    // Failures are gathered into ok rather than reported through gtest, since only the exit code
    // crosses back to the parent process.
    auto check = [&](bool condition, const char* what) {
        if (!condition) {
            std::cerr << "failed: " << what << std::endl;
            ok = false;
        }
    };
    SoundFiles files;
    files.Open();
    const std::string name = files.Write("a.wav", PcmWav(1, 8, 22050, Pattern(100)));
    // Forcing device creation to fail makes the DS7 system's constructor throw before it can
    // register itself.
    Platform::DirectSoundTest::FailCall("DirectSoundCreate", DSERR_NODRIVER);
    FreshLog();
    bool threw = false;
    try {
        SoundSystem_DS7 system(false);
    } catch (const Error& error) {
        // Counted as thrown only when the Error carries no text.
        threw = error.GetText().empty();
    }
    check(threw, "the sound system's start-up throws an empty Error");
    check(SoundSystem::GetInstance() == nullptr, "no sound system is registered");
    check(SoundManager::GetInstance() == nullptr, "no sound manager is registered");
    threw = false;
    try {
        SoundManager manager;
    } catch (const Error&) {
        threw = true;
    }
    check(threw, "a sound manager cannot be made without a sound system");
    FreshLog();
    {
        // The GUI manager is scoped so its destructor also runs before the log is checked.
        GUISoundManager gui;
        gui.AddSound("gui_default_button_click", name, true);
        gui.PlaySound("gui_default_button_click");
    }
    check(LogText().empty(), "the GUI sound manager does nothing and logs nothing");
    // Clears the forced failure before the process exits.
    Platform::DirectSoundTest::Reset();
    return ok;
}

TEST(NoSoundServicesTest, UsersDoNothingWithoutSoundServices) {
    // The threadsafe style re-runs the test binary for this one test, so the child never saw the
    // services other tests start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 only if every check passed; the empty pattern accepts any standard error text.
    EXPECT_EXIT(std::exit(UsersWithoutSoundServicesDoNothing() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace QuenzaEngine
