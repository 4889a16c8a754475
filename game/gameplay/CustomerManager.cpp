/*
 * Runs the café's customer flow for one day: a spawn countdown that speeds up with the machines
 * bought and the time of day, a random kind, a free place and an order for each new customer,
 * every customer's per-frame update, and serving the carried food on right-click. Update is the
 * per-frame entry point. It drives TryLetIn, UpdateCustomers and ServeByRightClick in that order.
 * The manager owns every Customer it creates and deletes it once it has left, first adding its
 * grade to the day's totals.
 */
#include "game/gameplay/CustomerManager.h"

#include <algorithm>

#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Random.h"
#include "framework/AudioManager.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/FrameTime.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/OrderManager.h"
#include "game/gameplay/RandomElement.h"
#include "gametools/RandomSelecter.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr int kRefusedSound = 21;
constexpr std::uint32_t kGradeUnserved = 3;
// A customer with less patience than this can no longer be served.
constexpr float kLeastMood = 0.01f;

// How strongly the machines bought speed up the customers (1 fastest).
float PaceWeight(std::uint32_t m) {
    float w = 0.5f;
    if (m <= 1) {
        w = 1.0f;
    } else if (m <= 12) {
        w = static_cast<float>(m - 1) / 9.0f;
    } else if (m <= 15) {
        w = static_cast<float>(m - 12) / 6.0f + 0.25f;
    }
    return std::clamp(w, 0.0f, 1.0f);
}

}  // namespace

CustomerManager::CustomerManager(GameFramework::AudioManager* audio, GameData* gameData,
                                 GUITools::GUIToolManager* toolManager, OrderManager* orders,
                                 CursorFood* cursorFood, GUIWindow* rootWindow, Finances* finances,
                                 GUIGameLogicTextManager* texts, std::uint32_t dayNumber,
                                 float mood, float costMultiplier, std::uint32_t machineCount)
    : audio(audio),
      gameData(gameData),
      toolManager(toolManager),
      orders(orders),
      cursorFood(cursorFood),
      rootWindow(rootWindow),
      finances(finances),
      texts(texts),
      machineCount(machineCount),
      mood(mood),
      kindSelecter(new GameTools::RandomSelecter(1)),
      costMultiplier(costMultiplier),
      dayNumber(dayNumber),
      firstCustomerPending(dayNumber == 0) {
    // Machines beyond the fifth add a tenth each to the extra delay: 8 machines give 0.3 and a
    // first countdown of 3.6 s, and 15 or more give the full 5 s.
    const float extra = static_cast<float>(machineCount - std::min(machineCount, 5u)) / 10.0f;
    spawnCountdown = 3.0f + 2.0f * std::clamp(extra, 0.0f, 1.0f);
}

CustomerManager::~CustomerManager() {
    delete kindSelecter;
    DeleteAll(customers);
}

void CustomerManager::AddKind(CustomerInfo* kind) {
    // Every kind gets weight 1, so all are equally likely; the selecter's value is the kind's
    // index in kinds.
    kindSelecter->Add(static_cast<int>(kinds.size()), 1);
    kinds.push_back(kind);
}

std::uint32_t CustomerManager::CountWaiting() const {
    // Relies on the state enum's order: every state before kBalloonClosing counts as still
    // waiting.
    return static_cast<std::uint32_t>(
        std::count_if(customers.begin(), customers.end(),
                      [](const Customer* c) { return c->GetState() < Customer::kBalloonClosing; }));
}

void CustomerManager::AddCustomersToModalList() {
    for (Customer* customer : customers) {
        customer->AddToModalList();
    }
}

std::uint32_t CustomerManager::PlaceCount() const {
    return static_cast<std::uint32_t>(std::max(gameData->customerModelCount, 0));
}

std::uint32_t CustomerManager::GetWaitingCap() const {
    // Indexed by the number of kinds. No kinds, or more than four, falls back to every place; day
    // 0 always allows a single waiting customer; the result never exceeds the place count.
    static constexpr std::uint32_t kCapByKinds[] = {0, 1, 2, 2, 3};
    std::uint32_t cap =
        kinds.size() >= 1 && kinds.size() <= 4 ? kCapByKinds[kinds.size()] : PlaceCount();
    if (dayNumber == 0) {
        cap = 1;
    }
    return std::min(cap, PlaceCount());
}

void CustomerManager::Update(float dayFraction, bool open, bool moodsRun, bool serveAllowed) {
    // The countdown only runs while the café is open and there is room both for another customer
    // and for another waiting one. A countdown that is already negative still lets a customer in
    // below, even after closing.
    if (!holdSpawning && open && customers.size() < PlaceCount() &&
        CountWaiting() < GetWaitingCap()) {
        spawnCountdown -= FrameTime();
    }
    if (spawnCountdown < 0.0f) {
        TryLetIn(dayFraction);
    }
    UpdateCustomers(moodsRun);
    if (serveAllowed && cursorFood->IsRightClick()) {
        ServeByRightClick();
    }
}

