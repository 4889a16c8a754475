// Every screen the whole game reaches, drawn with OpenGL on SDL's offscreen
// driver at 1024 x 768 and judged as the player sees it, in English and in
// Russian: a first start through the comic, the tutorial's two days, the
// shop and every detour of the menus; and a returning player near the
// story's end through the house, a busy day, the trip and the credits.
// Whenever a screen state is new (a screen shown, a tutorial tip, a page of
// the shop or the house, every customer place taken, a machine's product
// waiting, the credits mid-scroll and at their end), the pilot is held until
// it has settled and the frame is judged by the screen checks.
//
// The runs are judged in parts that CTest runs side by side: the first
// start's first day with its results (its player closes the window as they
// go to the shop); the second day, as that player comes back (the first day
// played again without drawing, to the same point, and the game started
// anew on its folders); and the returning player. Each part writes its
// frames below <build>/screens/<language>/<part>/, numbered by their place
// in the run, and all of them side by side into
// <build>/screens/<language>/<part>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "framework/testgame/TestGame.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/app/Game.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/GameLogic.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "tests/ScopedSettings.h"
#include "tests/e2e/Autopilot.h"
#include "tests/e2e/FileOracle.h"
#include "tests/e2e/RunChecks.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/WholeGameRun.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tools/mkdata/CafeCatalogue.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

// Frames a screen gets to settle before it is judged: at least the first,
// and then until its panels and texts have stood still (places, sizes,
// colours and opacities alike) for the second, or the third have passed (a
// screen that never rests). The credits mid-scroll and a loading screen, gone
// within a few seconds, are judged as they move, after the first.
constexpr int kLeastSettleFrames = 10;
constexpr int kStillFrames = 5;
constexpr int kMostSettleFrames = 150;
// Pages of one screen judged at most: the comic's balloons and its end, the
// shop's and the house's pages.
constexpr int kPagesPerScreen = 12;
// Frames the pilot may be held back for the café to fill up.
constexpr int kCrowdFrames = 30 * 60;
// Seconds into the credits of the shot mid-scroll.
constexpr float kCreditsMidScroll = 14.0f;

// One screen state judged: its label, its faults, its small copy.
struct Judged {
    std::string label;
    std::vector<std::string> faults;
    std::unique_ptr<Image> small;
};

// What a tour has judged: each state once.
struct Album {
    std::vector<Judged> judged;
    // The states judged, and those another part judges, with the printed
    // texts of the pages seen.
    std::set<std::string> seen;
    std::map<std::string, int> pagesOf;
    // The frames drawn again to judge them.
    int drawings = 0;
};

// Hands each frame on to the pilot, except while a new screen state
// settles: then the pilot's input is held and the frame after the settling
// frames is judged.
class ScreenTour : public RunPilot {
public:
    ScreenTour(WholeGameRun& run, Autopilot& pilot, fs::path folder, Album& album)
        : run(run), pilot(pilot), folder(std::move(folder)), album(album) {}

    // Whether the tour holds the pilot back during a day's free play until
    // every customer place is taken (or a minute has passed).
    bool waitForCrowd = false;

    // The frame in which the player closed the window; -1 while open.
    int ClosedAt() const { return closedAt; }
    // The player closes the window before the next frame, whatever is due.
    void Leave() { leaving = true; }

    void BeforeFrame() override {
        if (closedAt >= 0) {
            return;
        }
        if (leaving) {
            closedAt = run.Frame();
            holding = false;
            due.clear();
            QuenzaEngine::TestSupport::FrameDriver::RequestClose();
            return;
        }
        if (holding) {
            ++framesHeld;
            return;
        }
        if (waitForCrowd && due.empty() && Crowding()) {
            return;
        }
        if (!due.empty() && pilot.IsBetweenActs()) {
            holding = true;
            framesHeld = 0;
            stillFrames = 0;
            return;
        }
        pilot.BeforeFrame();
    }

