/*
 * Runs Vosh::sp through fixed edge cases and a long random mix of copies, assignments and resets,
 * over objects that log each construction and destructor call in a Ledger. After each scenario,
 * every object logged must have been made once and destroyed once, and Vosh::detail::liveCells
 * must be back where it started. Tracked and TrackedDerived give base and derived objects, and
 * Node holds the next node through a member, so one destructor releases another. A std::string
 * case covers a type outside that hierarchy.
 */
#include "engine/vosh_sp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Records every construction and destruction, so a test can prove each object died exactly once.
struct Ledger {
    // Counts are kept per id, and the tests choose the ids, so an id used twice shows up as a
    // count of 2 rather than as a new key.
    std::map<int, int> made;
    std::map<int, int> destroyed;
    // Filled in the order the destructor bodies run, so for a TrackedDerived its own entry comes
    // before the Tracked entry.
    std::vector<std::string> destructorCalls;
    // Lets the random test find every TrackedDerived afterwards and check its own destructor ran,
    // even when the last share of it was a base slot.
    std::vector<int> derivedIds;
};

class Tracked {
  public:
    Tracked(Ledger& ledger, int id) : ledger_(ledger), id_(id) { ++ledger_.made[id_]; }
    // Virtual, so deleting through a Tracked* still runs ~TrackedDerived first; the derived edge
    // case expects both entries in that order.
    virtual ~Tracked() {
        ++ledger_.destroyed[id_];
        ledger_.destructorCalls.push_back("Tracked " + std::to_string(id_));
    }
    int Id() const { return id_; }

  protected:
    // A reference, so the Ledger must outlive every object made with it; each test declares its
    // Ledger outside the scope of its pointers for that reason.
    Ledger& ledger_;
    int id_;
};

class TrackedDerived : public Tracked {
  public:
    TrackedDerived(Ledger& ledger, int id) : Tracked(ledger, id) {
        ledger.derivedIds.push_back(id);
    }
    ~TrackedDerived() override {
        ledger_.destructorCalls.push_back("TrackedDerived " + std::to_string(id_));
    }
};

// A node that owns the next one, so a destructor releases further pointers.
class Node : public Tracked {
  public:
    Node(Ledger& ledger, int id) : Tracked(ledger, id) {}
    // Members are destroyed before base classes, so this is released before ~Tracked logs its
    // node: a chain 1, 2, 3 logs Tracked 3, Tracked 2, Tracked 1.
    Vosh::sp<Node> next;
};

// ASSERT_NE returns from this helper only, so one id never destroyed stops the checks of the ids
// after it but not the rest of the test.
void ExpectEveryObjectDestroyedOnce(const Ledger& ledger) {
    for (const auto& [id, count] : ledger.made) {
        EXPECT_EQ(count, 1) << "object " << id << " made more than once";
        auto found = ledger.destroyed.find(id);
        ASSERT_NE(found, ledger.destroyed.end()) << "object " << id << " never destroyed";
        EXPECT_EQ(found->second, 1) << "object " << id;
    }
    EXPECT_EQ(ledger.destroyed.size(), ledger.made.size());
}

// What a scenario saw before its pointers went out of scope.
struct Observed {
    std::vector<std::string> destroyedDuring;  // destructor calls, in order
    std::vector<int> useCounts;                // of the pointers the scenario names
    int cellsAdded = 0;                        // cells alive beyond those before the scenario
};

// The scenario makes and drops its pointers inside itself, so every object it made should be gone
// by the time it returns.
struct EdgeCase {
    const char* name;
    std::function<Observed(Ledger&)> scenario;
    Observed expected;
};