float CustomerManager::NextCountdown(float f) const {
    // slower grows as PaceWeight falls. With 4 machines it is about 0.67, so at dayFraction 0 the
    // next wait is drawn from about 5.37–6.27 s, and at dayFraction 1 from 2.7–4.0 s.
    const float slower = 1.0f - PaceWeight(machineCount);
    const float lo = f * (1.3f + 2.1f * slower) + (1.0f - f) * (4.9f + 0.7f * slower);
    const float hi = f * (2.6f + 2.1f * slower) + (1.0f - f) * (5.8f + 0.7f * slower);
    return RandomFloatRange(lo, hi);
}

std::vector<std::uint32_t> CustomerManager::FreePlaces() const {
    std::vector<std::uint32_t> free;
    // The day's first customer may only take place 0.
    if (firstCustomerPending) {
        free.push_back(0);
    } else {
        for (std::uint32_t place = 0; place < PlaceCount(); ++place) {
            free.push_back(place);
        }
    }
    // Drops places beyond the place count and any place a present customer already holds.
    std::erase_if(free, [this](std::uint32_t place) {
        return place >= PlaceCount() ||
               std::any_of(customers.begin(), customers.end(),
                           [place](const Customer* c) { return c->GetPlace() == place; });
    });
    return free;
}

// A customer comes in when a kind, a free place and an order are there;
// otherwise the countdown stays negative and the next frame tries again.
void CustomerManager::TryLetIn(float dayFraction) {
    if (kinds.empty()) {
        ReportNoCustomer("no kind of customer comes today");
        return;
    }
    const std::vector<std::uint32_t> free = FreePlaces();
    if (free.empty()) {
        ReportNoCustomer("every place is taken");
        return;
    }
    // Drawn before the order is asked for, so a failed order still uses up this random draw.
    const float next = NextCountdown(dayFraction);
    CustomerInfo* kind = kinds[static_cast<std::size_t>(kindSelecter->Select()) % kinds.size()];
    // The selecter has already been drawn from; the first customer is nonetheless always the first
    // kind added.
    if (firstCustomerPending) {
        kind = kinds.front();
    }
    const std::uint32_t place = free[RandomInt(static_cast<unsigned>(free.size()))];
    Order* order = orders->CreateOrder(*kind);
    // With no order the countdown stays negative and firstCustomerPending stays set, so the next
    // frame retries.
    if (order == nullptr) {
        return;
    }
    spawnCountdown = next;
    firstCustomerPending = false;
    customers.push_back(new Customer(audio, gameData, toolManager, cursorFood, rootWindow, finances,
                                     texts, mood, order, kind, place, costMultiplier));
    ++customerCount;
}

void CustomerManager::ReportNoCustomer(const char* reason) {
    // Logged at most once for the manager's whole life; the flag is never cleared.
    if (!reportedNoCustomer) {
        reportedNoCustomer = true;
        MessageManager::GetInstance()->LogError(std::string("No customer can come in: ") + reason);
    }
}

void CustomerManager::UpdateCustomers(bool moodsRun) {
    for (Customer*& customer : customers) {
        customer->Update(moodsRun);
        if (customer->IsPresent()) {
            continue;
        }
        // Grades below kGradeUnserved count as served, but every grade, unserved ones too, goes
        // into gradeSum.
        if (customer->GetGrade() < kGradeUnserved) {
            ++servedCount;
        }
        gradeSum += static_cast<float>(customer->GetGrade());
        // The slot is nulled rather than erased so the loop's iteration stays valid; the erase
        // after the loop removes all departed customers at once.
        delete customer;
        customer = nullptr;
    }
    std::erase(customers, nullptr);
}

void CustomerManager::ServeByRightClick() {
    Food* carried = cursorFood->GetFood();
    Customer* chosen = nullptr;
    for (Customer* customer : customers) {
        // Only customers in the waiting state, with patience above kLeastMood and an item that
        // matches the carried food, can be chosen.
        if (customer->GetState() != Customer::kWaiting || customer->GetMood() <= kLeastMood ||
            customer->FindMatchingItem(carried) == nullptr) {
            continue;
        }
        // Picks the least patient candidate; on equal mood the earlier customer in the list wins.
        if (chosen == nullptr || customer->GetMood() < chosen->GetMood()) {
            chosen = customer;
        }
    }
    if (chosen != nullptr) {
        chosen->SendFood(carried);
        // The cursor lets go of the food only after the customer has taken it.
        cursorFood->Release();
    } else if (audio != nullptr) {
        audio->PlaySound(kRefusedSound);
    }
}

}  // namespace Mirabon
