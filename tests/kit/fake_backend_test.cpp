#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

class FakeBackendTest : public FakeKitTest {};

TEST_F(FakeBackendTest, SleepAdvancesTheClock) {
    fake().SetClock(1000);
    Sleep(16);
    EXPECT_EQ(ReadMillisecondClock(0), 1016);
    fake().AdvanceClock(4);
    EXPECT_EQ(ReadMillisecondClock(0), 1020);
    EXPECT_EQ(fake().sleeps(), std::vector<int>{16});
}

}  // namespace