TEST(VoshSp, EdgeCases) {
    const EdgeCase cases[] = {
        {"copying an empty pointer gives an empty pointer and allocates nothing",
         [](Ledger&) {
             // Taken inside the scenario, so cellsAdded counts only what is alive while its
             // pointers still exist.
             const int before = Vosh::detail::liveCells;
             Vosh::sp<Tracked> empty;
             Vosh::sp<Tracked> copy(empty);
             Vosh::sp<Tracked> assigned;
             assigned = empty;
             EXPECT_FALSE(copy);
             EXPECT_EQ(copy.Get(), nullptr);
             return Observed{
                 {}, {copy.UseCount(), assigned.UseCount()}, Vosh::detail::liveCells - before};
         },
         {{}, {0, 0}, 0}},
        {"assigning an empty pointer to the last share deletes the object and empties the target",
         [](Ledger& ledger) {
             const int before = Vosh::detail::liveCells;
             Vosh::sp<Tracked> target(new Tracked(ledger, 1));
             // The only share is dropped, so Tracked 1 must be logged before the scenario returns,
             // and the target must report a count of 0.
             target = Vosh::sp<Tracked>();
             EXPECT_FALSE(target);
             return Observed{
                 ledger.destructorCalls, {target.UseCount()}, Vosh::detail::liveCells - before};
         },
         {{"Tracked 1"}, {0}, 0}},
        {"assigning a pointer that already names the same object changes no count",
         [](Ledger& ledger) {
             Vosh::sp<Tracked> a(new Tracked(ledger, 1));
             Vosh::sp<Tracked> b(a);
             // b and a already share one object, so each of these assignments must leave both
             // counts at 2 and log no destruction.
             b = a;
             a = b;
             // Through a reference, as real code meets it; the compiler would flag `a = a`.
             Vosh::sp<Tracked>& same = a;
             a = same;
             return Observed{ledger.destructorCalls, {a.UseCount(), b.UseCount()}, 0};
         },
         {{}, {2, 2}, 0}},
        {"Reset with null on one of three shares leaves the object alive with two shares",
         [](Ledger& ledger) {
             Vosh::sp<Tracked> a(new Tracked(ledger, 1));
             Vosh::sp<Tracked> b(a);
             Vosh::sp<Tracked> c(a);
             // Three shares drop to two: a and c must report 2, b must report 0, and nothing may
             // be destroyed.
             b.Reset(nullptr);
             EXPECT_FALSE(b);
             EXPECT_EQ(a->Id(), 1);
             return Observed{ledger.destructorCalls, {a.UseCount(), b.UseCount(), c.UseCount()}, 0};
         },
         {{}, {2, 0, 2}, 0}},
        {"Reset with a new object on the last share deletes the old object first",
         [](Ledger& ledger) {
             const int before = Vosh::detail::liveCells;
             Vosh::sp<Tracked> a(new Tracked(ledger, 1));
             a.Reset(new Tracked(ledger, 2));
             EXPECT_EQ(a->Id(), 2);
             return Observed{
                 ledger.destructorCalls, {a.UseCount()}, Vosh::detail::liveCells - before};
         },
         {{"Tracked 1"}, {1}, 3}},
        {"a base pointer made from a derived one keeps the object after the derived one empties",
         [](Ledger& ledger) {
             Vosh::sp<TrackedDerived> derived(new TrackedDerived(ledger, 1));
             // Three shares of object 1 over two pointer types; only dropping the last one, the
             // base pointer, may destroy it, which the check before that reset confirms.
             Vosh::sp<Tracked> base(derived);
             Vosh::sp<Tracked> assigned;
             assigned = derived;
             derived.Reset(nullptr);
             assigned.Reset(nullptr);
             EXPECT_TRUE(ledger.destructorCalls.empty());
             base.Reset(nullptr);
             return Observed{ledger.destructorCalls, {base.UseCount()}, 0};
         },
         {{"TrackedDerived 1", "Tracked 1"}, {0}, 0}},
        {"assigning a pointer owned by the target's own object keeps it valid",
         [](Ledger& ledger) {
             Vosh::sp<Node> head(new Node(ledger, 1));
             head->next.Reset(new Node(ledger, 2));
             head->next->next.Reset(new Node(ledger, 3));
             // The source lives inside node 1, which head alone holds. Afterwards node 1 must be
             // logged, head (node 2) must report 1 share, since node 1's next went with it, and
             // node 3 must report 1.
             head = head->next;
             EXPECT_EQ(head->Id(), 2);
             return Observed{ledger.destructorCalls, {head.UseCount(), head->next.UseCount()}, 0};
         },
         {{"Tracked 1"}, {1, 1}, 0}},
        {"releasing a chain deletes every node once, each destructor releasing the next",
         [](Ledger& ledger) {
             Vosh::sp<Node> head(new Node(ledger, 1));
             head->next.Reset(new Node(ledger, 2));
             head->next->next.Reset(new Node(ledger, 3));
             // head was the only share of node 1, so this one reset is expected to destroy the
             // whole chain.
             head.Reset(nullptr);
             return Observed{ledger.destructorCalls, {head.UseCount()}, 0};
         },
         {{"Tracked 3", "Tracked 2", "Tracked 1"}, {0}, 0}},
    };
    // Each case gets a fresh Ledger and a SCOPED_TRACE with its name, so a failure names the case.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int cellsBefore = Vosh::detail::liveCells;
        Ledger ledger;
        const Observed seen = c.scenario(ledger);
        EXPECT_EQ(seen.destroyedDuring, c.expected.destroyedDuring);
        EXPECT_EQ(seen.useCounts, c.expected.useCounts);
        EXPECT_EQ(seen.cellsAdded, c.expected.cellsAdded);
        ExpectEveryObjectDestroyedOnce(ledger);
        // Checked after the scenario has returned and its pointers are gone: no cell it made may
        // remain.
        EXPECT_EQ(Vosh::detail::liveCells, cellsBefore);
    }
}

