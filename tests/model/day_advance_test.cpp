/*
 * Tests PlayerMng::AdvanceDay, which fires the day's events, shows the morning's lines in the
 * conversation window and resets the player for the new day. It also covers SayAlreadyTried, which
 * answers a repeated pair. The fixture points GeneralInformation::windowList at its own WindowList
 * for each test and clears it afterwards. Tests then read the shown lines back through Shown(),
 * matching the stock openings and closings with MatchVariant.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/player_mng.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/window_list.h"
#include "tests/model/model_test_support.h"
#include "tests/model/stock_line_matcher.h"

namespace {

class DayAdvanceTest : public ModelTest {
  protected:
    DayAdvanceTest() { GeneralInformation::windowList = &windows; }
    ~DayAdvanceTest() override { GeneralInformation::windowList = nullptr; }

    const std::vector<Vosh::sp<Object>>& Shown() const {
        return windows.conversationWindow->objects;
    }

    // The state every new day starts from: the given day, three deduction points, every slot of
    // today's deductions holding -1 for both ids, an empty line queue and a morning counter of 0.
    void ExpectNewDayStarted(std::int32_t day) const {
        EXPECT_EQ(player.dayCounter, day);
        EXPECT_EQ(player.deductionPoints, 3);
        for (const DeductionSlot& slot : player.todaysDeductions) {
            EXPECT_EQ(slot.firstId, -1);
            EXPECT_EQ(slot.secondId, -1);
        }
        EXPECT_TRUE(player.lineQueue.empty());
        EXPECT_EQ(player.morningCounter, 0);
    }

    WindowList windows;
    StockPortraits portraits;
};

// Think(2, 1) names the pair in reverse order and still fires event 10 on day 2. Firing clears
// source 1's new mark, gives source 31 as owned and new, and shows the first intro, both lines and
// then the eventful closing.
TEST_F(DayAdvanceTest, AdvanceDayFiresShowsTheMorningAndStartsANewDay) {
    AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2).StartFlag(1), SourceRecord(31)});
    SourceOf(1).newMark = true;
    AddEvents({EventRecord(10).SourceA(1).SourceB(2).MinimumDay(2).RewardSource(31).Lines(
        {{"orvel02", "朝の一"}, {"karvo02", "朝の二"}})});
    player.Think(2, 1);

    player.AdvanceDay();
    ExpectNewDayStarted(2);
    EXPECT_TRUE(EventOf(10).occurred);
    EXPECT_FALSE(SourceOf(1).newMark);
    EXPECT_TRUE(SourceOf(31).newMark);
    EXPECT_EQ(player.ownedSources.count(31), 1u);
    EXPECT_EQ(player.deductionHistory.size(), 1u);

    ASSERT_TRUE(windows.conversationWindow);
    std::size_t at = 0;
    ASSERT_NE(MatchVariant(Shown(), at, StockLines::firstIntro), -1);
    EXPECT_EQ(LineAt(Shown(), at++).fullText, "朝の一");
    EXPECT_EQ(LineAt(Shown(), at++).fullText, "朝の二");
    ASSERT_NE(MatchVariant(Shown(), at, StockLines::eventfulMorning), -1);
    EXPECT_EQ(at, Shown().size());
}

// Three Think calls spend all three points. With no event firing, the morning shows one quiet
// variant and nothing else, while the history keeps all three pairs.
TEST_F(DayAdvanceTest, AQuietMorningShowsOneQuietVariant) {
    player.Think(1, 2);
    player.Think(3, 4);
    player.Think(5, 6);
    EXPECT_EQ(player.deductionPoints, 0);

    player.AdvanceDay();
    ExpectNewDayStarted(2);
    EXPECT_EQ(player.deductionHistory.size(), 3u);
    std::size_t at = 0;
    ASSERT_NE(MatchVariant(Shown(), at, StockLines::quietMorning), -1);
    EXPECT_EQ(at, Shown().size());
}

// Event 10 needs day 3, but its pair is deduced on a day-1 evening. The next morning clears
// today's slots, so on day 3 the pair is no longer there to fire it. The pair stays marked as
// tried, in either order.
TEST_F(DayAdvanceTest, APairDeducedTwoDaysEarlyNeverFires) {
    AddEvents({EventRecord(10).SourceA(1).SourceB(2).MinimumDay(3),
               EventRecord(20).SourceA(3).SourceB(4).MinimumDay(2)});
    player.Think(1, 2);
    player.Think(3, 4);
    player.AdvanceDay();
    EXPECT_FALSE(EventOf(10).occurred);
    EXPECT_TRUE(EventOf(20).occurred);
    EXPECT_TRUE(player.IsAlreadyTried(2, 1));
    player.AdvanceDay();
    EXPECT_FALSE(EventOf(10).occurred);
}

// After the day changes, the earlier pair 12, 7 counts as tried in reverse order. Saying so shows
// one already-tried variant and spends no point, so Think(1, 2) alone leaves 2. It also queues no
// line and starts no morning.
TEST_F(DayAdvanceTest, ARepeatedPairOnALaterDayIsAnsweredWithoutSpendingAPoint) {
    player.Think(12, 7);
    player.AdvanceDay();
    player.Think(1, 2);

    ASSERT_TRUE(player.IsAlreadyTried(7, 12));
    player.SayAlreadyTried();
    std::size_t at = 0;
    ASSERT_NE(MatchVariant(Shown(), at, StockLines::alreadyTried), -1);
    EXPECT_EQ(at, Shown().size());
    EXPECT_EQ(player.deductionPoints, 2);
    EXPECT_EQ(player.deductionHistory.size(), 2u);
    EXPECT_TRUE(player.lineQueue.empty());
    EXPECT_EQ(player.morningCounter, 0);
}

// With a fixed seed, each of the three variants must fall within 3000/24 = 125 of 1000 draws.
TEST_F(DayAdvanceTest, EveryAlreadyTriedVariantIsDrawnAboutEquallyOften) {
    fake().SeedRandom(77);
    constexpr int kDraws = 3000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
        player.SayAlreadyTried();
        std::size_t at = 0;
        const int variant = MatchVariant(Shown(), at, StockLines::alreadyTried);
        ASSERT_NE(variant, -1);
        ++counts[variant];
        windows.drawOrder.clear();
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, kDraws / 3, kDraws / 24);
    }
}

// The day counter stops at its last day instead of overflowing; the morning goes on as any other.
TEST_F(DayAdvanceTest, TheLastDayIsNeverPassed) {
    // One day before the last, advancing reaches kLastDay and fires the event due that day. A
    // second advance stays at kLastDay while still resetting the day.
    AddSources({SourceRecord(1).StartFlag(1)});
    AddEvents({EventRecord(10).MinimumDay(PlayerMng::kLastDay)});
    player.dayCounter = PlayerMng::kLastDay - 1;
    player.AdvanceDay();
    ExpectNewDayStarted(PlayerMng::kLastDay);
    EXPECT_TRUE(EventOf(10).occurred);
    player.AdvanceDay();
    ExpectNewDayStarted(PlayerMng::kLastDay);
}

}  // namespace