    void AfterFrame() override {
        pilot.AfterFrame();
        const Game* game = run.RunningGame();
        if (holding) {
            const std::uint64_t layout = ShownLayout(game);
            stillFrames = layout == lastLayout ? stillFrames + 1 : 0;
            lastLayout = layout;
        }
        const bool moving =
            due == "credits mid-scroll" || due.find("LoadingWindow") != std::string::npos;
        const bool settled =
            framesHeld >= kMostSettleFrames ||
            (framesHeld >= kLeastSettleFrames && (stillFrames >= kStillFrames || moving));
        if (holding && settled) {
            Judge(game);
            holding = false;
            due.clear();
        }
        if (!holding && due.empty() && game != nullptr && closedAt < 0) {
            due = NewState(*game);
        }
        inspector.ForgetPrintedTexts();
    }

private:
    bool Crowding() {
        const Game* game = run.RunningGame();
        const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr;
        const GameFramework::Tutorial* lessons =
            game != nullptr ? game->GetTutorialLessons() : nullptr;
        if (album.seen.count("busy day") != 0 || crowdFrames >= kCrowdFrames || day == nullptr ||
            day->GetState() != GameFramework::GameLogicBase::Running || day->IsTimerPaused() ||
            (lessons != nullptr && lessons->IsActive()) || !pilot.IsBetweenActs()) {
            return false;
        }
        ++crowdFrames;
        return true;
    }

    // The label of the screen state after this frame when it has not been
    // judged yet; empty otherwise.
    std::string NewState(const Game& game) {
        const std::vector<ShownScreen>& trace = run.Trace();
        if (trace.empty()) {
            return {};
        }
        const std::string screen = trace.back().screen;
        if (trace.size() != traceSeen) {
            traceSeen = trace.size();
            if (album.seen.insert(screen).second) {
                paged = TurnsPages(screen) ? screen : "";
                return screen;
            }
        }
        const GameFramework::Tutorial* lessons = game.GetTutorialLessons();
        // A tip that waits a moment before it shows is recorded once it shows.
        if (lessons != nullptr && lessons->IsActive() && lessons->GetTip() > 0 &&
            lessons->GetDelay() <= 0.0f) {
            const std::string tip = "tip " + std::to_string(lessons->GetTip());
            if (album.seen.insert(tip).second) {
                return tip;
            }
        }
        if (const GameLogic* day = game.GetRunningDay();
            day != nullptr && album.seen.count("busy day") == 0) {
            int waiting = 0;
            for (const Customer* customer : day->GetCustomers()->GetCustomers()) {
                waiting += customer->IsPresent() && customer->GetBalloonWindow() != nullptr &&
                                   customer->GetBalloonWindow()->visible
                               ? 1
                               : 0;
            }
            if (waiting >= Tools::kCustomerPlaces) {
                album.seen.insert("busy day");
                return "busy day";
            }
        }
        // A product waiting at its machine, once.
        if (const GameLogic* day = game.GetRunningDay(); day != nullptr) {
            for (const AutomaticMachine* machine : day->GetMachines()) {
                if (machine->GetOutput() != nullptr &&
                    album.seen.insert("product waiting").second) {
                    return "product waiting";
                }
            }
        }
        if (const GUIFinalWindow* credits = game.GetCreditsScreen();
            credits != nullptr && credits->IsActive()) {
            if (credits->GetSceneTimer() >= kCreditsMidScroll &&
                album.seen.insert("credits mid-scroll").second) {
                return "credits mid-scroll";
            }
            if (credits->GetPromptFade() > 1.1f && album.seen.insert("credits end").second) {
                return "credits end";
            }
        }
        // The introduction comic plays under the publisher's logos, shown
        // before them; it is in front from the first step of its script.
        const GUIIntroductionWindow* comic = Comic(game);
        const bool comicShown = comic != nullptr && comic->GetStep() > 0;
        if (comicShown && album.seen.insert("GUIIntroductionWindow").second) {
            paged = "GUIIntroductionWindow";
            return paged;
        }
        // The pages of the shop, the house and the comic: the texts they print.
        const std::string pagesOf = comicShown           ? "GUIIntroductionWindow"
                                    : TurnsPages(screen) ? screen
                                                         : "";
        if (!pagesOf.empty()) {
            int& pages = album.pagesOf[pagesOf];
            if (pages < kPagesPerScreen && album.seen.insert(pagesOf + PrintedTexts()).second) {
                ++pages;
                paged.clear();
                return pagesOf + " page " + std::to_string(pages);
            }
        }
        return {};
    }

    // The screens whose pages are judged one by one besides the comic.
    static bool TurnsPages(const std::string& screen) {
        return screen == "GUIUpgradeWindow" || screen == "GUIHouseWindow";
    }

