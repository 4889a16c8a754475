// Both lessons played by a literal player in each language, drawn with
// OpenGL on SDL's offscreen driver: for every tip it reads the text on the
// panel and does only what the text asks, by a table of the phrases the
// texts use; a tip that does not end after its text has been followed fails
// the test. Each tip's frame, as the player reads it, is written below
// <build>/tutorial_tips/ for people to look at, and the tip's panel must lie
// inside the picture and off its targets, its arrow end on one of them.
// The autopilot plays everything outside the lessons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "framework/testgame/TestGame.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "framework/Tutorial.h"
#include "game/app/GUITutorialWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameLogic.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/e2e/RunChecks.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tests/sampledata/Words.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::GUIWindow;
using QuenzaEngine::Vector2;
using QuenzaEngine::TestSupport::FrameDriver;

// What a phrase of a tip's text asks the player to do.
enum class Act {
    GoOn,          // click anywhere to go on
    Stand,         // click the stand of the ingredient
    Machine,       // click the machine
    WhenReady,     // wait until the coffee machine shows a finished coffee
    Customer,      // click the customer who ordered what is carried
    BuildBalloon,  // build the food the waiting customer's balloon shows
    RightButton,   // click the right mouse button (anywhere)
};

struct Phrase {
    std::wstring words;
    Act act;
    std::string target = "";
};

// The phrases of the texts as the player reads them (lower case).
const std::vector<Phrase>& Phrases(const std::string& language) {
    static const std::vector<Phrase> english = {
        {L"click to go on", Act::GoOn},
        {L"click the waffle crackers", Act::Stand, "cracker_waffle"},
        {L"click the green jelly", Act::Stand, "jelly_green"},
        {L"click the chocolate crackers", Act::Stand, "cracker_chocolate"},
        {L"click the stack of cups", Act::Stand, "coffee_cup"},
        {L"click the dustbin", Act::Machine, "dustbin"},
        {L"click the coffee machine", Act::Machine, "coffee_black"},
        {L"click the machine", Act::Machine, "coffee_black"},
        {L"coffee is ready", Act::WhenReady},
        {L"click the customer", Act::Customer},
        {L"build the cake shown in the balloon", Act::BuildBalloon},
        {L"click the right mouse button", Act::RightButton},
    };
    static const std::vector<Phrase> russian = {
        {L"щёлкните, чтобы продолжить", Act::GoOn},
        {L"щёлкните по вафельным печеньям", Act::Stand, "cracker_waffle"},
        {L"щёлкните по зелёному желе", Act::Stand, "jelly_green"},
        {L"щёлкните по шоколадным печеньям", Act::Stand, "cracker_chocolate"},
        {L"щёлкните по стопке чашек", Act::Stand, "coffee_cup"},
        {L"щёлкните по мусорному ведру", Act::Machine, "dustbin"},
        {L"щёлкните по кофемашине", Act::Machine, "coffee_black"},
        {L"щёлкните по аппарату", Act::Machine, "coffee_black"},
        {L"кофе готов", Act::WhenReady},
        {L"щёлкните по посетителю", Act::Customer},
        {L"соберите пирожное, как в облачке", Act::BuildBalloon},
        {L"щёлкните правой кнопкой мыши", Act::RightButton},
    };
    return language == "ru" ? russian : english;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) {
        if ((c >= L'A' && c <= L'Z') || (c >= L'А' && c <= L'Я')) {
            c = static_cast<wchar_t>(c + 32);
        } else if (c == L'Ё') {
            c = L'ё';
        }
    }
    return text;
}

