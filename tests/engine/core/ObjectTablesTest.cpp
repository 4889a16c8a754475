/*
 * Tests ObjectManager, a slot table of owned Base pointers with a queue of free slots and a live
 * count, along with the PointerVector helpers and OwnedPointer. Each Probe appends its name to the
 * fixture's deleted string when it is destroyed, so tests can check which objects were deleted and
 * in what order. Objects taken out of a table are moved into removed, which deletes them when the
 * fixture is torn down. Layout reads the slots directly and shows holes as '.'.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectManager.h"
#include "engine/core/OwnedPointer.h"
#include "engine/core/PointerVector.h"

namespace {

using QuenzaEngine::ObjectManager;
using QuenzaEngine::OwnedPointer;

struct Base {
    virtual ~Base() = default;
};

// Appends its name to a shared record when deleted (through Base's virtual destructor).
struct Probe : Base {
    Probe(char name, std::string* deleted) : name(name), deleted(deleted) {}
    ~Probe() override { deleted->push_back(name); }
    char name;
    std::string* deleted;
};

class ObjectTablesTest : public ::testing::Test {
protected:
    Probe* Make(char name) { return new Probe(name, &deleted); }

    // Fills a table with one probe per letter, in order.
    std::vector<Probe*> Fill(ObjectManager<Base>& table, const std::string& names) {
        std::vector<Probe*> probes;
        for (char name : names) {
            probes.push_back(Make(name));
            table.AddObject(probes.back());
        }
        return probes;
    }

    // Removes an object from the table; the caller's side then owns it.
    void Remove(ObjectManager<Base>& table, Base* object) {
        // ASSERT in a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(table.RemoveObject(object));
        // RemoveObject hands ownership back to the caller, so a unique_ptr here deletes the object
        // after the test body has run.
        removed.emplace_back(object);
    }

    // The slots as letters, '.' for a null slot.
    static std::string Layout(const ObjectManager<Base>& table) {
        std::string layout;
        for (Base* object : table.slots) {
            layout += object ? static_cast<Probe*>(object)->name : '.';
        }
        return layout;
    }

    // Builds a deque, the same type GetFreeSlots returns, so EXPECT_EQ can compare the two
    // directly.
    static std::deque<unsigned> Free(std::initializer_list<unsigned> indices) { return indices; }

    std::string deleted;
    std::vector<std::unique_ptr<Base>> removed;
};

// With 2 of 4 slots live (exactly half), the table keeps its holes. Removing C leaves 1 of 4,
// fewer than half, so the table drops the nulls, moves D to slot 0 and clears the free list.
TEST_F(ObjectTablesTest, CompactsOnlyWhenFewerThanHalfTheSlotsAreLive) {
    ObjectManager<Base> table;
    auto p = Fill(table, "ABCD");

    Remove(table, p[0]);
    EXPECT_EQ(Layout(table), ".BCD");
    EXPECT_EQ(table.GetFreeSlots(), Free({0}));
    EXPECT_EQ(table.GetLiveCount(), 3);

    Remove(table, p[1]);
    EXPECT_EQ(Layout(table), "..CD");
    EXPECT_EQ(table.GetLiveCount(), 2);

    Remove(table, p[2]);
    EXPECT_EQ(Layout(table), "D");
    EXPECT_TRUE(table.GetFreeSlots().empty());
    EXPECT_EQ(table.GetLiveCount(), 1);

    // There is no free slot after compaction, so the new object is appended.
    table.AddObject(Make('E'));
    EXPECT_EQ(Layout(table), "DE");
    EXPECT_EQ(table.GetLiveCount(), 2);
}

TEST_F(ObjectTablesTest, AddReusesTheMostRecentlyFreedSlot) {
    ObjectManager<Base> table;
    auto p = Fill(table, "ABCD");
    Remove(table, p[1]);
    Remove(table, p[2]);
    EXPECT_EQ(Layout(table), "A..D");
    EXPECT_EQ(table.GetFreeSlots(), Free({1, 2}));

    // With free slots {1, 2}, E takes slot 2, the one freed last, and slot 1 stays free.
    table.AddObject(Make('E'));
    EXPECT_EQ(Layout(table), "A.ED");
    EXPECT_EQ(table.GetFreeSlots(), Free({1}));
    EXPECT_EQ(table.GetLiveCount(), 3);
}

TEST_F(ObjectTablesTest, RemovingTheOnlyObjectEmptiesTheTable) {
    ObjectManager<Base> table;
    auto p = Fill(table, "A");
    Remove(table, p[0]);
    // A live count of 0 out of 1 slot is fewer than half, so compaction leaves no slots at all.
    EXPECT_TRUE(table.slots.empty());
    EXPECT_TRUE(table.GetFreeSlots().empty());
    EXPECT_EQ(table.GetLiveCount(), 0);
}

TEST_F(ObjectTablesTest, NullUnknownAndRepeatedCallsChangeNothing) {
    ObjectManager<Base> table;
    auto p = Fill(table, "ABC");
    Remove(table, p[0]);
    // The stranger is never in the table, so the unique_ptr owns it.
    std::unique_ptr<Probe> stranger(Make('X'));

    // Adding null or an object the table already holds is ignored. Removing an object already
    // removed, null, or an unknown object returns false.
    table.AddObject(nullptr);
    table.AddObject(p[1]);  // already held
    EXPECT_FALSE(table.RemoveObject(p[0]));
    EXPECT_FALSE(table.RemoveObject(nullptr));
    EXPECT_FALSE(table.RemoveObject(stranger.get()));

    EXPECT_EQ(Layout(table), ".BC");
    EXPECT_EQ(table.GetFreeSlots(), Free({0}));
    EXPECT_EQ(table.GetLiveCount(), 2);
}

TEST_F(ObjectTablesTest, DestructorDeletesEachHeldObjectOnce) {
    {
        ObjectManager<Base> table;
        auto p = Fill(table, "ABC");
        // Adding C a second time makes no second slot, so the destructor deletes A and C once
        // each. B now belongs to removed and is deleted later.
        table.AddObject(p[2]);
        Remove(table, p[1]);
        deleted.clear();
    }
    EXPECT_EQ(deleted, "AC");
}

TEST_F(ObjectTablesTest, DeleteAllSkipsNullsAndEmptiesTheVector) {
    std::vector<Base*> objects{Make('A'), nullptr, Make('B'), nullptr};
    // DeleteAll deletes the non-null entries in order and then clears the vector.
    QuenzaEngine::DeleteAll(objects);
    EXPECT_EQ(deleted, "AB");
    EXPECT_TRUE(objects.empty());
}

TEST_F(ObjectTablesTest, EraseNullsAndSetAllToNullDeleteNothing) {
    auto a = std::make_unique<Probe>('A', &deleted);
    auto b = std::make_unique<Probe>('B', &deleted);
    std::vector<Base*> objects{nullptr, b.get(), nullptr, a.get(), nullptr};

    // Both helpers leave deletion to the unique_ptrs. EraseNulls keeps the order of the remaining
    // pointers, and SetAllToNull keeps the size.
    QuenzaEngine::EraseNulls(objects);
    EXPECT_EQ(objects, (std::vector<Base*>{b.get(), a.get()}));

    QuenzaEngine::SetAllToNull(objects);
    EXPECT_EQ(objects, (std::vector<Base*>{nullptr, nullptr}));
    EXPECT_EQ(deleted, "");
}

TEST_F(ObjectTablesTest, OwnedPointerDeletesWhatItNoLongerHolds) {
    {
        Probe* a = Make('A');
        OwnedPointer<Base> holder(a);
        // Resetting to the pointer already held does not delete it.
        holder.Reset(a);
        EXPECT_EQ(deleted, "");
        EXPECT_EQ(holder.Get(), a);
        EXPECT_EQ(static_cast<Probe&>(*holder).name, 'A');

        // Resetting to a different pointer, or to null, deletes the old object; the destructor
        // deletes C.
        holder.Reset(Make('B'));
        EXPECT_EQ(deleted, "A");
        holder.Reset(nullptr);
        EXPECT_EQ(deleted, "AB");
        EXPECT_EQ(holder.Get(), nullptr);

        holder.Reset(Make('C'));
    }
    EXPECT_EQ(deleted, "ABC");
}

}  // namespace
