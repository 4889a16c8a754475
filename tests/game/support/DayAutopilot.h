#pragma once
// Plays a working day as a player would, through the test player's clicks:
// outside the lessons it assembles each waiting order from the stands (and
// the coffee machine), throws a wrong pile into the dustbin and hands the
// food to its customer; during a tip it clicks what the tip has put into
// the GUI manager's modal list, or presses a key where the tip waits for one.
//
//     DayAutopilot pilot(day);
//     ASSERT_TRUE(pilot.PlayDay(400.0));

#include <functional>
#include <string>

#include "tests/game/support/DayDriver.h"

namespace Mirabon {
class Customer;
class Food;
struct FoodInfo;
}  // namespace Mirabon

namespace Mirabon::Testing {

class DayAutopilot {
public:
    explicit DayAutopilot(DayDriver& day) : day(day) {}

    // One action (a click runs three frames) or one frame when there is
    // nothing to do.
    void Step();
    // Steps until the condition holds, at most the seconds of play; whether it held.
    bool PlayUntil(const std::function<bool()>& condition, double seconds);
    // Steps until the day is won.
    bool PlayDay(double seconds);

    // Customers the player leaves alone (none when empty).
    std::function<bool(const Customer&)> ignore;

private:
    bool StepTip(int tip);
    bool ServeOrders();
    bool Deliver(bool right);
    bool WorkOn(const Food& carried, const Customer& customer, const std::string& wanted);
    bool AddNextIngredient(const Food& carried, const FoodInfo& recipe);
    bool UseMachine(const Food& carried, const std::string& product);
    void ClickMachine(const std::string& name, bool right = false);
    void ClickCustomer(const Customer& customer, bool right = false);
    void Frame();

    DayDriver& day;
};

}  // namespace Mirabon::Testing
