/*
 * Builds one service's objects on a CafePlayer and hooks their updates into its per-frame
 * `update`. Four distributors and two machines share the scene's cursor food, root window and
 * audio. Customers added later also get the texts and `finances`. The destructor unhooks the
 * update before it releases anything.
 */
#include "tests/game/support/CafeScene.h"

#include "game/gameplay/Food.h"

namespace Mirabon::Testing {

CafeScene::CafeScene(CafePlayer& player) : player(player) {
    GameData* data = player.Data();
    cursor = std::make_unique<CursorFood>(data, player.Root());
    texts = std::make_unique<GUIGameLogicTextManager>(
        player.Tools()->GetTextTool(), player.Tools()->GetFontTool(), "tip", player.Root());
    orders = std::make_unique<OrderManager>(data, nullptr, 3);
    for (const std::string name : {"waffle", "jelly", "chocolate", "coffee_cup"}) {
        stands.push_back(
            std::make_unique<Distributor>(player.Audio(), data, cursor.get(), player.Root(), name));
    }
    for (const std::string name : {"dustbin", "coffee_black"}) {
        machines.push_back(std::make_unique<AutomaticMachine>(player.Audio(), data, cursor.get(),
                                                              player.Root(), orders.get(), name));
    }
    player.update = [this] {
        for (auto& stand : stands) {
            stand->Update();
        }
        for (auto& machine : machines) {
            machine->Update();
        }
        for (auto& customer : customers) {
            customer->Update(true);
        }
        cursor->Update();
        texts->Update();
    };
}

CafeScene::~CafeScene() {
    player.update = nullptr;
    // Customers go first because they were given the cursor and the texts, and machines were given
    // the order manager. The cursor goes last, since every object here was handed it.
    customers.clear();
    machines.clear();
    stands.clear();
    orders.reset();
    texts.reset();
    cursor.reset();
}

Customer& CafeScene::AddCustomer(std::uint32_t place, const std::vector<std::string>& foods,
                                 float costMultiplier) {
    // Each order is kept in customerOrders so it lives as long as the customer that holds its
    // pointer. Every customer is of the data's first customer kind.
    customerOrders.push_back(std::make_unique<Order>());
    customerOrders.back()->foods = foods;
    customers.push_back(std::make_unique<Customer>(
        player.Audio(), player.Data(), player.Tools(), cursor.get(), player.Root(), &finances,
        texts.get(), 0.5f, customerOrders.back().get(), player.Data()->customers[0], place,
        costMultiplier));
    return *customers.back();
}

Distributor& CafeScene::Stand(const std::string& name) {
    for (auto& stand : stands) {
        if (stand->GetName() == name) {
            return *stand;
        }
    }
    // An unknown name throws std::logic_error with the name in its message.
    throw std::logic_error("no stand " + name);
}

AutomaticMachine& CafeScene::Machine(const std::string& name) {
    for (auto& machine : machines) {
        if (machine->GetName() == name) {
            return *machine;
        }
    }
    throw std::logic_error("no machine " + name);
}

void CafeScene::TakeServing(const std::string& name) {
    Distributor& stand = Stand(name);
    if (stand.GetSelectionArea() != nullptr) {
        player.Click(stand.GetSelectionArea());
        return;
    }
    // Slots are searched from the last one; when every slot is empty, nothing is clicked.
    for (auto slot = stand.GetSlots().rbegin(); slot != stand.GetSlots().rend(); ++slot) {
        if (!(*slot)->IsEmpty()) {
            player.Click(**slot);
            return;
        }
    }
}

void CafeScene::RunUntilState(const Customer& customer, std::uint32_t state, double limit) {
    // Time counts 1/60 s per frame, so a limit of 2 runs about 120 frames at most. The loop ends
    // as soon as the state is reached, possibly before any frame runs.
    for (double time = 0.0; customer.GetState() != state && time < limit; time += 1.0 / 60.0) {
        player.RunFrames(1);
    }
}

}  // namespace Mirabon::Testing
