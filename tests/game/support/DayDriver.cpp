/*
 * Plays whole days headless. The constructor writes and loads the day café's room, then builds the
 * profile manager over the save folder, the tutorial and its window, and the level data, and it
 * hooks Frame into the test player's update, so every player frame runs them in the application's
 * order. StartDay replaces the GameLogic and zeroes the change trackers; each frame, LogEvents
 * compares the day's counts against those trackers and appends event lines. The destructor unhooks
 * the frame first, then tears the members down in the reverse of the order they were built in,
 * starting with the day.
 */
#include "tests/game/support/DayDriver.h"

#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/Order.h"
#include "gametools/DataKeeper.h"

namespace Mirabon::Testing {

namespace {

// The profile manager and ReloadProfile both read from this one folder, so a reloaded profile
// comes from the same files the manager wrote.
std::string SaveFolder(CafePlayer& player) {
    return player.Driver().GetFolder().Path("save");
}

}  // namespace

DayDriver::DayDriver(const CafeTables& tables, const CafeObjectsLayout& layout,
                     const QuenzaEngine::TestSupport::FrameDriverOptions& options,
                     unsigned clockFrames)
    : player(tables, layout, options), frameSeconds(options.frameSeconds) {
    // The room must be written before the loop, because loading the lists in kLists reads the
    // files that WriteRoom has just made.
    DayCafe::WriteRoom(CafeFolder(player.Driver().GetFolder().Native()), clockFrames);
    for (const std::string& list : DayCafe::kLists) {
        player.Data()->LoadResources(list, true);
    }
    // The order matters: the tutorial is built over the profile manager and the window over the
    // tutorial, so each needs the one before it.
    profiles = std::make_unique<ProfileManager>(player.Audio(), SaveFolder(player));
    tutorial = std::make_unique<GameFramework::Tutorial>(profiles.get());
    window = std::make_unique<GameFramework::GUITutorialWindowBase>(tutorial.get());
    levelData = std::make_unique<GameLogicData>("en", 0, 0);
    // The lambda captures this, which is why the destructor clears it before anything else goes.
    player.update = [this] { Frame(); };
}

DayDriver::~DayDriver() {
    // Cleared first, so that no frame can run into members that are being destroyed.
    player.update = nullptr;
    // The day goes first, because it was built with pointers to the level data, the tutorial and
    // the profiles, which are reset after it.
    logic.reset();
    levelData.reset();
    window.reset();
    tutorial.reset();
    profiles.reset();
}

Profile& DayDriver::CreateProfile(const std::wstring& name) {
    GameFramework::ProfileBase* profile = profiles->CreateProfile(name);
    profiles->SelectProfile(profile, true);
    return CurrentProfile();
}

Profile& DayDriver::CurrentProfile() const {
    // This needs a current profile (as after CreateProfile), since it dereferences what the
    // manager returns and treats it as a Profile.
    return *static_cast<Profile*>(profiles->GetCurrentProfile());
}

std::string DayDriver::ProfilePath() const {
    // The const_cast reaches the player's driver from this const method; the path is
    // save/profiles/ plus the current profile's file name.
    return const_cast<CafePlayer&>(player)
        .Driver()
        .GetFolder()
        .Native("save/profiles/" + CurrentProfile().fileName)
        .string();
}

std::unique_ptr<Profile> DayDriver::ReloadProfile() const {
    // The result is a separate Profile read from the file, so a test can compare what was saved
    // with the live profile.
    return std::make_unique<Profile>(CurrentProfile().fileName,
                                     SaveFolder(const_cast<CafePlayer&>(player)));
}

GameLogic& DayDriver::StartDay() {
    // The old day is destroyed before the new one is built, so the two never exist side by side
    // over the same profiles, stage and level.
    logic.reset();
    logic =
        std::make_unique<GameLogic>(profiles.get(), player.Audio(), player.Data(), levelData.get(),
                                    tutorial.get(), player.Tools(), &stage, &level, 3);
    // The trackers are zeroed so that the first frame of the new day logs its changes from zero.
    seenCustomers = 0;
    seenEarned = 0;
    seenServed = 0;
    seenGrades = 0.0f;
    events.push_back("day " + std::to_string(logic->GetDayNumber()));
    return *logic;
}

void DayDriver::EndDay() {
    logic.reset();
}

void DayDriver::RunFrames(int count) {
    player.RunFrames(count);
}

void DayDriver::RunSeconds(double seconds) {
    player.RunSeconds(seconds);
}

bool DayDriver::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The budget is truncated to whole frames: with frameSeconds 0.02, 1.0 second gives 50 frames.
    // If the condition already holds, no frame runs; the last check covers the final frame.
    const int frames = static_cast<int>(seconds / frameSeconds);
    for (int i = 0; i < frames && !condition(); ++i) {
        player.RunFrames(1);
    }
    return condition();
}

