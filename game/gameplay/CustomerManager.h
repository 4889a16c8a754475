#pragma once
// The café's customer flow: when the next customer comes in, of which kind,
// at which free place and with which order; every customer's update; the
// day's counts of customers, served customers and grades; and serving the
// carried food with the right mouse button to the waiting customer who has
// the least patience left.

#include <cstdint>
#include <vector>

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameFramework {
class AudioManager;
}

namespace GameTools {
class RandomSelecter;
}

namespace GUITools {
class GUIToolManager;
}

namespace Mirabon {

class CursorFood;
class Customer;
class GameData;
class GUIGameLogicTextManager;
class OrderManager;
struct CustomerInfo;
struct Finances;

class CustomerManager {
public:
    // No kinds and no customers yet; the first customer comes after 3 s of
    // open café, up to 5 s with fifteen machines or more.
    CustomerManager(GameFramework::AudioManager* audio, GameData* gameData,
                    GUITools::GUIToolManager* toolManager, OrderManager* orders,
                    CursorFood* cursorFood, QuenzaEngine::GUIWindow* rootWindow, Finances* finances,
                    GUIGameLogicTextManager* texts, std::uint32_t dayNumber, float mood,
                    float costMultiplier, std::uint32_t machineCount);
    // Deletes every customer.
    virtual ~CustomerManager();
    CustomerManager(const CustomerManager&) = delete;
    CustomerManager& operator=(const CustomerManager&) = delete;

    // A kind of customer that may come today.
    void AddKind(CustomerInfo* kind);
    // Customers who still wait for their service (arriving, ordering or waiting).
    std::uint32_t CountWaiting() const;
    // Lets every present customer take the mouse while the modal list is in use.
    void AddCustomersToModalList();
    // Once per frame: the next customer, every customer, the departures and
    // the right-click service.
    void Update(float dayFraction, bool open, bool moodsRun, bool serveAllowed);

    // How many customers may wait at once today.
    std::uint32_t GetWaitingCap() const;

    const std::vector<CustomerInfo*>& GetKinds() const { return kinds; }
    const std::vector<Customer*>& GetCustomers() const { return customers; }
    std::uint32_t GetCustomerCount() const { return customerCount; }
    std::uint32_t GetServedCount() const { return servedCount; }
    float GetGradeSum() const { return gradeSum; }

    // Steered by the tutorial: while set the countdown to the next customer
    // stands still; a negative countdown brings a customer in.
    bool holdSpawning = false;
    float spawnCountdown = 0.0f;

private:
    std::uint32_t PlaceCount() const;
    std::vector<std::uint32_t> FreePlaces() const;
    float NextCountdown(float dayFraction) const;
    void TryLetIn(float dayFraction);
    void ReportNoCustomer(const char* reason);
    void UpdateCustomers(bool moodsRun);
    void ServeByRightClick();

    GameFramework::AudioManager* audio;
    GameData* gameData;
    GUITools::GUIToolManager* toolManager;
    OrderManager* orders;
    CursorFood* cursorFood;
    QuenzaEngine::GUIWindow* rootWindow;
    Finances* finances;
    GUIGameLogicTextManager* texts;
    std::uint32_t machineCount;
    float mood;
    GameTools::RandomSelecter* kindSelecter;
    std::vector<CustomerInfo*> kinds;
    std::vector<Customer*> customers;
    float costMultiplier;
    std::uint32_t dayNumber;
    std::uint32_t customerCount = 0;
    std::uint32_t servedCount = 0;
    float gradeSum = 0.0f;
    bool firstCustomerPending;
    // A customer could not come in, and that has been logged.
    bool reportedNoCustomer = false;
};

}  // namespace Mirabon
