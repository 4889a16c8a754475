// The dialogs over a running day on the sample café, drawn with OpenGL on
// SDL's offscreen driver by the real game in both languages: the in-day menu
// and its two questions stand in front of everything of a tutorial tip (the
// same pixels on their panels with the tip up as without it), the tip looks
// as before once the menu has gone, and the pause dims everything behind it:
// the HUD's buttons, the customers' balloons and the tip's arrow. Each frame
// is written below <build>/day_dialogs/ for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/AppHarness.h"
// clang-format off
#include "tests/engine/gui/FrameActions.h"
// clang-format on
#include "engine/core/FileTestSupport.h"
#include "engine/core/Random.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "framework/Tutorial.h"
#include "game/app/GUIGameLogicWindow.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Ingredient.h"
#include "game/windows/GUIMenuWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "platform/Win32TestHooks.h"
#include "tests/game/gl/FrameBoxes.h"

namespace Mirabon::Testing::DayDialogFrames {
namespace {

namespace fs = std::filesystem;
using FrameBoxes::Box;
using FrameBoxes::DifferingShare;
using FrameBoxes::PixelRange;
using FrameBoxes::PixelsOf;
using QuenzaEngine::GUIWindow;
using QuenzaEngine::Image;
using QuenzaEngine::Vector2;
using QuenzaEngine::TestSupport::MoveMouseTo;
using QuenzaEngine::TestSupport::SetFocus;
using QuenzaEngine::TestSupport::ShootFrame;

constexpr char kRegistryPath[] = "SOFTWARE\\Corvel Games\\Mirabon";
constexpr int kSecond = 20;
constexpr char kMenuResume[] = "window_game_logic_menu/window/button_2";
constexpr char kPauseResume[] = "window_game_logic_pause/window/button_0";
const Vector2 kCorner(795.0f, 5.0f);

// A panel's box from its control (its widget takes the size of its model).
Box BoxOf(const GUITools::GUIWindowControl& control) {
    const Vector2& at = control.GetPosition();
    const Vector2& size = control.GetSize();
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

Box BoxOf(const GUIWindow* widget) {
    const Vector2 at = widget->GetAbsolutePosition();
    return {at.x, at.y, at.x + widget->size.x, at.y + widget->size.y};
}

// The mean light (the mean of the channels) of the box's pixels.
double MeanLight(const Image& frame, const Box& box) {
    const PixelRange r = PixelsOf(frame, box);
    double sum = 0.0;
    std::size_t all = 0;
    for (std::uint32_t y = r.y0; y <= r.y1; ++y) {
        for (std::uint32_t x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t* p = frame.GetPixel(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : sum / static_cast<double>(all);
}

// A place of the picture that must darken.
struct Probe {
    const char* what;
    Box box;
};

// How much greener than red and blue the box's pixels are on average: a
// stand's hover highlight is green.
double Greenness(const Image& frame, const Box& box) {
    const PixelRange r = PixelsOf(frame, box);
    double sum = 0.0;
    std::size_t all = 0;
    for (std::uint32_t y = r.y0; y <= r.y1; ++y) {
        for (std::uint32_t x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t* p = frame.GetPixel(x, y);
            sum += std::max(0.0, p[1] - (p[0] + p[2]) / 2.0);
            ++all;
        }
    }
    return all == 0 ? 0.0 : sum / static_cast<double>(all);
}

class DayDialogsFrameTest : public ::testing::TestWithParam<std::string> {
protected:
    // A returning player's third day in the test's language, a few seconds
    // in, with customers waiting.
    void SetUp() override {
        const std::string language = GetParam();
        AppOptions options{.returningPlayer = true, .openGL = true, .sampleDay = true};
        options.adjust = [language](const CafeFolder&) {
            ::Platform::TestRegistry::SetString(HKEY_CURRENT_USER, kRegistryPath, "Language",
                                                language);
        };
        app = std::make_unique<AppHarness>(options);
        ASSERT_TRUE(app->RunUntilShown("main_menu"));
        QuenzaEngine::SetRandomSeed(2718);
        ASSERT_NO_FATAL_FAILURE(app->StartDay());
        ASSERT_TRUE(app->RunUntil(
            [&] {
                return std::any_of(
                    Day().GetCustomers()->GetCustomers().begin(),
                    Day().GetCustomers()->GetCustomers().end(),
                    [](const Customer* c) { return c->GetState() == Customer::kWaiting; });
            },
            20 * kSecond));
        app->Run(2 * kSecond);
    }

    GameLogic& Day() { return *dynamic_cast<GameLogic*>(app->Game().Logic()); }
    GUIMenuWindow& Dialog(const std::string& screen) {
        return *dynamic_cast<GUIMenuWindow*>(app->Game().Screen(screen));
    }
    GUIGameLogicWindow& Hud() {
        return *dynamic_cast<GUIGameLogicWindow*>(app->Game().Screen("hud"));
    }
    GUITools::GUIWindowBase& TipWindow() {
        for (GUITools::GUIWindowBase* window : app->Game().GetDescribedWindows()) {
            if (window->GetWindowName() == "window_tutorial") {
                return *window;
            }
        }
        ADD_FAILURE() << "no tutorial window";
        std::abort();
    }

    // Tip 2: its panel lies over the middle of the screen, where the menu's
    // and the questions' buttons are, and its arrow points at a stand.
    void StartTip() {
        GameFramework::Tutorial& tutorial = *app->Game().GetTutorial();
        tutorial.StartTip(2, 0.0f);
        Day().GetDistributors().front()->AddToModalList();
        app->Run(kSecond);
        ASSERT_TRUE(TipWindow().IsShown());
    }

    // Runs until the dialog has come in and settled.
    void ComeIn(const std::string& screen) {
        GUIMenuWindow& dialog = Dialog(screen);
        ASSERT_TRUE(app->RunUntil([&] { return dialog.IsShown(); }, 3 * kSecond)) << screen;
        app->Run(2 * kSecond);
    }

    // The frame once the mouse has rested at the point (by default in the
    // corner below the panels) long enough for the cursor's trail to fade,
    // kept for people to look at.
    std::unique_ptr<Image> Shoot(const std::string& name, Vector2 mouse = kCorner) {
        MoveMouseTo(mouse);
        app->Run(3 * kSecond);
        return ShootFrame(fs::absolute("day_dialogs") / (name + "_" + GetParam() + ".png"));
    }

    // The menu, then its leave and restart questions, each shot once come
    // in; back at the menu after each question, which then resumes the day.
    std::vector<std::unique_ptr<Image>> ShootMenuAndQuestions(const std::string& prefix) {
        std::vector<std::unique_ptr<Image>> frames;
        Hud().SetResultCode(GameFramework::ResultToGameLogicMenu);
        EXPECT_NO_FATAL_FAILURE(ComeIn("level_menu"));
        frames.push_back(Shoot(prefix + "_menu"));
        const struct {
            const char* button;
            const char* screen;
            const char* cancel;
        } questions[] = {
            {"window_game_logic_menu/window/button_0", "menu_exit",
             "window_game_logic_menu_exit/window/button_0"},
            {"window_game_logic_menu/window/button_1", "restart",
             "window_game_logic_restart/window/button_0"},
        };
        for (const auto& question : questions) {
            app->Click(question.button);
            EXPECT_TRUE(app->RunUntilShown(question.screen, kSecond));
            EXPECT_NO_FATAL_FAILURE(ComeIn(question.screen));
            frames.push_back(Shoot(prefix + "_" + question.screen));
            app->Click(question.cancel);
            EXPECT_TRUE(app->RunUntilShown("level_menu", kSecond));
            EXPECT_NO_FATAL_FAILURE(ComeIn("level_menu"));
        }
        app->Click(kMenuResume);
        app->Run(kSecond);
        EXPECT_EQ(Day().GetState(), GameFramework::GameLogicBase::Running);
        return frames;
    }

    // What a dialog of the day must darken: the HUD's buttons and a waiting
    // customer's balloon.
    std::vector<Probe> DayProbes() {
        std::vector<Probe> probes = {
            {"menu button", BoxOf(Hud().GetMenuButton()).Inset(8.0f)},
            {"full-screen box", BoxOf(Hud().GetFullScreenBox()).Inset(8.0f)},
            {"minimise button", BoxOf(Hud().GetButton("window_game_logic/minimize")).Inset(8.0f)},
            {"close button", BoxOf(Hud().GetCloseButton()).Inset(8.0f)},
        };
        for (const Customer* customer : Day().GetCustomers()->GetCustomers()) {
            if (customer->GetState() == Customer::kWaiting) {
                const GUIWindow* balloon = customer->GetBalloonWindow();
                Vector2 at = balloon->GetAbsolutePosition();
                at += balloon->textAreaOffset;
                probes.push_back({"order balloon", Box{at.x, at.y, at.x + balloon->textAreaSize.x,
                                                       at.y + balloon->textAreaSize.y}});
                break;
            }
        }
        return probes;
    }

    // A stand the carried food can take from, with its box: the mouse over
    // its middle lights its servings up. Fails the test when none does.
    Box HoverATray() {
        for (const Distributor* stand : Day().GetDistributors()) {
            const GUIWindow* area = stand->GetSelectionArea();
            if (area == nullptr || stand->GetSlots().empty() ||
                stand->GetSlots().back()->IsEmpty()) {
                continue;
            }
            Vector2 at = area->GetAbsolutePosition();
            at += area->selectionPosition;
            const Box box{at.x, at.y, at.x + area->selectionSize.x, at.y + area->selectionSize.y};
            MoveMouseTo(Vector2((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2));
            app->Run(kSecond / 2);
            const Ingredient* serving = stand->GetSlots().back()->GetIngredients().front();
            if (serving->GetHighlight() > 0.5f) {
                return box;
            }
        }
        ADD_FAILURE() << "no stand lights up under the mouse";
        return {};
    }

    std::unique_ptr<AppHarness> app;
};

TEST_P(DayDialogsFrameTest, TheMenuAndItsQuestionsStandInFrontOfATip) {
    // The panels' boxes: the menu's, then each question's.
    std::vector<Box> panels;
    for (const char* screen : {"level_menu", "menu_exit", "restart"}) {
        panels.push_back(BoxOf(*Dialog(screen).GetPanel()).Inset(6.0f));
    }
    const std::vector<std::unique_ptr<Image>> plain = ShootMenuAndQuestions("plain");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(StartTip());
    const Box tipBox = BoxOf(*TipWindow().GetWindowControl("window_tutorial/window")).Inset(6.0f);
    const std::unique_ptr<Image> tipBefore = Shoot("tip_before");
    const std::vector<std::unique_ptr<Image>> overTip = ShootMenuAndQuestions("over_tip");
    ASSERT_EQ(plain.size(), overTip.size());
    const char* names[] = {"menu", "leave question", "restart question"};
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_LT(DifferingShare(*plain[i], *overTip[i], panels[i]), 0.002)
            << names[i] << ": the tip shows on its panel";
    }

    // The tip is back as it was, in front of the café.
    ASSERT_TRUE(app->Game().GetTutorial()->IsActive());
    EXPECT_TRUE(TipWindow().IsShown());
    const std::unique_ptr<Image> tipAfter = Shoot("tip_after");
    EXPECT_LT(DifferingShare(*tipBefore, *tipAfter, tipBox), 0.02);
    app->Game().GetTutorial()->FinishTip();
}

TEST_P(DayDialogsFrameTest, ThePauseDimsEverythingBehindIt) {
    ASSERT_NO_FATAL_FAILURE(StartTip());
    // What must darken: the HUD's buttons, a waiting customer's balloon and
    // the tip's arrow.
    std::vector<Probe> probes = DayProbes();
    probes.push_back(
        {"tip's arrow",
         BoxOf(TipWindow().GetWindowControl("window_tutorial/arrow")->GetWindow()).Inset(12.0f)});
    ASSERT_EQ(probes.size(), 6u) << "no customer waits";
    const std::unique_ptr<Image> before = Shoot("before_pause");
    Hud().SetResultCode(GameFramework::ResultPause);
    ASSERT_NO_FATAL_FAILURE(ComeIn("pause"));
    const std::unique_ptr<Image> paused = Shoot("pause");
    for (const Probe& probe : probes) {
        const double light = MeanLight(*before, probe.box);
        EXPECT_LT(MeanLight(*paused, probe.box), 0.75 * light) << probe.what << " is not dimmed";
    }
    app->Click("window_game_logic_pause/window/button_0");
    app->Run(kSecond);
    app->Game().GetTutorial()->FinishTip();
}

// What opens a dialog of the day, and its way out.
struct Opener {
    const char* name;
    const char* screen;
    std::function<void(AppHarness&)> open;
    std::function<void(AppHarness&)> close;
};

const std::vector<Opener>& Openers() {
    const auto key = [](BYTE code) { return [code](AppHarness& app) { app.Key(code); }; };
    const auto click = [](const char* control) {
        return [control](AppHarness& app) {
            app.Click(control);
            app.Run(kSecond);
        };
    };
    static const std::vector<Opener> openers = {
        {"menu_button", "level_menu", click("window_game_logic/menu"), click(kMenuResume)},
        {"escape", "level_menu", key(DIK_ESCAPE), click(kMenuResume)},
        {"p", "pause", key(DIK_P), click(kPauseResume)},
        {"space", "pause", key(DIK_SPACE), click(kPauseResume)},
        {"focus_loss", "pause", [](AppHarness&) { SetFocus(false); },
         [](AppHarness& app) {
             SetFocus(true);
             app.Run();
             app.Click(kPauseResume);
             app.Run(kSecond);
         }},
    };
    return openers;
}

// Whatever opens a dialog of the day, the whole day darkens behind it: the
// HUD's buttons, a customer's balloon and a stand under the mouse, which does
// not light up.
TEST_P(DayDialogsFrameTest, EveryOpenerDimsTheWholeDay) {
    std::vector<Probe> probes = DayProbes();
    ASSERT_EQ(probes.size(), 5u) << "no customer waits";
    const std::unique_ptr<Image> before = Shoot("day");
    const Box tray = HoverATray();
    ASSERT_FALSE(HasFailure());
    const Vector2 overTray((tray.x0 + tray.x1) / 2, (tray.y0 + tray.y1) / 2);
    probes.push_back({"stand under the mouse", tray});
    for (const Opener& opener : Openers()) {
        SCOPED_TRACE(opener.name);
        MoveMouseTo(overTray);
        app->Run(kSecond);
        opener.open(*app);
        ASSERT_NO_FATAL_FAILURE(ComeIn(opener.screen));
        const std::unique_ptr<Image> shot =
            Shoot(std::string("opened_by_") + opener.name, overTray);
        for (const Probe& probe : probes) {
            EXPECT_LT(MeanLight(*shot, probe.box), 0.75 * MeanLight(*before, probe.box))
                << probe.what << " is not dimmed";
        }
        EXPECT_LT(Greenness(*shot, tray), Greenness(*before, tray) + 1.0)
            << "the stand under the mouse is lit";
        opener.close(*app);
        ASSERT_EQ(Day().GetState(), GameFramework::GameLogicBase::Running);
    }
}

// The pause opened by a focus loss comes in as the one opened by P does
// before the game idles; then it stays so.
TEST_P(DayDialogsFrameTest, ThePauseOfAFocusLossComesInWholeBeforeTheGameIdles) {
    app->Key(DIK_P);
    ASSERT_NO_FATAL_FAILURE(ComeIn("pause"));
    const std::unique_ptr<Image> byKey = Shoot("pause_by_key");
    app->Click(kPauseResume);
    app->Run(kSecond);
    ASSERT_EQ(Day().GetState(), GameFramework::GameLogicBase::Running);
    // The mouse rests away from where the pause's button comes.
    MoveMouseTo(kCorner);
    app->Run(kSecond);

    ASSERT_NO_FATAL_FAILURE(SetFocus(false));
    // Frames of a twentieth of a second until the first that sleeps.
    int fullFrames = 0;
    for (;;) {
        const double before = app->Seconds();
        app->Run();
        if (app->Seconds() - before > 0.09) {
            break;
        }
        ASSERT_LT(++fullFrames, 10 * kSecond) << "the game never idles";
    }
    const std::unique_ptr<Image> byFocusLoss = Shoot("pause_by_focus_loss");
    const Box panel = BoxOf(*Dialog("pause").GetPanel());
    EXPECT_LT(DifferingShare(*byKey, *byFocusLoss, panel), 0.002);
    EXPECT_LT(DifferingShare(*byKey, *byFocusLoss, Box{0, 0, 800, 600}), 0.02);
    EXPECT_TRUE(Dialog("pause").IsShown());
    ASSERT_NO_FATAL_FAILURE(SetFocus(true));
    app->Run();
    app->Click(kPauseResume);
    app->Run(kSecond);
}

INSTANTIATE_TEST_SUITE_P(Languages, DayDialogsFrameTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace Mirabon::Testing::DayDialogFrames
