/*
 * Plays a day automatically, one step at a time. Each Step either makes one move, answering the
 * active tutorial tip or working on the waiting customers' orders, or runs one frame when nothing
 * can be done. PlayUntil repeats steps under a time limit counted in driver frames. Orders are
 * served by delivering the carried food, taking a hand-made food's next ingredient from a stand
 * that is not refilling, or following PlanMachineStep for machine products.
 */
#include "tests/game/support/DayAutopilot.h"

#include <algorithm>
#include <vector>

#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Ingredient.h"
#include "platform/DirectInput.h"
#include "tests/game/support/MachinePlan.h"

namespace Mirabon::Testing {

namespace {

// The stand each tip that takes a serving points at.
const char* TipStand(int tip) {
    // Tips not listed return nullptr, so StepTip goes on to its other cases.
    switch (tip) {
        case 2:
            return "cracker_waffle";
        case 3:
        case 7:
            return "jelly_green";
        case 4:
            return "cracker_chocolate";
        case 11:
        case 14:
        case 16:
            return "coffee_cup";
        default:
            return nullptr;
    }
}

}  // namespace

bool DayAutopilot::PlayUntil(const std::function<bool()>& condition, double seconds) {
    const int start = day.Player().Driver().GetFrame();
    while (!condition()) {
        // Elapsed time is the driver's frame counter times the frame length, so frames run by any
        // step count. With 1/60 s frames and a limit of 1 s, it gives up once 61 frames have
        // passed. The condition is checked first, so one that is already true returns true with no
        // step.
        if ((day.Player().Driver().GetFrame() - start) * day.FrameSeconds() > seconds) {
            return false;
        }
        Step();
    }
    return true;
}

bool DayAutopilot::PlayDay(double seconds) {
    return PlayUntil([this] { return day.Logic().GetState() == GameFramework::GameLogicBase::Won; },
                     seconds);
}

void DayAutopilot::Frame() {
    day.RunFrames(1);
}

void DayAutopilot::Step() {
    GameFramework::Tutorial& tutorial = day.TutorialTips();
    if (day.Logic().GetState() != GameFramework::GameLogicBase::Running) {
        Frame();
        return;
    }
    if (tutorial.IsActive()) {
        // A tip is answered only while its window is shown; when StepTip makes no move, a frame
        // runs instead.
        if (!day.TutorialWindow().IsShown() || !StepTip(tutorial.GetTip())) {
            Frame();
        }
        return;
    }
    if (!ServeOrders()) {
        Frame();
    }
}

bool DayAutopilot::StepTip(int tip) {
    GameLogic& logic = day.Logic();
    const Food& carried = *logic.GetCursorFood()->GetFood();
    const AutomaticMachine* coffee = logic.FindMachine("coffee_black");
    if (tip == 1 || tip == 9 || tip == 10 || tip == 22) {
        // These tips are dismissed with the space key, but only after they have been shown for
        // over half a second. Until then, returning false lets Step run frames.
        if (day.TutorialTips().GetShownTime() <= 0.5f) {
            return false;
        }
        day.Player().Driver().Tap(DIK_SPACE);
        Frame();
        return true;
    }
    if (const char* stand = TipStand(tip)) {
        day.TakeServing(stand);
        return true;
    }
    switch (tip) {
        case 5:
            return Deliver(false);
        case 6:
            return ServeOrders();
        case 8:
            ClickMachine("dustbin");
            return true;
        case 12:
        case 15:
        case 20:
            ClickMachine("coffee_black");
            return true;
        case 13:
            // While food is carried, it is delivered; otherwise the machine is clicked only once
            // its output waits.
            if (!carried.IsEmpty()) {
                return Deliver(false);
            }
            if (coffee->GetOutput() == nullptr) {
                return false;
            }
            ClickMachine("coffee_black");
            return true;
        case 17:
        case 19:
            // Acts only when the machine is processing nothing and has output waiting; tip 19
            // clicks it with the right button.
            if (coffee->GetProcessing() != nullptr || coffee->GetOutput() == nullptr) {
                return false;
            }
            ClickMachine("coffee_black", tip == 19);
            return true;
        case 18:
            return Deliver(true);
        case 21:
            ClickMachine("coffee_black", true);
            return true;
        default:
            return false;
    }
}

// Hands the carried food to a waiting customer who ordered it.
bool DayAutopilot::Deliver(bool right) {
    const Food* carried = day.Logic().GetCursorFood()->GetFood();
    for (const Customer* customer : day.Logic().GetCustomers()->GetCustomers()) {
        // The first matching customer in the manager's order is served; `ignore`, when set, skips
        // customers.
        if (customer->GetState() == Customer::kWaiting && !(ignore && ignore(*customer)) &&
            customer->FindMatchingItem(carried) != nullptr) {
            ClickCustomer(*customer, right);
            return true;
        }
    }
    return false;
}

// The customers with the least patience first; the first order item that
// can be worked on now gets the next click.
bool DayAutopilot::ServeOrders() {
    GameLogic& logic = day.Logic();
    const Food& carried = *logic.GetCursorFood()->GetFood();
    const bool lesson = day.TutorialTips().IsActive();
    // Carried food goes to a customer first, right-clicked during a lesson.
    if (!carried.IsEmpty() && Deliver(lesson)) {
        return true;
    }
    std::vector<const Customer*> waiting;
    for (const Customer* customer : logic.GetCustomers()->GetCustomers()) {
        if (customer->GetState() == Customer::kWaiting && !(ignore && ignore(*customer))) {
            waiting.push_back(customer);
        }
    }
    // The sort is stable, so customers of equal mood keep the manager's order, and the lowest mood
    // comes first.
    std::stable_sort(waiting.begin(), waiting.end(), [](const Customer* a, const Customer* b) {
        return a->GetMood() < b->GetMood();
    });
    for (const Customer* customer : waiting) {
        for (const Food* item : customer->GetItems()) {
            if (!item->IsDone() && WorkOn(carried, *customer, item->name)) {
                return true;
            }
        }
    }
    // When nothing can use the carried food, it is thrown in the dustbin outside lessons; during a
    // lesson, returning false lets a frame run.
    if (!carried.IsEmpty() && !lesson) {
        ClickMachine("dustbin");
        return true;
    }
    return false;
}

bool DayAutopilot::WorkOn(const Food& carried, const Customer& customer,
                          const std::string& wanted) {
    (void)customer;
    const FoodInfo* recipe = day.Player().Data()->FindFood(wanted);
    if (recipe == nullptr) {
        return false;
    }
    if (recipe->madeByHand) {
        // A hand-made food gets its next ingredient only when StartsRecipe returns true for the
        // carried food and this recipe.
        return StartsRecipe(carried, *recipe) && AddNextIngredient(carried, *recipe);
    }
    return UseMachine(carried, wanted);
}

bool DayAutopilot::AddNextIngredient(const Food& carried, const FoodInfo& recipe) {
    // The next ingredient is the one at the carried count. For a recipe of cracker then jelly,
    // carrying one ingredient asks for jelly, and carrying both returns false.
    const std::size_t next = static_cast<std::size_t>(carried.GetIngredientCount());
    if (next >= recipe.ingredients.size()) {
        return false;
    }
    for (const Distributor* stand : day.Logic().GetDistributors()) {
        // The first stand whose data ingredient matches and that is not refilling gives the
        // serving.
        if (day.Player().Data()->FindDistributor(stand->GetName())->ingredient ==
                recipe.ingredients[next] &&
            !stand->IsRefilling()) {
            day.TakeServing(stand->GetName());
            return true;
        }
    }
    return false;
}

// A machine product: take it when it waits, put its input in when the
// machine is free, or start the input's pile.
bool DayAutopilot::UseMachine(const Food& carried, const std::string& product) {
    const MachineStep step =
        PlanMachineStep(*day.Player().Data(), day.Logic().GetMachines(), carried, product);
    // A machine to click takes priority over building its input.
    if (step.click != nullptr) {
        ClickMachine(step.click->GetName());
        return true;
    }
    return step.build != nullptr && AddNextIngredient(carried, *step.build);
}

void DayAutopilot::ClickMachine(const std::string& name, bool right) {
    day.Player().Click(day.Logic().FindMachine(name)->GetSelectionArea(), right);
}

void DayAutopilot::ClickCustomer(const Customer& customer, bool right) {
    day.Player().Click(customer.GetModelWindow(), right);
}

}  // namespace Mirabon::Testing
