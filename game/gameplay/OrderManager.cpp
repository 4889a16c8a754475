/*
 * Builds customers' orders from three sources. RegisterFood builds the group list and each group's
 * food list. AddReadyFood stacks finished products, but only for groups that are already
 * registered, so it must come after RegisterFood. CreateOrder first tries a scripted tutorial
 * order. Otherwise it picks candidate groups, takes an item count from a cyclic table, and for
 * each chosen group either pops a ready product or draws a food at random. It then redraws at most
 * one cream item. Every order is stored in orders and deleted by the destructor.
 */
#include "game/gameplay/OrderManager.h"

#include <algorithm>

#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Random.h"
#include "framework/Tutorial.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Order.h"
#include "game/gameplay/RandomElement.h"

namespace Mirabon {

using QuenzaEngine::RandomBool;
using QuenzaEngine::RandomInt;

namespace {

constexpr std::size_t kCycle = 18;
// The order size for each customer is read from one of these rows, picked by how many groups are
// usable. The position in the row walks 18 steps and then wraps.
constexpr std::uint32_t kOneGroup[kCycle] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::uint32_t kTwoGroups[kCycle] = {1, 2, 1, 2, 2, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2, 2};
constexpr std::uint32_t kMoreGroups[kCycle] = {3, 2, 1, 2, 2, 3, 2, 1, 3,
                                               2, 3, 2, 1, 3, 2, 1, 2, 3};

constexpr char kCream[] = "_with_cream_";
constexpr int kCreamDraws = 100;

// Soda and coffee marks: 0 not wanted, 1 optional, 2 must-order.
struct DrinkMarks {
    int soda = 0;
    int coffee = 0;

    // Other groups are ignored, and a later mark for the same group replaces an earlier one.
    void Note(const std::string& group, int mark) {
        if (group == "soda") {
            soda = mark;
        } else if (group == "coffee") {
            coffee = mark;
        }
    }
};

void Shuffle(std::vector<int>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Swaps each element, from index 1 upward, with the one at RandomInt(i + 1).
        std::swap(list[i], list[RandomInt(static_cast<unsigned>(i + 1))]);
    }
}

void Remove(std::vector<int>& list, int value) {
    // Removes every occurrence. A -1 from FindGroup for an unregistered drink matches nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool HasCream(const std::string& name) {
    return name.find(kCream) != std::string::npos;
}

}  // namespace

OrderManager::OrderManager(GameData* gameData, GameFramework::Tutorial* tutorial,
                           std::int32_t daysCompleted)
    : gameData(gameData),
      tutorial(tutorial),
      daysCompleted(daysCompleted),
      sizeCounter(static_cast<std::uint32_t>(QuenzaEngine::Random())) {}

OrderManager::~OrderManager() {
    QuenzaEngine::DeleteAll(orders);
}

int OrderManager::FindGroup(const std::string& group) const {
    const auto found = std::find(groups.begin(), groups.end(), group);
    // The index is also the position in foodsByGroup and readyByGroup, because all three lists
    // grow together.
    return found == groups.end() ? -1 : static_cast<int>(found - groups.begin());
}

void OrderManager::RegisterFood(const std::string& foodName) {
    const FoodInfo* food = gameData->FindFood(foodName);
    // Unknown foods are skipped without notice, and duplicate names are not checked.
    if (food == nullptr) {
        return;
    }
    int group = FindGroup(food->group);
    if (group < 0) {
        group = static_cast<int>(groups.size());
        groups.push_back(food->group);
        foodsByGroup.push_back(std::make_unique<std::vector<std::string>>());
        readyByGroup.push_back(std::make_unique<std::vector<std::string>>());
    }
    foodsByGroup[static_cast<std::size_t>(group)]->push_back(foodName);
}

void OrderManager::AddReadyFood(const std::string& foodName) {
    if (foodName.empty()) {
        return;
    }
    const FoodInfo* food = gameData->FindFood(foodName);
    // Empty names, unknown foods, foods that cannot be ordered and foods of unregistered groups
    // are all dropped.
    if (food == nullptr || !food->canOrder) {
        return;
    }
    const int group = FindGroup(food->group);
    if (group >= 0) {
        readyByGroup[static_cast<std::size_t>(group)]->push_back(foodName);
    }
}

Order* OrderManager::Keep(Order* order) {
    orders.push_back(order);
    return order;
}

Order* OrderManager::CreateTutorialOrder() {
    const char* food = nullptr;
    // The checks run in order: on the first day cake_13 until tip 3 has been shown, then cake_07
    // until tip 6. On any day it is coffee_black until tip 16, but only while a coffee group is
    // registered.
    if (daysCompleted == 0 && !tutorial->IsTipShown(3)) {
        food = "cake_13";
    } else if (daysCompleted == 0 && !tutorial->IsTipShown(6)) {
        food = "cake_07";
    } else if (!tutorial->IsTipShown(16) && FindGroup("coffee") >= 0) {
        food = "coffee_black";
    }
    if (food == nullptr) {
        return nullptr;
    }
    Order* order = new Order;
    order->foods.push_back(food);
    return Keep(order);
}

