// The fixtures' scoped services: each puts back what its holder held before,
// and a service is still the published one while it is deleted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/core/GlobalPointerHolder.h"

namespace QuenzaEngine {
namespace {

using TestSupport::ScopedService;

// A service that notes, when deleted, its name and whether it was still the one published.
struct Probe : GlobalPointerHolder<Probe> {
    Probe(std::string name, std::vector<std::string>& ends) : name(std::move(name)), ends(ends) {}
    virtual ~Probe() { ends.push_back(name + (GetInstance() == this ? " published" : " hidden")); }
    std::string name;
    std::vector<std::string>& ends;
};

struct DerivedProbe : Probe {
    using Probe::Probe;
};

TEST(ScopedServiceTest, NestedScopesPutBackWhatWasThereBefore) {
    std::vector<std::string> ends;
    ASSERT_EQ(Probe::GetInstance(), nullptr);
    {
        ScopedService<Probe> outer("outer", ends);
        EXPECT_EQ(Probe::GetInstance(), outer.get());
        {
            ScopedService<DerivedProbe, Probe> inner("inner", ends);
            EXPECT_EQ(Probe::GetInstance(), inner.get());
        }
        EXPECT_EQ(Probe::GetInstance(), outer.get());
    }
    EXPECT_EQ(Probe::GetInstance(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"inner published", "outer published"}));
}

TEST(ScopedServiceTest, AFixtureFillsItsServicesLaterAndEndsThemInReverse) {
    std::vector<std::string> ends;
    ScopedService<Probe> first;
    ScopedService<Probe> second;
    EXPECT_FALSE(first);
    second.Reset();  // holding nothing, it leaves the holder alone
    EXPECT_EQ(Probe::GetInstance(), nullptr);

    first.Emplace("first", ends);
    DerivedProbe& made = second.Adopt(std::make_unique<DerivedProbe>("second", ends));
    EXPECT_EQ(Probe::GetInstance(), &made);
    EXPECT_EQ(second.get(), &made);

    // Emplacing again ends the service held, and the new one goes back to the same holder.
    second.Emplace("third", ends);
    EXPECT_EQ(Probe::GetInstance(), second.get());
    second.Reset();
    EXPECT_EQ(Probe::GetInstance(), first.get());
    first.Reset();
    EXPECT_EQ(Probe::GetInstance(), nullptr);
    EXPECT_EQ(ends,
              (std::vector<std::string>{"second published", "third published", "first published"}));
}

TEST(ScopedServiceTest, ALentServiceIsPublishedButLeftToItsOwner) {
    std::vector<std::string> ends;
    ScopedService<Probe> held("held", ends);
    {
        Probe owned("owned", ends);
        ScopedService<Probe> lent;
        EXPECT_EQ(&lent.Lend(owned), &owned);
        EXPECT_EQ(Probe::GetInstance(), &owned);
        lent.Reset();
        EXPECT_EQ(Probe::GetInstance(), held.get());
        EXPECT_TRUE(ends.empty());
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"owned hidden"}));
}

}  // namespace
}  // namespace QuenzaEngine