// Random copies, assignments and resets over base and derived pointers: whatever the order in
// which the shares go, each object is destroyed once, through its full destructor, and no cell
// outlives the pointers.
TEST(VoshSp, EveryObjectDeletedExactlyOnceAndNoCellLeaks) {
    const int cellsBefore = Vosh::detail::liveCells;
    Ledger ledger;
    {
        // A fixed seed replays the same 5000 operations on every run, so a failure reproduces.
        std::mt19937 random(20240611);
        std::vector<Vosh::sp<Tracked>> bases(8);
        std::vector<Vosh::sp<TrackedDerived>> deriveds(8);
        int nextId = 0;
        for (int step = 0; step < 5000; ++step) {
            const std::size_t i = random() % 8;
            const std::size_t j = random() % 8;
            // Seven equally likely choices: about one step in seven makes a Tracked and one in
            // seven a TrackedDerived, roughly 1400 objects over 5000 steps.
            switch (random() % 7) {
                case 0:
                    bases[i].Reset(new Tracked(ledger, nextId++));
                    break;
                case 1:
                    deriveds[i].Reset(new TrackedDerived(ledger, nextId++));
                    break;
                case 2:
                    // Gives a base slot a share of a derived object, so an object's last share may
                    // be of either pointer type.
                    bases[i] = deriveds[j];
                    break;
                case 3:
                    bases[i] = bases[j];
                    break;
                case 4:
                    deriveds[i] = deriveds[j];
                    break;
                case 5:
                    // Builds a temporary share first, so the object briefly has one more share
                    // before the assignment.
                    bases[i] = Vosh::sp<Tracked>(bases[j]);
                    break;
                default:
                    bases[i].Reset(nullptr);
                    break;
            }
        }
        // Before the slots go, each non-empty base slot's count must equal the number of slots in
        // both vectors naming the same address; deriveds count too because case 2 shares their
        // objects with base slots.
        for (std::size_t i = 0; i < 8; ++i) {
            if (bases[i]) {
                int shares = 0;
                for (const auto& other : bases) {
                    shares += other.Get() == bases[i].Get() ? 1 : 0;
                }
                for (const auto& other : deriveds) {
                    shares += other.Get() == bases[i].Get() ? 1 : 0;
                }
                EXPECT_EQ(bases[i].UseCount(), shares);
            }
        }
    }
    ExpectEveryObjectDestroyedOnce(ledger);
    // Guards that the loop really made objects; the expected number is about 1400.
    EXPECT_GT(ledger.made.size(), 500u);
    ASSERT_FALSE(ledger.derivedIds.empty());
    for (int id : ledger.derivedIds) {
        const std::string call = "TrackedDerived " + std::to_string(id);
        EXPECT_EQ(std::count(ledger.destructorCalls.begin(), ledger.destructorCalls.end(), call), 1)
            << call;
    }
    EXPECT_EQ(Vosh::detail::liveCells, cellsBefore);
}

// std::string is no Tracked and has no virtual destructor; the copy must still read the text after
// the other share resets, and no cell may remain once both leave scope.
TEST(VoshSp, PlainRecordIsDeletedDirectly) {
    const int cellsBefore = Vosh::detail::liveCells;
    {
        Vosh::sp<std::string> text(new std::string("record"));
        Vosh::sp<std::string> copy = text;
        text.Reset(nullptr);
        EXPECT_EQ(*copy, "record");
    }
    EXPECT_EQ(Vosh::detail::liveCells, cellsBefore);
}

}  // namespace