// The group indices the customer may order from, must-order groups first,
// soda and coffee never both unless both are must-order.
std::vector<int> OrderManager::CandidateGroups(const CustomerInfo& customer) const {
    std::vector<int> candidates;
    DrinkMarks marks;
    // With no groups listed, every registered group becomes a candidate. Nothing is marked, so the
    // drink rule below does nothing.
    if (customer.groups.empty()) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            candidates.push_back(static_cast<int>(g));
        }
    }
    for (std::size_t i = 0; i < customer.groups.size(); ++i) {
        const int group = FindGroup(customer.groups[i]);
        if (!customer.mustOrder[i] && group >= 0) {
            candidates.push_back(group);
            marks.Note(customer.groups[i], 1);
        }
    }
    Shuffle(candidates);
    Shuffle(candidates);
    for (std::size_t i = 0; i < customer.groups.size(); ++i) {
        const int group = FindGroup(customer.groups[i]);
        if (customer.mustOrder[i] && group >= 0) {
            // Each insert goes to the front, so must-order groups end up before all optional ones
            // and in reverse of their listed order: listed [A, B] gives [B, A, ...].
            candidates.insert(candidates.begin(), group);
            marks.Note(customer.groups[i], 2);
        }
    }
    // Both drinks optional drops one at random. If one is must-order and the other optional, the
    // optional one is dropped. Two must-order drinks are both kept.
    if (marks.soda == 1 && marks.coffee == 1) {
        Remove(candidates, FindGroup(RandomBool() ? "coffee" : "soda"));
    } else if (marks.soda == 2 && marks.coffee == 1) {
        Remove(candidates, FindGroup("coffee"));
    } else if (marks.soda == 1 && marks.coffee == 2) {
        Remove(candidates, FindGroup("soda"));
    }
    return candidates;
}

std::size_t OrderManager::NextItemCount(std::size_t usableCount) {
    const std::uint32_t* table = usableCount == 1   ? kOneGroup
                                 : usableCount == 2 ? kTwoGroups
                                                    : kMoreGroups;
    sizeCounter %= kCycle;
    const std::size_t count = table[sizeCounter];
    ++sizeCounter;
    // With 2 usable groups and the counter at 1, the count is 2. With 1 usable group it is always
    // 1.
    return std::min(count, usableCount);
}

Order* OrderManager::CreateOrder(const CustomerInfo& customer) {
    if (Order* order = CreateTutorialOrder()) {
        return order;
    }
    std::vector<int> candidates = CandidateGroups(customer);
    const std::size_t usable = std::min(
        candidates.size(), static_cast<std::size_t>(std::max(gameData->balloonPlaceCount, 0)));
    if (usable == 0) {
        // The error is logged only once per manager, however many customers fail.
        if (!reportedNoGroup) {
            reportedNoGroup = true;
            QuenzaEngine::MessageManager::GetInstance()->LogError(
                "No food group of the \"" + customer.name + "\" customer can be ordered today");
        }
        return nullptr;
    }
    // Only the usable prefix is sorted, and the order takes its first count entries. For example,
    // candidates [4, 1, 3, 0] with 3 usable become [1, 3, 4, 0]; a count of 2 then uses groups 1
    // and 3.
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(usable));
    const std::size_t count = NextItemCount(usable);
    Order* order = Keep(new Order);
    std::vector<std::string> items;
    std::vector<bool> fromReady;
    std::vector<int> itemGroups(candidates.begin(),
                                candidates.begin() + static_cast<std::ptrdiff_t>(count));
    for (int group : itemGroups) {
        std::vector<std::string>& ready = *readyByGroup[static_cast<std::size_t>(group)];
        // A coin flip decides when a ready product exists. The most recently added one is taken
        // and removed, so no two orders get the same product.
        const bool takeReady = !ready.empty() && RandomBool();
        if (takeReady) {
            items.push_back(ready.back());
            ready.pop_back();
        } else {
            // The group's list is never empty, because a group is created only when one of its
            // foods is registered.
            items.push_back(RandomElement(*foodsByGroup[static_cast<std::size_t>(group)]));
        }
        fromReady.push_back(takeReady);
    }
    RedrawOneCreamItem(items, itemGroups, fromReady);
    order->foods = items;
    return order;
}

// With more than one item "with cream", one of them not taken from the ready
// products (the first from the front or from the back, by chance) is drawn
// again until it has no cream, at most 100 times.
void OrderManager::RedrawOneCreamItem(std::vector<std::string>& items,
                                      const std::vector<int>& groupsOfItems,
                                      const std::vector<bool>& fromReady) const {
    // For example, "a_with_cream_x", "b" and "c_with_cream_y" hold two cream items, so one is
    // redrawn.
    if (std::count_if(items.begin(), items.end(), HasCream) <= 1) {
        return;
    }
    const bool forward = RandomBool();
    const std::size_t n = items.size();
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t i = forward ? step : n - 1 - step;
        if (fromReady[i] || !HasCream(items[i])) {
            continue;
        }
        const std::vector<std::string>& list =
            *foodsByGroup[static_cast<std::size_t>(groupsOfItems[i])];
        for (int draw = 0; draw < kCreamDraws; ++draw) {
            items[i] = RandomElement(list);
            if (!HasCream(items[i])) {
                break;
            }
        }
        // Only one item is redrawn, and it can still have cream after 100 draws.
        return;
    }
}

void OrderManager::Update() {
    // Only null entries are removed here; every other order stays until the destructor.
    orders.erase(std::remove(orders.begin(), orders.end(), nullptr), orders.end());
}

}  // namespace Mirabon
