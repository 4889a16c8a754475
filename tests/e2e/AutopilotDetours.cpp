// The pilot's one-off detours. Each is a small state machine over the
// screens it passes: it looks at what is shown, gives the input a player
// would give there, and ends back where it started (the day running again,
// or the main menu), so that the pilot's own policy goes on from there.
#include <string>

#include "engine/core/Window.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIScroll.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/app/Game.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameLogic.h"
#include "guitools/GUIControl.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"
#include "tests/e2e/Autopilot.h"
#include "tests/engine/gui/FrameDriver.h"

namespace Mirabon::EndToEnd {

using QuenzaEngine::GUIScroll;
using QuenzaEngine::Vector2;
using QuenzaEngine::TestSupport::FrameDriver;

namespace {

constexpr char kHud[] = "window_game_logic";
constexpr char kPause[] = "window_game_logic_pause";
constexpr char kDayMenu[] = "window_game_logic_menu";
constexpr char kDayQuit[] = "window_game_logic_game_exit";
constexpr char kRestart[] = "window_game_logic_restart";
constexpr char kLeave[] = "window_game_logic_menu_exit";
constexpr char kMainMenu[] = "window_main_menu";
constexpr char kOptions[] = "window_options";
constexpr char kExit[] = "window_exit";
constexpr char kProfiles[] = "window_profiles";
constexpr char kNewProfile[] = "window_new_profile";
constexpr char kRenameProfile[] = "window_rename_profile";
constexpr char kNameConflict[] = "window_profile_name_conflict";
constexpr char kDeleteProfile[] = "window_delete_profile";

// Frames to wait after opening a dialog before looking again.
constexpr int kDialogPause = 8;
// Frames the window stays without the focus.
constexpr int kFocusLostFrames = 15;
// Frames the options screen takes to come in before its scrolls are moved.
constexpr int kComeInFrames = 20;
// Frames of mouse movement from a scroll's thumb to its new place.
constexpr int kDragFrames = 6;
// Frames a detour may wait for its next screen before the run is stuck.
constexpr int kDetourIdleLimit = 30 * 60;

// The second profile's names.
constexpr char kFirstProfile[] = "Ann";
constexpr char kSecondProfile[] = "Bob";
constexpr char kRenamedProfile[] = "Cleo";

bool OnTheMainMenu(Detour detour) {
    return detour == Detour::Options || detour == Detour::ExitBackedOut ||
           detour == Detour::SecondProfile;
}

const char* NameOf(Detour detour) {
    switch (detour) {
        case Detour::PauseByKey:
            return "pause by key";
        case Detour::PauseByFocusLoss:
            return "pause by focus loss";
        case Detour::InGameMenu:
            return "in-game menu";
        case Detour::InDayQuit:
            return "quit question in the day";
        case Detour::Restart:
            return "restart";
        case Detour::Leave:
            return "leave";
        case Detour::Options:
            return "options";
        case Detour::ExitBackedOut:
            return "exit question";
        case Detour::SecondProfile:
            return "second profile";
    }
    return "?";
}

}  // namespace

// The detour under way goes on; else the plan's next one starts when due.
const std::vector<PlannedDetour>& EveryDetour() {
    static const std::vector<PlannedDetour> plan = {
        {Detour::PauseByKey, 2, 2.0f}, {Detour::PauseByFocusLoss, 2, 4.0f},
        {Detour::InGameMenu, 2, 6.0f}, {Detour::InDayQuit, 2, 8.0f},
        {Detour::Restart, 2, 10.0f},   {Detour::Leave, 2, 3.0f},
        {Detour::Options, 2},          {Detour::ExitBackedOut, 2},
        {Detour::SecondProfile, 2},
    };
    return plan;
}

bool Autopilot::TakeDetour(Game& game) {
    while (nextDetour < plan.size()) {
        const Detour planned = plan[nextDetour].detour;
        if (!detourUnderWay) {
            if (!DetourDue(game, plan[nextDetour])) {
                return false;
            }
            detourUnderWay = true;
            detour = {};
            log.acts.push_back(std::string("detour: ") + NameOf(planned));
        }
        switch (DetourStepOf(game, planned)) {
            case DetourStep::Acted:
                idle.Count(IdleFrames::Phase::Detour, true, kDetourIdleLimit);
                return true;
            case DetourStep::Waiting:
                Wait(1);
                if (idle.Count(IdleFrames::Phase::Detour, false, kDetourIdleLimit)) {
                    log.mishaps.push_back(std::string("stuck in the detour: ") + NameOf(planned));
                    Stop(
                        RunEnd::StuckScreen,
                        std::string("the side trip \"") + NameOf(planned) +
                            "\" waited 60 s of game time for its next screen: " + ShownNames(game));
                }
                return true;
            case DetourStep::Done:
                idle.Count(IdleFrames::Phase::Detour, true, kDetourIdleLimit);
                log.detours.push_back(planned);
                detourUnderWay = false;
                ++nextDetour;
                break;
        }
    }
    return false;
}

bool Autopilot::DetourDue(Game& game, const PlannedDetour& planned) const {
    if (OnTheMainMenu(planned.detour)) {
        return log.daysWon >= planned.day && IsShown(game, kMainMenu);
    }
    const GameLogic* day = game.GetRunningDay();
    const GameFramework::Tutorial* lessons = game.GetTutorialLessons();
    return DayRuns(game) && log.daysWon + 1 == planned.day &&
           (lessons == nullptr || !lessons->IsActive()) &&
           day->GetCursorFood()->GetFood()->IsEmpty() && day->GetTime() >= planned.seconds;
}

Autopilot::DetourStep Autopilot::DetourStepOf(Game& game, Detour planned) {
    switch (planned) {
        case Detour::PauseByKey:
            return PauseByKey(game);
        case Detour::PauseByFocusLoss:
            return PauseByFocusLoss(game);
        case Detour::InGameMenu:
            return InGameMenu(game);
        case Detour::InDayQuit:
            return InDayQuit(game);
        case Detour::Restart:
            return Restart(game);
        case Detour::Leave:
            return Leave(game);
        case Detour::Options:
            return Options(game);
        case Detour::ExitBackedOut:
            return ExitBackedOut(game);
        case Detour::SecondProfile:
            return SecondProfile(game);
    }
    return DetourStep::Done;
}

bool Autopilot::DayRuns(Game& game) const {
    const GameLogic* day = game.GetRunningDay();
    return day != nullptr && day->GetState() == GameFramework::GameLogicBase::Running;
}

// Opens the dialog over the running day once, answers it with its resume
// button, and ends when the day runs again. A dialog that never comes, or
// that goes before its button was clicked, is noted.
Autopilot::DetourStep Autopilot::AnswerDayDialog(Game& game, const std::string& dialog,
                                                 const std::string& resume,
                                                 const std::function<bool()>& open) {
    if (IsShown(game, dialog)) {
        detour.seen = true;
        if (!ClickControl(game, dialog, resume)) {
            return DetourStep::Waiting;
        }
        detour.answered = true;
        return DetourStep::Acted;
    }
    if (!DayRuns(game)) {
        return DetourStep::Waiting;
    }
    if (detour.seen) {
        if (!detour.answered) {
            log.mishaps.push_back(dialog + " went without its button");
        }
        return DetourStep::Done;
    }
    if (detour.step > 0 || !open()) {
        return DetourStep::Waiting;
    }
    detour.step = 1;
    Wait(kDialogPause);
    return DetourStep::Acted;
}

// "P" on the HUD pauses the day.
Autopilot::DetourStep Autopilot::PauseByKey(Game& game) {
    return AnswerDayDialog(game, kPause, "button_0", [this] {
        Key(DIK_P);
        return true;
    });
}

// The window loses the focus as when the player switches to another program,
// and gets it back; the pause stays until its button is clicked.
Autopilot::DetourStep Autopilot::PauseByFocusLoss(Game& game) {
    return AnswerDayDialog(game, kPause, "button_0", [this] {
        Focus(false);
        Wait(kFocusLostFrames);
        Focus(true);
        return true;
    });
}

Autopilot::DetourStep Autopilot::InGameMenu(Game& game) {
    return AnswerDayDialog(game, kDayMenu, "button_2",
                           [this, &game] { return ClickControl(game, kHud, "menu"); });
}

Autopilot::DetourStep Autopilot::InDayQuit(Game& game) {
    return AnswerDayDialog(game, kDayQuit, "button_0",
                           [this, &game] { return ClickControl(game, kHud, "close"); });
}

// The HUD's menu button, the menu's restart, the question confirmed; the
// game then starts the day again by itself.
Autopilot::DetourStep Autopilot::Restart(Game& game) {
    if (IsShown(game, kRestart)) {
        detour.answered = ClickControl(game, kRestart, "button_1") || detour.answered;
        return DetourStep::Acted;
    }
    if (detour.answered) {
        return DetourStep::Done;
    }
    if (IsShown(game, kDayMenu)) {
        return ClickControl(game, kDayMenu, "button_1") ? DetourStep::Acted : DetourStep::Waiting;
    }
    if (DayRuns(game)) {
        return ClickControl(game, kHud, "menu") ? DetourStep::Acted : DetourStep::Waiting;
    }
    return DetourStep::Waiting;
}

// ESCAPE opens the in-game menu; its leave button, the question confirmed;
// the game then shows the main menu, where the pilot plays again.
Autopilot::DetourStep Autopilot::Leave(Game& game) {
    if (IsShown(game, kLeave)) {
        detour.answered = ClickControl(game, kLeave, "button_1") || detour.answered;
        return DetourStep::Acted;
    }
    if (detour.answered) {
        return DetourStep::Done;
    }
    if (IsShown(game, kDayMenu)) {
        return ClickControl(game, kDayMenu, "button_0") ? DetourStep::Acted : DetourStep::Waiting;
    }
    if (DayRuns(game) && detour.step == 0) {
        Key(DIK_ESCAPE);
        Wait(kDialogPause);
        detour.step = 1;
        return DetourStep::Acted;
    }
    return DetourStep::Waiting;
}

// The options from the main menu: the music scroll's thumb dragged to a
// place of the pilot's choosing, the sound scroll stepped down twice by its
// arrow button, the volumes the scrolls then show noted, accepted.
Autopilot::DetourStep Autopilot::Options(Game& game) {
    if (IsShown(game, kOptions)) {
        GUIScroll* music = ScrollOf(game, kOptions, "music");
        GUIScroll* sound = ScrollOf(game, kOptions, "sound");
        if (music == nullptr || sound == nullptr) {
            return DetourStep::Waiting;
        }
        if (detour.step == 0) {
            Wait(kComeInFrames);
        } else if (detour.step == 1) {
            std::uniform_int_distribution<std::uint32_t> place(500, 900);
            Drag(*music, place(random));
            Click(sound->GetDecreaseButton());
            Click(sound->GetDecreaseButton());
            Wait(2);
        } else {
            const VolumesSet volumes{static_cast<float>(music->GetPosition()) / 1000.0f,
                                     static_cast<float>(sound->GetPosition()) / 1000.0f};
            if (!ClickControl(game, kOptions, "button_2")) {
                return DetourStep::Waiting;
            }
            log.volumes = volumes;
            log.acts.push_back("volumes set: music " + std::to_string(music->GetPosition()) +
                               ", sound " + std::to_string(sound->GetPosition()));
            detour.answered = true;
            return DetourStep::Acted;
        }
        ++detour.step;
        return DetourStep::Acted;
    }
    if (!IsShown(game, kMainMenu)) {
        return DetourStep::Waiting;
    }
    if (detour.answered) {
        return DetourStep::Done;
    }
    return ClickControl(game, kMainMenu, "options") ? DetourStep::Acted : DetourStep::Waiting;
}

// The main menu's exit, then the question's back button.
Autopilot::DetourStep Autopilot::ExitBackedOut(Game& game) {
    if (IsShown(game, kExit)) {
        detour.answered = ClickControl(game, kExit, "button_0") || detour.answered;
        return DetourStep::Acted;
    }
    if (!IsShown(game, kMainMenu)) {
        return DetourStep::Waiting;
    }
    if (detour.answered) {
        return DetourStep::Done;
    }
    return ClickControl(game, kMainMenu, "exit") ? DetourStep::Acted : DetourStep::Waiting;
}

// The profile list from the main menu: a profile created with a typed name
// (it becomes the current one), renamed (the name erased with BACKSPACE and
// another typed), deleted (the first profile is current again), done.
// The step counts the screens passed: 1 the name typed, 2 renamed, 3 deleted.
Autopilot::DetourStep Autopilot::SecondProfile(Game& game) {
    if (IsShown(game, kNameConflict)) {
        Key(DIK_RETURN);
        Wait(kDialogPause);
        return DetourStep::Acted;
    }
    if (IsShown(game, kNewProfile)) {
        if (detour.step == 0 && !detour.seen) {
            // The name taken already first: the conflict's screen, and back.
            Type(kFirstProfile);
            detour.seen = true;
        } else if (detour.step == 0) {
            Key(DIK_END);
            for (std::size_t i = 0; i < std::string(kFirstProfile).size(); ++i) {
                Key(DIK_BACK);
            }
            Type(kSecondProfile);
            log.secondProfile = kSecondProfile;
            detour.step = 1;
        }
        Key(DIK_RETURN);
        Wait(kDialogPause);
        return DetourStep::Acted;
    }
    if (IsShown(game, kRenameProfile)) {
        if (detour.step == 1) {
            Key(DIK_END);
            for (std::size_t i = 0; i < log.secondProfile.size(); ++i) {
                Key(DIK_BACK);
            }
            Type(kRenamedProfile);
            log.renamedProfile = kRenamedProfile;
            detour.step = 2;
        }
        Key(DIK_RETURN);
        Wait(kDialogPause);
        return DetourStep::Acted;
    }
    if (IsShown(game, kDeleteProfile)) {
        if (ClickControl(game, kDeleteProfile, "button_1")) {
            detour.step = 3;
            return DetourStep::Acted;
        }
        return DetourStep::Waiting;
    }
    if (IsShown(game, kProfiles)) {
        static const char* const kNext[] = {"create", "rename", "delete", "done"};
        const bool clicked = ClickControl(game, kProfiles, kNext[detour.step]);
        detour.answered = detour.answered || (clicked && detour.step == 3);
        return clicked ? DetourStep::Acted : DetourStep::Waiting;
    }
    if (!IsShown(game, kMainMenu)) {
        return DetourStep::Waiting;
    }
    if (detour.answered) {
        return DetourStep::Done;
    }
    return detour.step == 0 && ClickControl(game, kMainMenu, "change_player") ? DetourStep::Acted
                                                                              : DetourStep::Waiting;
}

GUIScroll* Autopilot::ScrollOf(Game& game, const std::string& window, const std::string& control) {
    GUITools::GUIControl* found = Clickable(game, window, control);
    return found != nullptr ? dynamic_cast<GUIScroll*>(found->GetWindow()) : nullptr;
}

// The thumb is taken where it is, moved along the track with the button
// held, and let go at the place of the position.
void Autopilot::Drag(const GUIScroll& scroll, std::uint32_t position) {
    const Vector2 corner = scroll.GetAbsolutePosition();
    const Vector2 track(scroll.toddlerMaximum.x - scroll.toddlerMinimum.x,
                        scroll.toddlerMaximum.y - scroll.toddlerMinimum.y);
    // The thumb's hit area spans the whole track.
    const Vector2 lower(corner.x + scroll.toddlerMinimum.x, corner.y + scroll.toddlerMinimum.y);
    const Vector2 size(track.x + scroll.toddlerSize.x, track.y + scroll.toddlerSize.y);
    const auto place = [&](std::uint32_t value) {
        float t = static_cast<float>(value) / static_cast<float>(scroll.GetValueCount() - 1);
        if (scroll.inverted) {
            t = 1.0f - t;
        }
        return Vector2(lower.x + track.x * t + scroll.toddlerSize.x * 0.5f,
                       lower.y + track.y * t + scroll.toddlerSize.y * 0.5f);
    };
    const Vector2 from = place(scroll.GetPosition());
    const Vector2 to = place(position);
    const QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
    const auto pixel = [&](const Vector2& point) {
        return QuenzaEngine::TestSupport::GuiToPixelInside(point, lower, size, window->GetWidth(),
                                                           window->GetHeight());
    };
    const QuenzaEngine::TestSupport::WindowPixel start = pixel(from);
    queue.push_back([start] { FrameDriver::MoveMouse(start.x, start.y, 1, 1); });
    queue.push_back([] { FrameDriver::MouseButton(FrameDriver::kLeftButton, true); });
    QuenzaEngine::TestSupport::WindowPixel last = start;
    for (int step = 1; step <= kDragFrames; ++step) {
        const float f = static_cast<float>(step) / static_cast<float>(kDragFrames);
        const QuenzaEngine::TestSupport::WindowPixel next =
            pixel(Vector2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
        const int dx = next.x - last.x;
        const int dy = next.y - last.y;
        queue.push_back([next, dx, dy] { FrameDriver::MoveMouse(next.x, next.y, dx, dy); });
        last = next;
    }
    queue.push_back([] { FrameDriver::MouseButton(FrameDriver::kLeftButton, false); });
}

// The window system's focus change, as the platform's event queue brings it.
void Autopilot::Focus(bool gained) {
    queue.push_back([gained] {
        const QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance();
        EXPECT_TRUE(::Platform::TestWindowing::PushFocus(window->GetHandle(), gained));
    });
}

}  // namespace Mirabon::EndToEnd