    // The introduction comic while it is shown; null otherwise.
    static const GUIIntroductionWindow* Comic(const Game& game) {
        for (GUITools::GUIWindowBase* described : game.GetDescribedWindows()) {
            if (auto* comic = dynamic_cast<const GUIIntroductionWindow*>(described);
                comic != nullptr && described->IsShown()) {
                return comic;
            }
        }
        return nullptr;
    }

    // Every text the last frame printed, digits left out.
    static std::string PrintedTexts() {
        std::string texts;
        const QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
        for (const QuenzaEngine::GUIWindow* widget : gui->GetWindows().slots) {
            if (widget == nullptr || !widget->visible) {
                continue;
            }
            for (const auto& line : widget->textLines) {
                if (line->text.empty()) {
                    break;
                }
                for (wchar_t c : line->text) {
                    if (c < L'0' || c > L'9') {
                        texts += std::to_string(static_cast<unsigned>(c)) + ",";
                    }
                }
                texts += "|";
            }
        }
        return texts;
    }

    void Judge(const Game* game) {
        Image frame;
        const std::vector<std::string> faults =
            inspector.Inspect(game, frame, due != "credits mid-scroll");
        char number[8];
        std::snprintf(number, sizeof(number), "%02d_", static_cast<int>(album.judged.size()));
        std::string file = number + due + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        QuenzaEngine::TestSupport::WriteBytes(folder / file,
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
        // Said at once: a whole run takes long.
        for (const std::string& fault : faults) {
            std::printf("%s: %s\n", due.c_str(), fault.c_str());
        }
        std::fflush(stdout);
        album.drawings += inspector.Drawings();
        // A screen of pages judged on its first page: that page is seen.
        if (!paged.empty()) {
            album.seen.insert(paged + PrintedTexts());
            paged.clear();
        }
        Judged one{due, faults, std::make_unique<Image>()};
        Shrink(frame, 4, *one.small);
        album.judged.push_back(std::move(one));
    }

    WholeGameRun& run;
    Autopilot& pilot;
    fs::path folder;
    Album& album;
    ScreenInspector inspector;
    std::string due;
    bool leaving = false;
    int closedAt = -1;
    // The screen of pages that `due` opens on; empty for others.
    std::string paged;
    bool holding = false;
    int framesHeld = 0;
    int stillFrames = 0;
    std::uint64_t lastLayout = 0;
    std::size_t traceSeen = 0;
    int crowdFrames = 0;
};

constexpr char kProfileFile[] = "ann_271828182845.prf";

void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A returning player a little before the story's end: every machine, the
// house one part short of complete and money for it and nearly the trip.
ProfileFields HouseShort() {
    ProfileFields fields;
    fields.name = "Ann";
    fields.levelCompleted = true;
    fields.levelTime = 999.0f;
    fields.tutorialBits = 0x7FFFFE;
    fields.storyFlags = 0x5FF;
    fields.days = 29;
    fields.money = 3100 + 4990;
    fields.mood = 0.5f;
    fields.tips = 9000;
    fields.machines = EveryMachine();
    fields.houseUpgrades = {"porch", "garden", "chimney"};
    fields.lastUpgradeDay = 27;
    return fields;
}

// How a part's run begins.
enum class Begin {
    // A first start, closed as its player goes to the shop after day one.
    FirstStart,
    // That player back for the second day: the first day played again
    // without drawing, to the same point, and the game started anew.
    AfterDayOne,
    // A returning player near the story's end.
    NearTheEnd,
};

// A part of the runs: a language and how its run begins.
struct Part {
    std::string language;
    std::string name;
    Begin begin = Begin::FirstStart;
};

void PrintTo(const Part& part, std::ostream* out) {
    *out << part.language << " " << part.name;
}

// A game folder and a data home of their own, gone with the object.
struct RunFolders {
    RunFolders()
        : base(fs::temp_directory_path() / ("mirabon-screens-" + std::to_string(::getpid()))) {
        fs::remove_all(base);
    }
    ~RunFolders() {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    RunFolders(const RunFolders&) = delete;
    RunFolders& operator=(const RunFolders&) = delete;

    fs::path base;
    fs::path game = base / "game";
    fs::path home = base / "home";
};

// Hands each frame on to the pilot until its player goes to the shop: then
// the window is closed, as a player leaves.
class LeaveAtTheShop : public RunPilot {
public:
    explicit LeaveAtTheShop(Autopilot& pilot) : pilot(pilot) {
        pilot.beforeShop = [this] { leaving = true; };
    }

