/*
 * Checks that each delegate kind, called through a DelegateBase pointer, runs its bound member on
 * the bound object with the arguments fixed when it was built. Target logs every call as a kind
 * number plus its arguments, and the test compares that log with the expected sequence.
 */
#include "engine/delegate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/vosh_sp.h"

namespace {

// Stands in for the bound managers and windows: records each call with its arguments.
class Target {
  public:
    // Kinds 0 to 3 name which member ran, and -1 fills an argument slot the member does not take.
    void NoArgument() { calls.push_back({0, -1, -1}); }
    void OneArgument(int a) { calls.push_back({1, a, -1}); }
    void TwoArguments(int a, int b) { calls.push_back({2, a, b}); }
    bool WithResult() {
        calls.push_back({3, -1, -1});
        return true;
    }

    struct Call {
        int kind;
        int a;
        int b;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

TEST(Delegate, EachKindCallsItsMemberWithItsStoredArgumentsEveryTime) {
    Target target;
    std::vector<Vosh::sp<DelegateBase>> list;
    list.push_back(Vosh::sp<DelegateBase>(new Delegate<Target>(&target, &Target::NoArgument)));
    list.push_back(
        Vosh::sp<DelegateBase>(new DelegateWithInt<Target>(&target, &Target::OneArgument, 9)));
    list.push_back(Vosh::sp<DelegateBase>(
        new DelegateWithIntInt<Target>(&target, &Target::TwoArguments, 12, 7)));
    list.push_back(
        Vosh::sp<DelegateBase>(new Delegate<Target, bool>(&target, &Target::WithResult)));

    // Copying the list shares each delegate, so two pointers hold list[2], which the final
    // UseCount check expects.
    const std::vector<Vosh::sp<DelegateBase>> handedOn = list;
    // Two passes show that invoking does not use up the stored arguments.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& delegate : handedOn) {
            delegate->Invoke();
        }
    }

    const std::vector<Target::Call> once = {{0, -1, -1}, {1, 9, -1}, {2, 12, 7}, {3, -1, -1}};
    std::vector<Target::Call> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(target.calls, twice);
    EXPECT_EQ(list[2].UseCount(), 2);
}

}  // namespace
