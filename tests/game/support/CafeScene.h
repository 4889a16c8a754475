#pragma once
// The café's objects of one service, played by the test player: the
// distributors of the cake and the coffee cup, the coffee machine, the
// carried food, the floating texts and the day's money, with customers made
// on request. Updated in the day's order: distributors, machines,
// customers, the carried food, the texts.

#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/Order.h"
#include "game/gameplay/OrderManager.h"
#include "tests/game/support/CafePlayer.h"

namespace Mirabon::Testing {

class CafeScene {
public:
    explicit CafeScene(CafePlayer& player);
    ~CafeScene();
    CafeScene(const CafeScene&) = delete;
    CafeScene& operator=(const CafeScene&) = delete;

    // A customer of the first kind at the place with an order of the foods.
    Customer& AddCustomer(std::uint32_t place, const std::vector<std::string>& foods,
                          float costMultiplier = 1.0f);
    Distributor& Stand(const std::string& name);
    AutomaticMachine& Machine(const std::string& name);
    // Clicks one serving of the stand (its click area, or its last full slot).
    void TakeServing(const std::string& stand);
    // Runs frames until the customer reaches the state (at most the seconds).
    void RunUntilState(const Customer& customer, std::uint32_t state, double limit);

    CafePlayer& player;
    Finances finances;
    std::unique_ptr<CursorFood> cursor;
    std::unique_ptr<GUIGameLogicTextManager> texts;
    std::unique_ptr<OrderManager> orders;
    std::vector<std::unique_ptr<Distributor>> stands;
    std::vector<std::unique_ptr<AutomaticMachine>> machines;
    std::vector<std::unique_ptr<Order>> customerOrders;
    std::vector<std::unique_ptr<Customer>> customers;
};

}  // namespace Mirabon::Testing