    void BeforeFrame() override {
        if (!leaving) {
            pilot.BeforeFrame();
        } else if (!closed) {
            closed = true;
            QuenzaEngine::TestSupport::FrameDriver::RequestClose();
        }
    }
    void AfterFrame() override { pilot.AfterFrame(); }

private:
    Autopilot& pilot;
    bool leaving = false;
    bool closed = false;
};

class ScreensInMotionTest : public ::testing::TestWithParam<Part> {};

// Its pictures and contact sheet go to <build>/screens/<language>/.
TEST_P(ScreensInMotionTest, EveryScreenStateShowsItsTextsWholeReadableAndUncovered) {
    const Part& part = GetParam();
    const std::string& language = part.language;
    // <build>/screens/<language>, beside the sample game.
    const fs::path folder = fs::path(SAMPLE_GAME_DIR).parent_path() / "screens" / language;
    fs::remove_all(folder / part.name);
    fs::remove(folder / (part.name + ".png"));
    Album album;
    std::set<std::string> shown;
    std::string traces;
    // The screens shown while the window was open, except those that
    // another replaced within the frame they were shown in (a day's loading
    // screen, drawn only while the day loads), which no frame leaves on the
    // screen.
    const auto noteShown = [&shown, &traces](const WholeGameRun& run, const ScreenTour& tour) {
        traces += run.TraceText();
        const std::vector<ShownScreen>& trace = run.Trace();
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (tour.ClosedAt() >= 0 && trace[i].frame > tour.ClosedAt()) {
                break;
            }
            if (i + 1 == trace.size() || trace[i + 1].frame != trace[i].frame) {
                shown.insert(trace[i].screen);
            }
        }
    };
    // The screens of a start that the first day's part judges: a later part
    // finds them seen, neither held nor judged again.
    const auto seenOnTheFirstDay = [&album] {
        for (const char* screen :
             {"GUILogosWindow", "GUIGameLoadingWindow", "GUIMainMenuWindow",
              "GUIStartGameLogicWindow", "GUIGameLogicWindow", "GUILevelCompleteWindow",
              "GUIDayCompleteWindow", "GUIMeetingWindow"}) {
            album.seen.insert(screen);
        }
    };
    // The first start's seed: the second day goes on from its first.
    constexpr std::uint32_t kFirstStartSeed = 1000;

