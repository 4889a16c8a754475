#pragma once
// Decides what each customer of the day orders: the foods that can be
// ordered today grouped by food group, the finished machine products no
// order has asked for yet, and the scripted orders of the tutorial. It owns
// every order it makes until the day ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameFramework {
class Tutorial;
}

namespace Mirabon {

class GameData;
class Order;
struct CustomerInfo;

class OrderManager {
public:
    // Empty lists; the order-size cycle starts at a random phase.
    OrderManager(GameData* gameData, GameFramework::Tutorial* tutorial, std::int32_t daysCompleted);
    // Deletes every order.
    virtual ~OrderManager();
    OrderManager(const OrderManager&) = delete;
    OrderManager& operator=(const OrderManager&) = delete;

    // Adds a food that can be ordered today to its group's list.
    void RegisterFood(const std::string& foodName);
    // A finished machine product of an orderable food waits for an order.
    void AddReadyFood(const std::string& foodName);
    // A new order for the customer, kept until the day ends; null (with one
    // logged error) when none of the customer's groups can be ordered today.
    Order* CreateOrder(const CustomerInfo& customer);
    // Once per frame: drops empty entries.
    void Update();

    const std::vector<std::string>& GetGroups() const { return groups; }
    // The ready products of the group, the next one to be taken last.
    const std::vector<std::string>& GetReadyFoods(std::size_t group) const {
        return *readyByGroup[group];
    }
    const std::vector<Order*>& GetOrders() const { return orders; }

private:
    Order* CreateTutorialOrder();
    Order* Keep(Order* order);
    int FindGroup(const std::string& group) const;
    std::vector<int> CandidateGroups(const CustomerInfo& customer) const;
    std::size_t NextItemCount(std::size_t usableCount);
    void RedrawOneCreamItem(std::vector<std::string>& items, const std::vector<int>& groupsOfItems,
                            const std::vector<bool>& fromReady) const;

    GameData* gameData;
    GameFramework::Tutorial* tutorial;
    std::int32_t daysCompleted;
    std::vector<std::string> groups;
    std::vector<std::unique_ptr<std::vector<std::string>>> foodsByGroup;
    std::vector<std::unique_ptr<std::vector<std::string>>> readyByGroup;
    std::vector<Order*> orders;
    std::uint32_t sizeCounter;
    bool reportedNoGroup = false;
};

}  // namespace Mirabon