// The phrases found in the text, in the order they stand in it.
std::vector<Phrase> Read(const std::wstring& shown, const std::string& language) {
    // A no-break space reads as any blank.
    std::wstring text = Lower(shown);
    std::replace(text.begin(), text.end(), L'\u00A0', L' ');
    std::vector<std::pair<std::size_t, Phrase>> found;
    for (const Phrase& phrase : Phrases(language)) {
        for (std::size_t at = text.find(phrase.words); at != std::wstring::npos;
             at = text.find(phrase.words, at + 1)) {
            found.emplace_back(at, phrase);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Phrase> phrases;
    for (const auto& entry : found) {
        phrases.push_back(entry.second);
    }
    return phrases;
}

// A rectangle in GUI units, y up.
struct Box {
    float x0, y0, x1, y1;
    bool Holds(const Vector2& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const GUIWindow* widget) {
    Vector2 lower = widget->GetAbsolutePosition();
    Vector2 size = widget->size;
    if (widget->hasSelectionArea) {
        lower += widget->selectionPosition;
        size = widget->selectionSize;
    }
    return {lower.x, lower.y, lower.x + size.x, lower.y + size.y};
}

// Frames the player reads a tip before acting, and waits after a click.
constexpr int kReadFrames = 25;
constexpr int kAfterClick = 10;
// Seconds a tip may take to end once its text has been followed, and in all.
constexpr int kEndFrames = 30 * 12;
constexpr int kTipFrames = 30 * 90;
// Where the player clicks when a text asks for a click anywhere: the wall
// right of the customers, away from the HUD's buttons.
const Vector2 kAnywhere(775.0f, 420.0f);

class LiteralPlayer : public RunPilot {
public:
    LiteralPlayer(PlayedRun& played, std::string language)
        : played(played), language(std::move(language)) {}

    void BeforeFrame() override {
        if (!input.empty()) {
            std::function<void()> next = std::move(input.front());
            input.pop_front();
            next();
            return;
        }
        if (!inLesson) {
            if (done || failed) {
                if (!closing) {
                    closing = true;
                    FrameDriver::RequestClose();
                }
                return;
            }
            played.pilot.BeforeFrame();
            return;
        }
        Game* game = played.run.RunningGame();
        const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr;
        if (day != nullptr && !steps.empty() && steps.front()(*game, *day)) {
            steps.pop_front();
        }
    }

    void AfterFrame() override {
        played.pilot.AfterFrame();
        Game* game = played.run.RunningGame();
        const GameLogic* day = game != nullptr ? game->GetRunningDay() : nullptr;
        const GameFramework::Tutorial* lessons =
            game != nullptr ? game->GetTutorialLessons() : nullptr;
        if (day == nullptr || lessons == nullptr || failed) {
            return;
        }
        const int active = lessons->IsActive() ? lessons->GetTip() : 0;
        if (!inLesson) {
            if ((active == 1 || active == 10) && played.pilot.IsBetweenActs()) {
                inLesson = true;
            }
            return;
        }
        if (tip != 0 && active != tip) {
            tips.push_back(tip);
            tip = 0;
            steps.clear();
            if (tips.back() == 9 || tips.back() == 22) {
                inLesson = false;
                done = tips.back() == 22;
            }
            return;
        }
        if (active == 0 || lessons->GetDelay() > 0.0f) {
            return;
        }
        if (tip == 0) {
            tip = active;
            shownFrames = 0;
            followedAt = -1;
        }
        ++shownFrames;
        if (shownFrames == kReadFrames) {
            ReadTip(*game);
        } else if (shownFrames > kReadFrames && followedAt < 0 && steps.empty() && input.empty()) {
            followedAt = shownFrames;
        }
        if ((followedAt >= 0 && shownFrames - followedAt > kEndFrames) ||
            shownFrames > kTipFrames) {
            Fail("did not end after its text was followed");
        }
    }

    // The tips that ended after the player followed them, in order.
    std::vector<int> tips;
    bool done = false;
    bool failed = false;

private:
    void Fail(const std::string& why) {
        ADD_FAILURE() << language << " tip " << tip << " \"" << SampleData::TestSupport::Utf8(text)
                      << "\": " << why;
        failed = true;
        inLesson = false;
        steps.clear();
    }

    void ReadTip(Game& game) {
        GUITools::GUIWindowBase* window = nullptr;
        for (GUITools::GUIWindowBase* candidate : game.GetDescribedWindows()) {
            if (candidate->GetWindowName() == "window_tutorial") {
                window = candidate;
            }
        }
        ASSERT_NE(window, nullptr);
        text = window->GetTextControl("window_tutorial/window/text")->GetDisplayText();
        TakePicture();
        CheckPlaces(*dynamic_cast<GUITutorialWindow*>(window));
        const std::vector<Phrase> phrases = Read(text, language);
        if (phrases.empty()) {
            Fail("asks for nothing the player can do");
            return;
        }
        for (const Phrase& phrase : phrases) {
            steps.push_back(
                [this, phrase](Game& g, const GameLogic& day) { return Do(g, day, phrase); });
        }
    }

    void TakePicture() {
        QuenzaEngine::Image captured;
        QuenzaEngine::RenderSystem::GetInstance()->CaptureScreen(captured);
        QuenzaEngine::Image frame;
        captured.ConvertBits(24, &frame);
        const fs::path folder = fs::absolute("tutorial_tips");
        fs::create_directories(folder);
        const std::string number = (tip < 10 ? "0" : "") + std::to_string(tip);
        QuenzaEngine::TestSupport::WriteBytes(folder / (language + "_tip_" + number + ".png"),
                                              QuenzaEngine::TestSupport::EncodeFrame(frame));
    }

    // The panel inside the picture and off every target; the arrow's point
    // (the picture points down at angle 0, 20 units from its centre) on one.
    void CheckPlaces(GUITutorialWindow& window) {
        const Box panel = BoxOf(window.GetWindowControl("window_tutorial/window")->GetWindow());
        EXPECT_TRUE(panel.x0 >= 0 && panel.y0 >= 0 && panel.x1 <= 800 && panel.y1 <= 600)
            << language << " tip " << tip << ": the panel leaves the picture";
        std::vector<Box> targets;
        for (const GUIWindow* target : QuenzaEngine::GUIManager::GetInstance()->modalList) {
            if (target != nullptr &&
                dynamic_cast<const QuenzaEngine::GUIButton*>(target) == nullptr) {
                targets.push_back(BoxOf(target));
                EXPECT_FALSE(panel.Meets(targets.back()))
                    << language << " tip " << tip << ": the panel covers a target";
            }
        }
        if (!window.IsControlEnabled("window_tutorial/arrow")) {
            return;
        }
        const GUIWindow* arrow = window.GetWindowControl("window_tutorial/arrow")->GetWindow();
        const Vector2 corner = arrow->GetAbsolutePosition();
        const Vector2 centre(corner.x + arrow->size.x / 2, corner.y + arrow->size.y / 2);
        const float angle = window.GetAngle();
        const Vector2 point(centre.x + 20.0f * std::sin(angle), centre.y - 20.0f * std::cos(angle));
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                                [&](const Box& box) { return box.Holds(point); }))
            << language << " tip " << tip << ": the arrow points at (" << point.x << ", " << point.y
            << "), on no target";
    }

    // One phrase's act; false while it waits for what it needs to see.
    bool Do(Game& game, const GameLogic& day, const Phrase& phrase) {
        const Food& carried = *day.GetCursorFood()->GetFood();
        switch (phrase.act) {
            case Act::GoOn:
                ClickAt(kAnywhere, false);
                return true;
            case Act::RightButton:
                ClickAt(kAnywhere, true);
                return true;
            case Act::Stand:
                for (const Distributor* stand : day.GetDistributors()) {
                    if (stand->GetName() == phrase.target && !stand->IsRefilling()) {
                        Click(stand->GetSelectionArea());
                        return true;
                    }
                }
                return false;
            case Act::Machine:
                if (const AutomaticMachine* machine = FindMachine(day, phrase.target)) {
                    Click(machine->GetSelectionArea());
                    return true;
                }
                return false;
            case Act::WhenReady: {
                const AutomaticMachine* coffee = FindMachine(day, "coffee_black");
                return coffee != nullptr && coffee->GetOutput() != nullptr;
            }
            case Act::Customer:
                for (const Customer* customer : day.GetCustomers()->GetCustomers()) {
                    if (customer->GetState() == Customer::kWaiting &&
                        customer->FindMatchingItem(&carried) != nullptr) {
                        Click(customer->GetModelWindow());
                        return true;
                    }
                }
                return false;
            case Act::BuildBalloon:
                return BuildBalloon(game, day, carried);
        }
        return false;
    }

    // The newest waiting customer's hand-made food, piece by piece from the
    // stands; done when the carried food holds all its pieces.
    bool BuildBalloon(Game& game, const GameLogic& day, const Food& carried) {
        const GameData& data = *game.GetCafeData();
        const std::vector<Customer*>& present = day.GetCustomers()->GetCustomers();
        for (auto customer = present.rbegin(); customer != present.rend(); ++customer) {
            if ((*customer)->GetState() != Customer::kWaiting) {
                continue;
            }
            for (const Food* item : (*customer)->GetItems()) {
                const FoodInfo* recipe = data.FindFood(item->name);
                if (item->IsDone() || recipe == nullptr || !recipe->madeByHand) {
                    continue;
                }
                const std::size_t next = static_cast<std::size_t>(carried.GetIngredientCount());
                if (next >= recipe->ingredients.size()) {
                    return true;
                }
                for (const Distributor* stand : day.GetDistributors()) {
                    if (data.FindDistributor(stand->GetName())->ingredient ==
                            recipe->ingredients[next] &&
                        !stand->IsRefilling()) {
                        Click(stand->GetSelectionArea());
                        return false;
                    }
                }
                return false;
            }
        }
        return false;
    }

    static const AutomaticMachine* FindMachine(const GameLogic& day, const std::string& name) {
        for (const AutomaticMachine* machine : day.GetMachines()) {
            if (machine->GetName() == name) {
                return machine;
            }
        }
        return nullptr;
    }

    void Click(const GUIWindow* widget) {
        const Box box = BoxOf(widget);
        ClickAt(Vector2((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2), false);
    }

    void ClickAt(const Vector2& gui, bool right) {
        const QuenzaEngine::TestSupport::WindowPixel pixel = FrameDriver::GuiPixel(gui);
        const int button = right ? FrameDriver::kRightButton : FrameDriver::kLeftButton;
        input.push_back([pixel] { FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1); });
        input.push_back([button] { FrameDriver::MouseButton(button, true); });
        input.push_back([button] { FrameDriver::MouseButton(button, false); });
        for (int i = 0; i < kAfterClick; ++i) {
            input.push_back([] {});
        }
    }

    PlayedRun& played;
    std::string language;
    std::deque<std::function<void()>> input;
    std::deque<std::function<bool(Game&, const GameLogic&)>> steps;
    bool inLesson = false;
    bool closing = false;
    int tip = 0;
    int shownFrames = 0;
    int followedAt = -1;
    std::wstring text;
};

class TutorialTipsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TutorialTipsTest, ALiteralPlayerFinishesBothLessonsFromTheirTexts) {
    PlayedRun played(RunOptions{.seed = 1000, .language = GetParam(), .openGL = true});
    LiteralPlayer player(played, GetParam());
    played.Play(&player);
    std::vector<int> all;
    for (int tip = 1; tip <= 22; ++tip) {
        all.push_back(tip);
    }
    EXPECT_EQ(player.tips, all);
    EXPECT_TRUE(player.done);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialTipsTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace Mirabon::EndToEnd