    if (part.begin == Begin::FirstStart) {
        // The comic, the welcome, the tutorial day and its results; closed
        // as the player goes to the shop.
        PlayedRun played(RunOptions{.seed = kFirstStartSeed, .language = language, .openGL = true});
        ScreenTour tour(played.run, played.pilot, folder / part.name, album);
        played.pilot.beforeShop = [&tour] { tour.Leave(); };
        played.Play(&tour);
        noteShown(played.run, tour);
        EXPECT_EQ(played.status, 0);
        EXPECT_FALSE(played.pilot.Log().stuck) << played.run.TraceText();
        EXPECT_EQ(played.pilot.Log().daysWon, 1);
        EXPECT_GE(tour.ClosedAt(), 0) << "the shop was never reached";
        EXPECT_EQ(album.seen.count("GUIIntroductionWindow"), 1u) << "the comic was not judged";
    } else if (part.begin == Begin::AfterDayOne) {
        // The first day as the first part plays it, without drawing, left
        // on the way to the shop; the game started again on its folders:
        // the mechanic and the shop, day 2 with every detour of the menus,
        // and out.
        const RunFolders folders;
        // The runs point the per-user folder at their data home.
        const QuenzaEngine::TestSupport::ScopedEnvironment dataHome("XDG_DATA_HOME",
                                                                    std::getenv("XDG_DATA_HOME"));
        {
            PlayedRun first(RunOptions{.seed = kFirstStartSeed,
                                       .language = language,
                                       .gameFolder = folders.game,
                                       .dataHome = folders.home});
            LeaveAtTheShop leave(first.pilot);
            first.Play(&leave);
            ASSERT_EQ(first.status, 0);
            ASSERT_FALSE(first.pilot.Log().stuck) << first.run.TraceText();
            ASSERT_EQ(first.pilot.Log().daysWon, 1) << first.run.TraceText();
        }
        WholeGameRun run({.seed = kFirstStartSeed + 1,
                          .language = language,
                          .openGL = true,
                          .gameFolder = folders.game,
                          .dataHome = folders.home});
        Autopilot pilot(run, kFirstStartSeed + 1);
        pilot.plan = EveryDetour();
        pilot.StartWithDaysWon(1);
        seenOnTheFirstDay();
        ScreenTour tour(run, pilot, folder / part.name, album);
        EXPECT_EQ(run.Play(tour), 0);
        noteShown(run, tour);
        EXPECT_FALSE(pilot.Log().stuck) << run.TraceText();
        // The second day alone was played, and every detour taken in it.
        EXPECT_EQ(pilot.Log().daysWon, 2);
        EXPECT_EQ(pilot.Log().served.size(), 1u);
        EXPECT_EQ(pilot.Log().detours.size(), EveryDetour().size());
        EXPECT_EQ(album.seen.count("GUIMechanicWindow"), 1u) << "the mechanic was not judged";
        EXPECT_EQ(album.seen.count("GUIUpgradeWindow"), 1u) << "the shop was not judged";
        EXPECT_EQ(album.seen.count("product waiting"), 1u) << "no machine's product was seen";
    } else {
        // Near the end: the house, a busy day (the pilot held back until
        // every place is taken), the trip and the credits.
        constexpr std::uint32_t kSeed = 4000;
        WholeGameRun run({.seed = kSeed, .language = language, .openGL = true});
        const ProfileFields fixture = HouseShort();
        WriteFile(run.SaveFolder() / "profiles" / kProfileFile, FileOracle::GameProfile(fixture));
        WriteFile(run.SaveFolder() / "profiles.pmf", FileOracle::ProfileListOf(fixture));
        WriteFile(run.SaveFolder() / "high_scores.hsf", FileOracle::EmptyHighScores());
        Autopilot pilot(run, kSeed);
        pilot.ownedMachines = static_cast<int>(fixture.machines.size());
        pilot.daysToPlay = 4;
        seenOnTheFirstDay();
        album.seen.insert("GUIExitWindow");
        ScreenTour tour(run, pilot, folder / part.name, album);
        tour.waitForCrowd = true;
        EXPECT_EQ(run.Play(tour), 0);
        noteShown(run, tour);
        EXPECT_FALSE(pilot.Log().stuck) << run.TraceText();
        EXPECT_EQ(album.seen.count("busy day"), 1u) << "no day had every customer place taken";
        EXPECT_EQ(album.seen.count("credits mid-scroll"), 1u) << run.TraceText();
    }

    std::vector<const Image*> pictures;
    std::string everyFault;
    for (const Judged& one : album.judged) {
        pictures.push_back(one.small.get());
        for (const std::string& fault : one.faults) {
            everyFault += language + " " + one.label + ": " + fault + "\n";
        }
    }
    std::printf("%s %s: %zu screen states judged, %d frames drawn again\n", language.c_str(),
                part.name.c_str(), album.judged.size(), album.drawings);
    EXPECT_FALSE(album.judged.empty());
    Image sheet;
    ContactSheet(pictures, 8, 6, sheet);
    QuenzaEngine::TestSupport::WriteBytes(folder / (part.name + ".png"),
                                          QuenzaEngine::TestSupport::EncodeFrame(sheet));
    // Every screen shown was judged, here or by the part that judges it.
    for (const std::string& screen : shown) {
        EXPECT_EQ(album.seen.count(screen), 1u) << screen << " in\n" << traces;
    }
    EXPECT_EQ(everyFault, "");
}

// The first start's first day, its second day, and the returning player.
std::vector<Part> Parts() {
    std::vector<Part> parts;
    for (const std::string language : {"en", "ru"}) {
        parts.push_back({language, "first_day", Begin::FirstStart});
        parts.push_back({language, "second_day", Begin::AfterDayOne});
        parts.push_back({language, "returning_player", Begin::NearTheEnd});
    }
    return parts;
}

INSTANTIATE_TEST_SUITE_P(Parts, ScreensInMotionTest, ::testing::ValuesIn(Parts()),
                         [](const ::testing::TestParamInfo<Part>& info) {
                             return info.param.language + "_" + info.param.name;
                         });

}  // namespace
}  // namespace Mirabon::EndToEnd