bool DayDriver::RunUntilWon(double seconds) {
    // This needs a day started with StartDay, because the lambda dereferences logic.
    return RunUntil([this] { return logic->GetState() == GameFramework::GameLogicBase::Won; },
                    seconds);
}

void DayDriver::Click(const QuenzaEngine::Vector2& gui, bool right) {
    using QuenzaEngine::TestSupport::FrameDriver;
    player.Driver().Click(FrameDriver::GuiPixel(gui),
                          right ? FrameDriver::kRightButton : FrameDriver::kLeftButton);
}

// When the stand is unknown, it returns without clicking.
void DayDriver::TakeServing(const std::string& stand) {
    const Distributor* distributor = logic->FindDistributor(stand);
    if (distributor == nullptr) {
        return;
    }
    // The click area is preferred; otherwise the slots are walked from the back, so with slots 0
    // and 1 both full, slot 1 is clicked.
    if (distributor->GetSelectionArea() != nullptr) {
        player.Click(distributor->GetSelectionArea());
        return;
    }
    for (auto slot = distributor->GetSlots().rbegin(); slot != distributor->GetSlots().rend();
         ++slot) {
        if (!(*slot)->IsEmpty()) {
            player.Click(**slot);
            return;
        }
    }
}

std::vector<int> DayDriver::Sounds() {
    std::vector<int> taken;
    // The swap empties the member, so the next call returns only the sounds queued after this one.
    taken.swap(sounds);
    return taken;
}

// The application's order: audio, tutorial, tutorial window, the day.
void DayDriver::Frame() {
    if (beforeFrame) {
        beforeFrame();
    }
    player.Audio()->Update();
    tutorial->Update();
    window->Update();
    // Between days (after EndDay or before StartDay), only the audio, the tutorial and its window
    // run, and nothing is logged.
    if (logic != nullptr) {
        logic->Update();
        LogEvents();
    }
    if (afterFrame) {
        afterFrame();
    }
}

void DayDriver::LogEvents() {
    // Built by appending: see "GCC 12's false warnings" in README.md.
    std::string at(1, 'f');
    // Gives the prefix of each event line, such as "f120 " at frame 120.
    at.append(std::to_string(player.Driver().GetFrame())).push_back(' ');
    // The player's sounds are drained into both the list that Sounds returns and the event log.
    for (int id : player.Sounds()) {
        sounds.push_back(id);
        events.push_back(at + "sound " + std::to_string(id));
    }
    const CustomerManager& flow = *logic->GetCustomers();
    // A change in the count logs the last customer in the manager's list, with its place and the
    // names of its items.
    if (flow.GetCustomerCount() != seenCustomers) {
        seenCustomers = flow.GetCustomerCount();
        const Customer* newest = flow.GetCustomers().back();
        std::string line = at + "arrive place " + std::to_string(newest->GetPlace()) + ":";
        for (const Food* item : newest->GetItems()) {
            line += " " + item->name;
        }
        events.push_back(line);
    }
    const Finances& money = logic->GetFinances();
    if (money.earned != seenEarned) {
        // Logs the difference since the last log: earned going from 40 to 62 logs "pay 22",
        // followed by the current tips.
        events.push_back(at + "pay " + std::to_string(money.earned - seenEarned) + " tips " +
                         std::to_string(money.tips));
        seenEarned = money.earned;
    }
    // A departure is detected by a change in either the served count or the grade sum, and both
    // are logged together.
    if (flow.GetServedCount() != seenServed || flow.GetGradeSum() != seenGrades) {
        events.push_back(at + "leave served " + std::to_string(flow.GetServedCount()) + " grades " +
                         std::to_string(flow.GetGradeSum()));
        seenServed = flow.GetServedCount();
        seenGrades = flow.GetGradeSum();
    }
}

}  // namespace Mirabon::Testing
